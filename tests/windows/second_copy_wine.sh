#!/usr/bin/env bash
# Two copies of the real tornelle.exe in one folder under Wine (Qt's windows
# platform, a private X server): the second finds the folder held, asks the
# first to come to the front over the running-copy channel and ends with
# status 0; the first keeps its one window and closes normally.
# Usage: second_copy_wine.sh <windows-runtime> <Qt prefix> <tornelle.exe> <plugin>...
# Runs in the Wine prefix that scripts/test-windows makes.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib/xvfb.sh"
source "$here/wine_window.sh"

runtime="$1" qt="$2" program="$3"
shift 3
: "${WINEPREFIX:?run by scripts/test-windows, which makes the Wine prefix}"

work="$(mktemp -d)"
folder="$work/二つ目 テスト"
first= second=
cleanup() {
    for pid in $first $second; do kill -KILL "$pid" 2>/dev/null || true; done
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "second copy: $*" >&2
    exit 1
}

mkdir "$folder"
cp "$program" "$folder/"
"$runtime" "$qt" "$folder/tornelle.exe" "$folder" "$@"

start_xvfb "$work"
(cd "$folder" && LANG=C.UTF-8 exec wine tornelle.exe) >"$work/first.log" 2>&1 &
first=$!
box="$(wait_for_window box 60)" || fail "no start-up message"
answer_box "$box"
main="$(wait_for_window main 30)" || fail "the first copy's window never appeared"

(cd "$folder" && LANG=C.UTF-8 exec wine tornelle.exe) >"$work/second.log" 2>&1 &
second=$!
wait_for_exit "$second" 60 || fail "the second copy did not end"
status=0
wait "$second" || status=$?
second=
[ "$status" -eq 0 ] || fail "the second copy ended with status $status, not handing over to the first"
[ "$(wine_tornelle_windows | wc -l)" -eq 1 ] || fail "not the first copy's one window: $(wine_tornelle_windows)"
kill -0 "$first" 2>/dev/null || fail "the first copy ended"

close_window "$main"
wait_for_exit "$first" 30 || fail "the first copy did not end after its window was closed"
status=0
wait "$first" || status=$?
first=
[ "$status" -eq 0 ] || fail "the first copy exited with status $status"
echo "second copy: handed over to the first and ended with status 0; the first closed normally"
