#!/usr/bin/env bash
# "Zieh --help" and "Zieh --version" print their text to stdout and end with
# code 0 where there is no window system at all (a terminal over ssh, a
# packaging tool), before anything else: nothing on stderr, no settings file.
# Any other argument keeps its meaning: without a window system the program
# still ends with its German message.
# usage: e2e_command_line.sh <Zieh> <version>
source "$(dirname "$0")/lib.sh"
make_program_dir "$1"
version=$2

# run_bare <arguments…>: the program with no window system in its environment;
# stdout to $work/out, stderr to $work/err.
run_bare() {
    (cd "$work/prog" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" \
        XDG_CONFIG_HOME="$work/config" timeout 30 ./Zieh "$@" >"$work/out" 2>"$work/err")
}

status=0
run_bare --version || status=$?
((status == 0)) || fail "--version: exit code $status ($(cat "$work/err"))"
[[ "$(cat "$work/out")" == "Zieh (Ziehwart) $version" ]] || fail "--version printed '$(cat "$work/out")'"
[[ ! -s "$work/err" ]] || fail "--version wrote to stderr: $(cat "$work/err")"

status=0
run_bare --help || status=$?
((status == 0)) || fail "--help: exit code $status ($(cat "$work/err"))"
[[ ! -s "$work/err" ]] || fail "--help wrote to stderr: $(cat "$work/err")"
grep -qx 'Aufruf: Zieh \[Laufzeit\]' "$work/out" || fail "--help shows no usage line: $(cat "$work/out")"
for text in 'die Laufzeit in Sekunden' 'eine Zahl startet den Countdown' 'sofort' \
    "  $work/prog/Zieh.ini" "  $work/config/Ziehwart/Zieh.ini"; do
    grep -qF -- "$text" "$work/out" || fail "--help does not say '$text': $(cat "$work/out")"
done
[[ ! -e "$work/prog/Zieh.ini" && ! -e "$work/config" ]] || fail "--help touched the settings"

# Not the options: another spelling, or one more argument.
for args in "--Help" "-h" "--versions" "--help 210" "210 --version"; do
    status=0
    run_bare $args || status=$?
    ((status == 1)) || fail "'$args': exit code $status, not 1"
    grep -q '^Zieh: Keine grafische Oberfläche gefunden' "$work/err" || fail "'$args': $(cat "$work/out" "$work/err")"
    [[ ! -s "$work/out" ]] || fail "'$args' printed: $(cat "$work/out")"
done
echo "e2e command line: ok"
