#!/usr/bin/env bash
# The compiler and linker launcher of the check of each file on its own: a
# compile checks the source without making object code, and a link makes
# nothing. The output is left as an empty file, so the steps that wait for
# it (a library, a helper program a test target asks for) still run.
#
# With QM_CHECK_PCH_DIR set (the compiler is then clang), every compile first
# reads a precompiled header of the system headers the project uses (Qt, the
# standard library, GoogleTest), made once per set of compile flags, in a
# folder named by their hash, from the list in QM_CHECK_PCH_DIR/system-headers.
# Reading those headers and instantiating their templates is most of a
# single file's time. The project's own headers are still read through each
# file's includes, so a project include a file lacks still fails here.
set -euo pipefail
out=""
compile=false
args=("$@")
# The flags that decide what the system headers mean: all but the output,
# the dependency file, the source and the project's include folders.
key=()
for ((i = 0; i < ${#args[@]}; ++i)); do
  case "${args[i]}" in
    -o) out="${args[i + 1]}"; ((++i)) ;;
    -MF | -MT | -MQ | -I | -iquote) ((++i)) ;;
    -c) compile=true ;;
    -MD | -MMD | -I* | -iquote*) ;;
    -isystem | -idirafter | -x | -include | -imacros) key+=("${args[i]}" "${args[i + 1]}"); ((++i)) ;;
    -*) key+=("${args[i]}") ;;
    *) if ((i == 0)); then key+=("${args[i]}"); fi ;;
  esac
done
# The precompiled header's identity: its inode and time of change.
stamp() {
  stat -c '%i.%Z' "$pch/system.h.pch" 2>/dev/null || true
}
# Makes the precompiled header of these flags unless it is there; given the
# stamp of one the compiler refused, in its place, unless another compile
# made it again already. It replaces the old one in one step, so a compile
# reading it meanwhile reads one or the other. Beside it, system.h.stamps
# holds the time and size of the compiler and of every header it holds, for
# check-each-file.sh to tell when one has changed.
make_pch() {
  (
    flock 9
    if [ ! -e "$pch/system.h.pch" ] || { [ -n "${1:-}" ] && [ "$(stamp)" = "$1" ]; }; then
      # A header the folders of these flags do not hold is left out.
      while read -r header; do
        printf '#if __has_include(<%s>)\n#include <%s>\n#endif\n' "$header" "$header"
      done < "$QM_CHECK_PCH_DIR/system-headers" > "$pch/system.h"
      # The templates the headers use are instantiated once, in the
      # precompiled header, instead of at the end of every file.
      "${key[@]}" -fpch-instantiate-templates -x c++-header "$pch/system.h" -o "$pch/system.h.pch.part" \
        -MD -MF "$pch/system.h.d"
      { printf '%s\n' "${key[0]}"
        sed -e '1s/^[^:]*://' -e 's/\\$//' "$pch/system.h.d" | tr -s ' \t' '\n' | sed '/^$/d'
      } | xargs -r -d '\n' stat -L -c '%Y %s %n' > "$pch/system.h.stamps"
      mv "$pch/system.h.pch.part" "$pch/system.h.pch"
    fi
  ) 9> "$pch/lock"
}
if $compile; then
  if [ -n "${QM_CHECK_PCH_DIR:-}" ]; then
    pch="$QM_CHECK_PCH_DIR/$(printf '%s\n' "${key[@]}" | sha1sum | cut -c1-16)"
    mkdir -p "$pch"
    make_pch
    used="$(stamp)"
    errors="$(mktemp)"
    trap 'rm -f "$errors"' EXIT
    status=0
    "$@" -fsyntax-only -include-pch "$pch/system.h.pch" 2> "$errors" || status=$?
    # A header or the compiler changed since the precompiled header was made
    # (a system update): the compiler refuses it, so it is made again and
    # the file checked once more.
    if ((status != 0)) && grep -qE "has been modified since the precompiled header|PCH file .* built from a different branch|malformed or corrupted (precompiled|AST) file" "$errors"; then
      make_pch "$used"
      status=0
      "$@" -fsyntax-only -include-pch "$pch/system.h.pch" 2> "$errors" || status=$?
    fi
    cat "$errors" >&2
    if ((status != 0)); then
      exit "$status"
    fi
  else
    "$@" -fsyntax-only
  fi
fi
if [ -n "$out" ]; then
  : > "$out"
fi
