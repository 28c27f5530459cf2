#!/usr/bin/env bash
# The user's part of run.sh, on the Xvfb display it started.
set -euo pipefail
. "$(dirname "$0")/../xdo.sh"
kavelo=$1 work=$2
cd "$work"
"$kavelo" "$work/scene.png" >"$work/kavelo.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

save_depth() { # FILE
    focus "Kavelo v 0.9c"
    xdotool key ctrl+s
    choose_file "Save Image" "$1"
    wait_for_file "$1"
}

open_picture() { # FILE
    focus "Kavelo v 0.9c"
    xdotool key ctrl+o
    choose_file "Open Image" "$1"
    sleep 0.5
}

focus "Kavelo v 0.9c"
xdotool key shift # the intro box goes at the first key
sleep 0.3
save_depth "$work/from-png.bmp"
open_picture "$work/scene.jpg"
save_depth "$work/from-jpg.png"

focus "Kavelo v 0.9c"
xdotool key ctrl+m # "Make Stereogram"
sleep 0.5
for name in rds.png rds.bmp; do
    focus "Kavelo v 0.9c"
    xdotool key alt Down Down Down Down Down Down Return # "File", "Save Stereogram..."
    choose_file "Save RDS" "$work/$name"
    wait_for_file "$work/$name"
done

open_picture "$work/notes.png"
import -window root "$work/refused.png"
xdotool key Return # the message that the file holds no picture
sleep 0.3
focus "Kavelo v 0.9c"
save_depth "$work/after-notes.bmp"

focus "Kavelo v 0.9c"
xdotool key ctrl+q
if ! ended $pid; then
    echo "kavelo did not end on Exit" >&2
    exit 1
fi
wait $pid
