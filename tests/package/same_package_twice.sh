#!/usr/bin/env bash
# Builds the Debian package a second time in a fresh build folder and checks
# that it is the same, byte for byte, as the one given: nothing of the time
# of the build (tar members' times, the times of the resources Qt embeds)
# nor of the folder it was built in reaches the package.
# Usage: same_package_twice.sh <first .deb> <fresh build folder> [generator]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
first="${1:?usage: same_package_twice.sh <first .deb> <fresh build folder> [generator]}"
build="${2:?usage: same_package_twice.sh <first .deb> <fresh build folder> [generator]}"
rm -rf "$build"
second="$(TORNELLE_PACKAGE_BUILD="$build" TORNELLE_GENERATOR="${3:-Ninja}" \
    "$here/../../scripts/package")"
if cmp -s "$first" "$second"; then
    echo "package: two builds gave the same $(basename "$second")"
    exit 0
fi
echo "package: two builds gave different packages: $first $second" >&2
# What differs: the members (with their times), then the program itself.
diff <(dpkg-deb --fsys-tarfile "$first" | tar -tv --full-time) \
    <(dpkg-deb --fsys-tarfile "$second" | tar -tv --full-time) >&2 || true
diff <(dpkg-deb --info "$first") <(dpkg-deb --info "$second") >&2 || true
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$first" "$work/first"
dpkg-deb -x "$second" "$work/second"
cmp "$work/first/usr/bin/tornelle" "$work/second/usr/bin/tornelle" >&2 || true
exit 1
