// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/alsa_errors.h"

#include <dlfcn.h>

#include <mutex>

namespace ky {
namespace {

// ALSA's snd_lib_error_handler_t and snd_lib_error_set_handler, as its
// header declares them.
extern "C" {
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);
// ALSA calls its handlers with C varargs; every report is dropped.
static void dropAlsaReport(const char*, int, const char*, int, const char*, ...) {}
}

void installHandler() {
  // Never closed: SDL loads and unloads the library with each tone, and the
  // handler lives in it.
  void* library = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return;
  const auto set = reinterpret_cast<SetAlsaErrorHandler>(::dlsym(library, "snd_lib_error_set_handler"));
  if (set != nullptr) set(dropAlsaReport);
}

}  // namespace

void dropAlsaErrorReports() {
  static std::once_flag once;
  std::call_once(once, installHandler);
}

}  // namespace ky
