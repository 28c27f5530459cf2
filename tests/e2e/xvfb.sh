#!/usr/bin/env bash
# Runs a drive script on a fresh Xvfb display, with the program on Qt's X11
# platform, as a user's desktop would start it.
# usage: xvfb.sh DRIVE.sh ARGS...   (KAVELO_SCREEN: the screen, 1280x1024x24 unless set)
set -euo pipefail
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/kavelo-runtime-$(id -u)}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
exec xvfb-run -a -s "-screen 0 ${KAVELO_SCREEN:-1280x1024x24}" bash "$@"
