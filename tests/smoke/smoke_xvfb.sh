#!/usr/bin/env bash
# Starts the real program in an empty folder under a private X server,
# answers the start-up message, closes the window as a user would, and
# checks the files a first run leaves behind. The folder's name is not UTF-8
# (as another system's encoding can leave it): its bytes are the folder.
# Usage: smoke_xvfb.sh <path of the tornelle program file>
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib/xvfb.sh"

program="${1:?usage: smoke_xvfb.sh <tornelle>}"
work="$(mktemp -d)"
folder="$work/app-$(printf '\377\376')"
mkdir "$folder"
cp "$program" "$folder/tornelle"

app_pid=
cleanup() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
        kill -KILL "$app_pid" 2>/dev/null || true
    fi
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "smoke: $*" >&2
    [ -s "$work/tornelle.log" ] && sed 's/^/tornelle: /' "$work/tornelle.log" >&2
    exit 1
}

start_xvfb "$work"
(cd "$folder" && LANG=C.UTF-8 QT_QPA_PLATFORM=xcb exec ./tornelle) >"$work/tornelle.log" 2>&1 &
app_pid=$!

# The data-file message comes before the window; close each message box as
# it appears, then the main window once it is up.
close_windows_until_exit "$app_pid" 60 || fail "the windows did not close as expected"

status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the program exited with status $status"
[ "$MAIN_SEEN" -eq 1 ] || fail "the main window never appeared"
[ -s "$folder/init.ini" ] || fail "init.ini was not written"
[ -s "$folder/Dic/sample.dic" ] || fail "Dic/sample.dic was not written"
head -c 14 "$folder/init.ini" | grep -q '^"sample.dic",' || fail "init.ini does not name sample.dic first"
echo "smoke: started, showed $DIALOGS_CLOSED start-up message(s) and the window, closed; init.ini and Dic/sample.dic written"
