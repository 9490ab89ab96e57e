#!/usr/bin/env bash
# Unzips the Windows zip into a folder whose path has spaces and Japanese
# characters, starts tornelle.exe from there under Wine (Qt's windows
# platform, a private X server, a fresh Wine prefix), closes it as a user
# would, and checks that the program's files appeared beside it.
# Usage: zip_wine.sh <Tornelle-...-windows-x86_64.zip>
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib/xvfb.sh"
source "$here/../../scripts/lib/wine.sh"
source "$here/wine_window.sh"

zip_file="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
work="$(mktemp -d)"
place="$work/持ち運び 用/ツール 置き場"
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null || true
    stop_wine
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "zip: $*" >&2
    [ -s "$work/tornelle.log" ] && sed 's/^/tornelle: /' "$work/tornelle.log" >&2
    exit 1
}

mkdir -p "$place"
(cd "$place" && unzip -q "$zip_file")
folder="$place/Tornelle"
[ -f "$folder/tornelle.exe" ] || fail "the zip holds no Tornelle/tornelle.exe"
# Only what the program loads: no test plugins.
[ ! -e "$folder/platforms/qoffscreen.dll" ] || fail "the zip holds the tests' offscreen plugin"

start_wine "$work/wineprefix"
start_xvfb "$work"
(cd "$folder" && LANG=C.UTF-8 exec wine tornelle.exe) >"$work/tornelle.log" 2>&1 &
app_pid=$!
box="$(wait_for_window box 90)" || fail "no start-up message"
answer_box "$box"
main="$(wait_for_window main 30)" || fail "the window titled Tornelle never appeared"
close_window "$main"
wait_for_exit "$app_pid" 30 || fail "the program did not end after its window was closed"
status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the program exited with status $status"

for file in init.ini Dic/sample.dic; do
    [ -s "$folder/$file" ] || fail "$file did not appear beside tornelle.exe"
done
head -c 14 "$folder/init.ini" | grep -q '^"sample.dic",' || fail "init.ini does not name sample.dic first"
echo "zip: unzipped into '$place', started, closed; init.ini and Dic/sample.dic beside tornelle.exe"
