#!/usr/bin/env bash
# Installs the Debian packages that building (and, with "test", testing;
# with "bench", the benchmarks and the fuzzing of the sound decoding)
# Ziehwart needs, and only those that are missing.
set -euo pipefail

# qt6-wayland: the program runs natively on Wayland desktops; qt6-wayland-dev:
# its buffers there are its own (shared memory, no GL stack loaded).
packages=(cmake g++ make pkgconf qt6-base-dev qt6-wayland qt6-wayland-dev libsdl2-mixer-dev fonts-dejavu-core)
# Under X11 the program asks the X server (xcb) which window the window manager made active.
packages+=(libxcb1-dev)
# Qt's own texts (file dialog, context menus) in German.
packages+=(qt6-translations-l10n)
if [[ "${1:-}" == test ]]; then
    # The format check of the test command.
    packages+=(clang-format)
    packages+=(xvfb xauth xdotool x11-utils libx11-dev trayer openbox)
    # The install and package tests: validators, the manual page, cpack's Debian package.
    packages+=(desktop-file-utils appstream man-db dpkg-dev file lintian)
    # The desktop notification: a private session bus for the fake notification service
    # (with the settings service dconf for the accessibility bus's launcher).
    packages+=(dbus-daemon dconf-service)
    # The program on Wayland: a headless compositor.
    packages+=(weston)
    # The program with a screen reader: Orca (it logs what it would say, no
    # sound card needed) and its speech service, on the accessibility bus
    # (AT-SPI: its launcher and registry).
    packages+=(orca speech-dispatcher at-spi2-core)
    # The alarm on a real GNOME Shell, headless: the shell, its notification
    # service (run by gjs), XWayland in its Wayland session, and gdbus to ask
    # the shell what it shows.
    packages+=(gnome-shell gjs xwayland libglib2.0-bin)
    # A real KDE Plasma under X11: KWin, plasmashell with its panel (the shell
    # package is in plasma-desktop), kded5 (the StatusNotifierItem watcher),
    # the activity manager plasmashell needs, xembedsniproxy (in plasma-workspace).
    packages+=(kwin-x11 plasma-workspace plasma-desktop kded5 kactivitymanagerd)
    # The sound server that stops answering: a real PulseAudio with a null sink.
    packages+=(pulseaudio pulseaudio-utils)
    # Plasma's Wayland session: KWin's Wayland compositor, and the Qt 5 Wayland
    # plugin that plasmashell and kded5 run on there.
    packages+=(kwin-wayland qtwayland5)
    # GNOME with the tray icons of Ubuntu's default session: the AppIndicator
    # extension, a StatusNotifierItem host.
    packages+=(gnome-shell-extension-appindicator)
fi
if [[ "${1:-}" == bench ]]; then
    # The alarm heard through a real sound server: a null sink and its
    # recorder, the recording analysed in Python.
    packages+=(xvfb xauth xdotool x11-utils pulseaudio pulseaudio-utils python3)
    # Start-up, memory and CPU: the time to the first window (an X client),
    # and the rows under Wayland on a headless compositor.
    packages+=(libx11-dev weston)
    # The fuzzing: its seed files made by sox in every format it writes
    # (its build holds the tests, which need libx11-dev too).
    packages+=(sox libsox-fmt-all)
fi

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    [[ "$status" == installed ]] || missing+=("$p")
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
