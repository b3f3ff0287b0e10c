#!/usr/bin/env bash
# The Debian package: built by CPack from the build folder, its dependencies
# computed from the program file, its files those of the install rules; the
# program extracted from it runs.
# usage: test_deb.sh <build folder> <application id> <x_close_window>
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/tree.sh"
build=$1
app_id=$2
close_window=$3

(cd "$build" && cpack -G DEB -B "$work/pkg") >"$work/cpack.log" 2>&1 || fail "cpack: $(cat "$work/cpack.log")"
debs=("$work"/pkg/ziehwart_*.deb)
[[ ${#debs[@]} == 1 && -f "${debs[0]}" ]] || fail "not one package: ${debs[*]}"
deb=${debs[0]}

dpkg-deb -I "$deb" >"$work/control.txt" || fail "dpkg-deb -I"
sed 's/^/  /' "$work/control.txt"
depends=$(sed -n 's/^ Depends: //p' "$work/control.txt")
# What dpkg-shlibdeps reads from the program file: versioned library packages,
# none of which is written by hand in the build files.
for library in 'libc6 (>= ' 'libqt6widgets6 (>= ' 'libqt6gui6 (>= ' 'libqt6core6 (>= ' 'libsdl2-mixer-2.0-0 (>= ' \
    'libsdl2-2.0-0 (>= ' 'libstdc++6 (>= '; do
    [[ "$depends" == *"$library"* ]] || fail "Depends lacks '$library': $depends"
done
# Qt's German translation, which the program loads rather than links.
[[ "$depends" == *"qt6-translations-l10n"* ]] || fail "Depends lacks Qt's German translation: $depends"
grep -q '^ Package: ziehwart$' "$work/control.txt" || fail "package name"

# Debian's own checks: no error and no warning (hardening, changelog,
# copyright among them). Fortify needs an optimising build: a debug build's
# package lacks it by its nature, not by the package's.
suppress=()
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")
[[ "$build_type" =~ ^(Release|RelWithDebInfo|MinSizeRel)$ ]] || suppress=(--suppress-tags hardening-no-fortify-functions)
lintian --fail-on error,warning --tag-display-limit 0 "${suppress[@]}" "$deb" >"$work/lintian.txt" 2>&1 ||
    fail "lintian: $(cat "$work/lintian.txt")"
sed 's/^/  lintian: /' "$work/lintian.txt"
echo "lintian: ok"

extracted="$work/extracted"
dpkg-deb -x "$deb" "$extracted" || fail "dpkg-deb -x"
check_tree "$extracted" "$app_id"
echo "package contents: ok"

start_xvfb
open_work_to_nobody
export SDL_AUDIODRIVER=dummy
run_installed "$extracted" "$app_id" "$close_window"
echo "program from the package: ok"
