#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that the folders of src/ keep to the graph of libraries below: a
file includes headers of its own folder and of the folders its folder may
use, and each ky_library of CMakeLists.txt links only those and everything
its files include.

"May use" reaches through: a folder that may use state may also use what
state may use. The pure core (result, calendar, format, radio, elements, orbit, sgp4,
plot, passes, pointing, ephemeris) uses nothing of the machine. The SDL window backend
(platform/sdl) is for the program's main alone. ky_pz-predict links none of
the libraries of the window, the screens or the equipment.

The shell alone holds the run state, Program: no function of the pages or of
tracking takes it as a non-const reference (or pointer). Each is given the
parts it reads (const) and the parts it changes, so its signature says what
it may touch.

Prints file:line for every include, link or signature that breaks this and
exits 1.
"""
import pathlib
import re
import sys

# Each folder and the folders it may use directly: the architecture.
USES = {
    # The pure core.
    "result": [],                        # failures as values: what, the path, errno
    "calendar": ["result"],              # clock readings, Unix seconds <-> calendar
    "format": ["result"],                # print masks, the settings number text, numeric replies
    "radio": [],                         # range rate to Doppler shifts and the radio's frequencies
    "elements": [],                      # the two-line element format, field by field
    "orbit": ["calendar", "elements"],   # time base, the classic model, look angles, the sun
    "sgp4": ["orbit", "calendar"],       # the SGP4/SDP4 engine
    "ephemeris": ["orbit", "sgp4", "radio"],  # the model in use, classic or SGP4
    "plot": ["orbit"],                   # sky plot geometry, the remembered track
    "passes": ["ephemeris", "plot", "format"],  # pass search and pass finder, schedules
    "pointing": ["passes"],              # the rotator's pass planner
    # The machine and what stands on it.
    "platform": ["calendar", "format"],  # framebuffer, keys, clock, port; headless and SDL
    "station": ["platform", "orbit", "format", "radio"],  # settings, element files, the download
    "text": ["platform", "format"],      # line prompts, message pages, the main panels
    "hardware": ["station", "pointing"],  # rotator and Doppler rules, port and Hamlib links
    "state": ["hardware", "pointing"],   # Program, the one run state
    "tracking": ["state", "text"],       # real-time tracking and its plot
    "screens": ["tracking"],             # the pages: F3, F4, F6, tests, viewers, help
    "shell": ["screens"],                # main(), the dispatcher, the main cycle
    "tools": ["pointing", "station"],    # ky_pz-predict
}

# The window backend sits on platform and is used by the program alone.
WINDOW = "platform/sdl"
WINDOW_USERS = {"shell"}

# The command line, and what it must never load.
TOOL = "ky_pz-predict"
TOOL_NEVER = {"ky_hardware", "ky_state", "ky_tracking", "ky_screens", "ky_shell", "ky_platform_sdl"}

# The folders whose functions are given parts of Program, never all of it.
PARTS_ONLY = {"screens", "tracking"}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
# Program& or Program* (also "Program const&", told apart below); the text
# before it says whether a const comes first.
PROGRAM_REFERENCE = re.compile(r"(?<![\w:])(?:ky::)?Program(\s+const\b)?\s*[&*]")
# Comments, string and character literals, blanked before PROGRAM_REFERENCE
# is looked for (their newlines kept, so line numbers stay).
NOT_CODE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.DOTALL)
LIBRARY = re.compile(r"^ky_library\((\w+)\s+(\w+)(.*?)\)", re.MULTILINE | re.DOTALL)
TARGET_LINKS = re.compile(r"^\s*target_link_libraries\(([\w-]+)\s+(.*?)\)", re.MULTILINE | re.DOTALL)


def reach(graph, start):
    """`start` and everything it reaches in `graph`."""
    seen, todo = set(), [start]
    while todo:
        node = todo.pop()
        if node not in seen:
            seen.add(node)
            todo.extend(graph.get(node, []))
    return seen


ALLOWED = {folder: reach(USES, folder) - {folder} for folder in USES}


def folder_of(path, src):
    parts = path.relative_to(src).parts
    return parts[0] if len(parts) > 1 else None


def check(src):
    """The #include lines; returns the faults and, per folder, the folders it includes."""
    faults = []
    included = {}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        folder = folder_of(path, src)
        in_window = path.relative_to(src).as_posix().startswith(WINDOW + "/")
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            header = match.group(1)
            where = f"{path}:{number}"
            if "/" not in header:
                if not (path.parent / header).is_file():
                    faults.append(f"{where}: \"{header}\" is not in this folder; include it as \"folder/{header}\"")
                continue
            target = header.split("/")[0]
            if folder not in USES:
                faults.append(f"{where}: {path.parent.name}/ is not a folder of the graph")
            elif target not in USES:
                faults.append(f"{where}: \"{header}\" is not in a folder of the graph")
            elif header.startswith(WINDOW + "/") and not in_window and folder not in WINDOW_USERS:
                faults.append(f"{where}: {folder}/ includes the window backend \"{header}\"; only "
                              + ", ".join(sorted(WINDOW_USERS)) + "/ may")
            elif target != folder and target not in ALLOWED[folder]:
                faults.append(f"{where}: {folder}/ includes \"{header}\" from {target}/, which it may not use")
            elif target != folder and not (folder == "platform" and in_window):
                included.setdefault(folder, set()).add(target)
    return faults, included


def blank_out(match):
    return re.sub(r"[^\n]", " ", match.group(0))


def check_program_references(src):
    """Every non-const Program& or Program* in the files of PARTS_ONLY."""
    faults = []
    for folder in sorted(PARTS_ONLY):
        for path in sorted((src / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp") or not path.is_file():
                continue
            code = NOT_CODE.sub(blank_out, path.read_text(encoding="utf-8"))
            for match in PROGRAM_REFERENCE.finditer(code):
                if match.group(1) or re.search(r"\bconst\s*$", code[:match.start()]):
                    continue
                number = code.count("\n", 0, match.start()) + 1
                faults.append(f"{path}:{number}: {folder}/ takes a non-const Program; give it the parts it "
                              "reads (const) and the parts it changes")
    return faults


def check_links(cmake, included):
    """The LINKS of each ky_library(<target> <folder> ...) and the links of the command line."""
    faults = []
    text = cmake.read_text(encoding="utf-8")
    links_of = {}
    for match in LIBRARY.finditer(text):
        name, folder, rest = match.group(1), match.group(2), match.group(3)
        number = text.count("\n", 0, match.start()) + 1
        links = rest.split("LINKS", 1)[1].split() if "LINKS" in rest else []
        links_of[name] = [link for link in links if link.startswith("ky_")]
        for link in links:
            target = link[len("ky_"):] if link.startswith("ky_") else None
            if folder in USES and target in USES and target not in ALLOWED[folder]:
                faults.append(f"{cmake}:{number}: ky_{folder} links {link}, which it may not use")
    for match in LIBRARY.finditer(text):
        name, folder = match.group(1), match.group(2)
        number = text.count("\n", 0, match.start()) + 1
        linked = {link[len("ky_"):] for link in reach(links_of, name)}
        for target in sorted(included.get(folder, set()) - linked):
            faults.append(f"{cmake}:{number}: {name} does not link ky_{target}, whose headers {folder}/ includes")
    for match in TARGET_LINKS.finditer(text):
        if match.group(1) != TOOL:
            continue
        number = text.count("\n", 0, match.start()) + 1
        linked = set()
        for link in match.group(2).split():
            linked |= reach(links_of, link)
        for never in sorted(linked & TOOL_NEVER):
            faults.append(f"{cmake}:{number}: {TOOL} links {never}")
    return faults


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                       pathlib.Path(__file__).resolve().parent.parent / "src")
    if not src.is_dir():
        print(f"check_layers: no folder {src}", file=sys.stderr)
        return 2
    faults, included = check(src)
    faults += check_program_references(src)
    cmake = src.parent / "CMakeLists.txt"
    if cmake.is_file():
        faults += check_links(cmake, included)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check_layers: {len(faults)} include(s), link(s) or signature(s) outside the graph of "
              f"{pathlib.Path(__file__).name}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
