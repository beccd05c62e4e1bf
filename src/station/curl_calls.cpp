// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/curl_calls.h"

#include <dlfcn.h>

#include <optional>

namespace ky {
namespace {

// The sonames of libcurl's ABI 4: the OpenSSL build the program is built
// against, or the GnuTLS one where only that is installed.
constexpr const char* kLibraries[] = {"libcurl.so.4", "libcurl-gnutls.so.4"};

// Call is deduced from the field, so the untyped address takes the type curl.h declares. A missing
// name leaves null and gives false.
template <typename Call>
bool take(void* library, const char* name, Call& call) {
  call = reinterpret_cast<Call>(::dlsym(library, name));
  return call != nullptr;
}

struct Loaded {
  CurlCalls calls{};
  std::optional<Failure> failure;
};

Loaded load() {
  Loaded loaded;
  void* library = nullptr;
  for (const char* name : kLibraries) {
    library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (library) break;
  }
  if (!library) {
    loaded.failure = Failure{"the network library libcurl.so.4 cannot be loaded", {}, 0};
    return loaded;
  }
  // Never closed: the calls are used until the process ends.
  CurlCalls& c = loaded.calls;
  const bool all = take(library, "curl_global_init", c.globalInit) && take(library, "curl_easy_init", c.easyInit) &&
                   take(library, "curl_easy_cleanup", c.easyCleanup) &&
                   take(library, "curl_easy_setopt", c.easySetopt) &&
                   take(library, "curl_easy_getinfo", c.easyGetinfo) &&
                   take(library, "curl_easy_strerror", c.easyStrerror) &&
                   take(library, "curl_multi_init", c.multiInit) &&
                   take(library, "curl_multi_cleanup", c.multiCleanup) &&
                   take(library, "curl_multi_add_handle", c.multiAddHandle) &&
                   take(library, "curl_multi_remove_handle", c.multiRemoveHandle) &&
                   take(library, "curl_multi_perform", c.multiPerform) &&
                   take(library, "curl_multi_poll", c.multiPoll) &&
                   take(library, "curl_multi_info_read", c.multiInfoRead) &&
                   take(library, "curl_slist_append", c.slistAppend) &&
                   take(library, "curl_slist_free_all", c.slistFreeAll);
  if (!all) {
    loaded.failure = Failure{"the network library libcurl.so.4 is too old", {}, 0};
    return loaded;
  }
  if (c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) loaded.failure = Failure{"network library not ready", {}, 0};
  return loaded;
}

}  // namespace

Result<const CurlCalls*> curlCalls() {
  static const Loaded loaded = load();
  if (loaded.failure) return Result<const CurlCalls*>::failed(*loaded.failure);
  return Result<const CurlCalls*>::of(&loaded.calls);
}

}  // namespace ky
