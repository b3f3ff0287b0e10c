#!/usr/bin/env bash
# Qt's own texts in German, whatever the locale: the sound-file dialog, opened
# with "..." in the settings dialog, creates a new folder under Qt's German
# name for it ("Neues Verzeichnis"), chosen by keyboard from its German
# context menu. Where Qt's translation is missing, the program runs all the
# same, with Qt's texts in English.
# With ZIEHWART_SCREENSHOTS=<folder> it leaves a picture of the file dialog
# there.
# usage: e2e_file_dialog.sh <Zieh> <x_screenshot>
source "$(dirname "$0")/lib.sh"
zieh=$1
screenshot=$2

start_xvfb
start_window_manager

make_program_dir "$zieh"
printf '[Grundeinstellungen]\nMinimieren=0\nBeenden=0\n' >"$work/prog/Zieh.ini"
mkdir "$work/prog/Klänge"

# new_folder_from_file_dialog <folder name> <screenshot or "">: starts the
# program, opens the file dialog from the settings dialog and makes a new
# folder there from its context menu, by keyboard; the folder must get that
# name. The file dialog opens in the program's working folder.
new_folder_from_file_dialog() {
    start_zieh LANG=C LC_ALL=C SDL_AUDIODRIVER=dummy
    wait_for_title '^Zieh  \(3:00\)$' 20
    local main dialog files menu_height deadline
    main=$(visible_window '^Zieh  \(')
    menu_height=$(($(xwininfo -id "$main" | sed -n 's/.*Height: *//p') - 258))

    click "$main" 30 $((menu_height / 2)) # "&Einstellungen"
    dialog=$(wait_for_window '^Ziehwart-Einstellungen$' 5)
    click "$dialog" 558 98 # "..."
    files=$(wait_for_window 'ffnen$' 5)
    wait_for_focus "$files" 10
    if [[ -n "$2" && -n "${ZIEHWART_SCREENSHOTS:-}" ]]; then
        mkdir -p "$ZIEHWART_SCREENSHOTS"
        "$screenshot" "$ZIEHWART_SCREENSHOTS/$2.png" || fail "no screenshot"
    fi

    # From the file name back to the list of files, its context menu, and
    # "new folder" by its mnemonic, N in both languages: the open menu has
    # the keyboard.
    xdotool key --window "$files" --clearmodifiers shift+Tab Menu
    wait_for_popup_menu 10
    xdotool key --clearmodifiers n
    deadline=$((SECONDS + 10))
    until [[ -d "$work/prog/$1" ]]; do
        ((SECONDS < deadline)) || fail "no folder '$1' made from the file dialog: $(ls -A "$work/prog" | paste -sd '|')"
        nap 0.05
    done
    [[ $(find "$work/prog" -mindepth 1 -maxdepth 1 -type d | wc -l) == 2 ]] ||
        fail "folders besides '$1': $(ls -A "$work/prog" | paste -sd '|')"

    # Escape ends the new folder's name edit, a second one closes the file
    # dialog (which has the keyboard again once the menu is gone).
    wait_for_focus "$files" 10
    xdotool key --clearmodifiers Escape Escape
    deadline=$((SECONDS + 10))
    while [[ -n "$(visible_window 'ffnen$')" ]]; do
        ((SECONDS < deadline)) || fail "the file dialog did not close"
        nap 0.05
    done
    kill "$zieh_pid"
    wait "$zieh_pid" || true
    zieh_pid=""
    rmdir "$work/prog/$1"
}

new_folder_from_file_dialog "Neues Verzeichnis" file-dialog
echo "the file dialog speaks German: ok"

# Qt's translations looked for in an empty folder: a qt.conf beside the
# program moves them there (and names Qt's own plugins, which it would move
# too).
mkdir "$work/no-translations"
printf '[Paths]\nPrefix=%s\nPlugins=%s\nTranslations=%s\n' "$(qtpaths6 --install-prefix)" \
    "$(qtpaths6 --plugin-dir)" "$work/no-translations" >"$work/prog/qt.conf"
new_folder_from_file_dialog "New Folder" ""
echo "without Qt's translation: ok"
