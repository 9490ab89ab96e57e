#!/usr/bin/env bash
# Runs a window test program again on Qt's X11 platform under a private X
# server: there the key bindings are a Linux desktop's (a one-line field
# takes Ctrl+E, for one), which Qt's offscreen platform does not have.
# Usage: on_x11.sh <test program> [arguments]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib/xvfb.sh"

work="$(mktemp -d)"
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb "$work"
QT_QPA_PLATFORM=xcb LANG=C.UTF-8 XDG_RUNTIME_DIR="$work" "$@"
