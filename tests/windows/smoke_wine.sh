#!/usr/bin/env bash
# Starts the real tornelle.exe under Wine with Qt's windows platform on a
# private X server, in an empty folder with a Japanese name; answers the
# start-up message, registers a site through the window, closes the window
# as a user would, and checks data.dat and init.ini byte for byte.
# Usage: smoke_wine.sh <windows-runtime> <Qt prefix> <tornelle.exe> <golden init.ini> <plugin>...
# Runs in the Wine prefix that scripts/test-windows makes.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib/xvfb.sh"
source "$here/wine_window.sh"

runtime="$1" qt="$2" program="$3" golden="$4"
shift 4
: "${WINEPREFIX:?run by scripts/test-windows, which makes the Wine prefix}"

work="$(mktemp -d)"
folder="$work/登録 テスト"
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "smoke: $*" >&2
    [ -s "$work/tornelle.log" ] && sed 's/^/tornelle: /' "$work/tornelle.log" >&2
    exit 1
}

# The program with only what it loads beside it, as the zip holds it.
mkdir "$folder"
cp "$program" "$folder/"
"$runtime" "$qt" "$folder/tornelle.exe" "$folder" "$@"

start_xvfb "$work"
day_before="$(date +%Y/%m/%d)"
(cd "$folder" && LANG=C.UTF-8 exec wine tornelle.exe) >"$work/tornelle.log" 2>&1 &
app_pid=$!

# A first start tells that data.dat was made, before the window.
box="$(wait_for_window box 60)" || fail "no start-up message"
answer_box "$box"
main="$(wait_for_window main 30)" || fail "the window titled Tornelle never appeared"
register_site "$main" example.jp || fail "no message after registering"
close_window "$main"
wait_for_exit "$app_pid" 30 || fail "the program did not end after its window was closed"
status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the program exited with status $status"

# data.dat: the one registered line, in CP932 with CR LF; the memo holds the
# day of registration in the short date.
day_after="$(date +%Y/%m/%d)"
expected() {
    printf '"example.jp","","","","","","","","登録日%s"\r\n' "$1" | iconv -f UTF-8 -t CP932
}
cmp -s "$folder/data.dat" <(expected "$day_before") ||
    cmp -s "$folder/data.dat" <(expected "$day_after") ||
    fail "data.dat is not the registered line: $(od -c "$folder/data.dat" | head -n 5)"
# init.ini: the first run's settings, the month of the last backup aside.
cmp "$folder/init.ini" <(sed "s/@MONTH@/$(date +%Y%m)/" "$golden") ||
    fail "init.ini differs from $golden"
echo "smoke: tornelle.exe started in '$folder', registered a site, closed; data.dat and init.ini as expected"
