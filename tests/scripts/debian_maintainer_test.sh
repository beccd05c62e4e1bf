#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/debian_maintainer.sh on copies of debian/control and
# debian/changelog in a folder of its own: names and addresses with the
# characters sed would have taken as its own ("&", "|", "\") come out as
# they were typed; line breaks and angle brackets are refused with nothing
# changed; without DEBEMAIL nothing changes.
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }
copy() { rm -rf "$work/tree"; mkdir -p "$work/tree/debian"; cp "$root/debian/control" "$root/debian/changelog" "$work/tree/debian/"; }
field() { sed -n 's/^Maintainer: //p' "$work/tree/debian/control"; }
trailer() { grep -m1 '^ -- ' "$work/tree/debian/changelog"; }
unchanged() {
  cmp -s "$root/debian/control" "$work/tree/debian/control" && cmp -s "$root/debian/changelog" "$work/tree/debian/changelog"
}
date_of() { grep -m1 '^ -- ' "$1" | sed 's/.*>  //'; }

# name, address: what the fields must then say
good() {
  copy
  if ! DEBFULLNAME=$1 DEBEMAIL=$2 "$root/scripts/debian_maintainer.sh" "$work/tree" 2>"$work/err"; then
    fail "$1 <$2> refused: $(cat "$work/err")"; return
  fi
  [ "$(field)" = "$1 <$2>" ] || fail "Maintainer for $1 <$2>: $(field)"
  [ "$(trailer)" = " -- $1 <$2>  $(date_of "$root/debian/changelog")" ] || fail "changelog for $1 <$2>: $(trailer)"
  [ "$(grep -c '^ -- ' "$work/tree/debian/changelog")" = "$(grep -c '^ -- ' "$root/debian/changelog")" ] ||
    fail "changelog entries for $1"
  [ "$(wc -l < "$work/tree/debian/control")" = "$(wc -l < "$root/debian/control")" ] || fail "control lines for $1"
}
good "Tom & Jerry" "tom@example.org"
good "A | B" "a|b@example.org"
good 'Back\slash \1 \n' 'back\slash@example.org'
good "Ångström Öberg" "oh2xx@example.fi"
good "/ slashes / and % & \$HOME" "x@example.org"

bad() {
  copy
  if DEBFULLNAME=$1 DEBEMAIL=$2 "$root/scripts/debian_maintainer.sh" "$work/tree" 2>/dev/null; then
    fail "not refused: $1 <$2>"
  fi
  unchanged || fail "changed although refused: $1 <$2>"
}
bad "Two
Lines" "x@example.org"
bad "Name" "x@example.org
Depends: evil"
bad "Tab	name" "x@example.org"
bad "Name <other@example.org>" "x@example.org"
bad "Name" "x@example.org>"
bad "Name" "two words@example.org"
bad "Name" "no-at-sign"
bad " " "x@example.org"

copy
env -u DEBEMAIL DEBFULLNAME="Someone" "$root/scripts/debian_maintainer.sh" "$work/tree" || fail "without DEBEMAIL"
unchanged || fail "without DEBEMAIL the files changed"
copy
env -u DEBFULLNAME DEBEMAIL="p@example.org" "$root/scripts/debian_maintainer.sh" "$work/tree" || fail "default name"
[ "$(field)" = "Ky_PZ packager <p@example.org>" ] || fail "the default name: $(field)"

[ $failures -eq 0 ] && echo ok
exit $failures
