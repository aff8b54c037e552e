#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each test function of a Qt Test executable alone, one process each, and with --rows each
# row of a data-driven function alone too: a function that leans on what an earlier one left
# behind fails here. Each run may take SECONDS (default 60). Exit code 0 only when all pass.
#   each_alone.sh EXECUTABLE [--rows] [--seconds SECONDS]
set -uo pipefail

executable=$1
shift
rows=0
seconds=60
while [ $# -gt 0 ]; do
  case $1 in
    --rows) rows=1 ;;
    --seconds) seconds=$2; shift ;;
    *) echo "each_alone.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done

# -datatags prints "Class function" for a plain function and "Class function tag" for each row.
mapfile -t listed < <("$executable" -datatags)
if [ ${#listed[@]} -eq 0 ]; then
  echo "each_alone.sh: $executable lists no test function" >&2
  exit 1
fi

runs=()
for line in "${listed[@]}"; do
  rest=${line#* }
  function=${rest%% *}
  if [ "$rows" = 1 ] && [ "$rest" != "$function" ]; then
    runs+=("$function:${rest#* }")
  elif [[ " ${runs[*]-} " != *" $function "* ]]; then
    runs+=("$function")
  fi
done

failed=()
for run in "${runs[@]}"; do
  echo "== $(basename "$executable") $run"
  if ! timeout --kill-after=10 "$seconds" "$executable" "$run"; then
    failed+=("$run")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  printf 'failed when run alone: %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "each of ${#runs[@]} runs passed alone"
