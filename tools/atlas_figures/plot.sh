#!/bin/sh
# plot.sh ATLAS_FIGURES ATLAS OUTPUT.svg: the plot of what the atlas says of each piece count.
set -eu
data=$(mktemp)
trap 'rm -f "$data"' EXIT
"$1" "$2" >"$data"
gnuplot -e "data='$data'; output='$3'" "$(dirname "$0")/atlas_figures.gp"
