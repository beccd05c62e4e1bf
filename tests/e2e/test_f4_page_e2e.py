#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""First start with no files at all: Enter on both message pages reaches the
SAT and QTH data page; "4", SUN and Enter show the sun's elements, Enter at
"enter back" returns to the page, Esc shows the main screen with SUN as the
satellite, and F7 writes SUN into ky_pz1.dat."""
from ky_e2e import Session, arguments, check

args = arguments(__doc__)
with Session(args.program, args.artifacts, args.font) as s:
    s.start()
    s.wait_text("***  Datfile  not  found! ***")
    s.key("Return")
    s.wait_text("***  Kepler data  not  found! ***")
    s.screenshot("kepler_not_found")
    s.key("Return")
    page = s.wait_text("*****    Data   Settings         *****")
    s.screenshot("data_settings")
    check(page.row_text(10)[44:].startswith("4. Name:    AO-40"), "name row: %r" % page.row_text(10))

    s.key("4")
    s.wait_text("Sat. name      ? ")
    s.type("SUN")
    s.key("Return")
    shown = s.wait_text("enter back? ")
    s.screenshot("sun_elements")
    check(shown.row_text(10).startswith("    Inclination   23.4400 deg"),
          "inclination row: %r" % shown.row_text(10))
    for row in (2, 3, 4):
        check(shown.row_text(row).strip() == "", "row %d not empty: %r" % (row, shown.row_text(row)))

    s.key("Return")
    page = s.wait_text("9. See  SUN data in Amsat form")
    s.key("Escape")
    main = s.wait_text("Main keys")
    s.screenshot("main_with_sun")
    check(main.row_text(3)[68:71] == "SUN", "satellite on the main screen: %r" % main.row_text(3))

    written = s.leave_with_f7()
    check(b',"SUN","nasa.all",' in written, "ky_pz1.dat holds %r" % written)
print("ok")
