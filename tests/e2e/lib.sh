# Shared steps of the end-to-end tests: a private X server, a program folder
# of its own with a copy of the built program, and waiting for window titles.
set -euo pipefail

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
zieh_pid=""

cleanup() {
    [[ -n "$zieh_pid" ]] && kill -9 "$zieh_pid" 2>/dev/null || true
    [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [[ -f "$work/zieh.log" ]] && sed 's/^/  zieh: /' "$work/zieh.log" >&2
    exit 1
}

start_xvfb() {
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    # The number and its newline may come in two writes; a read that times
    # out in between keeps what it got.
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

# A window manager (openbox) on the private X server: frames, stacking,
# minimizing to the task bar as on a desktop.
start_window_manager() {
    openbox >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    sleep 0.5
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
