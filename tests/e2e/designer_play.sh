#!/usr/bin/env bash
# 「ゲームで遊ぶ」 under Xvfb: the designer opens the player's own stage file, the third stage is
# chosen and F5 starts the real game beside the designer on that stage alone, in a configuration
# folder of its own. The game deals it as its first stage, which the stage planner's keys clear;
# the record and its holder land in the game's folder, which is gone once the game ends, and the
# player's file stays as it was.
#   designer_play.sh <program folder> <stage planner> <screenshot folder>
set -euo pipefail
source "$(dirname "$0")/x_session.sh"
take_arguments "$@"
user_file=$XDG_CONFIG_HOME/ringshift/ringshift.ini
cp "$program_dir/ringshift.ini" "$user_file"
cp "$user_file" "$work/before.ini"

start_x 1400x900
"$program_dir/ringshift-designer" &
game_pid=$!  # the designer, ended with the session
designer=$(wait_window "ringshift.ini - 霧紋 ステージデザイナー")
xdotool windowfocus --sync "$designer"
sleep 1
# A click in the lower half of the window lands in the list, below the plot; Ctrl+Home leads to its
# first row, and two rows down is stage 3.
read -r height < <(xdotool getwindowgeometry --shell "$designer" | sed -n 's/^HEIGHT=//p')
xdotool mousemove --window "$designer" 40 $((height * 3 / 4)) click 1
sleep 0.3
xdotool key ctrl+Home Down Down
sleep 0.3
xdotool key F5

# The game is the designer's child, started on its own configuration folder.
wait_for pgrep -P "$game_pid" -x ringshift >/dev/null
played_pid=$(pgrep -P "$game_pid" -x ringshift)
[ "$(readlink "/proc/$played_pid/exe")" = "$(readlink -f "$program_dir/ringshift")" ] ||
  { echo "started $(readlink "/proc/$played_pid/exe"), not the game beside the designer"; exit 1; }
folder=$(tr '\0' '\n' <"/proc/$played_pid/environ" | sed -n 's/^XDG_CONFIG_HOME=//p')
[ -n "$folder" ] && [ "$folder" != "$XDG_CONFIG_HOME" ] || { echo "the game's configuration folder: '$folder'"; exit 1; }
played=$folder/ringshift/ringshift.ini
grep -a -q '^max_number=1' "$played" || { echo "not one stage:"; cat -A "$played"; exit 1; }
# Stage 3 of the player's file, as stage 1.
diff <(sed -n '/^\[puzzle_no.3\]/,/^name=/p' "$user_file" | sed 1d) \
  <(sed -n '/^\[puzzle_no.1\]/,/^name=/p' "$played" | sed 1d) >/dev/null ||
  { echo "the game plays another stage:"; cat -A "$played"; exit 1; }

wait_for xdotool search --onlyvisible --pid "$played_pid" >/dev/null
game=$(xdotool search --onlyvisible --pid "$played_pid" | head -n 1)
xdotool windowfocus --sync "$game"
sleep 0.5
shot "$shots/designer_play.png"
expect_scene "$shots/designer_play.png"
mapfile -t plan < <(XDG_CONFIG_HOME=$folder "$planner" 0 1)
[ ${#plan[@]} -gt 0 ] || { echo "no plan"; exit 1; }
for key in "${plan[@]}"; do xdotool key --window "$game" "$key"; sleep 0.15; done
wait_window "ステージクリア" >/dev/null
sleep 0.3
xdotool type --delay 30 "Tester"
sleep 0.2
xdotool key Return
wait_for grep -a -q '^name=Tester' "$played"

xdotool windowfocus --sync "$game"
sleep 0.2
xdotool key alt+x
wait_for test ! -e "/proc/$played_pid"
wait_for test ! -e "$folder"
cmp "$work/before.ini" "$user_file" || { echo "the player's file changed"; exit 1; }

close_game "$designer" ctrl+q  # the designer, started as game_pid
echo "played stage 3 alone in the game: cleared in $(printf '%s\n' "${plan[@]}" | grep -c space) pushes, the record in the game's own folder, the player's file untouched"
