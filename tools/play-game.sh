#!/usr/bin/env bash
# Runs the game program given (with its arguments) on the desktop's display, or on a virtual display
# (Xvfb) when there is none.  There Ctrl+C stops the game as the game's own Ctrl+C does (it saves
# the settings and the global flags, then ends), and the virtual display only once the game has ended.
set -euo pipefail
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$@"
fi
echo "No display found: the game runs on a virtual display (Xvfb) and its window cannot be seen." >&2
echo "Run it from a desktop session to play it; press Ctrl+C here to stop it." >&2

# A signal for this script is handed on to the game, which then ends in its own time.
game=""
stop=""
hand_on() {
  stop=$1
  if [ -n "$game" ]; then kill -s "$1" "$game" 2>/dev/null || true; fi
}
# The game's exit status.  A wait cut short by a signal handed on waits again: the game may still
# be saving.
wait_for_game() {
  local status
  while :; do
    stop=""
    wait "$game" && return 0 || status=$?
    if [ -z "$stop" ] || [ "$status" -le 128 ]; then return "$status"; fi
  done
}
trap 'hand_on INT' INT
trap 'hand_on TERM' TERM

# The display runs in a session of its own, out of the reach of the terminal's Ctrl+C, which would
# end it under the game.  It says its name and lasts until its input is closed.
coproc VIRTUAL_DISPLAY {
  exec setsid -w xvfb-run -a -s "-screen 0 1024x768x24" sh -c 'echo "$DISPLAY $XAUTHORITY"; exec cat >/dev/null'
}
# Kept apart: the shell forgets the coprocess's names once it has ended.
display_process=$VIRTUAL_DISPLAY_PID
display_output=${VIRTUAL_DISPLAY[0]}
display_input=${VIRTUAL_DISPLAY[1]}
name=""
authority=""
read -r name authority <&"$display_output" || true
if [ -z "$name" ] && [ -z "$stop" ]; then
  echo "The virtual display did not start." >&2
  exit 1
fi

status=0
if [ -z "$stop" ]; then
  # A command run in the background ignores Ctrl+C; the game takes it back, as from a terminal.
  ( trap - INT QUIT; export DISPLAY="$name" XAUTHORITY="$authority"; exec "$@" ) &
  game=$!
  if [ -n "$stop" ]; then hand_on "$stop"; fi
  wait_for_game || status=$?
fi
exec {display_input}>&-
wait "$display_process" || true
exit "$status"
