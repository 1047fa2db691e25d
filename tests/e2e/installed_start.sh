#!/usr/bin/env bash
# Installs the build as a package does, into a staging folder ($DESTDIR) under the prefix /usr,
# and starts the installed command under Xvfb with a fresh configuration folder: the game, from
# its installed program folder, reads the shipped stage set and shows its first scene, its window
# has the class that the installed desktop entry names (so that a dock matches the two), and it
# closes from its menu with exit status 0.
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
window_class=$(sed -n 's/^StartupWMClass=//p' "$work/root/usr/share/applications/org.example.ringshift.desktop")
[ -n "$window_class" ] || { echo "the desktop entry names no window class"; exit 1; }
xdotool search --class "^$window_class\$" | grep -qx "$game" \
  || { echo "the game's window is not of the class $window_class that its desktop entry names"; exit 1; }
sleep 0.5
shot "$shots/installed_start.png"
expect_scene "$shots/installed_start.png"
[ ! -e "$XDG_CONFIG_HOME/ringshift/ringshift.ini" ] || { echo "the game wrote a settings file at start"; exit 1; }

close_game "$game"
echo "the installed game showed its first scene and closed with exit status 0"
