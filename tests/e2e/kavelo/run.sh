#!/usr/bin/env bash
# Starts kavelo on a fresh Xvfb display and drives it through its menus with
# xdotool: "Make Stereogram", "Save Stereogram...", "Open..." of a depth
# picture, "Make Stereogram", "Save Stereogram...", "Exit"; then compares the
# saved files with the synthesis and keeps a screenshot of the second one.
# usage: run.sh KAVELO EXPECT_STEREOGRAM WORKDIR
set -euo pipefail
kavelo=$1 expect=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
"$expect" depth "$work/depth.bmp"
here=$(dirname "$0")
exec bash "$here/../xvfb.sh" "$here/drive.sh" "$kavelo" "$expect" "$work"
