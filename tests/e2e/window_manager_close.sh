#!/usr/bin/env bash
# Under a window manager that offers to close the stage-clear dialog although the dialog asks for
# no close button (openbox does), a clear that sets a record, a name typed, and the dialog closed
# by the window manager's close request instead of OK: the record and the name are stored all the
# same, and the game goes on.
#   window_manager_close.sh <program folder> <stage planner> <screenshot folder>
set -euo pipefail
source "$(dirname "$0")/x_session.sh"
take_arguments "$@"
write_two_stages
file=$XDG_CONFIG_HOME/ringshift/ringshift.ini

start_x
start_window_manager
"$program_dir/ringshift" &
game_pid=$!
game=$(wait_window "霧紋")
xdotool windowactivate --sync "$game"
sleep 0.5

mapfile -t plan < <("$planner" 0 1)
[ ${#plan[@]} -gt 0 ] || { echo "no plan"; exit 1; }
for key in "${plan[@]}"; do xdotool key "$key"; sleep 0.15; done
moves=$(printf '%s\n' "${plan[@]}" | grep -c space)

dialog=$(wait_window "ステージクリア")
xdotool windowactivate --sync "$dialog"
sleep 0.3
xdotool type --delay 30 "Closed By WM"
sleep 0.2
shot "$shots/wm_clear.png"
wmctrl -i -c "$dialog"
for _ in $(seq 50); do
  xdotool search --onlyvisible --name "ステージクリア" >/dev/null 2>&1 || break
  sleep 0.1
done
! xdotool search --onlyvisible --name "ステージクリア" >/dev/null 2>&1 || { echo "the dialog did not close"; exit 1; }

grep -a -q "^clear_count=$moves\b" "$file" || { echo "record of $moves moves not stored:"; cat -A "$file"; exit 1; }
grep -a -q "^name=Closed By WM\s*$" "$file" || { echo "name not stored:"; cat -A "$file"; exit 1; }
kill -0 "$game_pid" 2>/dev/null || { echo "the game ended with the dialog"; exit 1; }

close_game "$game"
echo "closed by the window manager: the record of $moves moves and the name stored, exit status 0"
