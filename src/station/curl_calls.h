// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <curl/curl.h>

#include "result/result.h"

namespace ky {

// The libcurl calls a download makes, taken from the shared library the
// first time one runs. Loading libcurl and the libraries it needs costs
// several milliseconds, which every start of ky_pz-predict would pay
// although only update-elements (and the window's "u") ever fetches.
struct CurlCalls {
  decltype(&::curl_global_init) globalInit;
  decltype(&::curl_easy_init) easyInit;
  decltype(&::curl_easy_cleanup) easyCleanup;
  decltype(&::curl_easy_setopt) easySetopt;
  decltype(&::curl_easy_getinfo) easyGetinfo;
  decltype(&::curl_easy_strerror) easyStrerror;
  decltype(&::curl_multi_init) multiInit;
  decltype(&::curl_multi_cleanup) multiCleanup;
  decltype(&::curl_multi_add_handle) multiAddHandle;
  decltype(&::curl_multi_remove_handle) multiRemoveHandle;
  decltype(&::curl_multi_perform) multiPerform;
  decltype(&::curl_multi_poll) multiPoll;
  decltype(&::curl_multi_info_read) multiInfoRead;
  decltype(&::curl_slist_append) slistAppend;
  decltype(&::curl_slist_free_all) slistFreeAll;
};

// The calls, with the library loaded and initialised once for the process
// (safe from any thread), or why it cannot be loaded.
Result<const CurlCalls*> curlCalls();

}  // namespace ky
