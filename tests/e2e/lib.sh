# Shared steps of the end-to-end tests: a private X server, a program folder
# of its own with a copy of the built program, and waiting for window titles.
set -euo pipefail

work=$(mktemp -d)
xvfb_pid=""
zieh_pid=""

cleanup() {
    [[ -n "$zieh_pid" ]] && kill -9 "$zieh_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [[ -f "$work/zieh.log" ]] && sed 's/^/  zieh: /' "$work/zieh.log" >&2
    [[ -s "$work/xvfb.log" ]] && sed 's/^/  xvfb: /' "$work/xvfb.log" >&2
    exit 1
}

start_xvfb() {
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    # The number and its newline come in two writes; a read that times out
    # between them keeps what it got, so collect until the newline.
    local display="" part=""
    for _ in $(seq 100); do
        if read -r -t 0.1 -u "$fd" part; then
            display+=$part
            break
        fi
        display+=$part
        part=""
    done
    [[ -n "$display" ]] || fail "Xvfb did not start"
    export DISPLAY=":$display"
    unset QT_QPA_PLATFORM
}

# make_program_dir <built Zieh>: the program and nothing else in $work/prog.
make_program_dir() {
    mkdir -p "$work/prog"
    cp "$1" "$work/prog/Zieh"
}

# The titles of the program's windows (the main window's is "Zieh" or
# "Zieh  (m:ss)"), one a line.
zieh_titles() {
    xdotool search --name '^Zieh' getwindowname %@ 2>/dev/null | grep '^Zieh' || true
}

# wait_for_title <regex> <seconds>
wait_for_title() {
    local deadline=$((SECONDS + $2))
    while ((SECONDS < deadline)); do
        if zieh_titles | grep -qE "$1"; then
            return 0
        fi
        sleep 0.05
    done
    fail "no window title matching '$1' (seen: $(zieh_titles | paste -sd '|'))"
}

# expect_clean_exit <seconds> <what failed>: the program ends within that
# time, by itself, with exit code 0.
expect_clean_exit() {
    local deadline=$((SECONDS + $1))
    while kill -0 "$zieh_pid" 2>/dev/null; do
        ((SECONDS < deadline)) || fail "$2"
        sleep 0.05
    done
    local status=0
    wait "$zieh_pid" || status=$?
    zieh_pid=""
    ((status == 0)) || fail "exit code $status"
}

# ini_value <key>: the value of a key in the program's settings file.
ini_value() {
    sed -n "s/^$1=//p" "$work/prog/Zieh.ini" | tr -d '\r' | head -n 1
}

# Running the program as the unprivileged user nobody (tests run as root).
source "$(dirname "${BASH_SOURCE[0]}")/../support/nobody.sh"

# open_work_to_nobody: nobody may reach $work and read what is in it, and has
# a home of its own there, $work/home. Folders made in $work later belong to
# root: nobody cannot write in them.
open_work_to_nobody() {
    share_with_nobody "$work"
    mkdir -p "$work/home"
    chown "$nobody_uid:$nobody_uid" "$work/home"
}

# start_as_nobody <program> [arguments...]: starts the program in the
# background as nobody, with HOME in $work/home and XDG_CONFIG_HOME as set
# (by default $work/home/.config); its output goes to $work/zieh.log.
start_as_nobody() {
    (cd "$work" && HOME="$work/home" XDG_CONFIG_HOME="${XDG_CONFIG_HOME:-$work/home/.config}" \
        exec "${as_nobody[@]}" "$@" >"$work/zieh.log" 2>&1) &
    zieh_pid=$!
}

# visible_zieh_windows: the ids of the program's visible windows, one a line.
visible_zieh_windows() {
    xdotool search --onlyvisible --name '^Zieh' 2>/dev/null || true
}
