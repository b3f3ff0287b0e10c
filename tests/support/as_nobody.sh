#!/usr/bin/env bash
# as_nobody.sh [--beside <file>]... <program> [arguments...]: runs a built
# program as the unprivileged user nobody, from a copy in a folder nobody can
# reach (the build folder may lie where nobody can, such as in a folder made
# by mktemp -d or a home folder of mode 0700), with HOME and XDG_CONFIG_HOME
# in a folder of nobody's own. Each --beside file is copied beside the
# program's copy: helper programs that the program finds beside itself.
set -euo pipefail
source "$(dirname "$0")/nobody.sh"

beside=()
while [[ "${1:-}" == --beside ]]; do
    beside+=("$2")
    shift 2
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
share_with_nobody "$work"
cp "$1" "${beside[@]}" "$work/"
program="$work/$(basename "$1")"
shift
mkdir "$work/home"
chown "$nobody_uid:$nobody_uid" "$work/home"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
"${as_nobody[@]}" "$program" "$@"
