#!/usr/bin/env bash
# Starts kavelo on a fresh 640 x 480 Xvfb display, where the edit window
# scrolls, and moves pictures through the X clipboard with xclip as the other
# program: a copied box, in the plain and the scrolled view, must come out as
# a PNG of the canvas under it; a PNG put there is pasted, placed with the
# mouse and saved; a cut while the clipboard is held elsewhere leaves the
# depth picture as it was; help opens from the menu and goes with the
# program. The screenshots stay in WORKDIR.
# usage: run.sh KAVELO KAVELO_HELD PICTURES WORKDIR
set -euo pipefail
kavelo=$1 held=$2 pictures=$3 work=$4
rm -rf "$work" && mkdir -p "$work"
"$pictures" make "$work/depth.bmp" "$work/paste.png"
here=$(dirname "$0")
export KAVELO_SCREEN=640x480x24
exec bash "$here/../xvfb.sh" "$here/drive.sh" "$kavelo" "$held" "$pictures" "$work"
