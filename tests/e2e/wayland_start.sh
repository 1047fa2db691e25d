#!/usr/bin/env bash
# The game and the designer on a Wayland compositor (weston, headless), natively rather than
# through X11: each shows its window (a buffer attached to its surface) and gives it the id of its
# desktop entry as its app id, by which the compositor matches the window to the entry and its icon.
#   wayland_start.sh <program folder>
set -euo pipefail
program_dir=$1

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=ringshift-test
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
program_pid=
trap 'kill $program_pid $weston_pid 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || { echo "weston did not start:"; cat "$work/weston.log"; exit 1; }
export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
unset DISPLAY

# expect_native <program> <desktop entry id>: the program, with the client's side of the protocol
# logged, shows a window of that app id and is still running.
expect_native() {
  local log=$work/$1.log
  WAYLAND_DEBUG=1 "$program_dir/$1" 2>"$log" &
  program_pid=$!
  for _ in $(seq 300); do
    grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$log" && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$program_pid" 2>/dev/null || { echo "$1 ended on Wayland:"; grep -v '^\[' "$log" | tail -20; exit 1; }
  grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$log" || { echo "$1 showed no window on Wayland"; exit 1; }
  grep -q "set_app_id(\"$2\")" "$log" \
    || { echo "$1's window is not known by $2: $(grep -o 'set_app_id([^)]*)' "$log" | sort -u)"; exit 1; }
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  program_pid=
}

expect_native ringshift org.example.ringshift
expect_native ringshift-designer org.example.ringshift.designer
echo "the game and the designer showed their windows on Wayland with their desktop entries' ids"
