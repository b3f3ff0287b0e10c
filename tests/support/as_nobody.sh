#!/usr/bin/env bash
# as_nobody.sh <program> [arguments...]: runs a built test program as the
# unprivileged user nobody, from a copy in a folder nobody can reach, with
# HOME and XDG_CONFIG_HOME in a folder of nobody's own.
set -euo pipefail
source "$(dirname "$0")/nobody.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
share_with_nobody "$work"
cp "$1" "$work/"
program="$work/$(basename "$1")"
shift
mkdir "$work/home"
chown "$nobody_uid:$nobody_uid" "$work/home"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
"${as_nobody[@]}" "$program" "$@"
