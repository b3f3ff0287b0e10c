#!/usr/bin/env bash
# Renders every PNG (and zieh.ico) in this folder from the SVG drawings in src/.
# A developer tool, not part of the build: the build embeds the committed PNGs.
# Needs rsvg-convert (Debian: librsvg2-bin) and icotool (Debian: icoutils).
set -euo pipefail
cd "$(dirname "$0")"

for tool in rsvg-convert icotool; do
    command -v "$tool" >/dev/null || { echo "render.sh: $tool is missing (apt-get install librsvg2-bin icoutils)" >&2; exit 1; }
done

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

# Windows icon with every size; 256 is stored as PNG inside the .ico.
icotool --create --output zieh.ico \
    zieh-16.png zieh-24.png zieh-32.png zieh-48.png zieh-64.png zieh-128.png --raw=zieh-256.png

echo "render.sh: done"
