#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there: exactly the expected
# files, a desktop entry and AppStream metainfo that validate and name each other, a manual page
# that formats without a warning and names the installed program folder, and every icon at the
# size its folder names.
#   installed_tree.sh <build folder> <list of expected files>
set -euo pipefail
build=$1
expected=$2

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

diff -u <(grep -v '^#' "$expected" | sort) \
        <(cd "$prefix" && find . -type l -printf '%P -> %l\n' -o ! -type d -printf '%P\n' | sort) \
  || { echo "the installed files differ from the expected list (- expected, + installed)"; exit 1; }

desktop-file-validate "$prefix"/share/applications/*.desktop
appstreamcli validate --no-net --pedantic "$prefix"/share/metainfo/*.metainfo.xml
# The software centre starts the game and the designer through the entries that the metainfo
# names, and each entry's icon is installed.
launchables=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$prefix"/share/metainfo/*.metainfo.xml)
[ "$(echo "$launchables" | wc -l)" -eq "$(ls "$prefix"/share/applications/*.desktop | wc -l)" ] \
  || { echo "the metainfo launches $launchables, not every installed entry"; exit 1; }
for launchable in $launchables; do
  entry=$prefix/share/applications/$launchable
  [ -f "$entry" ] || { echo "the metainfo launches $launchable, which is not installed"; exit 1; }
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -f "$prefix/share/icons/hicolor/256x256/apps/$icon.png" ] || { echo "$launchable names icon $icon, not installed"; exit 1; }
done

page=$prefix/share/man/man6/ringshift.6.gz
warnings=$(zcat "$page" | preconv | groff -man -Tutf8 -ww -z 2>&1)
[ -z "$warnings" ] || { echo "the manual page formats with warnings:"; echo "$warnings"; exit 1; }
shipped_set=$(grep -v '^#' "$expected" | grep '/ringshift\.ini$')
zcat "$page" | grep -qx "\.I $prefix/$shipped_set" || { echo "the manual page does not name $prefix/$shipped_set"; exit 1; }
! zgrep -n '@[A-Z_]*@' "$page" || { echo "the manual page keeps a placeholder"; exit 1; }

for icon in "$prefix"/share/icons/hicolor/*/apps/*.png; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  drawn=$(identify -format '%wx%h %[channels]' "$icon")
  [ "$drawn" = "$size srgba" ] || { echo "$icon is $drawn, not $size with transparency"; exit 1; }
done
echo "installed: $(grep -vc '^#' "$expected") files as listed; desktop entry, metainfo, manual page and icons check out"
