#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A long element-file path and a long satellite name typed on the F4 page
of the real window: every label of the page stays at its row and column,
the path shows its end and the names are cut with a mark within their rows,
the height typed after the path is shown, and the settings file written when
the window is closed holds the path and the name whole."""
import os

from ky_e2e import DATA, Session, arguments, check, data_file

SETTINGS = b'65.05,25.5,10,"AO-40","nasa.all",435,145,0,0,180,0,90,0,360,2,10,2,0\r\n'
PATH = "element_files/amateur/nasa.all"
LONG_NAME = "ISS (ZARYA) WITH A NAME TOO LONG"
CUT, FRONT = "\u00bb", "\u00ab"

# Every fixed text of the page: (row, column, text), rows and columns from 1.
LABELS = [
    (4, 10, "*****    Data   Settings         *****"), (8, 10, "Gnd QTH:"),
    (10, 10, "1. LA:"), (10, 28, "deg N"), (11, 10, "2. LO:"), (11, 28, "deg E"),
    (12, 10, "3. HT:"), (12, 28, "m"), (8, 45, "SAT:"), (10, 45, "4. Name:"),
    (11, 45, "5. NORAD file:"), (12, 45, "<f> Transmitters: transmitters.json"), (13, 45, "6. Down freq."), (13, 66, "MHz"),
    (14, 45, "7. Up   freq."), (14, 66, "MHz"), (16, 45, "8. See"), (17, 45, "9. See"),
    (18, 45, "Transmitter: none"),
    (21, 44, "<d> Change date"), (22, 44, "<t> Change time"), (23, 44, "<u> Update NORAD file"),
    (24, 10, "SAT.name is case sensitive, but can be cut."),
    (25, 10, "NORAD file: 2-line data format"), (26, 10, "Time in UTC"), (28, 10, "<esc>  back"),
]


def at(frame, row, column, length):
    return frame.row_text(row)[column - 1:column - 1 + length]


HINT = "No element set: <u> fetches a NORAD file, or <4> and SUN for the sun"


def check_page(frame, name, hint=False):
    for row, column, text in LABELS:
        shown = at(frame, row, column, len(text))
        check(shown == text, "%s: row %d, column %d shows %r, not %r" % (name, row, column, shown, text))
    check(at(frame, 12, 10, 22) == "3. HT:        321 m   ", "%s: height row %r" % (name, frame.row_text(12)))
    check(at(frame, 11, 45, 36) == "5. NORAD file: " + FRONT + PATH[-20:],
          "%s: file row %r" % (name, frame.row_text(11)))
    check(at(frame, 16, 45, 36) == "8. See  " + FRONT + PATH[-22:] + " data",
          "%s: pager row %r" % (name, frame.row_text(16)))
    check(frame.row_text(18).strip() == "Transmitter: none", "%s: row 18: %r" % (name, frame.row_text(18)))
    for row in (19, 20):
        expected = HINT if hint and row == 19 else ""
        check(frame.row_text(row).strip() == expected,
              "%s: row %d holds %r, not %r" % (name, row, frame.row_text(row), expected))


args = arguments(__doc__)
with Session(args.program, args.artifacts, args.font) as s:
    s.put_file("nasa.all", data_file("nasa.all"))
    s.put_file("ky_pz1.dat", data=SETTINGS)
    os.makedirs(os.path.join(s.workdir, os.path.dirname(PATH)))
    s.put_file(PATH, os.path.join(DATA, "..", "elements", "small.txt"))
    s.start()
    s.wait_text("Main keys")
    s.key("F4")
    s.wait_text("*****    Data   Settings         *****")

    s.key("5")
    s.wait_text("NORAD file     ? ")
    s.type(PATH)
    s.key("Return")
    s.wait_text("5. NORAD file: " + FRONT)
    s.key("3")
    s.wait_text("Height /m      ? ")
    s.type("321")
    s.key("Return")
    s.wait_text("3. HT:        321 m")

    # "ISS" is completed from the file in the sub-folder to "ISS (ZARYA)".
    s.key("4")
    s.wait_text("Sat. name      ? ")
    s.type("ISS")
    s.key("Return")
    shown = s.wait_text("enter back? ")
    check(shown.row_text(2).strip() == "ISS (ZARYA)", "name line: %r" % shown.row_text(2))
    s.key("Return")
    page = s.wait_text("9. See  ISS (ZAR" + CUT + " data in Amsat form")
    s.screenshot("completed_name")
    check(at(page, 10, 45, 36) == "4. Name:    ISS (ZARYA)" + " " * 13, "name row: %r" % page.row_text(10))
    check_page(page, "completed name")

    # A name longer than its room: not in the file, so the page comes back
    # after the not-found message, the name cut within its row, and the
    # prompt row says how to get an element set.
    s.key("4")
    s.wait_text("Sat. name      ? ")
    s.type(LONG_NAME)
    s.key("Return")
    s.wait_text("***  Kepler data  not  found! ***")
    s.key("Return")
    page = s.wait_text("4. Name:    " + LONG_NAME[:23] + CUT)
    s.screenshot("long_name")
    check(at(page, 17, 45, 36) == "9. See  ISS (ZAR" + CUT + " data in Amsat form", "row 17: %r" % page.row_text(17))
    check_page(page, "long name", hint=True)

    s.close()
    status = s.wait_exit()
    check(status == 0, "closing ended with status %d: %s" % (status, s.stderr_text()))
    written = s.file_bytes("ky_pz1.dat")
    check(('"%s","%s"' % (LONG_NAME, PATH)).encode() in written, "ky_pz1.dat holds %r" % written)
print("ok")
