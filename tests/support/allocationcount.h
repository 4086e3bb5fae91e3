// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counts every allocation through the global operator new, so that a test or benchmark can show
// that a hot path allocates nothing. Include it in exactly one source file of a program.

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> AllocationCount{0};

// Never inlined: where GCC inlines them (MinGW), it pairs malloc() and free() with the operators
// and warns of a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
  ++AllocationCount;
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
