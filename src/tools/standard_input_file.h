// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "result/result.h"

namespace ky {

// Standard input read to its end into a file of the process's own (in
// memory, gone when the process ends), so that the element readers, which
// open a regular file by name, read a pipe's bytes as they read a file.
// The name to open it by ("/proc/self/fd/N"), or why it could not be made
// or read. At most `limit` bytes: more is refused, as the readers refuse a
// larger element file.
Result<std::string> standardInputAsFile(std::size_t limit);

}  // namespace ky
