#!/usr/bin/env bash
# Starts kavelo with a depth picture on a small Xvfb screen, so that the edit
# window scrolls, and drives it with the keyboard and the wheel alone. The
# screenshots stay in WORKDIR.
# usage: run.sh KAVELO EXPECT_STEREOGRAM WORKDIR
set -euo pipefail
kavelo=$1 expect=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
"$expect" depth "$work/depth.bmp" "$work/black.bmp"
here=$(dirname "$0")
export KAVELO_SCREEN=720x520x24
exec bash "$here/../xvfb.sh" "$here/drive.sh" "$kavelo" "$work"
