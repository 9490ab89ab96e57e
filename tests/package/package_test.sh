#!/usr/bin/env bash
# Builds the Debian package from a build tree, checks what it installs
# (desktop entry and metainfo validated, every icon size, the man page),
# unpacks it into a temporary root and starts the program from there as an
# unprivileged user with a temporary HOME, under a private X server: its
# files must land in the user's XDG data folder, not beside the program.
# Usage: package_test.sh <build folder>
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib/xvfb.sh"

build="$(cd "${1:?usage: package_test.sh <build folder>}" && pwd)"
work="$(mktemp -d)"
chmod 755 "$work"  # the unprivileged user walks through it
app_pid=
cleanup() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill -KILL "$app_pid" || true; fi
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

# "<width> <height>" of a PNG file, from its header.
png_size() {
    python3 -c 'import struct, sys
d = open(sys.argv[1], "rb").read(24)
print(*struct.unpack(">II", d[16:24]) if d[:8] == b"\x89PNG\r\n\x1a\n" else "")' "$1"
}

fail() {
    echo "package: $*" >&2
    [ -s "$work/tornelle.log" ] && sed 's/^/tornelle: /' "$work/tornelle.log" >&2
    exit 1
}

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$(ls "$work"/out/*.deb)"
info="$(dpkg-deb -I "$deb")"
grep -q 'Package: tornelle' <<<"$info" || fail "the package has no name"
grep -q 'Depends:.*libqt6svg6' <<<"$info" || fail "the package does not depend on Qt Svg"

root="$work/root"
dpkg-deb -x "$deb" "$root"
app_id=org.tornelle.Tornelle
share="$root/usr/share"
[ -x "$root/usr/bin/tornelle" ] || fail "usr/bin/tornelle is missing"
desktop-file-validate "$share/applications/$app_id.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net --pedantic "$share/metainfo/$app_id.metainfo.xml" ||
    fail "the metainfo is not valid"
# Software centres show the developer's name: the package's maintainer's.
maintainer="$(sed -n 's/^ Maintainer: \(.*\) <.*>$/\1/p' <<<"$info")"
[ -n "$maintainer" ] && grep -qF "<developer_name>$maintainer</developer_name>" \
    "$share/metainfo/$app_id.metainfo.xml" || fail "the metainfo does not name its developer"
for size in 16 22 24 32 48 64 128 256; do
    png="$share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -s "$png" ] || fail "no ${size}x${size} icon"
    [ "$(png_size "$png")" = "$size $size" ] || fail "$png is not a $size px PNG"
done
grep -q '<svg' "$share/icons/hicolor/scalable/apps/$app_id.svg" || fail "no scalable icon"
man_page="$(gzip -dc "$share/man/man1/tornelle.1.gz" 2>/dev/null || true)"
grep -q '^\.TH TORNELLE 1' <<<"$man_page" || fail "no man page"
for option in help version; do
    grep -qxF ".B \\-\\-$option" <<<"$man_page" || fail "the man page does not list --$option"
done
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$share/doc/tornelle/copyright" || fail "no machine-readable copyright file"
grep -q '^License: Expat' "$share/doc/tornelle/copyright" || fail "the copyright file names no MIT licence"
# The marker that makes the program keep its files in the user's data
# folder, in the package and in a plain install under another prefix.
grep -q 'installed' "$share/tornelle/installed" 2>/dev/null || fail "the package has no install marker"
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
[ -x "$work/prefix/bin/tornelle" ] && [ -s "$work/prefix/share/tornelle/installed" ] ||
    fail "cmake --install placed no install marker beside bin/tornelle"

# As root, where any folder is writable, the program runs as "nobody"; as
# another user the unpacked program folder is made read-only instead.
home="$work/home"
mkdir -m 700 "$home"
run_as=()
if [ "$(id -u)" -eq 0 ]; then
    chown 65534:65534 "$home"
    run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
    chmod a-w "$root/usr/bin"
fi
"${run_as[@]}" test -w "$root/usr/bin" && fail "the program folder is writable for the user"

# The window names the program for the desktop: its class, which the
# desktop entry's StartupWMClass matches so that docks group the window
# with its entry, its icon, and on Wayland its desktop file name.
wm_class="$(sed -n 's/^StartupWMClass=//p' "$share/applications/$app_id.desktop")"
[ -n "$wm_class" ] || fail "the desktop entry has no StartupWMClass"
check_main_window() {
    local props
    props="$(xprop -id "$1" WM_CLASS _NET_WM_ICON 2>/dev/null | head -c 2000)"
    grep -q "WM_CLASS(STRING) = \"tornelle\", \"$wm_class\"" <<<"$props" ||
        { echo "package: the window's class is not tornelle/$wm_class: $props" >&2; return 1; }
    grep -q '_NET_WM_ICON(CARDINAL) = ' <<<"$props" ||
        { echo "package: the window has no icon" >&2; return 1; }
}
ON_MAIN_WINDOW=check_main_window

# A clean environment, but for a sanitizer's settings in a sanitized build.
keep=()
for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    [ -n "${!name:-}" ] && keep+=("$name=${!name}")
done

start_xvfb "$work"
(cd "$home" && exec env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY="$DISPLAY" LANG=C.UTF-8 \
    QT_QPA_PLATFORM=xcb "${keep[@]}" "${run_as[@]}" "$root/usr/bin/tornelle") >"$work/tornelle.log" 2>&1 &
app_pid=$!
close_windows_until_exit "$app_pid" 60 || fail "the windows did not close as expected"
status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the program exited with status $status"
[ "$MAIN_SEEN" -eq 1 ] || fail "the main window never appeared"

data="$home/.local/share/Tornelle"
[ "$(stat -c %a "$data")" = 700 ] || fail "$data is not private (mode $(stat -c %a "$data"))"
[ -s "$data/init.ini" ] || fail "init.ini was not written in $data"
[ -s "$data/Dic/sample.dic" ] || fail "Dic/sample.dic was not written in $data"
[ ! -e "$root/usr/bin/init.ini" ] && [ ! -e "$root/usr/bin/Dic" ] || fail "files were written beside the program"
echo "package: $(basename "$deb") validated, started as $("${run_as[@]}" id -un) from an unpacked root; files in ~/.local/share/Tornelle"
