#!/usr/bin/env bash
# The game and the stage designer on the player's own file under Xvfb: the designer opens it and
# draws on stage 1; meanwhile the game clears stage 2 and stores its record and holder in the same
# file; the designer's save, taking in what changed on disk, leaves the file with both the
# designer's drawing and the game's record.
#   designer_merge.sh <program folder> <stage planner> <screenshot folder>
set -euo pipefail
source "$(dirname "$0")/x_session.sh"
take_arguments "$@"
designer_pid=
trap '[ -n "$designer_pid" ] && kill "$designer_pid" 2>/dev/null; stop_x_session; rm -rf "$work"' EXIT
file=$XDG_CONFIG_HOME/ringshift/ringshift.ini
# Two stages of one piece each, so that the stage planner's search is short.
printf '[ringshift]\r\nmax_number=2\r\n[puzzle_no.1]\r\ndata_no.1=00000\r\ndata_no.2=00000\r\ndata_no.3=00100\r\ndata_no.4=00000\r\ndata_no.5=00000\r\nclear_count=50\r\nname=None\r\n[puzzle_no.2]\r\ndata_no.1=00000\r\ndata_no.2=01000\r\ndata_no.3=00000\r\ndata_no.4=00000\r\ndata_no.5=00000\r\nclear_count=50\r\nname=None\r\n' >"$file"

start_x 1400x900
# Without a file named, the designer opens the file the game reads.
"$program_dir/ringshift-designer" &
designer_pid=$!
designer=$(wait_window "ringshift.ini - 霧紋 ステージデザイナー")
xdotool windowfocus --sync "$designer"
sleep 1
import -window "$designer" "$shots/merge_designer_opened.png"
# The board frame's centre is the centre of cell (3, 3),
# and cells are 46 pixels apart.
find_board "$shots/merge_designer_opened.png"
xdotool mousemove --window "$designer" $((x + w / 2 - 2 * 46)) $((y + h / 2 - 2 * 46)) click 1
wait_for xdotool search --onlyvisible --name '^ringshift.ini\* - ' >/dev/null

# The game, on the same file, clears stage 2 and stores its record with the player's name.
"$program_dir/ringshift" &
game_pid=$!
game=$(wait_window "^霧紋（きりもん）$")
xdotool windowfocus --sync "$game"
sleep 0.5
xdotool key --window "$game" ctrl+f
sleep 0.3
mapfile -t plan < <("$planner" 0 1 1)
[ ${#plan[@]} -gt 0 ] || { echo "no plan"; exit 1; }
for key in "${plan[@]}"; do xdotool key --window "$game" "$key"; sleep 0.15; done
moves=$(printf '%s\n' "${plan[@]}" | grep -c space)
wait_window "ステージクリア" >/dev/null
sleep 0.3
xdotool type --delay 30 "E2E Player"
xdotool key Return
wait_for grep -a -q "^clear_count=$moves" "$file"
close_game "$game"
stored=$(cat "$file")

# Back in the designer, which says the file changed, the save takes in the game's record.
xdotool windowfocus --sync "$designer"
sleep 0.5
import -window "$designer" "$shots/merge_designer_noticed.png"
xdotool key ctrl+s
question=$(wait_window "^霧紋 ステージデザイナー$")
sleep 0.3
shot "$shots/merge_question.png"
xdotool windowfocus --sync "$question"
xdotool key Return  # 取り込んで保存, the default
wait_for xdotool search --onlyvisible --name '^ringshift.ini - ' >/dev/null
saved=$(cat "$file")
printf '%s\n' "$saved" | grep -a -q '^data_no.1=10000' || { echo "the drawing is not saved:"; cat -A "$file"; exit 1; }
printf '%s\n' "$saved" | grep -a -q "^clear_count=$moves" || { echo "the game's record is lost:"; cat -A "$file"; exit 1; }
printf '%s\n' "$saved" | grep -a -q '^name=E2E Player' || { echo "the holder is lost:"; cat -A "$file"; exit 1; }
# Stage 2 is the game's, line for line.
section() { printf '%s\n' "$1" | sed -n '/^\[puzzle_no.2\]/,$p'; }
[ "$(section "$saved")" = "$(section "$stored")" ] || { echo "stage 2 differs:"; diff <(section "$stored") <(section "$saved") | cat -A; exit 1; }

xdotool windowfocus --sync "$designer"
xdotool key ctrl+q
for _ in $(seq 100); do kill -0 "$designer_pid" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$designer_pid" 2>/dev/null || { echo "the designer did not close" >&2; exit 1; }
status=0
wait "$designer_pid" || status=$?
designer_pid=
[ "$status" -eq 0 ] || { echo "the designer's exit status $status" >&2; exit 1; }
echo "the game stored a record of $moves moves on stage 2 while the designer drew on stage 1; the save kept both"
