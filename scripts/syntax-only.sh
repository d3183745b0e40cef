#!/usr/bin/env bash
# The compiler and linker launcher of the check of each file on its own: a
# compile checks the source without making object code, and a link makes
# nothing. The output is left as an empty file, so the steps that wait for
# it (a library, a helper program a test target asks for) still run.
set -euo pipefail
out=""
compile=false
args=("$@")
for ((i = 0; i < ${#args[@]}; ++i)); do
  case "${args[i]}" in
    -o) out="${args[i + 1]}" ;;
    -c) compile=true ;;
  esac
done
if $compile; then
  "$@" -fsyntax-only
fi
if [ -n "$out" ]; then
  : > "$out"
fi
