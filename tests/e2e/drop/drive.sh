#!/usr/bin/env bash
# The user's part of run.sh, on the Xvfb display it started.
set -euo pipefail
. "$(dirname "$0")/../xdo.sh"
kavelo=$1 source=$2 work=$3
cd "$work"
main="Kavelo v 0.9c"
pid=
trap '[ -z "$pid" ] || kill $pid 2>/dev/null || true' EXIT

# The part of the edit window compared: what the view shows of the canvas.
view=600x440

shot() { # NAME: the screen, and the view alone in NAME-view.png
    sleep 0.3
    import -window root "$work/$1.png"
    convert "$work/$1.png" -crop "$view+$edit_x+$edit_y" +repage -type TrueColor "$work/$1-view.png"
}

differ() { # A B: how many pixels they differ in
    compare -metric AE "$1" "$2" null: 2>&1 || true
}

same() { # A B WHAT
    [ "$(differ "$1" "$2")" = 0 ] || fail "$3"
}

# The picture's first 600 x 440 pixels as the view shows them.
as_view() { # PICTURE OUT
    convert "$1" -crop "$view+0+0" +repage -type TrueColor "$2"
}

start() {
    "$kavelo" >>"$work/kavelo.log" 2>&1 &
    pid=$!
    focus "$main"
    xdotool key shift # closes the intro box
    sleep 0.3
    import -window root "$work/start.png"
    find_edit_window "$work/start.png" 200 || fail "no client area found"
    shot empty
}

# Another program's window offers the files; a press there starts the drag,
# which moves onto Kavelo's window and is released at the screen point.
drop() { # X Y FILE...
    local to_x=$1 to_y=$2 src id
    shift 2
    "$source" "$@" >"$work/source.log" 2>&1 &
    src=$!
    id=$(timeout 20 xdotool search --sync --onlyvisible --name "^Drag Source\$" | head -1)
    geometry_of "$id"
    local from_x=$((X + WIDTH / 2)) from_y=$((Y + HEIGHT / 2))
    xdotool mousemove "$from_x" "$from_y" mousedown 1
    sleep 0.3
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $((from_x + (to_x - from_x) * step / 8)) $((from_y + (to_y - from_y) * step / 8))
        sleep 0.1
    done
    xdotool mousemove "$to_x" "$to_y"
    sleep 0.3
    xdotool mouseup 1
    wait $src || fail "the drag source failed"
    dropped=$(cat "$work/source.log")
}

save() { # FILE
    focus "$main"
    xdotool key ctrl+s
    choose_file "Save Image" "$1"
    wait_for_file "$1"
}

shown() { # TITLE: whether a window with this title comes within a second and a half
    timeout 1.5 xdotool search --sync --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

tool() { # X Y: the top-left corner of its button in the client area
    xdotool mousemove "$(($1 + 16))" "$((client_top + $2 + 16))" click 1
    sleep 0.2
}

# A depth picture and a text file dropped on the main window beside the edit
# window: the first opens, the second is left, and the saved depth picture
# holds the file's greys.
start
drop 1000 $((client_top + 300)) "$work/depth.bmp" "$work/notes.txt"
[ "$dropped" = taken ] || fail "the main window refused the files: $dropped"
! shown "$(printf '\u200b')" || fail "the second file was read too"
shot opened
as_view "$work/depth.bmp" "$work/depth-view.png"
same "$work/opened-view.png" "$work/depth-view.png" "the dropped picture is not shown"
save "$work/saved.bmp"
convert "$work/saved.bmp" -type TrueColor "$work/saved.png"
convert "$work/depth.bmp" -type TrueColor "$work/depth.png"
same "$work/saved.png" "$work/depth.png" "the saved depth picture is not the dropped file's greys"

# Unsaved work: the question comes before the drop on the edit window opens
# anything; Cancel keeps the drawing, No lets the file open.
tool 5 300 # the oval
drag 200 150 230 170 260 190
shot drawn
drop $((edit_x + 300)) $((edit_y + 200)) "$work/other.bmp"
shown Kavelo || fail "a drop over unsaved work did not ask about it"
focus Kavelo
xdotool key Escape
sleep 0.5
shot cancelled
same "$work/drawn-view.png" "$work/cancelled-view.png" "Cancel on the question still opened the file"
drop $((edit_x + 300)) $((edit_y + 200)) "$work/other.bmp"
shown Kavelo || fail "the second drop did not ask about the drawing"
focus Kavelo
xdotool key alt+n
sleep 0.5
shot other
as_view "$work/other.bmp" "$work/other.bmp-view.png"
same "$work/other-view.png" "$work/other.bmp-view.png" "No on the question did not open the file"

# With the cut/copy tool a picture dropped on the edit window floats centred
# on the drop point, as a paste; a click there places it.
tool 5 366
drop $((edit_x + 300)) $((edit_y + 200)) "$work/colour.bmp"
[ "$dropped" = taken ] || fail "the edit window refused the picture: $dropped"
! shown Kavelo || fail "a paste asked about unsaved work"
shot floating
convert "$work/colour.bmp" -fx 'floor((r + g + b) * 255 / 3 + 0.001) / 255' -type TrueColor \
    "$work/colour-greys.png"
convert "$work/floating.png" -crop "40x30+$((edit_x + 280))+$((edit_y + 185))" +repage \
    -type TrueColor "$work/floating-shown.png"
same "$work/floating-shown.png" "$work/colour-greys.png" \
    "the dropped picture does not float as its greys under the drop point"
xdotool mousemove $((edit_x + 300)) $((edit_y + 200)) click 1
sleep 0.3
shot placed
save "$work/pasted.bmp"
convert "$work/pasted.bmp" -crop "40x30+280+185" +repage -type TrueColor "$work/pasted-part.png"
same "$work/pasted-part.png" "$work/colour-greys.png" \
    "the saved canvas does not hold the dropped picture at the drop point"
convert "$work/pasted.bmp" -fill black -draw "rectangle 280,185 319,214" -type TrueColor \
    "$work/pasted-rest.png"
convert "$work/other.bmp" -fill black -draw "rectangle 280,185 319,214" -type TrueColor \
    "$work/other-rest.png"
same "$work/pasted-rest.png" "$work/other-rest.png" "the paste changed the canvas beside it"

# A file that holds no picture is told, and leaves the canvas as it was.
drop 1000 $((client_top + 300)) "$work/notes.txt"
shown "$(printf '\u200b')" || fail "a dropped file without a picture was not told"
focus "$(printf '\u200b')"
shot told-box
xdotool key Return
sleep 0.5
shot told
same "$work/placed-view.png" "$work/told-view.png" "a file without a picture changed the canvas"

focus "$main"
xdotool key ctrl+q
ended $pid || fail "Exit did not end the program"
pid=
echo "dropped files opened, asked first, pasted and were told as Open's are"
