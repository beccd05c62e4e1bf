// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <type_traits>

#include "platform/headless.h"

namespace ky {

// Runs `step` (a screen, a mode or the whole program on the headless
// platform) until it returns or its key script runs out. What it returned,
// or no value when the keys ran out inside it; for a step that returns
// nothing, whether it returned.
template <typename Step>
auto untilKeysEnd(Step&& step) {
  using Result = std::invoke_result_t<Step>;
  if constexpr (std::is_void_v<Result>) {
    try {
      step();
      return true;
    } catch (const HeadlessScriptEnded&) {
      return false;
    }
  } else {
    try {
      return std::optional<Result>(step());
    } catch (const HeadlessScriptEnded&) {
      return std::optional<Result>();
    }
  }
}

}  // namespace ky
