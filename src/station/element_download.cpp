// SPDX-License-Identifier: GPL-3.0-or-later
#include "station/element_download.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <memory>
#include <string_view>

#include "station/curl_calls.h"
#include "station/element_address.h"
#include "station/http_reply_head.h"
#include "station/local_file_download.h"

namespace ky {
namespace {

// How long one wait for network activity lasts before the progress callback
// is asked again: short enough that Esc acts at once.
constexpr int kPollMs = 40;
// Of a server's error page only the start is kept, for its first line.
constexpr std::size_t kErrorTextBytes = 1024;
constexpr std::size_t kErrorTextShown = 80;

struct Transfer {
  const CurlCalls* curl = nullptr;
  CURL* easy = nullptr;
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  bool errorTextDone = false;  // the transfer was stopped after the error text
  ReplyHead head;
  std::int64_t startUnixS = 0;  // the dates of the head are judged by it
};

long statusOf(const CurlCalls& curl, CURL* easy) {
  long status = 0;
  curl.easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

// Keeps the body, and stops the transfer once it grows past the limit (a
// server that sends no length, or a compressed body that unpacks large). Of
// an error reply only the first bytes are wanted.
std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* user) {
  Transfer& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (statusOf(*transfer.curl, transfer.easy) >= 400) {
    transfer.body.append(data, std::min(bytes, kErrorTextBytes - std::min(kErrorTextBytes, transfer.body.size())));
    if (transfer.body.size() < kErrorTextBytes) return bytes;
    transfer.errorTextDone = true;
    return 0;
  }
  if (bytes > transfer.maxBytes - transfer.body.size()) {
    transfer.tooLarge = true;
    return 0;
  }
  transfer.body.append(data, bytes);
  return bytes;
}

std::size_t takeHeader(char* data, std::size_t size, std::size_t count, void* user) {
  Transfer& transfer = *static_cast<Transfer*>(user);
  takeHeadLine(transfer.head, std::string_view(data, size * count), transfer.startUnixS);
  return size * count;
}

// The first line of a server's error page with text in it, as plain
// printable text of at most 80 bytes (not cutting a UTF-8 character).
std::string serverText(std::string_view body) {
  std::string line;
  for (const char c : body) {
    if (c == '\n') {
      if (line.find_first_not_of(' ') != std::string::npos) break;
      line.clear();
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    line.push_back(byte < 0x20 || byte == 0x7f ? ' ' : c);
  }
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  line = line.substr(first, line.find_last_not_of(' ') - first + 1);
  if (line.size() > kErrorTextShown) {
    std::size_t cut = kErrorTextShown;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xc0) == 0x80) --cut;
    line.resize(cut);
  }
  return line;
}

std::string httpFailure(long status, std::string_view body, std::optional<std::int64_t> retryAfterS) {
  const std::string text = serverText(body);
  return "HTTP " + std::to_string(status) + (text.empty() ? "" : ": " + text) +
         (retryAfterS ? "; the server asks to retry after " + std::to_string(*retryAfterS) + " s" : "");
}

// The easy handle leaves the multi one before either is cleaned up, also
// when the progress callback throws (a quit request from the window).
class Attached {
 public:
  Attached(const CurlCalls& curl, CURLM* multi, CURL* easy) : curl_(curl), multi_(multi), easy_(easy) {
    curl_.multiAddHandle(multi_, easy_);
  }
  ~Attached() { curl_.multiRemoveHandle(multi_, easy_); }
  Attached(const Attached&) = delete;
  Attached& operator=(const Attached&) = delete;

 private:
  const CurlCalls& curl_;
  CURLM* multi_;
  CURL* easy_;
};

// What a transfer that ended with `code` says: the reason, and whether it
// may pass by itself.
std::string reasonOf(const CurlCalls& curl, CURLcode code, const Transfer& transfer, long systemError) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return "timed out";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
      return "certificate not trusted";
    case CURLE_SSL_CONNECT_ERROR:
      return "secure connection failed";
    case CURLE_FILESIZE_EXCEEDED:
      return "too large";
    case CURLE_TOO_MANY_REDIRECTS:
      return "too many redirects";
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return "host not found";
    case CURLE_COULDNT_CONNECT:
      return "cannot connect";
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
      if (systemError == ECONNRESET) return "connection reset";
      return "transfer cut short";
    case CURLE_PARTIAL_FILE:
      return "transfer cut short";
    case CURLE_GOT_NOTHING:
      return "the server closed the connection without a reply";
    // The address was checked before: what the library does not take now is
    // the far end's answer (bytes that are no HTTP), or a redirect to an
    // address of another kind.
    case CURLE_UNSUPPORTED_PROTOCOL:
      if (transfer.head.status && *transfer.head.status / 100 == 3)
        return "the server sends the request on to an address that is not https or http";
      return "not an HTTP reply";
    case CURLE_WEIRD_SERVER_REPLY:
      return "not an HTTP reply";
    case CURLE_URL_MALFORMAT:
      return "the address is malformed";
    case CURLE_OUT_OF_MEMORY:
      return "out of memory";
    // The body is written only to memory, so a write that fails without
    // the limit having stopped it is the unpacking of a gzip or deflate
    // body that broke off.
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_WRITE_ERROR:
      return "the compressed body is damaged";
    default:
      return curl.easyStrerror(code);
  }
}

// A network that is down, a server that is busy: trying again later may
// well succeed.
bool passes(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
      return true;
    default:
      return false;
  }
}
bool passes(long httpStatus) { return httpStatus >= 500 || httpStatus == 429; }
// A reply in bytes that are no HTTP also passes: a server being set up, a
// captive portal, a port taken for a while by something else.
bool passes(CURLcode code, const Transfer& transfer) {
  return passes(code) || (code == CURLE_UNSUPPORTED_PROTOCOL && !transfer.head.status);
}

void setOptions(const CurlCalls& curl, CURL* easy, const std::string& url, const DownloadLimits& limits,
                Transfer& transfer, const curl_slist* headers) {
  const auto set = curl.easySetopt;
  set(easy, CURLOPT_URL, url.c_str());
  set(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A server must not send the program to a local file.
  set(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  set(easy, CURLOPT_FOLLOWLOCATION, 1L);
  set(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
  set(easy, CURLOPT_NOSIGNAL, 1L);
  set(easy, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutS);
  set(easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerS);
  set(easy, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedTimeS);
  set(easy, CURLOPT_TIMEOUT, limits.transferTimeoutS);
  set(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  set(easy, CURLOPT_ACCEPT_ENCODING, "");
  set(easy, CURLOPT_USERAGENT, "ky_pz");
  set(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  set(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // A cancelled transfer ends at once, even while a host name is still being
  // looked up (the lookup's thread is left to finish by itself); libraries
  // before 7.87 do not know the option and wait for the lookup.
  set(easy, CURLOPT_QUICK_EXIT, 1L);
  // The If-Modified-Since is the program's own header, so that the library
  // judges no date itself: a 200 reply is always taken and judged on its
  // content, and "unchanged" is only ever the server's 304.
  if (headers) set(easy, CURLOPT_HTTPHEADER, headers);
  if (!limits.certificateAuthorityFile.empty()) set(easy, CURLOPT_CAINFO, limits.certificateAuthorityFile.c_str());
  set(easy, CURLOPT_WRITEFUNCTION, keepBody);
  set(easy, CURLOPT_WRITEDATA, &transfer);
  set(easy, CURLOPT_HEADERFUNCTION, takeHeader);
  set(easy, CURLOPT_HEADERDATA, &transfer);
}

DownloadProgress progressOf(const CurlCalls& curl, CURL* easy) {
  DownloadProgress progress;
  curl_off_t received = 0;
  if (curl.easyGetinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &received) == CURLE_OK && received > 0)
    progress.receivedBytes = static_cast<std::uint64_t>(received);
  curl_off_t total = -1;
  if (curl.easyGetinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total) == CURLE_OK && total >= 0)
    progress.totalBytes = static_cast<std::uint64_t>(total);
  return progress;
}

DownloadResult failed(std::string what, bool worthRetrying = false) {
  DownloadResult result;
  result.failure = Failure{std::move(what), {}, 0};
  result.worthRetrying = worthRetrying;
  return result;
}

DownloadResult fetchOverNetwork(const CurlCalls& curl, const std::string& url, const DownloadLimits& limits,
                                const DownloadProgressFn& progress, std::optional<std::int64_t> ifModifiedSinceUnixS) {
  const auto started = std::chrono::steady_clock::now();
  const auto freeHeaders = [&curl](curl_slist* list) { curl.slistFreeAll(list); };
  std::unique_ptr<curl_slist, decltype(freeHeaders)> headers(nullptr, freeHeaders);
  if (ifModifiedSinceUnixS) {
    const std::string line = "If-Modified-Since: " + httpDateText(*ifModifiedSinceUnixS);
    headers.reset(curl.slistAppend(nullptr, line.c_str()));
    if (!headers) return failed("out of memory");
  }
  const auto easyCleanup = [&curl](CURL* easy) { curl.easyCleanup(easy); };
  const auto multiCleanup = [&curl](CURLM* multi) { curl.multiCleanup(multi); };
  std::unique_ptr<CURL, decltype(easyCleanup)> easy(curl.easyInit(), easyCleanup);
  std::unique_ptr<CURLM, decltype(multiCleanup)> multi(curl.multiInit(), multiCleanup);
  if (!easy || !multi) return failed("network library not ready");

  Transfer transfer;
  transfer.curl = &curl;
  transfer.easy = easy.get();
  transfer.maxBytes = limits.maxBytes;
  transfer.startUnixS = static_cast<std::int64_t>(std::time(nullptr));
  setOptions(curl, easy.get(), url, limits, transfer, headers.get());
  const Attached attached(curl, multi.get(), easy.get());

  // The multi interface waits in short slices, so the caller can redraw,
  // read Esc and cancel between them even while nothing arrives.
  int running = 1;
  for (;;) {
    if (curl.multiPerform(multi.get(), &running) != CURLM_OK) break;
    if (progress && !progress(progressOf(curl, easy.get()))) return failed("cancelled");
    if (running == 0) break;
    if (limits.timeLimitS > 0 && std::chrono::steady_clock::now() - started >= std::chrono::seconds(limits.timeLimitS))
      return failed("no result within the time limit of " + std::to_string(limits.timeLimitS) + " s", true);
    curl.multiPoll(multi.get(), nullptr, 0, kPollMs, nullptr);
  }

  CURLcode code = CURLE_FAILED_INIT;
  int left = 0;
  while (CURLMsg* message = curl.multiInfoRead(multi.get(), &left))
    if (message->msg == CURLMSG_DONE) code = message->data.result;
  const long httpStatus = statusOf(curl, easy.get());

  // The status said first: an error page that also stalls or breaks off is
  // still the server's refusal.
  if (httpStatus >= 400) {
    const bool passing = passes(httpStatus);
    const std::optional<std::int64_t> retryAfterS = passing ? transfer.head.retryAfterS : std::nullopt;
    DownloadResult result = failed(httpFailure(httpStatus, transfer.body, retryAfterS), passing);
    result.retryAfterS = retryAfterS;
    return result;
  }
  if (transfer.tooLarge) return failed("too large");
  if (code != CURLE_OK) {
    long systemError = 0;
    curl.easyGetinfo(easy.get(), CURLINFO_OS_ERRNO, &systemError);
    return failed(reasonOf(curl, code, transfer, systemError), passes(code, transfer));
  }

  DownloadResult result;
  result.modifiedUnixS = transfer.head.lastModifiedUnixS;
  if (httpStatus == 304 && ifModifiedSinceUnixS) {
    result.notModified = true;
    return result;
  }
  // A redirect without its address, or a 304 to a question never asked.
  if (httpStatus < 200 || httpStatus >= 300) return failed(httpFailure(httpStatus, {}, std::nullopt));
  result.body = std::move(transfer.body);
  return result;
}

}  // namespace

DownloadResult downloadText(const std::string& url, const DownloadLimits& limits,
                            const DownloadProgressFn& progress, std::optional<std::int64_t> ifModifiedSinceUnixS) {
  const Result<ElementAddress> address = readElementAddress(url);
  if (!address) {
    DownloadResult result;
    result.failure = address.failure;
    return result;
  }
  if (address.value->scheme == ElementAddress::Scheme::File)
    return readLocalFileDownload(address.value->filePath, limits, progress, ifModifiedSinceUnixS);
  const Result<const CurlCalls*> curl = curlCalls();
  if (!curl) {
    DownloadResult result;
    result.failure = curl.failure;
    return result;
  }
  return fetchOverNetwork(**curl.value, url, limits, progress, ifModifiedSinceUnixS);
}

}  // namespace ky
