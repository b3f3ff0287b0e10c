# Checks of an installed tree, shared by the test of the install rules and the
# test of the Debian package. Source after tests/e2e/lib.sh.

# png_size <file>: "WIDTHxHEIGHT" from the PNG header.
png_size() {
    local w h
    read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$1")
    echo "${w}x${h}"
}

# icon_exists <root> <name>: an icon of that name in the hicolor theme.
icon_exists() {
    compgen -G "$1/usr/share/icons/hicolor/*/apps/$2.png" >/dev/null ||
        [[ -f "$1/usr/share/icons/hicolor/scalable/apps/$2.svg" ]]
}

# check_tree <root> <application id>: desktop entry and AppStream file pass
# their validators, every icon they name is there, the icons have the size
# of their folder, the manual page renders without a warning.
check_tree() {
    local root=$1 id=$2
    local desktop="$root/usr/share/applications/$id.desktop"
    local metainfo="$root/usr/share/metainfo/$id.metainfo.xml"
    [[ -x "$root/usr/bin/Zieh" ]] || fail "no program in $root/usr/bin"

    desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
    appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
        fail "appstreamcli validate: $(cat "$work/appstream.log")"
    grep -qx "  <id>$id</id>" "$metainfo" || fail "the AppStream id is not $id"
    grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the AppStream file does not launch $id.desktop"

    local icons name
    icons=$(sed -n 's/^Icon=//p' "$desktop"; sed -n 's:.*<icon type="stock">\(.*\)</icon>.*:\1:p' "$metainfo")
    [[ -n "$icons" ]] || fail "no icon named"
    for name in $icons; do
        icon_exists "$root" "$name" || fail "icon $name is named but not installed"
    done
    for size in 16 24 32 48 64 128 256; do
        local png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
        [[ "$(png_size "$png")" == "${size}x${size}" ]] || fail "$png is not ${size}x${size}"
    done
    grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" || fail "no scalable icon"
    for name in kurz-plain kurz-1 kurz-2 kurz-3 kurz-4 kurz-5 kurz-6 kurz-7 kurz-uhr; do
        local png="$root/usr/share/icons/hicolor/32x32/apps/$id.$name.png"
        [[ -f "$png" && "$(png_size "$png")" == 32x32 ]] || fail "launcher icon $id.$name missing or not 32x32"
    done

    # Every launcher runs the installed program, with one run time at most.
    local exec_line
    while IFS= read -r exec_line; do
        [[ "$exec_line" =~ ^Zieh( [0-9]+)?$ ]] || fail "unexpected Exec=$exec_line"
    done < <(sed -n 's/^Exec=//p' "$desktop")
    grep -q '^Exec=Zieh 180$' "$desktop" || fail "no one-click action for 3 minutes"

    local page="$root/usr/share/man/man1/Zieh.1.gz"
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$work/man.txt" 2>"$work/man.err" || fail "man -l $page"
    [[ ! -s "$work/man.err" ]] || fail "the manual page has warnings: $(cat "$work/man.err")"
    for text in 'Zieh 180' 'XDG_CONFIG_HOME/Ziehwart/Zieh.ini' '~/.config/Ziehwart/Zieh.ini' 'EXIT-STATUS' 'Zieh --help' 'Zieh --version'; do
        grep -qF -- "$text" "$work/man.txt" || fail "the manual page does not say '$text'"
    done
    [[ -s "$root/usr/share/doc/ziehwart/copyright" ]] || fail "no copyright file"
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
        "$root/usr/share/doc/ziehwart/copyright" || fail "the copyright file is not machine-readable"
    gzip -t "$root/usr/share/doc/ziehwart/changelog.gz" || fail "no changelog"
    compgen -G "$root/usr/lib/*/ziehwart/zieh-sound-sdl.*" >/dev/null || fail "no sound module in the library folder"
    compgen -G "$root/usr/lib/*/ziehwart/zieh-wayland-buffers.*" >/dev/null ||
        fail "no Wayland buffer module in the library folder"
    [[ -x "$(compgen -G "$root/usr/lib/*/ziehwart/zieh-sound-decode")" ]] || fail "no sound decoder beside the sound module"
}

# run_installed <root> <application id>: the installed program, started as a
# user without write rights there would be, by the desktop entry's 3-minute
# action, counts down and ends when closed; its settings go to the user's
# own file.
run_installed() {
    local root=$1 id=$2 close_window=$3
    local exec_line
    exec_line=$(sed -n '/^\[Desktop Action tee3\]/,/^$/s/^Exec=//p' "$root/usr/share/applications/$id.desktop")
    [[ "$exec_line" == "Zieh 180" ]] || fail "the 3-minute action runs '$exec_line'"
    local own_ini="$work/home/.config/Ziehwart/Zieh.ini"
    rm -rf "$work/home/.config"
    # shellcheck disable=SC2086 # the action's words
    PATH="$root/usr/bin:$PATH" start_as_nobody $exec_line -platform xcb
    wait_for_title '^Zieh  \(3:00\)$' 15
    "$close_window" "Zieh  (" || fail "no window to close"
    expect_clean_exit 30 "the installed program did not end after its window was closed"
    # The countdown loaded the sound module from the installed library folder.
    ! grep -q 'Tonmodul' "$work/zieh.log" || fail "the installed program found no sound module: $(cat "$work/zieh.log")"
    # A file the program made: its lines end in CR LF.
    grep -qx $'Voreinstellung=12\r' "$own_ini" || fail "no run time in the user's file: $(cat -A "$own_ini" 2>&1)"
    grep -qE '^Links=-?[0-9]+'$'\r''$' "$own_ini" || fail "no position in the user's file"
    [[ -z "$(find "$root" -iname 'zieh.ini')" ]] || fail "a settings file was written into the installed tree"
}
