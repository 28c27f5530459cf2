#!/usr/bin/env bash
# The user's part of run.sh, on the Xvfb display it started.
set -euo pipefail
. "$(dirname "$0")/../xdo.sh"
kavelo=$1 work=$2
cd "$work"
main="Kavelo v 0.9c"
pid=

start() { # [FILE]
    "$kavelo" "$@" >>"$work/kavelo.log" 2>&1 &
    pid=$!
    focus "$main"
    sleep 0.5
    xdotool key shift # the intro box goes at the first key
    sleep 0.3
}
trap '[ -z "$pid" ] || kill $pid 2>/dev/null || true' EXIT

shot() { # NAME
    import -window root "$work/$1.png"
}

# How many pixels of the screenshot have this grey level.
count_grey() { # NAME LEVEL
    convert "$work/$1.png" -format %c histogram:info:- |
        awk -v c="($2,$2,$2)" '$2 == c { sub(":", "", $1); print $1; found = 1 } END { if (!found) print 0 }'
}

exit_program() {
    focus "$main"
    xdotool key alt Down Up Return # "File", its last item: "Exit"
}

# The question about unsaved work is up.
asked() {
    timeout 10 xdotool search --sync --onlyvisible --name "^Kavelo\$" >/dev/null ||
        fail "$1: no question about unsaved work"
    focus Kavelo
}

make_stereogram() {
    focus "$main"
    xdotool key alt Right Right Down Up Return # "Options", its last item: "Make Stereogram"
    sleep 1
}

# A depth picture named at start is shown; nothing unsaved, Exit quits at once.
start "$work/depth.bmp"
shot start-file
disc=$(count_grey start-file 200) box=$(count_grey start-file 96)
[ "$disc" -ge 44000 ] && [ "$box" -ge 16000 ] ||
    fail "the picture named at start is not shown: $disc pixels of its disc, $box of its box"
exit_program
ended $pid || fail "Exit with nothing unsaved did not quit"

# An unsaved stereogram: Cancel keeps it on show, No quits without saving.
start "$work/depth.bmp"
make_stereogram
shot stereogram
exit_program
asked "Exit after Make Stereogram"
xdotool key Escape
sleep 0.5
kill -0 $pid 2>/dev/null || fail "Cancel ended the program"
shot after-cancel
differ=$(compare -metric AE "$work/stereogram.png" "$work/after-cancel.png" null: 2>&1 || true)
[ "$differ" = 0 ] || fail "Cancel changed the picture on show: $differ pixels differ"
exit_program
asked "Exit after Cancel"
xdotool key alt+n
ended $pid || fail "No did not quit"
[ ! -e "$work/unsaved.bmp" ] || fail "No saved a file"

# An unsaved depth picture: Yes saves it, then the program quits.
start
shot main-window
xdotool key alt Right Right Down Return # "Options", "Set Options..."
timeout 10 xdotool search --sync --onlyvisible --name "^Options\$" >/dev/null || fail "no Options dialog"
sleep 0.5
shot options
xdotool key Escape
sleep 0.3
# An oval drawn with the mouse: the oval button, then a drag in the edit window.
client_top=$(find_client_top "$work/main-window.png" 200)
[ -n "$client_top" ] || fail "no client area found"
edit_x=81 edit_y=$((client_top + 11))
xdotool mousemove 21 $((client_top + 316)) click 1
sleep 0.2
drag 200 150 230 170 260 190
shot oval
# The README's picture of the gauges as the program starts, with the oval drawn with them.
convert "$work/oval.png" -crop "350x262+0+$client_top" +repage -scale 200% "$work/gauges.png"
exit_program
asked "Exit after drawing an oval"
xdotool key Return # Yes
choose_file "Save Image" "$work/new.bmp"
wait_for_file "$work/new.bmp"
ended $pid || fail "Yes did not quit after saving"
[ "$(stat -c %s "$work/new.bmp")" = 308278 ] || fail "the saved depth picture is not 640 x 480 x 8 bits"
pid=
