#!/usr/bin/env bash
# The user's part of run.sh, on the Xvfb display it started.
set -euo pipefail
kavelo=$1 expect=$2 work=$3
cd "$work"
"$kavelo" >"$work/kavelo.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

# Waits for a window with this title and gives it the keyboard.
focus() {
    local id
    id=$(timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -1)
    xdotool windowfocus --sync "$id"
    sleep 0.3
}

# Types a path into the file dialog that has the keyboard and accepts it.
choose_file() {
    focus "$1"
    xdotool key ctrl+a
    xdotool type --delay 5 "$2"
    xdotool key Return
}

wait_for_file() {
    for _ in $(seq 100); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    echo "no file $1" >&2
    return 1
}

make_and_save() { # FILE
    focus "Kavelo v 0.9c"
    xdotool key alt Right Right Down Up Return # "Options", its last item: "Make Stereogram"
    sleep 0.5
    xdotool key alt Down Down Down Down Down Down Return # "File", "Save Stereogram..."
    choose_file "Save RDS" "$1"
    wait_for_file "$1"
}

# The main window starts maximised, with no window manager to do it.
expect_whole_screen() {
    local id
    id=$(xdotool search --onlyvisible --name "^Kavelo v 0.9c\$" | head -1)
    eval "$(xdotool getwindowgeometry --shell "$id")"
    read -r screen_width screen_height < <(xdotool getdisplaygeometry)
    if [ "$X" != 0 ] || [ "$Y" != 0 ] || [ "$WIDTH" != "$screen_width" ] ||
        [ "$HEIGHT" != "$screen_height" ]; then
        echo "main window at $X,$Y ${WIDTH}x$HEIGHT, not maximised" >&2
        return 1
    fi
}

focus "Kavelo v 0.9c"
expect_whole_screen

make_and_save "$work/first.bmp"

focus "Kavelo v 0.9c"
xdotool key alt Down Down Return # "File", "Open..."
choose_file "Open Image" "$work/depth.bmp"
sleep 0.5

make_and_save "$work/second.bmp"
focus "Kavelo v 0.9c"
import -window root "$work/shot.png"

xdotool key alt Down Up Return # "File", its last item: "Exit"
for _ in $(seq 50); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
done
if kill -0 $pid 2>/dev/null; then
    echo "kavelo did not end on Exit" >&2
    exit 1
fi
wait $pid
trap - EXIT
"$expect" check "$work/first.bmp" "$work/second.bmp"
