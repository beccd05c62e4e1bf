#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# ky_pz-predict loads neither Hamlib nor SDL: the command line needs no
# window and no equipment link, and Hamlib's load-time socket pair would
# take the place of a closed standard output.
program=$1
libraries=$(ldd "$program") || { echo "FAIL ldd $program"; exit 1; }
found=$(printf '%s\n' "$libraries" | grep -E 'libhamlib|libSDL2')
if [ -n "$found" ]; then
  echo "FAIL $program loads:"; printf '%s\n' "$found"; exit 1
fi
echo ok
