# Sourced by the Windows tests that drive the real program under Wine on a
# private X server (scripts/lib/xvfb.sh): a work folder, the program started
# and its windows found and acted in as a user would, with xdotool.
# TEST_NAME names the test in its messages.

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/wine.sh"

# The work folder, removed at the end with the programs started killed, the
# X server stopped and, when OWN_WINE is set, the Wine prefix's server ended.
WORK="$(mktemp -d)"
STARTED=()
end_test() {
    local pid
    for pid in "${STARTED[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    [ -z "${OWN_WINE:-}" ] || stop_wine
    stop_xvfb
    rm -rf "$WORK"
}
trap end_test EXIT

# Fails the test, showing what the programs printed.
fail() {
    local log
    echo "$TEST_NAME: $*" >&2
    for log in "$WORK"/*.out; do
        [ -s "$log" ] && sed "s/^/$(basename "$log" .out): /" "$log" >&2
    done
    exit 1
}

# Puts tornelle.exe into the folder $1 with only what it loads beside it, as
# the zip holds it. $2: scripts/lib/windows-runtime; $3: Qt's prefix;
# $4: tornelle.exe; the rest: the plugins.
put_program() {
    local folder="$1" runtime="$2" qt="$3" program="$4"
    shift 4
    mkdir -p "$folder"
    cp "$program" "$folder/"
    "$runtime" "$qt" "$folder/tornelle.exe" "$folder" "$@"
}

# Starts tornelle.exe in the folder $1 under Wine, its output in
# $WORK/$2.out; LAST_PID is its pid.
start_tornelle() {
    (cd "$1" && LANG=C.UTF-8 exec wine tornelle.exe) >"$WORK/$2.out" 2>&1 &
    LAST_PID=$!
    STARTED+=("$LAST_PID")
}

# Prints "<window id> <width>" for each mapped top-level window titled
# "Tornelle". Under Wine every top-level window is of the normal type; a
# message box is told from the main window (441 px wide) by its width.
wine_tornelle_windows() {
    local id
    for id in $(xwininfo -root -children 2>/dev/null | awk '$2 == "\"Tornelle\":" { print $1 }'); do
        xwininfo -id "$id" 2>/dev/null |
            awk -v id="$id" '/Map State: IsViewable/ { up = 1 } /Width:/ { w = $2 }
                             END { if (up) print id, w }'
    done
}

# Waits up to $2 seconds for a window of the kind $1 ("main" or "box") and
# prints its id.
wait_for_window() {
    local kind="$1" deadline=$((SECONDS + ${2:-60})) id width
    while [ "$SECONDS" -lt "$deadline" ]; do
        while read -r id width; do
            if { [ "$kind" = main ] && [ "$width" -ge 400 ]; } ||
                { [ "$kind" = box ] && [ "$width" -lt 400 ]; }; then
                echo "$id"
                return 0
            fi
        done < <(wine_tornelle_windows)
        sleep 0.3
    done
    return 1
}

# Answers a message box with its default button, as Enter does.
answer_box() {
    xdotool windowfocus --sync "$1" key --window "$1" Return
}

# A first start in the folder $1 (output in $WORK/$2.out): answers the
# message that data.dat could not be opened, then waits for the window;
# MAIN_WINDOW is its id, LAST_PID the program's pid.
first_start() {
    local box
    start_tornelle "$1" "$2"
    box="$(wait_for_window box 90)" || fail "no start-up message"
    answer_box "$box"
    MAIN_WINDOW="$(wait_for_window main 30)" || fail "the window titled Tornelle never appeared"
}

# Registers the site $2 through the main window $1 as a user does (the site
# field has the focus at start; Ctrl+S registers) and answers the message
# that follows.
register_site() {
    local box
    xdotool windowfocus --sync "$1"
    xdotool type --delay 30 "$2"
    xdotool key ctrl+s
    box="$(wait_for_window box 30)" || fail "no message after registering"
    answer_box "$box"
}

# Waits up to $2 seconds for the process $1 to end, and fails unless its
# status is 0.
expect_clean_exit() {
    local deadline=$((SECONDS + ${2:-30})) status=0
    while kill -0 "$1" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the program $1 did not end"
        sleep 0.3
    done
    wait "$1" || status=$?
    [ "$status" -eq 0 ] || fail "the program $1 exited with status $status"
}

# Closes the window $1 as a window manager's close box does and expects the
# program $2 to end cleanly.
close_and_expect_exit() {
    close_window "$1"
    expect_clean_exit "$2" 30
}
