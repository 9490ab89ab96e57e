#!/usr/bin/env bash
# Two copies of the real tornelle.exe in one folder under Wine (Qt's windows
# platform, a private X server): the second finds the folder held, asks the
# first to come to the front over the running-copy channel and ends with
# status 0; the first keeps its one window and closes normally.
# Usage: second_copy_wine.sh <windows-runtime> <Qt prefix> <tornelle.exe> <plugin>...
# Runs in the Wine prefix that scripts/test-windows makes.
set -euo pipefail

TEST_NAME="second copy"
source "$(dirname "${BASH_SOURCE[0]}")/wine_window.sh"
: "${WINEPREFIX:?run by scripts/test-windows, which makes the Wine prefix}"

folder="$WORK/二つ目 テスト"
put_program "$folder" "$@"

start_xvfb "$WORK"
first_start "$folder" first
first="$LAST_PID"
start_tornelle "$folder" second
# A second copy that could not hand over would show its own message and
# end with status 1.
expect_clean_exit "$LAST_PID" 60
[ "$(wine_tornelle_windows | wc -l)" -eq 1 ] || fail "not the first copy's one window: $(wine_tornelle_windows)"
kill -0 "$first" 2>/dev/null || fail "the first copy ended"
close_and_expect_exit "$MAIN_WINDOW" "$first"
echo "second copy: handed over to the first and ended with status 0; the first closed normally"
