#!/usr/bin/env bash
# Starts kavelo on a fresh Xvfb display and drops files on it from another
# program's drag: a depth picture (with a second file, which is left) on the
# main window opens; with unsaved work the question comes first, and Cancel
# opens nothing; a picture dropped on the edit window with the cut/copy tool
# becomes a paste there; a file that holds no picture is told. The
# screenshots stay in WORKDIR.
# usage: run.sh KAVELO DRAG_SOURCE WORKDIR
set -euo pipefail
work=$3
rm -rf "$work" && mkdir -p "$work"
convert -size 640x480 radial-gradient:white-black -depth 8 -type Palette -compress None \
    BMP3:"$work/depth.bmp"
convert -size 640x480 gradient:white-black -depth 8 -type Palette -compress None \
    BMP3:"$work/other.bmp"
# A colour picture, with colours whose mean is not whole.
convert -size 40x30 xc: -sparse-color bilinear '0,0 red 39,0 yellow 0,29 blue 39,29 white' \
    -depth 8 -type TrueColor BMP3:"$work/colour.bmp"
echo "no picture" >"$work/notes.txt"
here=$(dirname "$0")
exec bash "$here/../xvfb.sh" "$here/drive.sh" "$@"
