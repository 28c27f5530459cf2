#!/usr/bin/env bash
# One step of run.sh, on the Xvfb display it started:
#   signal   draw an oval, end the program with SIGTERM
#   offer    take the recovered picture at start, save and check it, exit
#   display  draw an oval, end the X server under the program
# usage: drive.sh STEP KAVELO WORKDIR
set -euo pipefail
. "$(dirname "$0")/../xdo.sh"
step=$1 kavelo=$2 work=$3
cd "$work"
kept=$XDG_STATE_HOME/kavelo
main="Kavelo v 0.9c"
"$kavelo" >>"$work/kavelo.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

fail() {
    echo "$step: $*" >&2
    exit 1
}

shot() {
    sleep 0.3
    import -window root "$work/$step-$1.png"
}

# The grey of the .bmp file's pixel at (x, y).
grey() { # FILE X Y
    convert "$1" -crop "1x1+$2+$3" -colorspace gray -depth 8 txt:- |
        sed -n 's/.*gray(\([0-9]*\)).*/\1/p'
}

# The oval's centre at (150, 150) has the top level, 19; beyond its
# 80 x 50 half extents the canvas is black.
expect_oval() { # FILE
    [ "$(grey "$1" 150 150)" = 19 ] || fail "$1 does not hold the oval at its centre"
    [ "$(grey "$1" 60 150)" = 0 ] || fail "$1 is not black beside the oval"
}

start() {
    focus "$main"
    xdotool key shift # closes the intro box
    sleep 0.3
    shot start
    find_edit_window "$work/$step-start.png" 200 || fail "no client area found"
}

# "New", then an oval: unsaved work.
new_oval() {
    focus "$main"
    xdotool key alt Down Return # "File", "New"
    focus "Create New Bitmap"
    xdotool key Return # "OK"
    sleep 0.3
    xdotool mousemove 21 $((client_top + 316)) click 1 # the oval tool
    sleep 0.2
    drag 150 150 190 175 230 200
    shot oval
}

# Ends within five seconds with the given status.
expect_end() { # STATUS
    ended $pid || fail "the program did not end"
    local status=0
    wait $pid || status=$?
    trap - EXIT
    [ "$status" = "$1" ] || fail "the program ended with status $status, not $1"
}

case $step in
signal)
    start
    new_oval
    kill -TERM $pid
    expect_end 143 # ended by the signal, as before
    [ -s "$kept/recovered-depth.bmp" ] || fail "no recovered depth picture"
    [ ! -e "$kept/recovered-stereogram.bmp" ] || fail "a stereogram kept that was never made"
    ;;
offer)
    focus Kavelo
    shot offered
    xdotool key y # "Yes"
    sleep 0.3
    [ ! -e "$kept/recovered-depth.bmp" ] || fail "the recovered picture was left behind"
    start
    xdotool key alt Down Down Down Down Return # "File", "Save"
    choose_file "Save Image" "$work/recovered.bmp"
    wait_for_file "$work/recovered.bmp"
    expect_oval "$work/recovered.bmp"
    # Unsaved work thrown away by the user at Exit is not kept.
    new_oval
    focus "$main"
    xdotool key alt Down Up Return # "File", "Exit"
    focus Kavelo
    xdotool key n # "No" to saving the depth picture
    expect_end 0
    [ -z "$(ls -A "$kept")" ] || fail "a clean exit left $(ls "$kept")"
    ;;
display)
    start
    new_oval
    kill "$(pgrep -P "$PPID" Xvfb)" # the server xvfb.sh started
    expect_end 1
    expect_oval "$kept/recovered-depth.bmp"
    ;;
esac
