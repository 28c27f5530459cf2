#!/usr/bin/env bash
# The user's part of run.sh, on the Xvfb display it started.
set -euo pipefail
. "$(dirname "$0")/../xdo.sh"
kavelo=$1 rds=$2 work=$3
cd "$work"
main="Kavelo v 0.9c"
pid= clip=
# A window manager, whose close key asks the window to close as its close
# button does.
openbox >/dev/null 2>&1 &
wm=$!
trap 'for p in $pid $clip $wm; do kill $p 2>/dev/null || true; done' EXIT
sleep 0.5

# The part of the edit window compared: what the view shows of the canvas.
view=600x440

shot() { # NAME: the screen, and the view alone in NAME-view.png
    sleep 0.3
    import -window root "$work/$1.png"
    convert "$work/$1.png" -crop "$view+$edit_x+$edit_y" +repage "$work/$1-view.png"
}

# How many pixels two pictures differ in.
differ() { # A B
    compare -metric AE "$1" "$2" null: 2>&1 || true
}

same_view() { # NAME NAME
    [ "$(differ "$work/$1-view.png" "$work/$2-view.png")" = 0 ] || fail "$3: the view is not as in $1"
}

# The saved depth picture holds what the view showed in shot NAME.
holds() { # FILE NAME
    wait_for_file "$1"
    convert "$1" -crop "$view+0+0" +repage -type TrueColor "$work/file-view.png"
    [ "$(differ "$work/file-view.png" "$work/$2-view.png")" = 0 ] ||
        fail "$1 does not hold the drawing shown in $2"
}

start() {
    "$kavelo" >>"$work/kavelo.log" 2>&1 &
    pid=$!
    focus "$main"
    xdotool key shift # closes the intro box
    sleep 0.3
    import -window root "$work/start.png"
    client_top=$(find_client_top "$work/start.png" 200)
    [ -n "$client_top" ] || fail "no client area found"
    # The edit window lies at (80, 10) of the client area, inside a one-pixel
    # border; the maximised window has no frame at its left.
    edit_x=81 edit_y=$((client_top + 11))
    shot empty
}

tool() { # X Y: the top-left corner of its button in the client area
    xdotool mousemove "$(($1 + 16))" "$((client_top + $2 + 16))" click 1
    sleep 0.2
}

draw_oval() {
    tool 5 300
    drag 200 150 230 170 260 190
}
draw_box() {
    tool 38 300
    drag 450 150 480 180 500 200
}
draw_polygon() {
    tool 5 333
    drag 100 300 250 300
    drag 250 300 250 420
    drag 250 420 100 420
    drag 100 420 101 301
    drag 175 360 175 360 # the centre
}
draw_text() {
    tool 38 333
    drag 450 400 450 400 # a click opens the text box
    focus "Text Box"
    xdotool type --delay 20 "Kavelo"
    xdotool key Return
    sleep 0.3
    drag 440 390 445 395 450 400
}
draw_paste() {
    tool 5 366 # the cut/copy box
    focus "$main"
    xdotool key ctrl+v
    sleep 0.3
    drag 200 150 230 170 260 200 # the 40 x 30 picture's centre ends at (260, 200)
}

# The ways of throwing the drawing away.
do_exit() {
    focus "$main"
    xdotool key ctrl+q
}
do_close() {
    focus "$main"
    xdotool key alt+F4
}
do_new() {
    focus "$main"
    xdotool key ctrl+n
}
do_open() {
    focus "$main"
    xdotool key ctrl+o
}

# Whether a window with this title comes within a second and a half.
shown() { # TITLE
    timeout 1.5 xdotool search --sync --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

# The question about unsaved work comes, and gets this answer.
answer() { # WHAT Cancel|No|Yes
    shown Kavelo || fail "$1 did not ask about the drawing"
    focus Kavelo
    case $2 in
    Cancel) xdotool key Escape ;;
    No) xdotool key alt+n ;;
    Yes) xdotool key Return ;;
    esac
    sleep 0.5
}

not_asked() { # WHAT
    ! shown Kavelo || fail "$1 asked about a drawing that was saved or opened"
}

# Every way asks; Cancel keeps the program, the drawing and the view.
cancel_each() { # NAME: the shot of the drawing
    for way in exit close new open; do
        "do_$way"
        answer "$way after drawing $1" Cancel
        kill -0 $pid 2>/dev/null || fail "Cancel on $way after drawing $1 ended the program"
        ! shown "Open Image" || fail "Cancel on open after drawing $1 went on to the dialog"
        ! shown "Create New Bitmap" || fail "Cancel on new after drawing $1 went on to New"
        shot "$1-$way-cancelled"
        same_view "$1" "$1-$way-cancelled" "Cancel on $way after drawing $1"
    done
}

ends() { # WHAT
    ended $pid || fail "$1 did not end the program"
    pid=
}

# Oval: New, No clears it; Exit, Yes saves and quits.
start
draw_oval
shot oval
cancel_each oval
do_new
answer "new after drawing an oval" No
! shown "Create New Bitmap" || fail "New asked its own question after No"
shot oval-new-no
same_view empty oval-new-no "New, No"
do_exit
not_asked "Exit after New"
ends "Exit after New"
start
draw_oval
shot oval
do_exit
answer "exit after drawing an oval" Yes
choose_file "Save Image" "$work/oval.bmp"
holds "$work/oval.bmp" oval
ends "Exit, Yes and a save"

# Box: New, Yes saves and clears; the close request, No quits without saving.
start
draw_box
shot box
cancel_each box
do_new
answer "new after drawing a box" Yes
choose_file "Save Image" "$work/box.bmp"
holds "$work/box.bmp" box
shot box-new-yes
same_view empty box-new-yes "New, Yes"
draw_box
do_close
answer "close after drawing a box" No
ends "The close request and No"
[ "$(stat -c %s "$work/box.bmp")" = 308278 ] || fail "No wrote a file"

# Polygon: Open, No goes to the dialog; the close request, Yes saves and quits.
start
draw_polygon
shot polygon
cancel_each polygon
do_open
answer "open after drawing a polygon" No
choose_file "Open Image" "$work/oval.bmp"
sleep 0.5
shot polygon-open-no
holds "$work/oval.bmp" polygon-open-no
draw_polygon
shot polygon-again
do_close
answer "close after drawing a polygon" Yes
choose_file "Save Image" "$work/polygon.bmp"
holds "$work/polygon.bmp" polygon-again
ends "The close request, Yes and a save"

# Text: Open, Yes saves, then opens; Exit, No quits.
start
draw_text
shot text
cancel_each text
do_open
answer "open after placing a text" Yes
choose_file "Save Image" "$work/text.bmp"
holds "$work/text.bmp" text
choose_file "Open Image" "$work/box.bmp"
sleep 0.5
shot text-open-yes
holds "$work/box.bmp" text-open-yes
draw_text
do_exit
answer "exit after placing a text" No
ends "Exit and No"

# Paste: a colour picture through the X clipboard is shown as the greys Save
# writes, and the stereogram of the canvas is the one of the saved file.
xclip -quiet -selection clipboard -t image/png -i "$work/colour.png" 2>/dev/null &
clip=$!
sleep 0.3
start
draw_paste
shot paste
cancel_each paste
convert "$work/colour.png" -fx 'floor((r + g + b) * 255 / 3 + 0.001) / 255' -type TrueColor \
    "$work/paste-greys.png"
convert "$work/paste.png" -crop "40x30+$((edit_x + 240))+$((edit_y + 185))" +repage \
    -type TrueColor "$work/paste-shown.png"
[ "$(differ "$work/paste-shown.png" "$work/paste-greys.png")" = 0 ] ||
    fail "the pasted picture is not shown as the greys of its colours"
focus "$main"
xdotool key ctrl+s
choose_file "Save Image" "$work/paste.bmp"
holds "$work/paste.bmp" paste
focus "$main"
xdotool key ctrl+m
sleep 1.5
xdotool key alt Down Down Down Down Down Down Return # "File", "Save Stereogram..."
choose_file "Save RDS" "$work/paste-rds.bmp"
wait_for_file "$work/paste-rds.bmp"
do_exit
not_asked "Exit after Save and Save Stereogram"
ends "Exit after saving"
env -u DISPLAY "$rds" "$work/paste.bmp" "$work/paste-rds-file.bmp"
cmp "$work/paste-rds.bmp" "$work/paste-rds-file.bmp" ||
    fail "the stereogram of the canvas is not the one of the saved depth picture"
echo "every drawing was asked about before it went, and kept on Cancel"
