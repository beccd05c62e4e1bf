#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# libcurl is loaded only when an element file is fetched: neither program
# has it among the libraries loaded at its start.
failures=0
for program in "$@"; do
  if ! listed=$(ldd "$program"); then
    echo "FAIL ldd cannot read $program"; failures=$((failures + 1)); continue
  fi
  case $listed in
    *libc.so*) ;;
    *) echo "FAIL ldd lists no C library for $program:"; echo "$listed"; failures=$((failures + 1)); continue ;;
  esac
  if echo "$listed" | grep libcurl; then
    echo "FAIL $program loads libcurl at its start"; failures=$((failures + 1))
  fi
done
exit $failures
