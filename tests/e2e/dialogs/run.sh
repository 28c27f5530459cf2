#!/usr/bin/env bash
# Starts kavelo on a 640 x 480 and on a 1024 x 768 Xvfb screen: the intro box
# must show its picture centred and 50 pixels high and close on a key; the
# text box must take a click on its Cancel button; Options must take 9, Tab,
# 7, Enter as typed, so that an oval gets 9 terraces; the About box must stay open on
# Escape and close on Enter, and the main window take keys right after it;
# About and Options must be dialogs of the main window. The screenshots stay
# in WORKDIR.
# usage: run.sh KAVELO WORKDIR
set -euo pipefail
kavelo=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
here=$(dirname "$0")
# On the second screen F5, "Make Stereogram", closes the intro box.
for run in 640x480:space 1024x768:F5; do
  screen=${run%:*}
  KAVELO_SCREEN=${screen}x24 bash "$here/../xvfb.sh" "$here/drive.sh" "$kavelo" "$work" "$screen" "${run#*:}"
done
