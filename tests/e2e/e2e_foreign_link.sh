#!/usr/bin/env bash
# Root runs the program with another user's settings folder (sudo -E keeps
# that user's XDG_CONFIG_HOME) and a program folder on a read-only mount, so
# that the per-user file is used. That user's link Ziehwart/Zieh.ini leads
# to a root-only file: the program neither reads it (it starts with the
# defaults and says why on stderr) nor saves into it (the close shows the
# error box, then the program ends), and the file stays as it was.
# usage: e2e_foreign_link.sh <Zieh> <x_close_window>
source "$(dirname "$0")/lib.sh"
zieh=$1
close_window=$2

make_program_dir "$zieh"
open_work_to_nobody
if ! mount --bind "$work/prog" "$work/prog" 2>/dev/null; then
    echo "SKIP: no right to mount (needs root)"
    exit 77
fi
trap 'umount -l "$work/prog" 2>/dev/null || true; cleanup' EXIT
mount -o remount,bind,ro "$work/prog" || fail "the program folder could not be made read-only"
start_xvfb
export SDL_AUDIODRIVER=dummy

mkdir -m 0700 "$work/root-only"
secret="$work/root-only/geheim.ini"
printf '[Grundeinstellungen]\r\nTitel=Geheim\r\n[Laufzeit]\r\nVoreinstellung=4\r\n' >"$secret"
chmod 0440 "$secret"
cp -p "$secret" "$work/secret.orig"
config="$work/home/.config"
mkdir -p "$config/Ziehwart"
chown -R "$nobody_uid:$nobody_uid" "$config"
"${as_nobody[@]}" ln -s "$secret" "$config/Ziehwart/Zieh.ini"

start_zieh HOME="$work/home" XDG_CONFIG_HOME="$config" -platform xcb
wait_for_title '^Zieh  \(3:00\)$' 20 # the defaults, not the 1:00 of the root-only file
expected="Zieh: Die Einstellungsdatei $config/Ziehwart/Zieh.ini bleibt ungelesen: Der Pfad führt über eine symbolische Verknüpfung eines anderen Benutzers zu einer Datei, die nicht ihm gehört. Ziehwart läuft mit den Standardeinstellungen"
grep -qxF "$expected" "$work/zieh.log" || fail "no notice that the file was left unread"

main_window=$(visible_zieh_windows)
"$close_window" "Zieh  (" || fail "no window to close"
confirm_error_box "$main_window" 10 "after the refused save"
expect_clean_exit 30 "the program did not end after the error box was confirmed"
cmp -s "$secret" "$work/secret.orig" || fail "the root-only file was changed: $(cat -A "$secret")"
[[ $(stat -c %a "$secret") == 440 ]] || fail "the root-only file's mode changed"
[[ -L "$config/Ziehwart/Zieh.ini" ]] || fail "the link is gone"
echo "e2e foreign link: ok"
