#!/usr/bin/env bash
# Installs what building and running Velkor needs on Debian 12 ("run"), or that and everything its
# tests and benchmarks need to run (the default). Run as root; does nothing when everything is
# already there. The run command configures the same build folder as the test command, with its tests
# and benchmarks, so the libraries they are built with are among what it needs.
#   scripts/install-dependencies.sh [run]
set -euo pipefail

# Every program the build, the run command, the packages and the tests call is listed, even those most
# systems have: a bare Debian (debootstrap --variant=minbase) has only what is essential.
packages=(
    cmake g++ make pkg-config patch           # build; patch applies framework-patches/
    juce-modules-source                        # the framework
    libx11-dev                                 # the program's own window-system step
    libfontconfig-dev                          # the framework's font list, read from fontconfig's caches
    libdbus-1-dev                              # the accessibility bus (AT-SPI 2)
    xvfb openbox x11-utils                     # private X servers with a window manager; xdpyinfo, xprop
    util-linux                                 # setsid, setpriv (the run command; permission-fault tests)
    fonts-dejavu-core                          # text in the window
    imagemagick                                # screenshots
    libxtst-dev libxdamage-dev                 # the tests' and benchmarks' own X clients
    libbenchmark-dev                           # the log benchmark
    libgtest-dev libgmock-dev                  # unit and end-to-end tests
)

if [[ "${1:-}" != run ]]; then
    packages+=(
        locales                                # a non-English locale
        clang-format-14                        # the format check (.clang-format is written for this version)
        strace                                 # the order of the program's writes and the files it opens, from its system calls
        fontconfig fonts-urw-base35            # the font tests: fc-cache, and a family the framework picks by its last rule
        dbus at-spi2-core                      # the accessibility tests: a private session bus, the accessibility-bus launcher and registry
        dbus-x11 libglib2.0-bin dconf-gsettings-backend dconf-service # the desktop's settings tools the framework runs, and dbus-launch, which they must not start
        python3-gi gir1.2-atspi-2.0            # the accessibility tests' screen-reader client (libatspi from Debian's Python)
        wmctrl                                 # closing, moving and maximising windows the window manager's way
        metacity mutter marco xfwm4 fluxbox icewm twm wmaker blackbox ctwm evilwm jwm fvwm pekwm awesome i3-wm herbstluftwm # the window managers' table (UnderWindowManagers.*)
        mate-settings-daemon-common xfonts-base # what two of them need to start: marco's mouse settings schema; the core fonts evilwm draws with
        dpkg-dev build-essential debhelper     # the Debian package: dpkg-buildpackage (which wants build-essential), dh and what it runs
        file desktop-file-utils                # the package's dependencies (dpkg-shlibdeps, file); its desktop entry
        autopkgtest                            # the package's own test (debian/tests/), run on the installed package
        debootstrap                            # the bare Debian root the package is installed into
        lintian devscripts appstream           # Debian's checkers: lintian, hardening-check, appstreamcli
        gdb                                    # the debug-symbol package, read as a crash report is
        g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest   # the Windows build
        wine64 wine fonts-wine                 # the Windows build's tests
        nsis                                   # the Windows installer
        strip-nondeterminism                   # the same zip from the same tree
        disorderfs fuse3                       # the second build of the reproducibility check, on a file system that lists folders in another order
        xsettingsd linux-perf                  # the start-up benchmarks: a settings daemon, uprobes
        xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils # the idle benchmark: Xorg at 60 Hz, xrandr
    )
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" > /dev/null
fi

[[ "${1:-}" == run ]] && exit 0

# The timestamp tests switch to a locale whose month names are not English.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
