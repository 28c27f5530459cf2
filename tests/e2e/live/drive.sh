#!/usr/bin/env bash
# The user's part of run.sh, on the Xvfb display it started. RUN is "live"
# (the live view shown during the drag, hidden before the stereogram is made)
# or "plain" (never shown); the stereogram goes to WORKDIR/RUN.bmp.
set -euo pipefail
. "$(dirname "$0")/../xdo.sh"
kavelo=$1 check=$2 work=$3 run=$4
cd "$work"
"$kavelo" >"$work/$run.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

shot() {
    sleep 0.3
    import -window root "$work/$1.png"
}

# The part of screenshot FILE at X,Y of size WxH as a binary PPM.
crop() { # FILE X Y W H OUT
    convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 "ppm:$6"
}

focus "Kavelo v 0.9c"
xdotool key shift # closes the intro box
sleep 0.3
shot "$run-start"
client_top=$(find_client_top "$work/$run-start.png" 200)
[ -n "$client_top" ] || { echo "no client area found" >&2; exit 1; }
edit_x=81 edit_y=$((client_top + 11))

if [ "$run" = live ]; then
    xdotool key F6
    live_id=$(timeout 20 xdotool search --sync --onlyvisible --name '^Live Stereogram$' | head -1)
    sleep 0.5
    geometry_of "$live_id"
    live_x=$X live_y=$Y
    [ "$WIDTH" = 640 ] && [ "$HEIGHT" = 480 ] || {
        echo "live window's client area ${WIDTH}x$HEIGHT, not 640x480" >&2
        exit 1
    }
    # The main window keeps the keyboard, so that F6 there hides it again.
    if [ -n "${KAVELO_WM:-}" ] && [ "$(xdotool getactivewindow getwindowname)" != "Kavelo v 0.9c" ]; then
        echo "showing the live window took the keyboard from the main window" >&2
        exit 1
    fi
    focus "Kavelo v 0.9c"
fi

xdotool mousemove 21 "$((client_top + 316))" click 1 # the oval tool
sleep 0.2
# Held from the press to the last point; the live view is read twice on the way.
xdotool mousemove "$((edit_x + 150))" "$((edit_y + 150))" mousedown 1
sleep 0.1
moment=0
for point in 170,160 190,175 210,190 230,200; do
    xdotool mousemove "$((edit_x + ${point%,*}))" "$((edit_y + ${point#*,}))"
    sleep 0.05
    if [ "$run" = live ] && { [ "$point" = 170,160 ] || [ "$point" = 210,190 ]; }; then
        moment=$((moment + 1))
        shot "drag-$moment"
        # The canvas is black outside this part of the edit window, inside
        # its scroll bars; the oval lies within it.
        crop "$work/drag-$moment.png" "$edit_x" "$edit_y" 600 440 "$work/edit-$moment.ppm"
        crop "$work/drag-$moment.png" "$live_x" "$live_y" 640 480 "$work/live-$moment.ppm"
        "$check" "$work/edit-$moment.ppm" "$work/live-$moment.ppm"
    fi
done
xdotool mouseup 1
sleep 0.3

if [ "$run" = live ]; then
    shot live-drawn
    # F6 hides it from the live window too, once the user has clicked into it.
    xdotool mousemove "$((live_x + 320))" "$((live_y + 240))" click 1
    focus "Live Stereogram"
    xdotool key F6
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '^Live Stereogram$' >/dev/null || break
        sleep 0.1
    done
    if xdotool search --onlyvisible --name '^Live Stereogram$' >/dev/null; then
        echo "F6 did not hide the live window" >&2
        exit 1
    fi
fi

focus "Kavelo v 0.9c"
xdotool key F5 # "Make Stereogram"
sleep 0.5
xdotool key alt Down Down Down Down Down Down Return # "File", "Save Stereogram..."
choose_file "Save RDS" "$work/$run.bmp"
wait_for_file "$work/$run.bmp"
