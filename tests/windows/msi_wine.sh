#!/usr/bin/env bash
# The Windows installer under Wine, in a fresh Wine prefix of its own: a
# silent install (the files, the Start menu shortcut, the entry in the list
# of installed programs), the installed program started on a private X server
# (its files under the user's local application data, none beside it), an
# uninstall that keeps the user's files, then a major upgrade from a copy
# built with a lower version (one program left, the newer; the user's files
# untouched), a refused downgrade, another build of the same version that
# replaces the installed one (one Tornelle left), and the last uninstall.
# Usage: msi_wine.sh <Tornelle-...-windows-x86_64.zip> <Tornelle-...-windows-x86_64.msi>
set -euo pipefail

TEST_NAME=msi
OWN_WINE=1
source "$(dirname "${BASH_SOURCE[0]}")/wine_window.sh"
make_msi="$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/windows-msi"

zip_file="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
new_msi="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
msi_log="$WORK/msiexec.out"
# The zip's folder, which the MSI must hold, and the icon the MSI shows.
(cd "$WORK" && unzip -q "$zip_file")
folder="$WORK/Tornelle"
icon="$WORK/tornelle.ico"
msiinfo extract "$new_msi" Icon.tornelle.ico >"$icon"
[ -s "$icon" ] || fail "the MSI has no icon"

# The MSI's own tables: what Windows Installer reads to install for the
# machine and to upgrade.
property() {
    msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v name="$2" '$1 == name { print $2 }'
}
msi_version="$(property "$new_msi" ProductVersion)"
for name in ALLUSERS:1 ARPPRODUCTICON:tornelle.ico ProductName:Tornelle \
    "Manufacturer:Tornelle developers"; do
    [ "$(property "$new_msi" "${name%%:*}")" = "${name#*:}" ] ||
        fail "the MSI's ${name%%:*} is '$(property "$new_msi" "${name%%:*}")', not ${name#*:}"
done
[ $(($(property "$new_msi" ARPSIZE))) -gt 0 ] || fail "the MSI gives no size"
# Windows Installer takes GUIDs in upper case only.
for code in ProductCode UpgradeCode; do
    grep -qxE '\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\}' <<<"$(property "$new_msi" "$code")" ||
        fail "the MSI's $code is '$(property "$new_msi" "$code")'"
done
msiinfo suminfo "$new_msi" | grep -q '^Template: x64;' || fail "not a 64-bit package"
msiinfo tables "$new_msi" | grep -qx Shortcut || fail "no Shortcut table"
# Each file of the zip once, and the marker; nothing else.
diff <({ (cd "$folder" && find . -type f -printf '%f\n'); echo tornelle.installed; } | sort) \
    <(msiinfo export "$new_msi" File | tr -d '\r' | tail -n +4 | cut -f3 | sort) >"$WORK/diff" ||
    fail "the MSI's files are not the zip's and the marker: $(cat "$WORK/diff")"

# A copy of a lower version with a file of its own, which the upgrade must
# take away; the same upgrade code, another product code.
IFS=. read -r major minor build <<<"$msi_version"
if [ "$build" -gt 0 ]; then
    older="$major.$minor.$((build - 1))"
elif [ "$minor" -gt 0 ]; then
    older="$major.$((minor - 1)).9"
else
    older="$((major - 1)).9.9"
fi
cp -r "$folder" "$WORK/older"
echo "only in the older version" >"$WORK/older/older-only.txt"
"$make_msi" "$WORK/older" "$icon" "$older" "$WORK/old.msi"
[ "$(property "$WORK/old.msi" UpgradeCode)" = "$(property "$new_msi" UpgradeCode)" ] ||
    fail "the upgrade code changed between versions"
[ "$(property "$WORK/old.msi" ProductCode)" != "$(property "$new_msi" ProductCode)" ] ||
    fail "two versions share a product code"
# Another build of the same version: a product code of its own.
"$make_msi" "$folder" "$icon" "$msi_version" "$WORK/again.msi"
[ "$(property "$WORK/again.msi" ProductCode)" != "$(property "$new_msi" ProductCode)" ] ||
    fail "two builds share a product code"

start_wine "$WORK/prefix"
start_xvfb "$WORK"
drive="$WINEPREFIX/drive_c"
program_dir="$drive/Program Files/Tornelle"
local_data="$(winepath -u "$(wine cmd /c 'echo %LOCALAPPDATA%' | tr -d '\r')")"
user_dir="$local_data/Tornelle"
uninstall_list='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# Per-machine products; a per-user install would be under HKCU.
machine_products='HKLM\Software\Classes\Installer\Products'

msiexec() {
    wine msiexec "$@" >>"$msi_log" 2>&1 || fail "msiexec $* failed"
    wineserver -w
}
install() { msiexec /i "$(winepath -w "$1")" /qn; }

# The keys below $1 with a value $2 of "Tornelle".
tornelle_keys() {
    wine reg query "$1" /s 2>/dev/null | tr -d '\r' |
        awk -v name="$2" '/^HKEY_/ { key = $0; next } $1 == name && $NF == "Tornelle" { print key }'
}
# The value $2 of the key $1.
value_of() {
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        awk -v name="$2" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'
}
# The Start menu shortcuts named Tornelle: the machine's, where Windows puts
# them for a per-machine install, and the user's, where Wine puts them.
shortcuts() {
    find "$drive/ProgramData/Microsoft/Windows/Start Menu" \
        "$drive/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu" \
        -iname 'Tornelle.lnk' 2>/dev/null
}
# Whether the file the installer names by its Windows path $1 is the
# program's icon.
is_the_icon() { [ -n "$1" ] && cmp -s "$(winepath -u "$1")" "$icon"; }

# The files below a folder, one relative path a line.
listing() { (cd "$1" && find . -type f | sort); }
expected_files() { { listing "$1"; echo ./tornelle.installed; } | sort; }
# The user's files with their contents, to tell that nothing touched them.
user_snapshot() { (cd "$user_dir" && find . -type f | sort | xargs -d '\n' sha256sum); }

# Program Files\Tornelle holds the files of the folder $1 and the marker,
# nothing else; the Start menu has its shortcut and the installed programs
# list one Tornelle, of version $2, installed for the whole machine.
# Sets PRODUCT_CODE.
check_installed() {
    local source="$1" want="$2" key product size
    [ -d "$program_dir" ] || fail "no $program_dir"
    diff <(expected_files "$source") <(listing "$program_dir") >"$WORK/diff" ||
        fail "Program Files\\Tornelle is not $source and the marker: $(cat "$WORK/diff")"
    cmp -s "$source/tornelle.exe" "$program_dir/tornelle.exe" || fail "tornelle.exe differs"

    [ "$(shortcuts | grep -c .)" -eq 1 ] || fail "Start menu shortcuts: '$(shortcuts)'"
    # A shell link to the installed program whose icon is the program's.
    python3 - "$(shortcuts)" >"$WORK/link" <<'PY' || fail "the shortcut is not a shell link"
import re, sys
data = open(sys.argv[1], "rb").read()
if data[:4] != b"L\0\0\0":
    sys.exit(1)
texts = re.findall(r"[ -~]{4,}", data.decode("latin-1") + data.decode("utf-16-le", "ignore"))
print("\n".join(texts))
PY
    grep -qxF 'C:\Program Files\Tornelle\tornelle.exe' "$WORK/link" ||
        fail "the shortcut does not start C:\\Program Files\\Tornelle\\tornelle.exe"
    is_the_icon "$(grep -o 'C:.*\.ico$' "$WORK/link" | head -n1)" ||
        fail "the shortcut does not show the program's icon"

    key="$(tornelle_keys "$uninstall_list" DisplayName)"
    [ "$(grep -c . <<<"$key")" -eq 1 ] || fail "uninstall entries named Tornelle: '$key'"
    [ "$(value_of "$key" DisplayVersion)" = "$want" ] ||
        fail "the entry's version is '$(value_of "$key" DisplayVersion)', not $want"
    [ "$(value_of "$key" Publisher)" = "Tornelle developers" ] || fail "the entry has no publisher"
    [ "$(value_of "$key" WindowsInstaller)" = 0x1 ] || fail "the entry is not the installer's"
    # Windows reckons the size itself; Wine shows the installer's estimate.
    size="$(value_of "$key" EstimatedSize)"
    [ $((size)) -gt 0 ] || size="$(value_of "$key" Size)"
    [ $((size)) -ge $(($(du -skL "$source" | cut -f1) / 2)) ] ||
        fail "the entry's size is '$size' KB"
    product="$(tornelle_keys "$machine_products" ProductName)"
    [ "$(grep -c . <<<"$product")" -eq 1 ] || fail "not installed once for the machine: '$product'"
    # The list shows the product's icon (DisplayIcon where Windows writes one).
    is_the_icon "$(value_of "$key" DisplayIcon)" ||
        is_the_icon "$(value_of "$product" ProductIcon)" || fail "the entry has not the program's icon"
    PRODUCT_CODE="${key##*\\}"
}

check_removed() {
    [ ! -e "$program_dir" ] || fail "left behind: $(listing "$program_dir" | tr '\n' ' ')"
    [ -z "$(shortcuts)" ] || fail "the shortcut is left"
    [ -z "$(tornelle_keys "$uninstall_list" DisplayName)" ] || fail "the uninstall entry is left"
    [ -z "$(tornelle_keys "$machine_products" ProductName)" ] || fail "the product is still registered"
    [ -z "$(find "$drive/windows/Installer" -iname 'tornelle.ico')" ] || fail "the icon is left"
}

# Starts the installed program in its folder, as the shortcut does, and
# closes its window as a user would. With "first": answers the first
# start's message and registers a site before.
run_installed() {
    if [ "${1:-}" = first ]; then
        first_start "$program_dir" tornelle
        register_site "$MAIN_WINDOW" example.jp
    else
        start_tornelle "$program_dir" tornelle
        MAIN_WINDOW="$(wait_for_window main 90)" || fail "the window titled Tornelle never appeared"
    fi
    close_and_expect_exit "$MAIN_WINDOW" "$LAST_PID"
}

# 1. A fresh install, and a first start.
install "$new_msi"
check_installed "$folder" "$msi_version"
run_installed first
[ -f "$user_dir/data.dat" ] && [ -f "$user_dir/init.ini" ] ||
    fail "no data.dat and init.ini in $user_dir"
check_installed "$folder" "$msi_version"  # nothing written beside the program
echo "user's data" >"$user_dir/backup-kept.txt"
before="$(user_snapshot)"

# 2. Uninstalled through its entry's product code: the user's files stay.
msiexec /x "$PRODUCT_CODE" /qn
check_removed
[ "$(user_snapshot)" = "$before" ] || fail "the uninstall changed the user's files"

# 3. The older version, then the newer over it: one program, the newer.
install "$WORK/old.msi"
check_installed "$WORK/older" "$older"
install "$new_msi"
check_installed "$folder" "$msi_version"
[ "$(user_snapshot)" = "$before" ] || fail "the upgrade changed the user's files"
run_installed
check_installed "$folder" "$msi_version"
before="$(user_snapshot)"  # as the newer version left them
# An older version never replaces a newer one.
if wine msiexec /i "$(winepath -w "$WORK/old.msi")" /qn >>"$msi_log" 2>&1; then
    fail "the older version installed over the newer"
fi
wineserver -w
check_installed "$folder" "$msi_version"
[ "$(user_snapshot)" = "$before" ] || fail "the refused downgrade changed the user's files"

# Another build of the same version replaces it: one Tornelle, the new build.
installed_before="$PRODUCT_CODE"
install "$WORK/again.msi"
check_installed "$folder" "$msi_version"
[ "$PRODUCT_CODE" = "$(property "$WORK/again.msi" ProductCode)" ] && [ "$PRODUCT_CODE" != "$installed_before" ] ||
    fail "the same version's other build did not replace the installed one"
[ "$(user_snapshot)" = "$before" ] || fail "the reinstall changed the user's files"

# 4. The last uninstall.
msiexec /x "$PRODUCT_CODE" /qn
check_removed
[ "$(user_snapshot)" = "$before" ] || fail "the uninstall changed the user's files"
echo "msi: installed, started, removed, upgraded from $older to $msi_version, replaced by" \
    "another build of $msi_version and removed;" \
    "the user's files kept in $user_dir"
