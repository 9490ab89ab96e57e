#!/usr/bin/env bash
# The combo boxes as a screen reader reads them: the program (with the
# tests' hand) on Qt's X11 platform under a private X server, its
# accessibility bridge on, in a D-Bus session of its own where AT-SPI's bus
# and registry are started on demand; read_combo_boxes.py reads them.
# Usage: atspi_test.sh <driven program>
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ "${1:-}" != --in-session ]; then
    exec dbus-run-session -- "$0" --in-session "$@" 2>&1
fi
shift
source "$here/../../scripts/lib/xvfb.sh"

program="${1:?usage: atspi_test.sh <driven program>}"
work="$(mktemp -d)"
trap 'stop_xvfb; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime" "$work/folder"
export XDG_RUNTIME_DIR="$work/runtime"
cp "$program" "$work/folder/tornelle_driven"
printf '"site","id","pw","","","","","",""\r\n' >"$work/folder/data.dat"
start_xvfb "$work"
# Debian's pyatspi belongs to the system's Python.
/usr/bin/python3 "$here/read_combo_boxes.py" "$work/folder/tornelle_driven" "$work/folder"
