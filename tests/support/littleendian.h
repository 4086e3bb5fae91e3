// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the numbers of a file format from its bytes, with no picture library in between.

#include <cstddef>
#include <cstdint>

// The unsigned little-endian number of `size` bytes (at most 4) at `at`; `bytes` holds char or
// unsigned char (QByteArray, std::vector<unsigned char>).
template <typename Bytes>
std::uint32_t LittleEndian(const Bytes& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
  return value;
}
