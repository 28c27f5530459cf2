#!/usr/bin/env bash
# The user's part of run.sh, on the Xvfb display it started.
set -euo pipefail
. "$(dirname "$0")/../xdo.sh"
kavelo=$1 check=$2 work=$3
cd "$work"
"$kavelo" >"$work/kavelo.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

shot() {
    sleep 0.3
    import -window root "$work/$1.png"
}

focus "Kavelo v 0.9c"
xdotool key shift # closes the intro box
sleep 0.3
shot start

client_top=$(find_client_top "$work/start.png" 200)
[ -n "$client_top" ] || { echo "no client area found" >&2; exit 1; }
# The edit window lies at (80, 10) of the client area, inside a one-pixel border.
edit_x=81 edit_y=$((client_top + 11))

# Clicks the tool button whose top-left corner is at (x, y) of the client area.
tool() {
    xdotool mousemove "$(($1 + 16))" "$((client_top + $2 + 16))" click 1
    sleep 0.2
}

tool 5 300 # oval
look=oval_dragging
drag 150 150 170 160 190 175 210 190 230 200
shot oval

tool 38 300 # box
drag 450 150 480 180 500 200 520 220
shot box

tool 5 333 # polygon
drag 100 300 150 300 200 300 250 300
look=polygon_dragging
drag 250 300 250 360 250 420
drag 250 420 175 420 100 420
drag 100 420 100 360 101 301
shot polygon_hatched
drag 175 360 175 360 # the centre
shot polygon

tool 38 333 # text
drag 450 400 450 400 # a click opens the text box
focus "Text Box"
xdotool type --delay 20 "Kavelo"
shot text_box
xdotool key Return
sleep 0.3
drag 440 390 445 395 450 400 # carries the text there
shot text

focus "Kavelo v 0.9c"
xdotool key alt Right Right Down Up Return # "Options", "Make Stereogram"
sleep 0.5
shot stereogram
xdotool key alt Down Down Down Down Return # "File", "Save"
choose_file "Save Image" "$work/depth.bmp"
wait_for_file "$work/depth.bmp"
focus "Kavelo v 0.9c"
xdotool key alt Down Down Down Down Down Down Return # "File", "Save Stereogram..."
choose_file "Save RDS" "$work/stereogram.bmp"
wait_for_file "$work/stereogram.bmp"

focus "Kavelo v 0.9c"
xdotool key alt Down Up Return # "File", "Exit"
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

# Gauges at 50 and 10 over 5 levels: 51, 43, 35, 27 and 19 toward the centre.
"$check" "$work/depth.bmp" "$work/stereogram.bmp" 0,51,43,35,27,19 \
    150,150=19 75,150=51 150,103=51 65,150=0 \
    450,150=19 385,150=51 450,85=51 375,150=0 \
    175,360=19 103,360=51 175,303=51 95,360=0 \
    600,450=0 5,5=0 \
    420,385-480,415~51
