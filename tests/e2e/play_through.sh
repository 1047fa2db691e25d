#!/usr/bin/env bash
# Plays the real program under Xvfb as a player would: a fresh configuration folder, the first
# scene, the selector, a push, stage changes by shortcut and by stage button, an easy stage
# cleared, a name typed into the record dialog, the record found in the user's file, and the
# program closed from its menu with exit status 0.
#   play_through.sh <program folder> <stage planner> <screenshot folder>
set -euo pipefail
source "$(dirname "$0")/x_session.sh"
take_arguments "$@"
write_two_stages

start_x
keys() { for k in "$@"; do xdotool key --window "$game" "$k"; sleep 0.15; done; }

"$program_dir/ringshift" &
game_pid=$!
game=$(wait_window "霧紋")
# There is no window manager: the test gives the window the focus itself.
xdotool windowfocus --sync "$game"
sleep 0.5
shot "$shots/start.png"
expect_scene "$shots/start.png"

keys Left Left space                  # the selector moves to position 2 and row 3 slides right
keys ctrl+f                           # stage 2
sleep 0.3
shot "$shots/stage2.png"
# The back-one stage button at (43, 28) of the scene leads back to stage 1.
read -r wx wy < <(xdotool getwindowgeometry --shell "$game" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}')
menu_height=$(( $(xdotool getwindowgeometry --shell "$game" | awk -F= '/^HEIGHT=/{print $2}') - 418 ))
xdotool mousemove --sync $((wx + 43)) $((wy + menu_height + 28)) click 1
sleep 0.3

mapfile -t plan < <(XDG_CONFIG_HOME=$XDG_CONFIG_HOME "$planner" 2 1 1 -1)
[ ${#plan[@]} -gt 0 ] || { echo "no plan"; exit 1; }
keys "${plan[@]}"
moves=$(printf '%s\n' "${plan[@]}" | grep -c space)

dialog=$(wait_window "ステージクリア")
sleep 0.3
shot "$shots/clear.png"
xdotool type --delay 30 "E2E Player"
sleep 0.2
xdotool key Return
sleep 0.5

file=$XDG_CONFIG_HOME/ringshift/ringshift.ini
grep -a -q "^clear_count=$moves\b" "$file" || { echo "record of $moves moves not stored:"; cat -A "$file"; exit 1; }
grep -a -q "^name=E2E Player\s*$" "$file" || { echo "name not stored:"; cat -A "$file"; exit 1; }
! xdotool search --onlyvisible --name "ステージクリア" >/dev/null 2>&1 || { echo "dialog still open"; exit 1; }

close_game "$game"
echo "played through: cleared stage 1 in $moves moves, record stored, exit status 0"
