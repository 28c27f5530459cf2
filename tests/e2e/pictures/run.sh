#!/usr/bin/env bash
# Starts kavelo on a fresh Xvfb display with a 16-bit PNG named on its command line, saves the
# depth picture, opens a JPEG through "Open...", saves it as PNG, saves the stereogram as PNG
# and as .bmp, and opens a file that is no picture; then checks what was saved with ImageMagick.
# usage: run.sh KAVELO EXPECT_GREYS WORKDIR
set -euo pipefail
kavelo=$1 expect=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
spread="-size 300x200 xc: -sparse-color bilinear"
convert $spread '0,0 red 299,0 yellow 0,199 blue 299,199 white' -depth 16 "PNG48:$work/scene.png"
convert $spread '0,0 black 299,0 green 0,199 orange 299,199 gray70' -quality 90 "$work/scene.jpg"
echo "no picture here" >"$work/notes.png"
here=$(dirname "$0")
bash "$here/../xvfb.sh" "$here/drive.sh" "$kavelo" "$work"

greys_match() { # PICTURE SAVED
    convert "$1" -alpha off -depth 16 -endian MSB "rgb:$work/expected.rgb16"
    convert "$2" -depth 8 "gray:$work/saved.gray"
    "$expect" "$work/expected.rgb16" "$work/saved.gray"
}
greys_match "$work/scene.png" "$work/from-png.bmp"
greys_match "$work/scene.jpg" "$work/from-jpg.png"
# The refused file left the canvas as it was.
cmp <(convert "$work/from-jpg.png" -depth 8 gray:-) <(convert "$work/after-notes.bmp" -depth 8 gray:-)
# The stereogram's PNG holds the .bmp's dots, one bit each.
cmp <(convert "$work/rds.png" -depth 8 gray:-) <(convert "$work/rds.bmp" -depth 8 gray:-)
[ "$(identify -format "%[png:IHDR.bit-depth-orig]" "$work/rds.png")" = 1 ] || { echo "rds.png is not 1-bit" >&2; exit 1; }
echo "the PNG and JPEG opened with their greys; the stereogram's PNG holds its dots"
