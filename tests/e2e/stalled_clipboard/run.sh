#!/usr/bin/env bash
# Starts kavelo on a fresh Xvfb display, lets a program that never answers
# own the clipboard and pastes: the program must take the mouse again within
# six seconds, with no picture pasted. The screenshots stay in WORKDIR.
# usage: run.sh KAVELO SILENT_OWNER WORKDIR
set -euo pipefail
kavelo=$1 owner=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
here=$(dirname "$0")
exec bash "$here/../xvfb.sh" "$here/drive.sh" "$kavelo" "$owner" "$work"
