#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the libFuzzer targets of a KY_FUZZ build on their saved corpora.
#
#   scripts/fuzz.sh [-d build-dir] [-t seconds] [-m] [target ...]
#
# -d  the build folder with the fuzz_<target> programs (default build-fuzz)
# -t  seconds per target (default 20); the targets run side by side
# -m  afterwards merge what was found into fuzz/corpus/<target> (minimised
#     with -merge=1); without it the committed corpus is left as it is
# Targets default to every fuzz/corpus/<name>. New inputs go to a scratch copy
# of each corpus; a crash, a hang (5 s) or a sanitizer report (undefined
# behaviour included) fails the run and leaves its input under
# <build-dir>/fuzz-runs/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build-fuzz
seconds=20
merge=0
while getopts "d:t:m" option; do
  case $option in
    d) build_dir=$OPTARG ;;
    t) seconds=$OPTARG ;;
    m) merge=1 ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))

targets=("$@")
if ((${#targets[@]} == 0)); then
  for folder in fuzz/corpus/*/; do targets+=("$(basename "$folder")"); done
fi

# Undefined behaviour stops a run like a crash, however the script is started
# (the fuzz build is also compiled not to recover from it).
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}halt_on_error=1:print_stacktrace=1"

runs="$build_dir/fuzz-runs"
pids=()
for target in "${targets[@]}"; do
  program="$build_dir/fuzz/fuzz_$target"
  [[ -x $program ]] || { echo "fuzz.sh: $program is not built" >&2; exit 1; }
  work="$runs/$target"
  rm -rf "$work"
  mkdir -p "$work/corpus"
  cp -r "fuzz/corpus/$target/." "$work/corpus/"
  "$program" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/corpus" >"$work/log" 2>&1 &
  pids+=($!)
done

failures=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  work="$runs/$target"
  if wait "${pids[$i]}"; then
    summary=$(grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE|INITED)' "$work/log" | tail -1 || true)
    execs=$(grep -E '^stat::number_of_executed_units' "$work/log" | awk '{print $2}' || true)
    echo "fuzz $target: ok, ${execs:-?} runs; ${summary#* }"
  else
    failures=$((failures + 1))
    echo "fuzz $target: FAILED, see $work/log" >&2
    grep -E 'ERROR|SUMMARY|Test unit written|deadly signal|timeout' "$work/log" | head -5 >&2 || true
  fi
done

if ((merge && !failures)); then
  for target in "${targets[@]}"; do
    work="$runs/$target"
    mkdir -p "$work/merged"
    "$build_dir/fuzz/fuzz_$target" -merge=1 -timeout=5 "$work/merged" "fuzz/corpus/$target" "$work/corpus" \
      >"$work/merge.log" 2>&1
    rm -f "fuzz/corpus/$target"/*
    cp "$work/merged"/* "fuzz/corpus/$target/"
    echo "fuzz $target: corpus merged to $(ls "fuzz/corpus/$target" | wc -l) files"
  done
fi
echo "fuzz: $((${#targets[@]} - failures)) passed, $failures failed"
exit $((failures > 0))
