# Shared by the end-to-end scripts (source it): a private X server, without a window manager
# unless one is started, on which the real program runs as it does on a desktop, and the checks
# on its windows.
#   start_x [WxH]            starts Xvfb on a free display, 1024x768 unless given, and points
#                            DISPLAY at it; xvfb_pid
#   start_window_manager     starts openbox on that display and waits until it manages windows
#   wait_window <name>       prints the id of the first visible window whose name matches
#   shot <file>              saves the whole screen as a PNG file
#   expect_scene <file>      fails unless the screenshot shows a drawn scene, not an empty window
#   close_game <window> [key]
#                            ends the program started as game_pid by its quit key (the game's
#                            終了, Alt+X, unless given) and fails unless it exits with status 0
#   stop_x_session           ends what is still running: the game, the window manager and the X
#                            server (for a trap)
#   take_arguments "$@"      for a script called with <program folder> <stage planner> <screenshot
#                            folder>: program_dir, planner and shots, a work folder removed at exit
#                            together with the session, and a fresh XDG_CONFIG_HOME in it
#   write_two_stages         the player's stage file: two stages, the first of a single piece, so
#                            that the stage planner's search is short
#   wait_for <command…>      runs the command until it succeeds, for up to 30 s (a loaded machine)
#   find_board <picture>     where the designer's board frame is in a picture of its window: w, h, x
#                            and y; fails when there is none

start_x() {
  # Xvfb picks a display that no other server holds and names it once it accepts clients.
  local named
  named=$(mktemp)
  # -noreset: without it the server resets when its last client leaves, and a program started in
  # that moment cannot connect.
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset 3>"$named" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    if [ -s "$named" ]; then
      export DISPLAY=:$(head -n 1 "$named")
      rm -f "$named"
      unset QT_QPA_PLATFORM
      return 0
    fi
    sleep 0.05
  done
  rm -f "$named"
  echo "Xvfb did not start" >&2
  return 1
}

start_window_manager() {
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    wmctrl -m >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "openbox did not start" >&2
  return 1
}

wait_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window named $1" >&2
  return 1
}

shot() { import -display "$DISPLAY" -window root "$1"; }

# The scene has many colours; an empty or undrawn window has a handful.
expect_scene() {
  local colours
  colours=$(convert "$1" -format %k info:)
  [ "$colours" -gt 50 ] || { echo "the first scene shows only $colours colours" >&2; return 1; }
}

close_game() {
  # There is no window manager: the script gives the window the focus itself.
  xdotool windowfocus --sync "$1"
  sleep 0.2
  xdotool key "${2:-alt+x}"
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  local status=0
  wait "$game_pid" || status=$?
  game_pid=
  [ "$status" -eq 0 ] || { echo "exit status $status" >&2; return 1; }
}

stop_x_session() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
}

take_arguments() {
  program_dir=$1
  planner=$2
  shots=$3
  mkdir -p "$shots"
  work=$(mktemp -d)
  trap 'stop_x_session; rm -rf "$work"' EXIT
  export XDG_CONFIG_HOME=$work/config
  mkdir -p "$XDG_CONFIG_HOME/ringshift"
}

write_two_stages() {
  printf '[ringshift]\r\nmax_number=2\r\n[puzzle_no.1]\r\ndata_no.1=00000\r\ndata_no.2=00000\r\ndata_no.3=00100\r\ndata_no.4=00000\r\ndata_no.5=00000\r\nclear_count=50\r\nname=None\r\n[puzzle_no.2]\r\ndata_no.1=11000\r\ndata_no.2=11000\r\nclear_count=50\r\n' \
    > "$XDG_CONFIG_HOME/ringshift/ringshift.ini"
}

wait_for() {
  for _ in $(seq 300); do "$@" && return 0; sleep 0.1; done
  echo "timed out waiting for: $*" >&2
  return 1
}

# The board's frame is the only place the designer draws in this colour.
find_board() {
  local frame
  frame=$(convert "$1" -fill black +opaque "#993399" -fill white -opaque "#993399" -format '%@' info:)
  read -r w h x y <<<"${frame//[x+]/ }"
  [ "$w" -gt 250 ] && [ "$w" -lt 265 ] && [ "$h" -gt 250 ] && [ "$h" -lt 265 ] ||
    { echo "no board frame found: ${w}x${h}+${x}+${y}" >&2; return 1; }
}
