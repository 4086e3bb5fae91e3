// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The menu entry, the icon and the software-centre entry are found by this id; renaming it breaks all three.
const std::string kAppId = "org.binaerpulsar.Binaerpulsar";
// Each size stands for one icon folder. The installed files are compared exactly, so a size added
// to the installation has to be added here as well.
constexpr std::array kIconSizes = {16, 24, 32, 48, 64, 128, 256};

struct CommandResult {
  // Stays at -1 if the command could not be run or was ended by a signal, so a comparison with 0
  // fails then too.
  int exitCode = -1;
  std::string output;
};

// Keeps a path with spaces or special characters one shell argument. A quote inside closes the
// string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs a shell command and keeps what it printed on both streams, for the failure message.
CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer;
  // Empties the pipe before it is closed, so the command is not cut off while still writing.
  while (std::size_t count = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
    result.output.append(buffer.data(), count);
  }
  int status = pclose(pipe);
  // pclose returns a wait status, from which the exit code can be taken only after a normal end.
  // The shell itself exits with 127 if it does not find the program.
  if (status != -1 && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

// A missing file gives an empty string and no error. Binary mode keeps the bytes as they are,
// which PngSize relies on.
std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The keys of the [Desktop Entry] group, without the translated variants.
std::map<std::string, std::string> DesktopEntryKeys(const fs::path& path) {
  std::map<std::string, std::string> keys;
  std::istringstream lines(ReadText(path));
  bool inMainGroup = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with('[')) {
      // Each group header switches the reading on or off, so an Exec line of another group is not
      // taken.
      inMainGroup = line == "[Desktop Entry]";
    } else if (std::size_t equals = line.find('='); inMainGroup && equals != std::string::npos) {
      // Splits at the first equals sign, so the value may hold more of them; a repeated key keeps
      // its first value.
      keys.emplace(line.substr(0, equals), line.substr(equals + 1));
    }
  }
  return keys;
}

// Width and height from the IHDR chunk, which the PNG format puts right after the signature.
std::pair<int, int> PngSize(const fs::path& path) {
  const std::string bytes = ReadText(path);
  // Signature, chunk length, chunk type, width and height take 8 + 4 + 4 + 4 + 4 = 24 bytes.
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
      bytes.compare(12, 4, "IHDR") != 0) {
    // No icon has this size, so a missing or damaged file fails the comparison.
    return {0, 0};
  }
  auto bigEndian = [&](std::size_t at) {
    int value = 0;
    // The cast prevents sign extension; the bytes 0, 0, 1, 0 give 256.
    for (std::size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
  };
  return {bigEndian(16), bigEndian(20)};
}

// A folder can carry the execute bit too, hence the test for a regular file first.
bool IsExecutableFile(const fs::path& path) {
  return fs::is_regular_file(path) &&
         (fs::status(path).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// Installs the build tree once into a fresh prefix; every test looks at the same installed tree.
class InstallTree : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "binaerpulsar-install-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself and creates the folder. If it fails, the
    // prefix stays empty and SetUp reports it.
    if (!mkdtemp(pattern.data())) return;
    prefix_ = pattern;
    // The result is only stored here; SetUp checks it before each test and shows the command's
    // output.
    install_ = RunCommand(ShellQuoted(CMAKE_COMMAND_PATH) + " --install " + ShellQuoted(BUILD_DIR) +
                          " --prefix " + ShellQuoted(prefix_.string()));
  }
  static void TearDownTestSuite() {
    // An empty prefix means that no folder was made, so there is nothing to remove.
    if (!prefix_.empty()) fs::remove_all(prefix_);
  }
  void SetUp() override {
    ASSERT_FALSE(prefix_.empty()) << "no temporary folder";
    ASSERT_EQ(install_.exitCode, 0) << install_.output;
  }

  static fs::path Program() { return prefix_ / "bin" / "binaerpulsar"; }
  static fs::path DesktopEntry() { return prefix_ / "share" / "applications" / (kAppId + ".desktop"); }
  static fs::path Metainfo() { return prefix_ / "share" / "metainfo" / (kAppId + ".metainfo.xml"); }
  static fs::path Icons() { return prefix_ / "share" / "icons" / "hicolor"; }
  static fs::path PngIcon(int size) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    return Icons() / folder / "apps" / (kAppId + ".png");
  }
  static fs::path SvgIcon() { return Icons() / "scalable" / "apps" / (kAppId + ".svg"); }
  static fs::path ManualPage(const std::string& language) {
    // An empty language adds no folder, so the untranslated page is found in share/man/man1.
    return prefix_ / "share" / "man" / language / "man1" / "binaerpulsar.1";
  }

  // Set once and shared by all tests of the suite, which must leave the installed tree unchanged.
  static inline fs::path prefix_;
  static inline CommandResult install_;
};

TEST_F(InstallTree, HoldsTheProgramItsDesktopFilesAndIconsAndNothingElse) {
  EXPECT_TRUE(IsExecutableFile(Program()));
  std::set<fs::path> expected = {Program(), DesktopEntry(), Metainfo(),
                                 SvgIcon(), ManualPage(""), ManualPage("de")};
  for (int size : kIconSizes) expected.insert(PngIcon(size));
  std::set<fs::path> installed;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(prefix_)) {
    // Only files are compared; folders count through what they contain.
    if (!entry.is_directory()) installed.insert(entry.path());
  }
  EXPECT_EQ(installed, expected);
}

TEST_F(InstallTree, IconsHaveTheSizeOfTheirFolder) {
  for (int size : kIconSizes) {
    EXPECT_EQ(PngSize(PngIcon(size)), std::make_pair(size, size)) << PngIcon(size);
  }
}

TEST_F(InstallTree, DesktopEntryIsValidAndStartsTheInstalledProgramWithItsIcon) {
  const CommandResult validation =
      RunCommand("desktop-file-validate --no-hints " + ShellQuoted(DesktopEntry().string()));
  EXPECT_EQ(validation.exitCode, 0) << validation.output;
  // A warning that leaves the exit code at 0 fails here.
  EXPECT_EQ(validation.output, "");

  auto keys = DesktopEntryKeys(DesktopEntry());
  // Takes the first word of Exec, or all of it if there is no space. A missing key reads as an
  // empty string and fails the comparison below.
  const std::string command = keys["Exec"].substr(0, keys["Exec"].find(' '));
  // An absolute path in Exec would replace the prefix when joined, and so would not match either.
  EXPECT_EQ(prefix_ / "bin" / command, Program()) << "Exec=" << keys["Exec"];
  EXPECT_EQ(keys["Icon"], kAppId);
}

// The remarks of appstreamcli beyond its pedantic ones, one "tag detail" each ("url-homepage-missing").
std::vector<std::string> ValidatorRemarks(const std::string& report) {
  static const std::regex remark(R"(^\s*[EWI]: \S+ (.*\S)\s*$)");
  std::vector<std::string> remarks;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    std::smatch found;
    if (std::regex_match(line, found, remark)) remarks.push_back(found[1].str());
  }
  return remarks;
}

// The metainfo names its developer in both forms, since AppStream 0.16 (Debian 12) knows only
// <developer_name>, which AppStream 1.0 (Debian 13) has replaced with <developer>: each release's
// validator remarks on the other's form.
const std::set<std::string> kOtherReleasesForm = {"unknown-tag developer", "developer-name-tag-deprecated"};

// validate-tree also finds the desktop entry that the metainfo launches.
TEST_F(InstallTree, MetainfoIsValidAndNamesTheInstalledEntryAndProgram) {
  for (const std::string& check : {"validate --no-net --strict " + ShellQuoted(Metainfo().string()),
                                   "validate-tree --no-net --strict " + ShellQuoted(prefix_.string())}) {
    const CommandResult validation = RunCommand("appstreamcli " + check);
    std::vector<std::string> remarks = ValidatorRemarks(validation.output);
    const auto otherForm =
        std::erase_if(remarks, [](const std::string& r) { return kOtherReleasesForm.contains(r); });
    EXPECT_EQ(remarks, std::vector<std::string>()) << check << "\n" << validation.output;
    // --strict fails the validation (3) for that remark alone.
    EXPECT_EQ(validation.exitCode, otherForm > 0 ? 3 : 0) << check << "\n" << validation.output;
  }

  const std::string metainfo = ReadText(Metainfo());
  std::smatch binary;
  ASSERT_TRUE(std::regex_search(metainfo, binary, std::regex("<binary>([^<]*)</binary>")));
  EXPECT_EQ(prefix_ / "bin" / binary[1].str(), Program());
}

// As lintian checks them: man's own warnings and groff's, for the English and the German page.
TEST_F(InstallTree, ManualPagesFormatWithoutWarningsAndNameTheProgram) {
  for (const std::string language : {"", "de"}) {
    const std::string page = ShellQuoted(ManualPage(language).string());
    const CommandResult warnings =
        RunCommand("LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z " + page +
                   " >/dev/null");
    EXPECT_EQ(warnings.exitCode, 0) << page << "\n" << warnings.output;
    EXPECT_EQ(warnings.output, "") << page;
    const CommandResult whatis = RunCommand("lexgrog " + page);
    EXPECT_EQ(whatis.exitCode, 0) << whatis.output;
    // lexgrog reads the name line that whatis and apropos index.
    EXPECT_NE(whatis.output.find("binaerpulsar - "), std::string::npos) << whatis.output;
  }
}

}  // namespace
