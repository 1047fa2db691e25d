#!/usr/bin/env bash
# The stage designer under Xvfb as a designer uses it: a copy of the shipped set opened, two goal
# cells of stage 1 drawn by clicks on the board, the set saved with Ctrl+S and the designer closed
# with Ctrl+Q. The saved file differs from the copy only in stage 1's changed rows and its record,
# the worst case + 1 by the designer's search; the stage checker reads the new pattern and the
# same worst case; and the game started on the file deals the new pattern, which the stage planner's
# keys clear.
#   designer_edit.sh <program folder> <stage planner> <screenshot folder>
set -euo pipefail
source "$(dirname "$0")/x_session.sh"
take_arguments "$@"
stages=$work/stages.ini
cp "$program_dir/ringshift.ini" "$stages"
cp "$stages" "$work/opened.ini"

start_x 1400x900
"$program_dir/ringshift-designer" "$stages" &
game_pid=$!
designer=$(wait_window "stages.ini - 霧紋 ステージデザイナー")
xdotool windowfocus --sync "$designer"
sleep 1
import -window "$designer" "$shots/designer_opened.png"

# The board frame's centre is the centre of cell (3, 3),
# and cells are 46 pixels apart.
find_board "$shots/designer_opened.png"
click_cell() {
  xdotool mousemove --window "$designer" $((x + w / 2 + ($2 - 3) * 46)) $((y + h / 2 + ($1 - 3) * 46)) click 1
  sleep 0.3
}
click_cell 1 1
click_cell 5 5
# The title marks unsaved changes.
wait_for xdotool search --onlyvisible --name '^stages.ini\* - ' >/dev/null
sleep 1
import -window "$designer" "$shots/designer_drawn.png"

# Keys go to the focused window: a key sent to a window by id fails once the window has gone, as the
# designer's does while Ctrl+Q is still being sent.
xdotool windowfocus --sync "$designer"
xdotool key ctrl+s
wait_for grep -a -q '^data_no.1=10000' "$stages"
wait_for xdotool search --onlyvisible --name '^stages.ini - ' >/dev/null
close_game "$designer" ctrl+q  # the designer, started as game_pid

# Only stage 1's first and last rows and its record changed.
changes=$(diff "$work/opened.ini" "$stages" | grep -a '^>' || true)
expected_rows=$'> data_no.1=10000\r\n> data_no.5=00001\r'
[ "$(printf '%s\n' "$changes" | grep -a -v '^> clear_count=')" = "$expected_rows" ] ||
  { echo "unexpected changes:"; diff "$work/opened.ini" "$stages" | cat -A; exit 1; }
[ "$(diff "$work/opened.ini" "$stages" | grep -a -c '^<')" -eq 3 ] ||
  { echo "lines lost:"; diff "$work/opened.ini" "$stages" | cat -A; exit 1; }
record=$(printf '%s\n' "$changes" | sed -n 's/^> clear_count=\([0-9]*\).*/\1/p')

report=$("$program_dir/ringshift-stages" --stage 1 --json "$stages")
line=$(printf '%s\n' "$report" | grep '"stage": 1,')
printf '%s\n' "$line" | grep -q '"pattern": \["#....", ".....", ".###.", ".....", "....#"\]' ||
  { echo "the checker reads another pattern: $line" >&2; exit 1; }
worst=$(printf '%s\n' "$line" | sed -n 's/.*"worst": \([0-9]*\),.*/\1/p')
[ "$record" -eq $((worst + 1)) ] || { echo "record $record, the checker's worst case $worst" >&2; exit 1; }
printf '%s\n' "$line" | grep -q '"playable": true' || { echo "not playable: $line" >&2; exit 1; }

# The game plays the saved file as the player's own.
mkdir -p "$XDG_CONFIG_HOME/ringshift"
cp "$stages" "$XDG_CONFIG_HOME/ringshift/ringshift.ini"
"$program_dir/ringshift" &
game_pid=$!
game=$(wait_window "霧紋")
xdotool windowfocus --sync "$game"
sleep 0.5
shot "$shots/designer_game_start.png"
mapfile -t plan < <("$planner" 0 1)
[ ${#plan[@]} -gt 0 ] || { echo "no plan"; exit 1; }
for key in "${plan[@]}"; do xdotool key --window "$game" "$key"; sleep 0.15; done
wait_window "ステージクリア" >/dev/null
shot "$shots/designer_game_cleared.png"
xdotool key Return
sleep 0.5
close_game "$game"
echo "drawn in the designer, saved, checked (worst $worst, record $record), cleared in the game in $(printf '%s\n' "${plan[@]}" | grep -c space) pushes"
