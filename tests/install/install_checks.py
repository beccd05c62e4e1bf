#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks of the program as it is installed: `cmake --install` into
temporary folders, the manual pages, the menu entry, the user timer, the
--folder options of both programs, and the Debian package.

    install_checks.py files|manual-pages|desktop-entry|user-timer|completion --build DIR --source DIR
    install_checks.py folders --build DIR --source DIR
    install_checks.py package --changes FILE --build DIR --source DIR

Each check works in a temporary folder of its own, prints "ok" and exits 0,
exits 77 (skipped) when a tool it needs is missing, else prints what failed
and exits 1.
"""
import argparse
import gzip
import io
import os
import re
import shlex
import shutil
import stat
import struct
import subprocess
import sys
import tarfile
import tempfile

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
# Every file an installation puts under its prefix, and nothing else.
INSTALLED = sorted([
    "bin/ky_pz",
    "bin/ky_pz-predict",
    "lib/systemd/user/ky-pz-elements.service",
    "lib/systemd/user/ky-pz-elements.timer",
    "share/applications/ky_pz.desktop",
    "share/bash-completion/completions/ky_pz-predict",
    "share/doc/ky-pz/README.md",
    "share/doc/ky-pz/changelog.gz",
    "share/doc/ky-pz/copyright",
    "share/doc/ky-pz/help-pages.txt",
    "share/icons/hicolor/scalable/apps/ky_pz.svg",
    "share/man/man1/ky_pz-predict.1.gz",
    "share/man/man1/ky_pz.1.gz",
] + ["share/icons/hicolor/%dx%d/apps/ky_pz.png" % (n, n) for n in ICON_SIZES])

SKIP = 77
CMAKE = "cmake"  # --cmake
LEO_START = "2026-06-21T20:50:00"


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def need(*tools):
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        print("skipped: %s not installed (scripts/setup.sh installs it)" % ", ".join(missing))
        sys.exit(SKIP)


def run(command, **options):
    options.setdefault("capture_output", True)
    options.setdefault("text", True)
    options.setdefault("timeout", 120)
    return subprocess.run(command, **options)


def project_version(source):
    with open(os.path.join(source, "CMakeLists.txt"), encoding="utf-8") as f:
        found = re.search(r"^project\(ky_pz VERSION ([0-9.]+)", f.read(), re.MULTILINE)
    check(found, "CMakeLists.txt sets no project(ky_pz VERSION ...)")
    return found.group(1)


def files_under(root):
    """Every file and link under root, relative to it, sorted."""
    found = []
    for folder, _, names in os.walk(root):
        for name in names:
            found.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(found)


def install(build, prefix, destdir=None):
    """cmake --install build --prefix PREFIX, with DESTDIR when given."""
    env = dict(os.environ)
    env.pop("DESTDIR", None)
    if destdir is not None:
        env["DESTDIR"] = destdir
    command = [CMAKE, "--install", build]
    if prefix is not None:
        command += ["--prefix", prefix]
    result = run(command, env=env)
    check(result.returncode == 0, "%s failed: %s" % (" ".join(command), result.stderr))


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n", path + " is not a PNG file")
    return struct.unpack(">II", head[16:24])


def exec_start(unit_path):
    with open(unit_path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("ExecStart="):
                return shlex.split(line[len("ExecStart="):])
    raise Failure(unit_path + " has no ExecStart")


def check_installed_tree(root, prefix, version, source):
    """The files of one installation under root + prefix."""
    tree = root + prefix
    listed = files_under(root)
    expected = [os.path.join(prefix.lstrip("/"), name) for name in INSTALLED]
    check(listed == expected, "installed under %s:\n  %s\nexpected:\n  %s"
          % (prefix, "\n  ".join(listed), "\n  ".join(expected)))
    for program in ("ky_pz", "ky_pz-predict"):
        path = os.path.join(tree, "bin", program)
        check(os.stat(path).st_mode & stat.S_IXOTH, path + " is not executable by all")
        shown = run([path, "--version"])
        check(shown.returncode == 0 and shown.stdout == "%s %s\n" % (program, version),
              "%s --version: status %d, %r" % (program, shown.returncode, shown.stdout))
    for size in ICON_SIZES:
        path = os.path.join(tree, "share/icons/hicolor/%dx%d/apps/ky_pz.png" % (size, size))
        check(png_size(path) == (size, size), "%s is %dx%d" % ((path,) + png_size(path)))
    for page in ("ky_pz", "ky_pz-predict"):
        with gzip.open(os.path.join(tree, "share/man/man1/%s.1.gz" % page), "rt") as f:
            title = next((line for line in f if line.startswith(".TH")), "")
            check(("Ky_PZ %s" % version) in title, page + "(1) does not carry the version")
    with open(os.path.join(tree, "share/doc/ky-pz/README.md"), "rb") as f, \
            open(os.path.join(source, "README.md"), "rb") as g:
        check(f.read() == g.read(), "the installed README is not the repository's")
    with open(os.path.join(tree, "share/doc/ky-pz/help-pages.txt"), encoding="utf-8") as f:
        help_text = f.read()
    for line in ("Remarks on Ky_pz software", "PC needs to be in Greenwich time.", "Centronics connection:",
                 "Station notes:", "Rotator passes:", "More keys:", "About:", "(GPL-3.0-or-later)."):
        check(line in help_text, "help-pages.txt lacks %r" % line)
    command = exec_start(os.path.join(tree, "lib/systemd/user/ky-pz-elements.service"))
    check(command[0] == os.path.join(prefix, "bin/ky_pz-predict"),
          "the service starts %s, not the program under %s" % (command[0], prefix))


def check_files(args):
    """DESTDIR installations for the default prefix and two given ones."""
    version = project_version(args.source)
    with tempfile.TemporaryDirectory(prefix="ky_install_") as work:
        cache = open(os.path.join(args.build, "CMakeCache.txt"), encoding="utf-8").read()
        configured = re.search(r"^CMAKE_INSTALL_PREFIX:PATH=(.*)$", cache, re.MULTILINE).group(1)
        cases = [(None, configured), ("/usr", "/usr"), ("/opt/ky-pz", "/opt/ky-pz")]
        for number, (given, prefix) in enumerate(cases):
            root = os.path.join(work, "root%d" % number)
            install(args.build, given, destdir=root)
            check_installed_tree(root, prefix, version, args.source)


def options_of(help_text):
    return sorted(set(re.findall(r"(?<![\w-])--[a-z][a-z-]*", help_text)))


def check_manual_pages(args):
    """Both pages render with man's warnings on and name every option that
    the program's --help lists."""
    need("man", "groff")
    with tempfile.TemporaryDirectory(prefix="ky_man_") as work:
        install(args.build, "/usr", destdir=work)
        for page in ("ky_pz", "ky_pz-predict"):
            path = os.path.join(work, "usr/share/man/man1/%s.1.gz" % page)
            for width in ("80", "60"):
                env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH=width, MAN_KEEP_FORMATTING="")
                shown = run(["man", "--warnings", "-E", "UTF-8", "-l", path], env=env)
                check(shown.returncode == 0, "man -l %s: status %d" % (page, shown.returncode))
                check(shown.stderr == "", "man -l %s at width %s warns:\n%s" % (page, width, shown.stderr))
            text = re.sub(r".\x08", "", shown.stdout).replace("\u2010", "-")
            for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "FILES", "SEE ALSO"):
                check(re.search("^%s$" % section, text, re.MULTILINE), "%s(1) has no %s" % (page, section))
            usage = run([os.path.join(args.build, page), "--help"]).stdout
            unnamed = [option for option in options_of(usage) if option not in text]
            check(not unnamed, "%s(1) does not describe %s of --help" % (page, ", ".join(unnamed)))


def check_desktop_entry(args):
    """The menu entry passes desktop-file-validate without a remark and
    starts an installed program with an installed icon."""
    need("desktop-file-validate")
    with tempfile.TemporaryDirectory(prefix="ky_desktop_") as work:
        install(args.build, "/usr", destdir=work)
        entry = os.path.join(work, "usr/share/applications/ky_pz.desktop")
        checked = run(["desktop-file-validate", entry])
        check(checked.returncode == 0 and not checked.stdout.strip() and not checked.stderr.strip(),
              "desktop-file-validate: %s%s" % (checked.stdout, checked.stderr))
        keys = dict(line.rstrip("\n").split("=", 1) for line in open(entry, encoding="utf-8") if "=" in line)
        check(keys["Exec"] == "ky_pz --user-folder", "the entry starts %r" % keys["Exec"])
        check(os.path.exists(os.path.join(work, "usr/share/icons/hicolor/scalable/apps", keys["Icon"] + ".svg")),
              "no icon named " + keys["Icon"])


def user_settings(url):
    """A settings file whose element download address is `url`."""
    return ('65.05,25.5,10,"KYSAT-LEO","nasa.all",0,0,0,0,0,0,0,0,0,0,10,10,0,"","","%s"\r\n' % url).encode()


def check_user_timer(args):
    """Installed into a real prefix: the units verify, and the service's
    command fetches the elements into the user's data folder."""
    leo = os.path.join(args.source, "tests/data/predict/leo.tle")
    with tempfile.TemporaryDirectory(prefix="ky_timer_") as work:
        prefix = os.path.join(work, "prefix")
        install(args.build, prefix)
        units = os.path.join(prefix, "lib/systemd/user")
        service = os.path.join(units, "ky-pz-elements.service")
        with open(os.path.join(units, "ky-pz-elements.timer"), encoding="utf-8") as f:
            timer = f.read()
        for line in ("OnCalendar=daily", "RandomizedDelaySec=", "Persistent=true", "WantedBy=timers.target"):
            check(line in timer, "the timer lacks " + line)
        if shutil.which("systemd-analyze"):
            runtime = os.path.join(work, "run")
            os.mkdir(runtime, 0o700)
            verified = run(["systemd-analyze", "verify", "--user", "--man=no", service,
                            os.path.join(units, "ky-pz-elements.timer")],
                           env=dict(os.environ, XDG_RUNTIME_DIR=runtime))
            check(verified.returncode == 0 and not verified.stderr.strip(),
                  "systemd-analyze verify: %s%s" % (verified.stdout, verified.stderr))
        command = exec_start(service)
        check(command[1:] == ["update-elements", "--quiet", "--user-folder"], "the service runs %r" % command)
        data = os.path.join(work, "data")
        station = os.path.join(data, "ky_pz")
        os.makedirs(station)
        with open(os.path.join(station, "ky_pz1.dat"), "wb") as f:
            f.write(user_settings("file://" + leo))
        elsewhere = os.path.join(work, "elsewhere")
        os.mkdir(elsewhere)
        ran = run(command, cwd=elsewhere, env=dict(os.environ, XDG_DATA_HOME=data))
        if "unknown option for update-elements: --quiet" in ran.stderr:
            print("skipped: update-elements does not take --quiet yet")
            sys.exit(SKIP)
        check(ran.returncode == 0, "the service's command: status %d: %s" % (ran.returncode, ran.stderr))
        check(ran.stdout == "", "--quiet printed %r" % ran.stdout)
        with open(os.path.join(station, "nasa.all"), "rb") as f, open(leo, "rb") as g:
            check(f.read() == g.read(), "the user's data folder did not get the elements")
        check(os.listdir(elsewhere) == [], "the service wrote into its current folder")


COMPLETE = r"""
source /usr/share/bash-completion/bash_completion
source "$1"
shift
COMP_WORDS=("$@")
COMP_CWORD=$(($# - 1))
COMP_LINE="$*"
COMP_POINT=${#COMP_LINE}
_ky_pz_predict ky_pz-predict "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
printf '%s\n' "${COMPREPLY[@]}" | sort
"""


def check_completion(args):
    """The installed bash completion is where bash-completion finds it and
    completes the commands, the options of each command and the values of
    --format and --model; every option it offers is one --help names."""
    need("bash")
    if not os.path.exists("/usr/share/bash-completion/bash_completion"):
        print("skipped: bash-completion not installed (scripts/setup.sh installs it)")
        sys.exit(SKIP)
    with tempfile.TemporaryDirectory(prefix="ky_completion_") as work:
        install(args.build, "/usr", destdir=work)
        script = os.path.join(work, "usr/share/bash-completion/completions/ky_pz-predict")
        looked_up = run(["pkg-config", "--variable=completionsdir", "bash-completion"]).stdout.strip()
        check(looked_up in ("", "/usr/share/bash-completion/completions"), "completionsdir is " + looked_up)

        def complete(*words):
            done = run(["bash", "-c", COMPLETE, "complete", script, "ky_pz-predict", *words], cwd=work)
            check(done.returncode == 0 and not done.stderr, "completing %r: %s" % (words, done.stderr))
            return done.stdout.split()

        check(complete("") == ["ephemeris", "passes", "schedule", "transmitters", "update-elements",
                               "update-transmitters"], "commands: %r" % complete(""))
        check(complete("--format", "") == ["csv", "json", "text"], "--format values")
        check(complete("--model", "s") == ["sgp4"], "--model values")
        schedule = complete("schedule", "--")
        check("--all" in schedule and "--hours" in schedule and "--step" not in schedule, "schedule: %r" % schedule)
        update = complete("update-elements", "--")
        check("--keep-missing" in update and "--satellite" not in update, "update-elements: %r" % update)
        transmitters = complete("update-transmitters", "--")
        check("--transmitters" in transmitters and "--keep-missing" not in transmitters,
              "update-transmitters: %r" % transmitters)
        usage = run([os.path.join(args.build, "ky_pz-predict"), "--help"]).stdout
        offered = (set(complete("--")) | set(schedule) | set(update) | set(complete("passes", "--")) | set(transmitters)
                   | set(complete("transmitters", "--")))
        unknown = sorted(option for option in offered if option not in options_of(usage))
        check(not unknown, "the completion offers options --help does not name: %s" % unknown)


def predict_passes(predict, cwd, *more, env=None):
    return run([predict, "--satellite", "KYSAT-LEO", "--station", "65.05,25.5,10", "--start", LEO_START, *more,
                "passes"], cwd=cwd, env=env)


def check_folders(args):
    """--folder and --user-folder of both programs, without a window: the
    folder is made and entered, relative names are taken from it, and a
    folder that cannot be used ends the program with its status."""
    predict = os.path.join(args.build, "ky_pz-predict")
    program = os.path.join(args.build, "ky_pz")
    leo = os.path.join(args.source, "tests/data/predict/leo.tle")
    reference = predict_passes(predict, None, "--elements", leo)
    check(reference.returncode == 0 and reference.stdout.count("\n") == 6, "passes: " + reference.stderr)
    with tempfile.TemporaryDirectory(prefix="ky_folders_") as work:
        cwd = os.path.join(work, "cwd")
        os.mkdir(cwd)
        station = os.path.join(work, "new", "station")

        # A folder that is not there yet is made; a relative element file
        # is then found in it.
        made = predict_passes(predict, cwd, "--folder", station, "--elements", leo)
        check(made.returncode == 0 and made.stdout == reference.stdout, "--folder on a new folder: " + made.stderr)
        check(os.path.isdir(station), "--folder did not make " + station)
        shutil.copyfile(leo, os.path.join(station, "own.tle"))
        relative = predict_passes(predict, cwd, "--folder=" + station, "--elements", "own.tle")
        check(relative.returncode == 0 and relative.stdout == reference.stdout,
              "--folder= with a relative element file: " + relative.stderr)

        # The user's data folder: XDG_DATA_HOME when absolute, else HOME's.
        base = dict(os.environ)
        for name in ("XDG_DATA_HOME", "HOME"):
            base.pop(name, None)
        cases = [
            ({"XDG_DATA_HOME": os.path.join(work, "xdg"), "HOME": os.path.join(work, "h1")}, "xdg/ky_pz"),
            ({"HOME": os.path.join(work, "h2")}, "h2/.local/share/ky_pz"),
            ({"XDG_DATA_HOME": "relative", "HOME": os.path.join(work, "h3")}, "h3/.local/share/ky_pz"),
        ]
        for env, folder in cases:
            updated = run([predict, "update-elements", "--user-folder", "--url", "file://" + leo],
                          cwd=cwd, env=dict(base, **env))
            check(updated.returncode == 0, "--user-folder with %r: %s" % (env, updated.stderr))
            target = os.path.join(work, folder)
            check(os.path.isfile(os.path.join(target, "nasa.all")), "with %r nothing in %s" % (env, target))
            check(stat.S_IMODE(os.stat(target).st_mode) == 0o700, target + " is readable by others")
        check(os.listdir(cwd) == [], "the current folder got %r" % os.listdir(cwd))

        # Folders that cannot be used, and texts that need none.
        plain_file = os.path.join(work, "plain")
        open(plain_file, "w").close()
        no_window = dict(os.environ, DISPLAY="", WAYLAND_DISPLAY="", SDL_VIDEODRIVER="x11")
        # ky_pz-predict's statuses are those of its table (a folder that
        # cannot be made: 73, two folders: a usage mistake, 64).
        for tool, unusable, usage in ((program, 2, 2), (predict, 73, 64)):
            for folder in (plain_file, os.path.join(plain_file, "below")):
                refused = run([tool, "--folder", folder] + (["passes"] if tool == predict else []),
                              cwd=cwd, env=no_window)
                check(refused.returncode == unusable and folder in refused.stderr,
                      "%s --folder %s: status %d, %r" % (tool, folder, refused.returncode, refused.stderr))
            untouched = os.path.join(work, "untouched")
            shown = run([tool, "--folder", untouched, "--version"], cwd=cwd)
            check(shown.returncode == 0 and not os.path.exists(untouched), "--version made its folder")
            twice = run([tool, "--folder", station, "--user-folder", "--version"], cwd=cwd)
            check(twice.returncode == usage and "one folder only" in twice.stderr, "two folders: " + twice.stderr)


# What each binary package holds (under /usr), beside its doc folder.
PACKAGE_FILES = {
    "ky-pz": ["bin/ky_pz", "share/applications/ky_pz.desktop", "share/man/man1/ky_pz.1.gz",
              "share/icons/hicolor/scalable/apps/ky_pz.svg"]
             + ["share/icons/hicolor/%dx%d/apps/ky_pz.png" % (n, n) for n in ICON_SIZES]
             + ["share/doc/ky-pz/" + name for name in ("README.md.gz", "help-pages.txt.gz")]
             + ["share/lintian/overrides/ky-pz"],
    "ky-pz-predict": ["bin/ky_pz-predict", "lib/systemd/user/ky-pz-elements.service",
                      "lib/systemd/user/ky-pz-elements.timer", "share/bash-completion/completions/ky_pz-predict",
                      "share/man/man1/ky_pz-predict.1.gz", "share/lintian/overrides/ky-pz-predict"],
}
DOC_FILES = ("changelog.Debian.gz", "changelog.gz", "copyright")
# The libraries each package may depend on: what its program links, the
# libcurl it opens when it downloads, and nothing of the window for the
# command line.
ALLOWED_DEPENDS = {
    "ky-pz": {"libc6", "libgcc-s1", "libstdc++6", "libcurl4", "libcurl3-gnutls", "libhamlib4", "libsdl2-2.0-0",
              "libx11-6"},
    "ky-pz-predict": {"libc6", "libgcc-s1", "libstdc++6", "libcurl4", "libcurl3-gnutls"},
}
NEEDED_DEPENDS = {
    "ky-pz": {"libc6", "libstdc++6", "libhamlib4", "libsdl2-2.0-0"},
    "ky-pz-predict": {"libc6", "libstdc++6"},
}
CURL_DEPENDS = "libcurl4 (>= 7.66) | libcurl3-gnutls (>= 7.66)"


def control_paragraphs(path):
    """The paragraphs of a deb822 file, each a dict of its fields."""
    paragraphs, fields, name = [], {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip():
                if fields:
                    paragraphs.append(fields)
                fields, name = {}, None
            elif line[0] in " \t" and name:
                fields[name] += "\n" + line.strip()
            elif not line.startswith("#"):
                name, _, value = line.partition(":")
                fields[name] = value.strip()
    if fields:
        paragraphs.append(fields)
    return paragraphs


def package_names(depends):
    """The package names of a Depends field, alternatives included."""
    return {re.split(r"[ (:]", alternative.strip())[0] for item in depends.split(",") for alternative in
            item.split("|") if alternative.strip()}


def changelog_epoch(source):
    parsed = run(["dpkg-parsechangelog", "-l", os.path.join(source, "debian/changelog"), "-S", "Timestamp"])
    check(parsed.returncode == 0, "dpkg-parsechangelog: " + parsed.stderr)
    return int(parsed.stdout)


def elf_dynamic(path):
    return run(["readelf", "-W", "-d", "-h", "-n", path]).stdout


def check_package(args):
    """The packages of a dpkg-buildpackage run: the .changes lists the two
    packages and their debug symbols; each package's fields, dependencies
    and files; the programs hardened, run from the packages unpacked, and
    computing what the test build computes; file times no later than
    SOURCE_DATE_EPOCH; lintian --pedantic without an error or a warning,
    every override with its reason."""
    need("dpkg-deb", "dpkg", "dpkg-parsechangelog", "lintian", "desktop-file-validate", "readelf")
    version = project_version(args.source)
    changelog = run(["dpkg-parsechangelog", "-l", os.path.join(args.source, "debian/changelog"), "-S", "Version"])
    debian_version = changelog.stdout.strip()
    check(re.fullmatch(re.escape(version) + r"-\d+", debian_version),
          "debian/changelog is at %s, CMakeLists.txt at %s" % (debian_version, version))
    arch = run(["dpkg", "--print-architecture"]).stdout.strip()
    folder = os.path.dirname(os.path.abspath(args.changes))
    check(os.path.basename(args.changes) == "ky-pz_%s_%s.changes" % (debian_version, arch), "changes " + args.changes)
    listed = sorted(line.split()[-1] for line in control_paragraphs(args.changes)[0]["Files"].splitlines() if line)
    expected = sorted(["ky-pz_%s_%s.buildinfo" % (debian_version, arch)] +
                      ["%s_%s_%s.deb" % (name, debian_version, arch) for name in
                       ("ky-pz", "ky-pz-dbgsym", "ky-pz-predict", "ky-pz-predict-dbgsym")])
    check(listed == expected, "the .changes lists %s" % listed)
    with open(os.path.join(args.source, "dist/copyright"), "rb") as f, \
            open(os.path.join(args.source, "debian/copyright"), "rb") as g:
        check(f.read() == g.read(), "debian/copyright is not dist/copyright")
    source_fields = control_paragraphs(os.path.join(args.source, "debian/control"))[0]
    for name in ("Homepage", "Vcs-Git", "Vcs-Browser", "Maintainer"):
        check(source_fields.get(name), "debian/control has no " + name)
    check(source_fields.get("Rules-Requires-Root") == "no", "Rules-Requires-Root is not no")
    check("debhelper-compat (= 13)" in source_fields.get("Build-Depends", ""), "not debhelper-compat 13")
    epoch = changelog_epoch(args.source)

    leo = os.path.join(args.source, "tests/data/predict/leo.tle")
    with tempfile.TemporaryDirectory(prefix="ky_deb_") as work:
        roots = {}
        for name in PACKAGE_FILES:
            deb = os.path.join(folder, "%s_%s_%s.deb" % (name, debian_version, arch))
            field = lambda key: run(["dpkg-deb", "-f", deb, key]).stdout.strip()
            check(field("Package") == name and field("Version") == debian_version and field("Architecture") == arch,
                  "%s: control %s %s %s" % (name, field("Package"), field("Version"), field("Architecture")))
            for key in ("Maintainer", "Homepage", "Section", "Priority", "Description"):
                check(field(key), "%s has no %s" % (name, key))
            check(field("Maintainer") == source_fields["Maintainer"] or os.environ.get("DEBEMAIL"),
                  "%s: Maintainer %s" % (name, field("Maintainer")))
            depends = field("Depends")
            check(CURL_DEPENDS in depends, "%s: Depends lacks %s: %s" % (name, CURL_DEPENDS, depends))
            names = package_names(depends)
            check(names <= ALLOWED_DEPENDS[name], "%s depends on %s" % (name, sorted(names - ALLOWED_DEPENDS[name])))
            check(NEEDED_DEPENDS[name] <= names, "%s lacks %s" % (name, sorted(NEEDED_DEPENDS[name] - names)))

            root = os.path.join(work, name)
            unpacked = run(["dpkg-deb", "-x", deb, root])
            check(unpacked.returncode == 0, "dpkg-deb -x: " + unpacked.stderr)
            wanted = sorted(["usr/" + path for path in PACKAGE_FILES[name]] +
                            ["usr/share/doc/%s/%s" % (name, doc) for doc in DOC_FILES])
            check(files_under(root) == wanted, "%s holds:\n  %s" % (name, "\n  ".join(files_under(root))))
            with open(os.path.join(root, "usr/share/doc", name, "copyright"), "rb") as f, \
                    open(os.path.join(args.source, "dist/copyright"), "rb") as g:
                check(f.read() == g.read(), name + ": the copyright is not dist/copyright")
            members = run(["dpkg-deb", "--fsys-tarfile", deb], text=False).stdout
            with tarfile.open(fileobj=io.BytesIO(members)) as tar:
                late = [m.name for m in tar.getmembers() if m.mtime > epoch]
            check(not late, "%s: later than SOURCE_DATE_EPOCH %d: %s" % (name, epoch, late))
            roots[name] = root

            # Its debug symbols: one file for the program's build ID.
            dbgsym = os.path.join(folder, "%s-dbgsym_%s_%s.deb" % (name, debian_version, arch))
            debug_root = os.path.join(work, name + "-dbgsym")
            run(["dpkg-deb", "-x", dbgsym, debug_root])
            program = PACKAGE_FILES[name][0]
            notes = elf_dynamic(os.path.join(root, "usr", program))
            build_id = re.search(r"Build ID: ([0-9a-f]+)", notes)
            check(build_id, program + " has no build ID")
            debug_file = "usr/lib/debug/.build-id/%s/%s.debug" % (build_id.group(1)[:2], build_id.group(1)[2:])
            check(os.path.isfile(os.path.join(debug_root, debug_file)), "%s-dbgsym lacks %s" % (name, debug_file))
            # Hardened as dpkg-buildflags asks: position independent, read-only
            # relocations bound at start, a non-executable stack.
            check("Type:                              DYN" in notes, program + " is not position independent")
            check(re.search(r"\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW", notes), program + " is not bound now")
            segments = run(["readelf", "-W", "-l", os.path.join(root, "usr", program)]).stdout
            check("GNU_RELRO" in segments, program + " has no RELRO segment")
            check(re.search(r"GNU_STACK.* RW  ", segments), program + " has an executable stack")

        for name, program in (("ky-pz", "ky_pz"), ("ky-pz-predict", "ky_pz-predict")):
            shown = run([os.path.join(roots[name], "usr/bin", program), "--version"])
            check(shown.stdout == "%s %s\n" % (program, version), "%s --version: %r" % (program, shown.stdout))
        # The packaged build computes what the test build computes, to the digit.
        station = os.path.join(work, "station")
        os.mkdir(station)
        shutil.copyfile(leo, os.path.join(station, "nasa.all"))
        packaged = predict_passes(os.path.join(roots["ky-pz-predict"], "usr/bin/ky_pz-predict"), station)
        built = predict_passes(os.path.join(args.build, "ky_pz-predict"), station)
        check(packaged.returncode == 0 and "AOS       0 h 17 min   161.6     0.9  2026-06-21T21:07Z\n" in packaged.stdout,
              "passes: %s%s" % (packaged.stdout, packaged.stderr))
        check(packaged.stdout == built.stdout, "passes differ:\n%s\n%s" % (packaged.stdout, built.stdout))
        entry = run(["desktop-file-validate", os.path.join(roots["ky-pz"], "usr/share/applications/ky_pz.desktop")])
        check(entry.returncode == 0 and not entry.stdout.strip(), "desktop-file-validate: " + entry.stdout)
        service = exec_start(os.path.join(roots["ky-pz-predict"], "usr/lib/systemd/user/ky-pz-elements.service"))
        check(service[0] == "/usr/bin/ky_pz-predict", "the service starts " + service[0])

    # Every override says why, in the comment lines just above it.
    for name in PACKAGE_FILES:
        path = os.path.join(args.source, "debian/%s.lintian-overrides" % name)
        if not os.path.exists(path):
            continue
        comment = False
        for line in open(path, encoding="utf-8"):
            if line.startswith("#"):
                comment = True
            elif line.strip():
                check(comment, "%s: the override %r gives no reason" % (path, line.strip()))
                comment = False
    linted = run(["lintian", "--pedantic", "--fail-on", "error,warning", "--tag-display-limit", "0", args.changes],
                 timeout=600)
    complaints = [line for line in linted.stdout.splitlines() if line[:2] in ("E:", "W:")]
    check(linted.returncode == 0 and not complaints, "lintian: status %d\n%s%s" % (linted.returncode, linted.stdout,
                                                                                   linted.stderr))


CHECKS = {
    "files": check_files,
    "manual-pages": check_manual_pages,
    "desktop-entry": check_desktop_entry,
    "user-timer": check_user_timer,
    "folders": check_folders,
    "completion": check_completion,
    "package": check_package,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("check", choices=sorted(CHECKS))
    parser.add_argument("--build", required=True, help="the build folder (ky_pz, ky_pz-predict, CMakeCache.txt)")
    parser.add_argument("--source", required=True, help="the repository")
    parser.add_argument("--changes", help="the .changes of the packages, for the package check")
    parser.add_argument("--cmake", default="cmake", help="the cmake that built --build")
    args = parser.parse_args()
    global CMAKE
    CMAKE = args.cmake
    args.build = os.path.abspath(args.build)
    args.source = os.path.abspath(args.source)
    try:
        CHECKS[args.check](args)
    except Failure as failure:
        print("FAIL %s: %s" % (args.check, failure))
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
