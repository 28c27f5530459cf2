#!/usr/bin/env bash
# Starts kavelo on a fresh Xvfb display, several times: with a depth picture
# named on the command line, which it must show; then with unsaved work, which
# "Exit" must ask about: Cancel keeps the program and its picture, No quits,
# Yes saves and then quits; with nothing unsaved it quits at once. The
# screenshots stay in WORKDIR.
# usage: run.sh KAVELO EXPECT_STEREOGRAM WORKDIR
set -euo pipefail
kavelo=$1 expect=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
"$expect" depth "$work/depth.bmp" "$work/black.bmp"
here=$(dirname "$0")
exec bash "$here/../xvfb.sh" "$here/drive.sh" "$kavelo" "$work"
