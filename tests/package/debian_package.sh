#!/usr/bin/env bash
# Builds the Debian package from the build folder with CPack and checks it: exactly the expected
# files under /usr, control fields that name the package, its version, its section, its
# maintainer, a description, and the dependencies that dpkg-shlibdeps computed together with the
# Japanese font; no maintainer scripts; a changelog and metainfo whose newest release is the
# package's version; and neither an error nor a warning from lintian.
#   debian_package.sh <build folder> <list of expected files> <version>
set -euo pipefail
build=$1
expected=$2
version=$3

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log") || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/*.deb)

diff -u <(grep -v '^#' "$expected" | sort) \
        <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\/usr\//, "", $6); print $6 ($7 == "->" ? " -> " $8 : "") }' | sort) \
  || { echo "the package's files differ from the expected list (- expected, + packed)"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
fail=0
expect_field() {  # expect_field <field> <extended regular expression>
  local value
  value=$(field "$1")
  grep -Eq "$2" <<<"$value" || { echo "$1: '$value' does not match $2"; fail=1; }
}
expect_field Package '^ringshift$'
expect_field Version "^${version//./\\.}$"
expect_field Architecture "^$(dpkg --print-architecture)$"
expect_field Section '^games$'
expect_field Maintainer '^.+ <[^@ ]+@[^@ ]+>$'
expect_field Description '^.+'
# Computed from the binaries: the C library, Qt's widgets and zlib (the stage checker's atlas), each
# with a least version.
for dependency in 'fonts-ipafont-gothic' 'qt6-translations-l10n' 'libc6 \(>= [0-9.]+\)' 'zlib1g \(>= [^)]+\)' 'libqt6widgets6 \(>= [0-9.]+\)' 'libqt6gui6 \(>= [0-9.]+\)'; do
  expect_field Depends "(^|, )$dependency(,|$)"
done
[ "$(field Description | wc -l)" -gt 1 ] || { echo "the description has no long text"; fail=1; }

control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -v '^\./$' | sort | tr '\n' ' ')
[ "$control" = "./control ./md5sums " ] || { echo "the control archive holds more than control and md5sums: $control"; fail=1; }

dpkg-deb -x "$deb" "$out/root"
doc=$out/root/usr/share/doc/ringshift
zcat "$doc/changelog.gz" >"$out/changelog"
changelog_version=$(dpkg-parsechangelog -l "$out/changelog" -S Version)
[ "$changelog_version" = "$version" ] || { echo "the changelog's newest entry is $changelog_version, not $version"; fail=1; }
metainfo_version=$(grep -om1 '<release version="[^"]*"' "$out"/root/usr/share/metainfo/*.metainfo.xml | cut -d'"' -f2)
[ "$metainfo_version" = "$version" ] || { echo "the metainfo's newest release is $metainfo_version, not $version"; fail=1; }

# Debian's checker, at its default level (run as root, it also says that it would rather not be).
if ! report=$(lintian --fail-on error,warning "$deb" 2>&1); then
  echo "lintian reports errors or warnings:"
  grep -v 'running with root privileges' <<<"$report"
  fail=1
fi
[ "$fail" -eq 0 ] || exit 1
echo "packed $(basename "$deb"): $(grep -vc '^#' "$expected") files as listed; depends on $(field Depends)"
