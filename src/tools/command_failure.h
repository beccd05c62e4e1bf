// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "result/result.h"
#include "tools/exit_status.h"

namespace ky {

// Why a command cannot go on, and the exit status it then ends with.
struct CommandFailure {
  Failure failure;
  ExitStatus status = ExitStatus::DataError;
};

// A failure said in a plain message, with its status.
inline CommandFailure commandFailure(std::string message, ExitStatus status) {
  return CommandFailure{Failure{std::move(message), {}, 0}, status};
}

}  // namespace ky
