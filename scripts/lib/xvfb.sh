# Sourced by the smoke test and the screenshot script: a private X server
# and the means to find and close the program's windows on it.

# Starts Xvfb on a free display and exports DISPLAY; XVFB_PID is its pid.
# $1: a folder for its display number and log.
start_xvfb() {
    local work="$1" i
    Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp \
        >"$work/xvfb.display" 2>"$work/xvfb.log" &
    XVFB_PID=$!
    for i in $(seq 100); do
        if [ -s "$work/xvfb.display" ]; then
            export DISPLAY=":$(head -n1 "$work/xvfb.display")"
            return 0
        fi
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    return 1
}

stop_xvfb() {
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
    fi
}

# Prints "<window id> <kind>" for each mapped top-level window titled
# "Tornelle"; kind is "dialog" for a message box, "main" otherwise.
tornelle_windows() {
    local id
    for id in $(xwininfo -root -children 2>/dev/null |
                awk '$2 == "\"Tornelle\":" { print $1 }'); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
        if xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG; then
            echo "$id dialog"
        else
            echo "$id main"
        fi
    done
}

# Asks a window to close as a window manager's close box does
# (WM_DELETE_WINDOW), so the program runs its own closing.
close_window() {
    python3 - "$1" <<'PY'
import ctypes, sys

x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                         ctypes.POINTER(Event)]

display = x.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
window = int(sys.argv[1], 0)
ev = Event()
ev.xclient.type = 33  # ClientMessage
ev.xclient.window = window
ev.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
ev.xclient.format = 32
ev.xclient.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(display, window, 0, 0, ctypes.byref(ev))
x.XFlush(display)
x.XCloseDisplay(display)
PY
}

# Closes each window of the program as it appears (the start-up messages
# first, then the main window) until the program with pid $1 exits, or fails
# after $2 seconds (default 60). Sets DIALOGS_CLOSED and MAIN_SEEN. When
# ON_MAIN_WINDOW names a function, it is called with the main window's id
# before that window is closed; its failure fails this too.
close_windows_until_exit() {
    local pid="$1" deadline=$((SECONDS + ${2:-60})) asked=" " id kind
    DIALOGS_CLOSED=0
    MAIN_SEEN=0
    while kill -0 "$pid" 2>/dev/null; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "timed out (messages closed: $DIALOGS_CLOSED, window seen: $MAIN_SEEN)" >&2
            return 1
        fi
        while read -r id kind; do
            case "$asked" in *" $id "*) continue ;; esac  # closing already asked
            asked+="$id "
            if [ "$kind" = dialog ]; then
                DIALOGS_CLOSED=$((DIALOGS_CLOSED + 1))
            else
                if [ "$DIALOGS_CLOSED" -eq 0 ]; then
                    echo "the window appeared before the start-up message" >&2
                    return 1
                fi
                MAIN_SEEN=1
                if [ -n "${ON_MAIN_WINDOW:-}" ]; then "$ON_MAIN_WINDOW" "$id" || return 1; fi
            fi
            close_window "$id"
        done < <(tornelle_windows)
        sleep 0.3
    done
}
