#!/usr/bin/env bash
# The user's part of run.sh, on the Xvfb display it started.
set -euo pipefail
. "$(dirname "$0")/../xdo.sh"
kavelo=$1 held=$2 pictures=$3 work=$4
cd "$work"
main="Kavelo v 0.9c"
pid=
trap '[ -z "$pid" ] || kill $pid 2>/dev/null || true' EXIT

shot() { # NAME
    sleep 0.3
    import -window root "$work/$1.png"
}

start() { # PROGRAM
    "$1" "$work/depth.bmp" >>"$work/kavelo.log" 2>&1 &
    pid=$!
    focus "$main"
    xdotool key shift # closes the intro box
    sleep 0.5
    shot start
    client_top=$(find_client_top "$work/start.png" 60)
    [ -n "$client_top" ] || fail "no client area found"
    # The edit window lies at (80, 10) of the client area, inside a one-pixel
    # border; it is as wide as the client area less 91 and as high less 30.
    edit_x=81 edit_y=$((client_top + 11))
    edit_w=$((640 - 91)) edit_h=$((480 - client_top - 30))
}

menu() { # KEYS...: alt, then the keys that choose the item
    focus "$main"
    xdotool key alt "$@" Return
    sleep 0.5
}
copy() { menu Right Down; }
cut() { menu Right Down Down; }
paste() { menu Right Down Down Down; }

exit_program() {
    menu Down Up # "File", its last item: "Exit"
    ended $pid || fail "Exit did not end the program"
    pid=
}

cutbox_tool() {
    xdotool mousemove 21 $((client_top + 382)) click 1 # the button at (5, 366)
    sleep 0.2
}

# A click in the horizontal scroll bar's trough, near its right or left end:
# a page of scrolling that way.
scroll_page() { # right|left
    local x y=$((edit_y + edit_h - 2 - 8))
    if [ "$1" = right ]; then x=$((edit_x + edit_w - 2 - 40)); else x=$((edit_x + 24)); fi
    xdotool mousemove $x $y click 1
    sleep 0.5
}

# The clipboard's picture, as another program reads it, is the screen's
# picture under the box: the canvas in the view shown.
expect_clipboard_is() { # SCREENSHOT X Y (the box's corner in the edit window)
    xclip -selection clipboard -t TARGETS -o | grep -qx image/bmp ||
        fail "the clipboard offers no image/bmp"
    xclip -selection clipboard -t image/png -o >"$work/clip.png"
    "$pictures" same "$work/clip.png" "$work/$1.png" $((edit_x + $2)) $((edit_y + $3)) ||
        fail "the clipboard's PNG is not the canvas under the box in $1"
}

# Copy a box of the plain view, then one of the scrolled view.
start "$kavelo"
cutbox_tool
shot plain
drag 30 40 80 70 130 90
copy
expect_clipboard_is plain 30 40
"$pictures" same "$work/clip.png" "$work/depth.bmp" 30 40 ||
    fail "the clipboard's PNG is not the depth picture under the box"
[ "$(identify -format %wx%h "$work/clip.png")" = 100x50 ] || fail "the copy is not 100 x 50"

scroll_page right
shot scrolled
! "$pictures" same "$work/scrolled.png" "$work/plain.png" 0 0 2>/dev/null ||
    fail "the view did not scroll"
drag 60 50 110 80 160 110
copy
expect_clipboard_is scrolled 60 50
! "$pictures" same "$work/clip.png" "$work/depth.bmp" 60 50 2>/dev/null ||
    fail "the scrolled copy took the canvas of the plain view"

# Paste a PNG another program put there, place it with the mouse and save.
scroll_page left
shot unscrolled
"$pictures" same "$work/plain.png" "$work/unscrolled.png" 0 0 || fail "the view did not scroll back"
xclip -selection clipboard -t image/png -i "$work/paste.png"
sleep 0.3
paste
drag 200 150 230 170 260 200 # the 40 x 30 picture's centre ends at (260, 200)
shot placed
menu Down Down Down Down # "File", "Save"
choose_file "Save Image" "$work/pasted.bmp"
wait_for_file "$work/pasted.bmp"
"$pictures" placed "$work/pasted.bmp" "$work/paste.png" 240 185 ||
    fail "the saved depth picture does not hold the pasted picture where it was placed"

# Help opens at its index, and goes with the program.
menu Right Right Right Right Down # "Help", "Help..."
timeout 10 xdotool search --sync --onlyvisible --name "^Kavelo Help\$" >/dev/null ||
    fail "Help... opened no help window"
shot help
exit_program
! xdotool search --onlyvisible --name "^Kavelo Help\$" >/dev/null || fail "help outlived the program"

# A cut while another program holds the clipboard open loses nothing.
start "$held"
cutbox_tool
shot tool-chosen
drag 30 40 80 70 130 90
cut
shot refused
convert "$work/tool-chosen.png" -crop 400x16+0+$((480 - 18)) +repage "$work/prompt.png"
! "$pictures" same "$work/prompt.png" "$work/refused.png" 0 $((480 - 18)) 2>/dev/null ||
    fail "the refused cut left the status line as it was"
convert "$work/start.png" -crop ${edit_w}x${edit_h}+$((edit_x - 1))+$((edit_y - 1)) +repage \
    "$work/edit-before.png"
"$pictures" same "$work/edit-before.png" "$work/refused.png" $((edit_x - 1)) $((edit_y - 1)) ||
    fail "the refused cut changed the edit window"
menu Down Down Down Down # "File", "Save"
choose_file "Save Image" "$work/refused.bmp"
wait_for_file "$work/refused.bmp"
"$pictures" same "$work/refused.bmp" "$work/depth.bmp" 0 0 || fail "the refused cut changed the canvas"
exit_program
