#!/usr/bin/env bash
# The user's part of run.sh, on the Xvfb display it started.
set -euo pipefail
. "$(dirname "$0")/../xdo.sh"
kavelo=$1 expect=$2 work=$3
cd "$work"
"$kavelo" >"$work/kavelo.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

make_and_save() { # FILE
    focus "Kavelo v 0.9c"
    xdotool key alt Right Right Down Up Return # "Options", its last item: "Make Stereogram"
    sleep 0.5
    xdotool key alt Down Down Down Down Down Down Return # "File", "Save Stereogram..."
    choose_file "Save RDS" "$1"
    wait_for_file "$1"
}

# The main window starts maximised: under a window manager it asks for it,
# with none it takes the whole screen itself.
expect_whole_screen() {
    local id
    id=$(xdotool search --onlyvisible --name "^Kavelo v 0.9c\$" | head -1)
    if [ -n "${KAVELO_WM:-}" ]; then
        local state
        state=$(xprop -id "$id" _NET_WM_STATE)
        [[ $state == *MAXIMIZED_VERT* && $state == *MAXIMIZED_HORZ* ]] && return 0
        echo "main window not maximised: $state" >&2
        return 1
    fi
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
if ! ended $pid; then
    echo "kavelo did not end on Exit" >&2
    exit 1
fi
wait $pid
trap - EXIT
"$expect" check "$work/first.bmp" "$work/second.bmp"
