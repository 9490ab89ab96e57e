#!/usr/bin/env bash
# Unzips the Windows zip into a folder whose path has spaces and Japanese
# characters, checks tornelle.exe's icon and version details, starts it from
# there under Wine (Qt's windows platform, a private X server, a fresh Wine
# prefix), closes it as a user would, and checks that the program's files
# appeared beside it.
# Usage: zip_wine.sh <Tornelle-...-windows-x86_64.zip>
set -euo pipefail

TEST_NAME=zip
OWN_WINE=1
source "$(dirname "${BASH_SOURCE[0]}")/wine_window.sh"

zip_file="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
place="$WORK/持ち運び 用/ツール 置き場"
mkdir -p "$place"
(cd "$place" && unzip -q "$zip_file")
folder="$place/Tornelle"
[ -f "$folder/tornelle.exe" ] || fail "the zip holds no Tornelle/tornelle.exe"
# Its icon and version details, the version the zip is named after.
version="$(basename "$zip_file" | sed -n 's/^Tornelle-\(.*\)-windows-x86_64\.zip$/\1/p')"
"$(dirname "${BASH_SOURCE[0]}")/exe_resources.sh" "$folder/tornelle.exe" "$version" || fail "tornelle.exe's resources"
# Only what the program loads: no test plugins.
[ ! -e "$folder/platforms/qoffscreen.dll" ] || fail "the zip holds the tests' offscreen plugin"

start_wine "$WORK/wineprefix"
start_xvfb "$WORK"
first_start "$folder" tornelle
close_and_expect_exit "$MAIN_WINDOW" "$LAST_PID"

for file in init.ini Dic/sample.dic; do
    [ -s "$folder/$file" ] || fail "$file did not appear beside tornelle.exe"
done
head -c 14 "$folder/init.ini" | grep -q '^"sample.dic",' || fail "init.ini does not name sample.dic first"
echo "zip: unzipped into '$place', started, closed; init.ini and Dic/sample.dic beside tornelle.exe"
