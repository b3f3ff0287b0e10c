#!/usr/bin/env bash
# Renders every PNG in this folder from the SVG drawings in src/.
# A developer tool, not part of the build: the build embeds the committed PNGs.
# Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"

command -v rsvg-convert >/dev/null || { echo "render.sh: rsvg-convert is missing (apt-get install librsvg2-bin)" >&2; exit 1; }

render() { # render SVG SIZE OUT
    rsvg-convert --width "$2" --height "$2" --output "$3" "src/$1"
}

# Main icon: a pixel drawing for 16, a simplified drawing for 24 and 32, the full one above.
render zieh-16.svg 16 zieh-16.png
for size in 24 32; do render zieh-small.svg "$size" "zieh-$size.png"; done
for size in 48 64 128 256; do render zieh.svg "$size" "zieh-$size.png"; done

# Nine shortcut icons and the loudspeaker, 32 x 32 each.
for name in plain 1 2 3 4 5 6 7 uhr; do render "kurz-$name.svg" 32 "kurz-$name.png"; done
render lautsprecher.svg 32 lautsprecher.png

echo "render.sh: done"
