#!/usr/bin/env bash
# Starts kavelo on a fresh Xvfb display and draws in it with xdotool: an
# oval, a box and a closed polygon with its centre click; makes the
# stereogram, saves the depth picture and the stereogram, and checks the
# saved greys where each shape lies. Screenshots stay in WORKDIR.
# usage: run.sh KAVELO CHECK_DEPTH WORKDIR
set -euo pipefail
kavelo=$1 check=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/kavelo-runtime-$(id -u)}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
exec bash "$(dirname "$0")/../xvfb.sh" "$(dirname "$0")/drive.sh" "$kavelo" "$check" "$work"
