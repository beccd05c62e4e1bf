// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cfenv>
#include <initializer_list>
#include <string_view>
#if defined(__SSE2_MATH__)
#include <xmmintrin.h>
#endif

namespace ky {

// The engine's failure test: floating-point exceptions raised since
// clearFloatingPointFlags (division by zero, overflow, invalid; underflow and
// inexact are normal), or a stored result that is not finite. Throws
// OrbitFailure naming `stage`.
void clearFloatingPointFlags();
void checkFloatingPoint(std::string_view stage, std::initializer_list<float> results);

// True when a division by zero, an overflow or an invalid operation has been
// raised since the flags were last cleared. With SSE arithmetic (every x86-64
// build) only its own status register is read: that is what the engine's
// arithmetic raises, and the x87 word costs a second, slower read.
inline bool failureFlagsRaised() {
#if defined(__SSE2_MATH__)
  return (_mm_getcsr() & (_MM_EXCEPT_DIV_ZERO | _MM_EXCEPT_INVALID | _MM_EXCEPT_OVERFLOW)) != 0;
#else
  return std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW) != 0;
#endif
}

// Makes the compiler treat `value` as read and changed at this point: the
// arithmetic on an input cannot move above the clearing of the flags, nor the
// arithmetic that makes a result below their reading.
template <class T>
inline void fenceFloatingPoint(T& value) {
  asm volatile("" : "+m"(value) : : "memory");
}

}  // namespace ky
