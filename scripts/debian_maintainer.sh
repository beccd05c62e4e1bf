#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# usage: debian_maintainer.sh TREE
#
# Puts "DEBFULLNAME <DEBEMAIL>" (DEBFULLNAME defaulting to "Ky_PZ packager")
# in TREE/debian/control's Maintainer field and in the trailer line of the
# newest entry of TREE/debian/changelog, when DEBEMAIL is set; without it
# nothing changes. The values are taken as text, never as a pattern or a
# replacement of sed or awk ("&", "|" and "\" stay as they are); a value
# with a line break or another control character, an angle bracket, or an
# address with a blank in it is refused (status 2), nothing changed.
set -euo pipefail
tree=${1:?usage: debian_maintainer.sh TREE}
[[ -n ${DEBEMAIL:-} ]] || exit 0
name=${DEBFULLNAME:-Ky_PZ packager}
email=$DEBEMAIL

refuse() {
  echo "debian_maintainer.sh: $1" >&2
  exit 2
}
# [[:cntrl:]] matches a line break, a tab, DEL and the other control bytes.
for value in "$name" "$email"; do
  [[ $value == *[[:cntrl:]]* ]] && refuse "DEBFULLNAME and DEBEMAIL take no line break or control character"
  [[ $value == *[\<\>]* ]] && refuse "DEBFULLNAME and DEBEMAIL take no < or >"
done
[[ $email == *[[:space:]]* ]] && refuse "DEBEMAIL takes no blank"
[[ $email == ?*@?* ]] || refuse "DEBEMAIL is no mail address: $email"
[[ $name == *[![:space:]]* ]] || refuse "DEBFULLNAME is blank"

# awk takes the value from its environment (no escapes read in it) and
# prints it with the line's own text around it: no pattern is built of it.
export KY_MAINTAINER="$name <$email>"
replace() {
  local file=$1 program=$2
  awk "$program" "$file" >"$file.new"
  mv "$file.new" "$file"
}
replace "$tree/debian/control" '
  /^Maintainer: / { print "Maintainer: " ENVIRON["KY_MAINTAINER"]; next }
  { print }'
# The trailer " -- NAME <EMAIL>  DATE" of the first entry only.
replace "$tree/debian/changelog" '
  !done && /^ -- .*>  / { print " -- " ENVIRON["KY_MAINTAINER"] substr($0, index($0, ">  ") + 1); done = 1; next }
  { print }'
