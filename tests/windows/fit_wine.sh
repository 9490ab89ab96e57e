#!/usr/bin/env bash
# Runs the text-fit tests under Wine with Qt's windows platform on a private
# X server, so that Windows' font database and Wine's font substitution give
# the window its fonts, as on Windows. Wine hands a program no QT_* variable
# of the Unix side, only WINEQT_*, without the WINE; so each setting's QT_*
# variable is passed on that way.
# Usage: fit_wine.sh <fit_tests.exe> [NAME=VALUE]...
# Each run has a Wine prefix of its own: Wine's desktop belongs to the X
# server of the program that started it, and the runs each have their own.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/wine.sh"

program="$1"
shift
work="$(mktemp -d)"
trap 'stop_wine; stop_xvfb; rm -rf "$work"' EXIT

export WINEQT_QPA_PLATFORM=windows
for setting in "$@"; do
    case "$setting" in
        QT_*) export "WINE$setting" ;;
        *) export "$setting" ;;
    esac
done

start_xvfb "$work"
start_wine "$work/prefix"
wine "$program"
