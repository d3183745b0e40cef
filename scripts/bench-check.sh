#!/usr/bin/env bash
# Runs a benchmark program as the suite's check of it: every benchmark it
# holds runs once (QM_BENCH_CHECK_RUN, bench/BenchCheckRun.h), at its smallest
# size, with its own checks on, so a benchmark that stopped working fails the
# build. Benchmarks of one name that differ only in their first number (the
# size) run at the smallest of those numbers; every other argument (a shape,
# a line end) keeps all its variants.
set -euo pipefail
bench="$1"
export QM_BENCH_CHECK_RUN=1
# A check run times nothing: its files may be in memory (the suite's own
# folder may be), which a full run refuses (BenchSupport::DiskFolder).
export QM_BENCH_ALLOW_MEMORY=1
names="$("$bench" --benchmark_list_tests)"
filter="$(awk -F/ '
{
  size = -1; key = ""
  for (i = 1; i <= NF; i++) {
    if (size < 0 && i > 1 && $i ~ /^[0-9]+$/) { size = $i + 0; key = key "/#" }
    else key = key "/" $i
  }
  if (!(key in best) || size < best[key]) { best[key] = size; line[key] = $0 }
}
END {
  first = 1
  for (k in line) {
    name = line[k]; gsub(/\./, "\\.", name)
    printf "%s%s", (first ? "" : "|"), name; first = 0
  }
}' <<<"$names")"
[ -n "$filter" ] || { echo "No benchmarks found in $bench." >&2; exit 1; }
# A benchmark that ends with an error (its own check failed) still leaves
# the program's exit status at 0: its report is what fails the check.
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
"$bench" --benchmark_filter="^($filter)\$" --benchmark_out="$out" --benchmark_out_format=json
if grep -q '"error_occurred": true' "$out"; then
  echo "A benchmark of $bench ended with an error." >&2
  exit 1
fi
