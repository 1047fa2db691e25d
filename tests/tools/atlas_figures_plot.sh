#!/bin/sh
# atlas_figures_plot.sh PLOT_SCRIPT ATLAS_FIGURES ATLAS PICTURE: the picture in the docs is the
# one the atlas makes today.
set -eu
made=$(mktemp --suffix=.svg)
trap 'rm -f "$made"' EXIT
"$1" "$2" "$3" "$made"
if ! cmp -s "$made" "$4"; then
  echo "$4 is not the plot of $3; make it anew with the target atlas_figures_plot" >&2
  diff "$made" "$4" | head -20 >&2
  exit 1
fi
