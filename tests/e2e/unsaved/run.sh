#!/usr/bin/env bash
# Starts kavelo on a fresh Xvfb display under a window manager, once or twice
# for each tool, draws with it, and tries every way of throwing the drawing
# away with every answer; the pasted picture's greys are checked on the
# screen, in the saved file and in the stereogram. The screenshots stay in
# WORKDIR.
# usage: run.sh KAVELO KAVELO_RDS WORKDIR
set -euo pipefail
work=$3
rm -rf "$work" && mkdir -p "$work"
# A colour picture for the clipboard, with colours whose mean is not whole.
convert -size 40x30 xc: -sparse-color bilinear '0,0 red 39,0 yellow 0,29 blue 39,29 white' -depth 8 \
    "$work/colour.png"
here=$(dirname "$0")
exec bash "$here/../xvfb.sh" "$here/drive.sh" "$@"
