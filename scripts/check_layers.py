#!/usr/bin/env python3
"""Checks that the folders of src/ form one stack: a file includes headers
of its own folder and of folders below it, never above or beside it.

Bottom to top: platform, orbit, station, text, hardware, state, tracking,
predict, screens, shell. tools (ky_pz-predict) stands beside shell at the top:
it may include anything below screens. sgp4 (the SGP4/SDP4 engine) stands
beside the stack and may include orbit alone. Nothing but themselves includes shell
or tools. The SDL window backend (platform/sdl) is for the program's main
alone. The libraries of CMakeLists.txt (ky_<folder>) link by the same
order. Prints file:line for every include or link that breaks this and
exits 1.
"""
import pathlib
import re
import sys

STACK = ["platform", "orbit", "station", "text", "hardware", "state",
         "tracking", "predict", "screens", "shell"]
# What each folder may include besides itself.
ALLOWED = {folder: set(STACK[:level]) for level, folder in enumerate(STACK)}
ALLOWED["tools"] = set(STACK[:STACK.index("screens")])
# The SGP4/SDP4 engine stands beside the stack: it may use orbit alone.
ALLOWED["sgp4"] = {"orbit"}
# The window backend sits on platform and is used by the program alone.
WINDOW = "platform/sdl"
WINDOW_USERS = {"shell"}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
LIBRARY = re.compile(r"^ky_library\((\w+)\s+(\w+)(.*?)\)", re.MULTILINE | re.DOTALL)


def folder_of(path, src):
    parts = path.relative_to(src).parts
    return parts[0] if len(parts) > 1 else None


def check(src):
    faults = []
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
            if folder not in ALLOWED:
                faults.append(f"{where}: {path.parent.name}/ is not a folder of the stack")
            elif target not in ALLOWED and target != folder:
                faults.append(f"{where}: \"{header}\" is not in a folder of the stack")
            elif header.startswith(WINDOW + "/") and not in_window and folder not in WINDOW_USERS:
                faults.append(f"{where}: {folder}/ includes the window backend \"{header}\"; only "
                              + ", ".join(sorted(WINDOW_USERS)) + "/ may")
            elif target != folder and target not in ALLOWED[folder]:
                faults.append(f"{where}: {folder}/ includes \"{header}\" from {target}/, "
                              f"which is not below it")
    return faults


def check_links(cmake):
    """The LINKS of each ky_library(<target> <folder> ...) in `cmake`."""
    faults = []
    text = cmake.read_text(encoding="utf-8")
    for match in LIBRARY.finditer(text):
        folder, rest = match.group(2), match.group(3)
        number = text.count("\n", 0, match.start()) + 1
        links = rest.split("LINKS", 1)[1].split() if "LINKS" in rest else []
        for link in links:
            target = link[len("ky_"):] if link.startswith("ky_") else None
            if folder in ALLOWED and target in ALLOWED and target not in ALLOWED[folder]:
                faults.append(f"{cmake}:{number}: ky_{folder} links {link}, which is not below it")
    return faults


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                       pathlib.Path(__file__).resolve().parent.parent / "src")
    if not src.is_dir():
        print(f"check_layers: no folder {src}", file=sys.stderr)
        return 2
    faults = check(src)
    cmake = src.parent / "CMakeLists.txt"
    if cmake.is_file():
        faults += check_links(cmake)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check_layers: {len(faults)} include(s) or link(s) out of the stack order "
              + " < ".join(STACK) + " (tools beside shell)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
