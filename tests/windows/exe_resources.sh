#!/usr/bin/env bash
# Checks that tornelle.exe carries its icon, at the sizes Explorer and the
# taskbar pick from, and the version details of its Properties dialog.
# Usage: exe_resources.sh <tornelle.exe> <version>
set -euo pipefail

exe="$1" version="$2"
fail() {
    echo "resources: $*" >&2
    exit 1
}

icon="$(mktemp)"
trap 'rm -f "$icon"' EXIT
wrestool -x -t 14 "$exe" >"$icon" || fail "$exe has no icon"
sizes=" $(icotool -l "$icon" | sed -n 's/.*--width=\([0-9]*\) --height=\1 .*/\1/p' | tr '\n' ' ')"
for size in 16 32 48 256; do
    case "$sizes" in *" $size "*) ;; *) fail "$exe has no ${size} px icon (sizes:$sizes)" ;; esac
done

# The version's strings, in UTF-16: each name followed by its value.
details="$(wrestool -x --raw -t 16 "$exe" | strings -el -n 3)"
value() { awk -v name="$1" 'found { print; exit } $0 == name { found = 1 }' <<<"$details"; }
for pair in "ProductName=Tornelle" "CompanyName=Tornelle developers" "FileVersion=$version" \
    "ProductVersion=$version" "OriginalFilename=tornelle.exe"; do
    [ "$(value "${pair%%=*}")" = "${pair#*=}" ] ||
        fail "$exe: ${pair%%=*} is '$(value "${pair%%=*}")', not '${pair#*=}'"
done
[ -n "$(value FileDescription)" ] || fail "$exe has no file description"
echo "resources: $exe has its icon (sizes:$sizes) and version $version"
