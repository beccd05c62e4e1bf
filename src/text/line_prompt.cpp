#include "text/line_prompt.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "station/settings_number.h"

namespace ky {

namespace {

constexpr std::string_view kRedo = "Redo from start";

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

bool parseNumericReply(std::string_view reply, double& value) {
  std::string_view text = trimBlanks(reply);
  if (text.empty()) {
    value = 0;
    return true;
  }
  // A D exponent reads as an E one; otherwise the settings file's form.
  std::string number(text);
  for (char& c : number)
    if (c == 'D' || c == 'd') c = 'e';
  double parsed = 0;
  if (!parseSettingsNumber(number, parsed)) return false;
  if (!std::isfinite(parsed) || std::fabs(parsed) > FLT_MAX) return false;
  value = parsed;
  return true;
}

ReplyStart startReply(Framebuffer& screen, std::string_view promptText) {
  screen.printInline(promptText);
  screen.printInline("? ");
  if (screen.cursorColumn() > Framebuffer::kColumns) screen.print("");  // the row is full
  return {screen.cursorRow(), screen.cursorColumn()};
}

std::string editReply(Platform& platform, std::size_t maxLength,
                      const std::function<void(const std::string& reply, bool grew)>& shown) {
  std::string reply;
  for (;;) {
    const KeyCode key = platform.host.waitKey();
    if (key.size() != 1) continue;  // extended keys
    const char c = key[0];
    if (c == kEnter) {
      platform.screen.print("");
      return reply;
    }
    if (c == kBackspace) {
      if (reply.empty()) continue;
      reply.pop_back();
      shown(reply, false);
      continue;
    }
    if (static_cast<unsigned char>(c) < 32 || reply.size() >= maxLength) continue;
    reply += c;
    shown(reply, true);
  }
}

std::string readReplyLine(Platform& platform, std::string_view promptText) {
  Framebuffer& screen = platform.screen;
  const ReplyStart start = startReply(screen, promptText);
  const std::size_t room = static_cast<std::size_t>(Framebuffer::kColumns - start.column + 1);
  return editReply(platform, room, [&](const std::string& reply, bool grew) {
    if (grew) {
      screen.printInline(std::string_view(&reply.back(), 1));
      return;
    }
    const int column = start.column + static_cast<int>(reply.size());
    screen.locate(start.row, column);
    screen.printInline(" ");
    screen.locate(start.row, column);
  });
}

double promptNumber(Platform& platform, std::string_view promptText) {
  for (;;) {
    double value = 0;
    if (parseNumericReply(readReplyLine(platform, promptText), value)) return value;
    platform.screen.print(kRedo);
  }
}

std::string promptString(Platform& platform, std::string_view promptText) {
  for (;;) {
    std::string_view reply;
    std::string line = readReplyLine(platform, promptText);
    reply = trimBlanks(line);
    if (!reply.empty() && reply.front() == '"') {
      reply.remove_prefix(1);
      return std::string(reply.substr(0, reply.find('"')));
    }
    if (reply.find(',') == std::string_view::npos) return std::string(reply);
    platform.screen.print(kRedo);
  }
}

long promptWholeNumber(Platform& platform, std::string_view promptText, long min, long max) {
  for (;;) {
    double value = 0;
    if (parseNumericReply(readReplyLine(platform, promptText), value) && value == std::floor(value) &&
        value >= static_cast<double>(min) && value <= static_cast<double>(max)) {
      return static_cast<long>(value);
    }
    platform.screen.print(kRedo);
  }
}

}  // namespace ky
