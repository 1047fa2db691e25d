#!/usr/bin/env bash
# Builds the Debian package twice from the same commit, as a packager would (the game and its
# package only: no tests, no benchmarks), in two fresh clones whose paths differ in length, one
# after the other and in different time zones, and fails unless the two packages are the same,
# byte for byte. On a difference it shows which members and files differ. Both build with the
# umask 022 that Debian's package builds use: CPack gives the package's own members the modes
# that the umask leaves.
#   reproducible.sh [<commit>]        HEAD of this checkout by default
#
# No compiler cache: a cache that shares objects between folders (ccache's base_dir) hands the
# second build the first build's objects and hides any path that the compiler writes into them.
set -euo pipefail
repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
commit=$(git -C "$repo" rev-parse --verify "${1:-HEAD}^{commit}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export CCACHE_DISABLE=1

build() {  # build <folder> <time zone>: the package, as <folder>/ringshift.deb
  local folder=$1
  git clone --quiet --shared --no-checkout "$repo" "$folder/src"
  git -C "$folder/src" checkout --quiet --detach "$commit"
  (
    umask 0022
    export TZ=$2
    cmake -S "$folder/src" -B "$folder/src/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DRINGSHIFT_BUILD_TESTS=OFF -DRINGSHIFT_BUILD_BENCH=OFF \
      -DCMAKE_C_COMPILER_LAUNCHER= -DCMAKE_CXX_COMPILER_LAUNCHER= >"$folder/build.log"
    cmake --build "$folder/src/build" -j "$(nproc)" >>"$folder/build.log"
    (cd "$folder/src/build" && cpack -G DEB -B "$folder/out") >>"$folder/build.log" 2>&1
  ) || { tail -n 30 "$folder/build.log"; return 1; }
  mv "$folder"/out/*.deb "$folder/ringshift.deb"
}

# Unpacks a package into <folder>/unpacked: its ar members, their archives' listings and files.
unpack() {
  local folder=$1 member
  mkdir -p "$folder/unpacked/control" "$folder/unpacked/data"
  (cd "$folder/unpacked" && ar x ../ringshift.deb && ar tv ../ringshift.deb >ar.txt)
  for member in control data; do
    tar -tvf "$folder"/unpacked/$member.tar.* >"$folder/unpacked/$member.txt"
    tar -xf "$folder"/unpacked/$member.tar.* -C "$folder/unpacked/$member"
  done
}

a=$work/a
b=$work/builds-of-the-same-commit/b
build "$a" UTC
build "$b" Asia/Tokyo

if cmp "$a/ringshift.deb" "$b/ringshift.deb"; then
  echo "reproducible: two builds of $(git -C "$repo" log -1 --format='%h (%cd)' "$commit") in $a and $b are the same"
  exit 0
fi
unpack "$a"
unpack "$b"
echo "the two packages differ (- $a, + $b):"
for listing in ar control data; do
  diff -u "$a/unpacked/$listing.txt" "$b/unpacked/$listing.txt" || true
done
# For each file that differs, the texts found in only one of the two: a path or a time, mostly.
for member in control data; do
  (cd "$a/unpacked/$member" && find . -type f) | while read -r file; do
    cmp -s "$a/unpacked/$member/$file" "$b/unpacked/$member/$file" && continue
    echo "$member: $file differs; texts in only one of them:"
    diff <(strings -a -n 8 "$a/unpacked/$member/$file") <(strings -a -n 8 "$b/unpacked/$member/$file") | grep '^[<>]' | head -n 10 || true
  done
done
exit 1
