# Sourced by the scripts: installs the Debian packages that are not
# installed yet, so a second run costs one dpkg-query per package.

install_missing() {
    local missing=() pkg
    for pkg in "$@"; do
        if [ "$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null)" != installed ]; then
            missing+=("$pkg")
        fi
    done
    [ "${#missing[@]}" -eq 0 ] && return 0

    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    # On a shared machine another install may hold dpkg's lock: wait for it.
    local wait=(-o DPkg::Lock::Timeout=600)
    "${sudo[@]}" apt-get "${wait[@]}" update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get "${wait[@]}" install -y --no-install-recommends "${missing[@]}"
}

# Makes the source package $1 (and the others of the same Debian) known to
# apt-get source: adds a deb-src twin of the machine's Debian entry when
# none is there.
enable_debian_sources() {
    [ -n "$(apt-cache showsrc "$1" 2>/dev/null)" ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "adding a deb-src twin of /etc/apt/sources.list.d/debian.sources" >&2
    sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        "${sudo[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
}

# What building and running the program needs: Qt, the fonts, the tools, and
# libsodium and zxcvbn for the encrypted records.
BUILD_PACKAGES=(qt6-base-dev qt6-svg-dev qt6-translations-l10n fonts-noto-cjk cmake ninja-build
                g++ libgtest-dev libsodium-dev libzxcvbn-dev)
# What the tests need besides: a real X server for the smoke run, and the
# small X tools that find and close the program's windows there; the
# validators of the desktop entry and the metainfo, dpkg-shlibdeps for the
# package and lintian to check it; a D-Bus session with AT-SPI's bus and
# registry, and its Python client, to read the window as a screen reader;
# setfacl, to give a data folder an ACL; Syncthing, to keep two machines'
# data folders equal.
TEST_PACKAGES=(acl googletest xvfb xauth x11-utils python3 desktop-file-utils appstream dpkg-dev
               lintian dbus-daemon at-spi2-core python3-pyatspi syncthing)
# What the benchmarks need besides building: a private X server, and a
# session bus for the X11 runs (without one Qt's D-Bus thread starts
# dbus-launch, which no desktop does).
BENCH_PACKAGES=(libbenchmark-dev xvfb dbus-daemon)
# One clang for the fuzz targets and the format check, so that both read the
# same .clang-format and libFuzzer matches its compiler.
CLANG_VERSION=14
FORMAT_PACKAGES=("clang-format-$CLANG_VERSION")
FUZZ_PACKAGES=("clang-$CLANG_VERSION" "libfuzzer-$CLANG_VERSION-dev" cmake ninja-build)
# What the Windows cross build and its test run under Wine need
# (scripts/test-windows); googletest's sources are built for Windows.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine64 wine googletest)
# What building Qt for Windows from Debian's source package needs
# (scripts/windows-qt, when no prebuilt archive is at hand).
WINDOWS_QT_BUILD_PACKAGES=(qt6-base-dev qt6-base-dev-tools cmake ninja-build dpkg-dev xz-utils)
# What building libsodium and zxcvbn for Windows from Debian's source
# packages needs (scripts/windows-crypto): the autotools for libsodium's
# configure, the host's C++ compiler for zxcvbn's dictionary generator.
WINDOWS_CRYPTO_BUILD_PACKAGES=(autoconf automake libtool make dpkg-dev xz-utils g++)
# What the Windows window smoke, the zip and the installer need besides: a
# real X server, a tool that types into the window, zip/unzip, wixl with
# msiinfo to make and read the MSI, and icoutils to read tornelle.exe's icon.
WINDOWS_TEST_PACKAGES=(xvfb xauth x11-utils xdotool zip unzip wixl msitools icoutils fonts-ipafont-gothic)
