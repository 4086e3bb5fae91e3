# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the page together (cmake -P, from packaging/web/CMakeLists.txt): the program's .js and .wasm
# beside Qt's loader and our page, both also gzipped for servers that hand out the compressed copy,
# the icons and the licences, the offline worker with the list of files and a name of this build,
# and a zip of the folder.
foreach(variable SITE ZIP SOURCE PROGRAM QT_LOADER ASSETS VERSION LICENCE FONT_LICENCES)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "site.cmake needs -D${variable}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${SITE}")
file(MAKE_DIRECTORY "${SITE}/icons")
get_filename_component(program_dir "${PROGRAM}" DIRECTORY)
file(COPY "${program_dir}/binaerpulsar.js" "${program_dir}/binaerpulsar.wasm" "${QT_LOADER}"
  "${SOURCE}/start.js" "${SOURCE}/page.css" "${SOURCE}/manifest.webmanifest" DESTINATION "${SITE}")
file(COPY "${ASSETS}/icons/32x32.png" "${ASSETS}/icons/128x128.png" "${ASSETS}/icons/256x256.png"
  "${ASSETS}/icons/scalable.svg" DESTINATION "${SITE}/icons")
configure_file("${LICENCE}" "${SITE}/LICENSE.txt" COPYONLY)
set(fonts "")
foreach(licence IN LISTS FONT_LICENCES)
  file(READ "${licence}" text)
  string(APPEND fonts "${text}\n")
endforeach()
file(WRITE "${SITE}/SCHRIFTEN.txt" "${fonts}")

file(SIZE "${SITE}/binaerpulsar.wasm" WASM_BYTES)
configure_file("${SOURCE}/index.html" "${SITE}/index.html" @ONLY)

# The worker's name changes with every file it keeps, so that a new build is fetched once.
set(kept index.html qtloader.js binaerpulsar.js binaerpulsar.wasm start.js page.css manifest.webmanifest
  icons/32x32.png icons/128x128.png icons/256x256.png icons/scalable.svg)
set(hashes "")
set(FILES "\"./\"")
foreach(file IN LISTS kept)
  file(SHA256 "${SITE}/${file}" hash)
  string(APPEND hashes "${hash}\n")
  string(APPEND FILES ", \"${file}\"")
endforeach()
string(SHA256 BUILD "${hashes}")
string(SUBSTRING "${BUILD}" 0 16 BUILD)
set(BUILD "${VERSION}-${BUILD}")
configure_file("${SOURCE}/offline.js" "${SITE}/offline.js" @ONLY)

foreach(file binaerpulsar.js binaerpulsar.wasm qtloader.js)
  execute_process(COMMAND gzip -9 -n -k "${SITE}/${file}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${file}")
  endif()
endforeach()

get_filename_component(site_parent "${SITE}" DIRECTORY)
get_filename_component(site_name "${SITE}" NAME)
file(REMOVE "${ZIP}")
file(GLOB_RECURSE members RELATIVE "${site_parent}" "${SITE}/*")
list(SORT members)
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip -- ${members}
  WORKING_DIRECTORY "${site_parent}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the zip could not be made")
endif()
file(SIZE "${SITE}/binaerpulsar.wasm.gz" gzipped)
message(STATUS "binaerpulsar.wasm: ${WASM_BYTES} bytes, ${gzipped} gzipped")
