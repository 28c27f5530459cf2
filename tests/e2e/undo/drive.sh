#!/usr/bin/env bash
# The user's part of run.sh, on the Xvfb display it started.
set -euo pipefail
. "$(dirname "$0")/../xdo.sh"
kavelo=$1 work=$2
cd "$work"
main="Kavelo v 0.9c"
pid=
trap 'kill $pid 2>/dev/null || true' EXIT

shot() {
    sleep 0.3
    import -window root "$work/$1.png"
}

start() {
    "$kavelo" >>"$work/kavelo.log" 2>&1 &
    pid=$!
    focus "$main"
    xdotool key shift # closes the intro box
    sleep 0.3
    shot start
    find_edit_window "$work/start.png" 200 || fail "no client area found"
}

# Clicks the tool button whose top-left corner is at (x, y) of the client area.
tool() {
    xdotool mousemove "$(($1 + 16))" "$((client_top + $2 + 16))" click 1
    sleep 0.2
}

draw_oval() {
    tool 5 300
    drag 150 150 170 160 190 175 210 190 230 200
}
draw_box() {
    tool 38 300
    drag 450 150 480 180 500 200 520 220
}
draw_polygon() {
    tool 5 333
    drag 100 300 150 300 200 300 250 300
    drag 250 300 250 360 250 420
    drag 250 420 175 420 100 420
    drag 100 420 100 360 101 301
    drag 175 360 175 360 # the centre
}

keys() { # KEY...: pressed in the main window
    focus "$main"
    xdotool key "$@"
    sleep 0.4
}

save() { # FILE
    keys ctrl+s
    choose_file "Save Image" "$1"
    wait_for_file "$1"
    sleep 0.3
}

# Whether a window with this title comes within a second and a half.
shown() { # TITLE
    timeout 1.5 xdotool search --sync --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

# "New" asks about unsaved work, or only its own question; either is cancelled.
new_asks() { # WHAT
    keys ctrl+n
    shown Kavelo || fail "New did not ask about the drawing $1"
    focus Kavelo
    xdotool key Escape
    sleep 0.4
}
new_asks_nothing() { # WHAT
    keys ctrl+n
    shown "Create New Bitmap" || fail "New asked about the drawing $1"
    focus "Create New Bitmap"
    xdotool key Escape
    sleep 0.4
}

ends() {
    keys ctrl+q
    ended $pid || fail "Exit did not end the program"
    pid=
}

# The first two shapes alone.
start
draw_oval
draw_box
shot two
save "$work/two.bmp"
ends

# Three shapes, two undone, one redone: the first two.
start
draw_oval
draw_box
draw_polygon
shot three
keys ctrl+z
keys ctrl+z
shot undone-twice
keys ctrl+shift+z
shot redone
save "$work/undone.bmp"
cmp "$work/two.bmp" "$work/undone.bmp" || fail "the undone picture is not the one of two shapes"

# About the state last saved, through the menu as well as the keys.
keys alt+e r # "Edit", "Redo": the polygon again
shot redone-by-menu
new_asks "redone after the save"
keys alt+e u # "Edit", "Undo"
new_asks_nothing "undone to the saved state"
keys ctrl+y
new_asks "redone again after the save"

# About the state last opened; Open asks about the redone polygon first.
keys ctrl+o
shown Kavelo || fail "Open did not ask about the drawing"
focus Kavelo
xdotool key alt+n
choose_file "Open Image" "$work/two.bmp"
sleep 0.5
draw_polygon
new_asks "drawn on the opened picture"
keys ctrl+z
shot undone-to-opened
new_asks_nothing "undone to the opened picture"
save "$work/opened.bmp"
cmp "$work/two.bmp" "$work/opened.bmp" || fail "undoing did not bring the opened picture back"
ends
echo "undo and redo gave the picture of the shapes left, and the question followed"
