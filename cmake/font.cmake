# SPDX-License-Identifier: GPL-3.0-or-later
# The console font is turned into a C++ array at build time, so the
# program carries its glyphs and reads no font file at run time.
set(KY_FONT_FILE "/usr/share/consolefonts/Uni2-VGA16.psf.gz" CACHE FILEPATH "8x16 PSF console font with a Unicode table")
set(KY_FONT_SOURCE ${CMAKE_BINARY_DIR}/generated/font_data.cpp)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)
find_program(KY_PYTHON NAMES python3 REQUIRED)
add_custom_command(
  OUTPUT ${KY_FONT_SOURCE}
  COMMAND ${KY_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/embed_font.py ${KY_FONT_FILE} ${KY_FONT_SOURCE}
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/embed_font.py ${KY_FONT_FILE}
  COMMENT "Embedding the console font")
