#pragma once
#include <initializer_list>
#include <string_view>

namespace ky {

// The engine's failure test: floating-point exceptions raised since
// clearFloatingPointFlags (division by zero, overflow, invalid; underflow and
// inexact are normal), or a stored result that is not finite. Throws
// OrbitFailure naming `stage`.
void clearFloatingPointFlags();
void checkFloatingPoint(std::string_view stage, std::initializer_list<float> results);

// Makes the compiler treat `value` as changed at this point, so arithmetic on
// a by-value input cannot be moved above the clearing of the flags.
template <class T>
inline void fenceFloatingPoint(T& value) {
  asm volatile("" : "+m"(value) : : "memory");
}

}  // namespace ky
