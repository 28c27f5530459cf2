#!/usr/bin/env bash
# Starts kavelo on a fresh Xvfb display and drives it through its menus with
# xdotool: "Make Stereogram", "Save Stereogram...", "Open..." of a depth
# picture, "Make Stereogram", "Save Stereogram...", "Exit"; then compares the
# saved files with the synthesis and keeps a screenshot of the second one;
# last, kavelo-rds over the black and the depth picture in one run must write
# the same two files byte for byte.
# usage: run.sh KAVELO EXPECT_STEREOGRAM WORKDIR KAVELO_RDS
set -euo pipefail
kavelo=$1 expect=$2 work=$3 rds=$4
rm -rf "$work" && mkdir -p "$work"
"$expect" depth "$work/depth.bmp" "$work/black.bmp"
here=$(dirname "$0")
bash "$here/../xvfb.sh" "$here/drive.sh" "$kavelo" "$expect" "$work"

# kavelo-rds needs no display.
env -u DISPLAY -u QT_QPA_PLATFORM "$rds" "$work/black.bmp" "$work/rds-first.bmp" \
    "$work/depth.bmp" "$work/rds-second.bmp"
cmp "$work/first.bmp" "$work/rds-first.bmp"
cmp "$work/second.bmp" "$work/rds-second.bmp"
echo "kavelo-rds wrote the program's stereograms byte for byte"
