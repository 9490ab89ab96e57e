#!/usr/bin/env bash
# The windows as a screen reader hears them: the program (with the tests'
# hand) on Qt's X11 platform under a private X server, its accessibility
# bridge on, in a D-Bus session of its own where AT-SPI's bus and registry
# are started on demand; the script named (read_combo_boxes.py,
# hear_window.py) listens.
# Usage: atspi_test.sh <driven program> <script>
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ "${1:-}" != --in-session ]; then
    exec dbus-run-session -- "$0" --in-session "$@" 2>&1
fi
shift
source "$here/../../scripts/lib/xvfb.sh"

program="${1:?usage: atspi_test.sh <driven program> <script>}"
script="${2:?usage: atspi_test.sh <driven program> <script>}"
work="$(mktemp -d)"
trap 'stop_xvfb; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime" "$work/folder"
export XDG_RUNTIME_DIR="$work/runtime"
cp "$program" "$work/folder/tornelle_driven"
printf '"site","id","pw","","","","","",""\r\n' >"$work/folder/data.dat"
start_xvfb "$work"
# Debian's pyatspi belongs to the system's Python.
/usr/bin/python3 "$here/$script" "$work/folder/tornelle_driven" "$work/folder"
