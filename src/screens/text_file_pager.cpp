// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/text_file_pager.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/key_codes.h"
#include "platform/regular_file.h"
#include "format/utf8_text.h"
#include "text/message_page.h"

namespace ky {
namespace {

constexpr int kPagerColour = 7;
constexpr int kFooterRow = 29;
constexpr int kLastTextRow = 28;
constexpr const char* kFirstFooter = "        esc out         space more ";
constexpr const char* kNextFooter = "        esc out        pgdn, space more ";
constexpr std::string_view kIndent = "     ";  // before every file line
// A longer line is cut from its front by whole screen rows as it is read:
// only its last rows stay on the screen anyway, so a file without line ends
// neither fills the memory nor scrolls the area for seconds. The rows are
// counted in characters (one cell each, up to four bytes of UTF-8).
constexpr std::size_t kLineKeep = std::size_t{2} * kLastTextRow * Framebuffer::kColumns;
constexpr std::size_t kLineKeepBytes = 4 * kLineKeep;

std::FILE* openStream(const std::string& path) {
  const int fd = openRegularFile(path);
  if (fd < 0) return nullptr;
  std::FILE* stream = ::fdopen(fd, "rb");
  if (stream == nullptr) ::close(fd);
  return stream;
}

// The element file read line by line; closed on every path out of the pager.
class LineFile {
 public:
  enum class Read { Line, End, Error };

  // Only a regular file: a pipe would hold the open, and a device such as
  // /dev/zero would never end.
  explicit LineFile(const std::string& path) : file_(openStream(path), &std::fclose) {}
  bool isOpen() const { return file_ != nullptr; }

  // A line ends at LF, CR LF or a lone CR; its end is not part of it. Every
  // other byte is kept as it stands, but for a byte-order mark at the start
  // of the file.
  Read readLine(std::string& line) {
    const Read read = readBytes(line);
    if (firstLine_ && read == Read::Line) {
      firstLine_ = false;
      if (cutFront_ == 0 && line.starts_with(kByteOrderMark)) {
        line.erase(0, kByteOrderMark.size());
        firstCharacter_ = line.empty() ? '\0' : line[0];
      }
    }
    return read;
  }

  // The line as the pager prints it: indented, less any rows cut off.
  std::string printed(const std::string& line) const {
    return cutFront_ == 0 ? std::string(kIndent) + line : line;
  }
  char firstCharacter() const { return firstCharacter_; }

 private:
  Read readBytes(std::string& line) {
    line.clear();
    cutFront_ = 0;
    std::FILE* f = file_.get();
    for (;;) {
      if (line.size() >= 2 * kLineKeepBytes) cutToRows(line);
      const int c = std::fgetc(f);
      if (c == EOF) {
        if (std::ferror(f)) return Read::Error;
        return pendingLine_ ? finish() : Read::End;
      }
      pendingLine_ = true;
      if (c == '\n') return finish();
      if (c == '\r') {
        const int next = std::fgetc(f);
        if (next != '\n' && next != EOF) std::ungetc(next, f);
        return finish();
      }
      if (line.empty() && cutFront_ == 0) firstCharacter_ = static_cast<char>(c);
      line.push_back(static_cast<char>(c));
    }
  }

  // Drops the front of a long line so that what is left starts a screen row
  // of the indented line (at least kLineKeep characters are there: each
  // takes four bytes at most).
  void cutToRows(std::string& line) {
    std::size_t cut = characterCount(line) - kLineKeep;
    cut -= (cutFront_ + cut + kIndent.size()) % Framebuffer::kColumns;
    line.erase(0, bytesOfFirst(line, cut));
    cutFront_ += cut;
  }

  Read finish() {
    pendingLine_ = false;
    return Read::Line;
  }

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
  bool pendingLine_ = false;
  bool firstLine_ = true;
  std::size_t cutFront_ = 0;  // characters of the line dropped so far
  char firstCharacter_ = 0;
};

enum class PageEnd { Full, FormFeed, EndOfFile, Error };
enum class PagingKey { More, Back };

void drawPagerFrame(Framebuffer& screen, const char* footer) {
  screen.clear();
  screen.setTextArea(1, Framebuffer::kRows);
  screen.printAt(kFooterRow, 40, footer);
  // The file scrolls in rows 1 to 28 only, under a footer that stays.
  screen.setTextArea(1, kLastTextRow);
  screen.locate(1, 1);
}

PageEnd showPage(Framebuffer& screen, LineFile& file) {
  screen.print("");
  int lineCount = 0;
  std::string line;
  for (;;) {
    switch (file.readLine(line)) {
      case LineFile::Read::End: return PageEnd::EndOfFile;
      case LineFile::Read::Error: return PageEnd::Error;
      case LineFile::Read::Line: break;
    }
    if (!line.empty() && file.firstCharacter() == '\f') return PageEnd::FormFeed;
    screen.print(file.printed(line));
    if (++lineCount >= kPageLineLimit) return PageEnd::Full;
  }
}

PagingKey waitPagingKey(EventHost& host) {
  discardTypedAhead(host);
  for (;;) {
    const char last = lastCharOf(host.waitKey());
    if (last == ' ' || last == scan::PgDn) return PagingKey::More;
    if (last == kEsc) return PagingKey::Back;
  }
}

Screen showMissingFile(Platform& platform) {
  showFileMessage(platform, kTextfileNotFound);
  return Screen::DataSettings;
}

}  // namespace

void discardTypedAhead(EventHost& host) {
  for (int i = 0; i < kKeyFlushCount; ++i) host.pollKey();
}

Screen runTextFilePager(Platform& platform, const StationSettings& settings) {
  Framebuffer& screen = platform.screen;
  screen.setPalette(0, 0, 0, 40);
  screen.setTextColour(kPagerColour);

  for (;;) {  // from the top of the file, after the end-of-file mark
    drawPagerFrame(screen, kFirstFooter);
    PageEnd end;
    {
      LineFile file(settings.elementFileName);
      if (!file.isOpen()) return showMissingFile(platform);
      for (;;) {
        end = showPage(screen, file);
        if (end == PageEnd::EndOfFile || end == PageEnd::Error) break;
        if (waitPagingKey(platform.host) == PagingKey::Back) return Screen::DataSettings;
        drawPagerFrame(screen, kNextFooter);
      }
    }
    if (end == PageEnd::Error) return showMissingFile(platform);
    screen.print("");
    screen.print("          *** EOF ***  ");
    if (waitPagingKey(platform.host) == PagingKey::Back) return Screen::DataSettings;
  }
}

}  // namespace ky
