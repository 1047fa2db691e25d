#!/usr/bin/env bash
# Installs the build as a package does, into a staging folder ($DESTDIR) under the prefix /usr,
# and starts the installed command under Xvfb with a fresh configuration folder: the game, from
# its installed program folder, reads the shipped stage set and shows its first scene, its window
# has the class that the installed desktop entry names (so that a dock matches the two), and it
# closes from its menu with exit status 0. The installed designer then opens the same shipped set
# in a window of the class its own desktop entry names.
#   installed_start.sh <build folder> <screenshot folder>
set -euo pipefail
source "$(dirname "$0")/x_session.sh"
build=$1
shots=$2
mkdir -p "$shots"

work=$(mktemp -d)
trap 'stop_x_session; rm -rf "$work"' EXIT

DESTDIR=$work/root cmake --install "$build" --prefix /usr >/dev/null
export XDG_CONFIG_HOME=$work/config

start_x
"$work/root/usr/games/ringshift" &
game_pid=$!
game=$(wait_window "霧紋")
program=$(readlink "/proc/$game_pid/exe")
[ "$program" = "$work/root/usr/lib/games/ringshift/ringshift" ] || { echo "running $program, not the installed game"; exit 1; }
# expect_window_class <window> <desktop entry>: the window is of the class that the installed
# desktop entry names, so that a dock matches the two.
expect_window_class() {
  local window_class
  window_class=$(sed -n 's/^StartupWMClass=//p' "$work/root/usr/share/applications/$2.desktop")
  [ -n "$window_class" ] || { echo "the desktop entry $2 names no window class"; exit 1; }
  xdotool search --class "^$window_class\$" | grep -qx "$1" \
    || { echo "window $1 is not of the class $window_class that $2 names"; exit 1; }
}
expect_window_class "$game" org.example.ringshift
sleep 0.5
shot "$shots/installed_start.png"
expect_scene "$shots/installed_start.png"
[ ! -e "$XDG_CONFIG_HOME/ringshift/ringshift.ini" ] || { echo "the game wrote a settings file at start"; exit 1; }

close_game "$game"

"$work/root/usr/games/ringshift-designer" &
game_pid=$!
designer=$(wait_window "ringshift.ini - 霧紋 ステージデザイナー")
expect_window_class "$designer" org.example.ringshift.designer
echo "the installed game showed its first scene and closed with exit status 0; the installed designer opened the shipped set"
