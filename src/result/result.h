// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace ky {

// Why an operation failed, as the operator and the caller need it: what
// could not be done, the file or address it was about (empty when none) and
// the errno the system gave (0 when the failure is not the system's).
struct Failure {
  std::string what;  // "cannot write", "not a regular file", "checksum wrong in set 3"
  std::string path;
  int errorNumber = 0;
};

// One line for a person: "<what> <path>: <the system's reason>", each part
// only where it is there ("not a regular file /dev/null", "cannot write
// ky_pz1.dat: Permission denied").
std::string failureText(const Failure& failure);

// A value, or why there is none. `failure` is set exactly when `value` is
// not. Result<> (of std::monostate) stands for an operation that gives
// nothing but may fail.
template <class T = std::monostate>
struct Result {
  std::optional<T> value;
  std::optional<Failure> failure;

  static Result of(T v) { return Result{std::move(v), std::nullopt}; }
  static Result failed(Failure why) { return Result{std::nullopt, std::move(why)}; }

  bool ok() const { return !failure.has_value(); }
  explicit operator bool() const { return ok(); }
  // The failure's line, "" on success.
  std::string text() const { return failure ? failureText(*failure) : std::string(); }
};

using Status = Result<>;

inline Status success() { return Status::of(std::monostate{}); }
inline Status failedWith(std::string what, std::string path = {}, int errorNumber = 0) {
  return Status::failed(Failure{std::move(what), std::move(path), errorNumber});
}

}  // namespace ky
