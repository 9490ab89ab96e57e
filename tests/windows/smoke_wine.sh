#!/usr/bin/env bash
# Starts the real tornelle.exe under Wine with Qt's windows platform on a
# private X server, in an empty folder with a Japanese name; answers the
# start-up message, registers a site through the window, closes the window
# as a user would, and checks data.dat and init.ini byte for byte.
# Usage: smoke_wine.sh <windows-runtime> <Qt prefix> <tornelle.exe> <golden init.ini> <plugin>...
# Runs in the Wine prefix that scripts/test-windows makes.
set -euo pipefail

TEST_NAME=smoke
source "$(dirname "${BASH_SOURCE[0]}")/wine_window.sh"
: "${WINEPREFIX:?run by scripts/test-windows, which makes the Wine prefix}"

golden="$4"
folder="$WORK/登録 テスト"
put_program "$folder" "$1" "$2" "$3" "${@:5}"

start_xvfb "$WORK"
day_before="$(date +%Y/%m/%d)"
first_start "$folder" tornelle
register_site "$MAIN_WINDOW" example.jp
close_and_expect_exit "$MAIN_WINDOW" "$LAST_PID"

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
