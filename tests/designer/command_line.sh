#!/usr/bin/env bash
# ringshift-designer answers --help and --version without a display, and refuses what it does not
# understand with its usage and status 2. Qt is pointed at an X server that does not exist, so an
# answer that started the window would fail.
set -euo pipefail
designer=$1
run() { env -u WAYLAND_DISPLAY DISPLAY=:99999 QT_QPA_PLATFORM=xcb "$designer" "$@"; }

help=$(run --help)
grep -q '^usage: ringshift-designer \[FILE\]$' <<<"$help" || { echo "--help printed: $help" >&2; exit 1; }
version=$(run --version)
[[ "$version" =~ ^ringshift-designer\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "--version printed: $version" >&2; exit 1; }
status=0
errors=$(run --frobnicate 2>&1 >/dev/null) || status=$?
[ "$status" -eq 2 ] || { echo "an unknown option exited with $status" >&2; exit 1; }
grep -q 'unknown argument --frobnicate' <<<"$errors" || { echo "an unknown option said: $errors" >&2; exit 1; }
echo "the designer's command line answers without a display"
