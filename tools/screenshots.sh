#!/usr/bin/env bash
# Takes the README's screenshots: runs the desktop end-to-end drive on an
# 800 x 600 Xvfb screen, which the main window fills, and keeps its shots.
# usage: tools/screenshots.sh   (after `build dev`; writes docs/screenshots/)
set -euo pipefail
. "$(dirname "$0")/../scripts/env.sh"
work=$top/build/dev/screenshots
KAVELO_SCREEN=800x600x24 bash "$top/tests/e2e/desktop/run.sh" "$top/build/dev/shell/kavelo" \
    "$top/build/dev/tests/e2e/kavelo/expect_stereogram" "$work"
mkdir -p "$top/docs/screenshots"
# Without a window manager the screen is the window: no frame to crop.
for shot in main-window:main-window start-file:depth-picture stereogram:stereogram options:options \
    gauges:gauges; do
    convert "$work/${shot%%:*}.png" -strip "$top/docs/screenshots/${shot#*:}.png"
done
