# Sourced by the Windows tests that drive the real program under Wine on a
# private X server (scripts/lib/xvfb.sh): finding its windows and acting in
# them as a user would, with xdotool.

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

# Registers the site $2 through the main window $1 as a user does (the site
# field has the focus at start; Ctrl+S registers) and answers the message
# that follows.
register_site() {
    local box
    xdotool windowfocus --sync "$1"
    xdotool type --delay 30 "$2"
    xdotool key ctrl+s
    box="$(wait_for_window box 30)" || return 1
    answer_box "$box"
}

# Waits up to $2 seconds for the process $1 to end.
wait_for_exit() {
    local deadline=$((SECONDS + ${2:-30}))
    while kill -0 "$1" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.3
    done
}
