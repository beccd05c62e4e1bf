#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Turns a PSF1/PSF2 8x16 console font into a C++ array of 256 glyphs in PC
code page 437 order, looked up through the font's Unicode table, and writes
beside it the Unicode character each code stands for (the screen shows UTF-8
text through that table)."""
import gzip, os, struct, sys

# Code page 437 as Unicode, including the glyphs of the control codes.
CP437 = (
    "\u0000\u263a\u263b\u2665\u2666\u2663\u2660\u2022\u25d8\u25cb\u25d9\u2642\u2640\u266a\u266b\u263c"
    "\u25ba\u25c4\u2195\u203c\u00b6\u00a7\u25ac\u21a8\u2191\u2193\u2192\u2190\u221f\u2194\u25b2\u25bc"
    + "".join(chr(c) for c in range(0x20, 0x7f)) + "\u2302"
    "\u00c7\u00fc\u00e9\u00e2\u00e4\u00e0\u00e5\u00e7\u00ea\u00eb\u00e8\u00ef\u00ee\u00ec\u00c4\u00c5"
    "\u00c9\u00e6\u00c6\u00f4\u00f6\u00f2\u00fb\u00f9\u00ff\u00d6\u00dc\u00a2\u00a3\u00a5\u20a7\u0192"
    "\u00e1\u00ed\u00f3\u00fa\u00f1\u00d1\u00aa\u00ba\u00bf\u2310\u00ac\u00bd\u00bc\u00a1\u00ab\u00bb"
    "\u2591\u2592\u2593\u2502\u2524\u2561\u2562\u2556\u2555\u2563\u2551\u2557\u255d\u255c\u255b\u2510"
    "\u2514\u2534\u252c\u251c\u2500\u253c\u255e\u255f\u255a\u2554\u2569\u2566\u2560\u2550\u256c\u2567"
    "\u2568\u2564\u2565\u2559\u2558\u2552\u2553\u256b\u256a\u2518\u250c\u2588\u2584\u258c\u2590\u2580"
    "\u03b1\u00df\u0393\u03c0\u03a3\u03c3\u00b5\u03c4\u03a6\u0398\u03a9\u03b4\u221e\u03c6\u03b5\u2229"
    "\u2261\u00b1\u2265\u2264\u2320\u2321\u00f7\u2248\u00b0\u2219\u00b7\u221a\u207f\u00b2\u25a0\u00a0"
)
assert len(CP437) == 256, len(CP437)


def read_font(path):
    data = gzip.open(path).read() if path.endswith(".gz") else open(path, "rb").read()
    mapping = {}
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
        pos = 4 + count * height
        if mode & 2:
            for index in range(count):
                while pos + 1 < len(data):
                    (u,) = struct.unpack_from("<H", data, pos)
                    pos += 2
                    if u == 0xFFFF:
                        break
                    if u != 0xFFFE:
                        mapping.setdefault(u, index)
        width = 8
    else:
        magic, version, header, flags, count, size, height, width = struct.unpack_from("<8I", data, 0)
        if magic != 0x864AB572:
            sys.exit("not a PSF font: " + path)
        glyphs = [data[header + i * size:header + (i + 1) * size] for i in range(count)]
        pos = header + count * size
        if flags & 1:
            index = 0
            while pos < len(data) and index < count:
                b = data[pos]
                if b == 0xFF:
                    index += 1
                    pos += 1
                    continue
                length = 1 if b < 0x80 else 2 if b < 0xE0 else 3 if b < 0xF0 else 4
                mapping.setdefault(ord(data[pos:pos + length].decode("utf-8", "replace")), index)
                pos += length
    if width != 8 or height != 16:
        sys.exit("font must be 8x16: " + path)
    return glyphs, mapping


# Look-alikes for code page glyphs that some fonts carry under another code point.
ALTERNATES = {"\u25ba": "\u25b6", "\u25c4": "\u25c0", "\u2302": "\u2206"}

# Fonts of the same VGA family that are asked for glyphs the main font lacks
# (the smileys, card suits, arrows and half blocks of the control codes).
FALLBACK_FONTS = ("FullGreek-VGA16.psf.gz",)


def main():
    fonts = [read_font(sys.argv[1])]
    folder = os.path.dirname(sys.argv[1])
    for name in FALLBACK_FONTS:
        path = os.path.join(folder, name)
        if os.path.exists(path) and path != sys.argv[1]:
            fonts.append(read_font(path))
    primary_glyphs, primary_mapping = fonts[0]
    question = primary_glyphs[primary_mapping.get(ord("?"), 0)] if primary_mapping else None
    blank = bytes(16)
    rows = []
    missing = []
    for code, ch in enumerate(CP437):
        glyph = None
        if code == 0:
            glyph = blank
        elif not primary_mapping:
            glyph = primary_glyphs[code]
        else:
            for glyphs, mapping in fonts:
                for candidate in (ch, ALTERNATES.get(ch)):
                    if candidate is not None and ord(candidate) in mapping:
                        glyph = glyphs[mapping[ord(candidate)]]
                        break
                if glyph is not None:
                    break
        if glyph is None:
            missing.append(code)
            glyph = question
        rows.append("    {" + ", ".join("0x%02x" % b for b in glyph) + "},")
    if missing:
        sys.stderr.write("embed_font: no glyph for codes %s, shown as '?'\n" % missing)
    with open(sys.argv[2], "w") as out:
        out.write("// Generated from %s by scripts/embed_font.py.\n" % sys.argv[1])
        out.write('#include "platform/font.h"\n\nnamespace ky {\n\n')
        out.write("const std::uint8_t kFontGlyphs[256][16] = {\n" + "\n".join(rows) + "\n};\n\n")
        characters = ["0x%04x," % ord(ch) for ch in CP437]
        out.write("const char32_t kCodePageCharacters[256] = {\n")
        for start in range(0, 256, 8):
            out.write("    " + " ".join(characters[start:start + 8]) + "\n")
        out.write("};\n\n}  // namespace ky\n")


if __name__ == "__main__":
    main()
