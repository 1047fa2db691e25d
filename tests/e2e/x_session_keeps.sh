#!/usr/bin/env bash
# The private X server outlives its clients: a client that leaves, as every program started by a
# script does, must not reset it, or a program started in that moment cannot connect. A reset
# clears the root window's properties, so a property that one client sets and another reads after
# the first has gone shows that the server was never reset.
set -euo pipefail
source "$(dirname "$0")/x_session.sh"
trap stop_x_session EXIT
start_x
xprop -root -f RINGSHIFT_PROBE 8s -set RINGSHIFT_PROBE kept
sleep 0.5
xdpyinfo >/dev/null
value=$(xprop -root RINGSHIFT_PROBE)
[ "$value" = 'RINGSHIFT_PROBE(STRING) = "kept"' ] || { echo "the server was reset: $value" >&2; exit 1; }
echo "the X session keeps its state between clients"
