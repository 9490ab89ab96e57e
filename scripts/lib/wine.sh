# Sourced by the scripts that run Windows programs under Wine: a private
# Wine prefix, made afresh, so that nothing of the user's Wine set-up
# changes what the programs see.

# Makes the prefix $1 and exports it; stop_wine ends its wineserver.
start_wine() {
    export WINEPREFIX="$1"
    export WINEDEBUG=-all
    # No Gecko or Mono prompt; and no menu entries on the host for what an
    # installer puts in the prefix's Start menu.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    wineboot --init >/dev/null 2>&1
    wineserver -w
    # A Japanese Windows has MS UI Gothic; Wine's font substitution gives
    # a Japanese font of this machine under that name, as a user of Wine
    # sets it up. Without it Qt's fallback is a font without Japanese.
    # IPAPGothic's line is as tight as MS UI Gothic's (Noto Sans CJK JP's is
    # 1.45 em, a pixel more than a 12-pixel field holds).
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS UI Gothic' \
        /d 'IPAPGothic' /f >/dev/null 2>&1
    # A Japanese Windows' short date. Wine takes its locale from LANG, and
    # this machine has no Japanese locale for the Unix side.
    wine reg add 'HKCU\Control Panel\International' /v sShortDate /d 'yyyy/MM/dd' /f \
        >/dev/null 2>&1
    wineserver -w
}

stop_wine() { wineserver -k 2>/dev/null || true; }
