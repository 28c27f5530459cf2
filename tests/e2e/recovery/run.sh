#!/usr/bin/env bash
# Draws an oval in kavelo and ends it with SIGTERM: the next start, on a new
# display, offers the recovered picture, which holds the oval; a clean exit
# then leaves nothing behind. Draws again and takes the display away: the
# recovered picture holds that oval too. The state folder and the
# screenshots stay in WORKDIR.
# usage: run.sh KAVELO WORKDIR
set -euo pipefail
kavelo=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
here=$(dirname "$0")
export XDG_STATE_HOME=$work/state
for step in signal offer display; do
    bash "$here/../xvfb.sh" "$here/drive.sh" "$step" "$kavelo" "$work"
done
