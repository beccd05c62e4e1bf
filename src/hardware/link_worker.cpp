#include "hardware/link_worker.h"

namespace ky {

std::string linkLabel(std::string_view what, std::string_view addressText) {
  std::string label(what);
  label += ' ';
  label += addressText;
  return label;
}

void writeLinkLine(std::ostream& diag, const std::string& label, const std::string& text) {
  // One write of the whole line, so lines of two links do not mix.
  diag << ("ky_pz: " + label + ": " + text + "\n") << std::flush;
}

}  // namespace ky
