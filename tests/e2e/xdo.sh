# Sourced by the end-to-end drives: what a user does, through xdotool, on the
# Xvfb display that the run started.

# Ends the drive with this message.
fail() {
    echo "$*" >&2
    exit 1
}

# Waits for a window with this title and gives it the keyboard. The search
# walks the window tree, and a window that goes while it does ends it with an
# X error: it is looked for again. A window manager may still be framing a
# window just shown, which refuses the focus until it is viewable: it is asked
# again.
focus() {
    local id=
    for _ in $(seq 5); do
        id=$(timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -1) || true
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || fail "no window named $1"
    for _ in $(seq 20); do
        xdotool windowfocus --sync "$id" 2>/dev/null && break
        sleep 0.1
    done
    sleep 0.3
}

# Sets X, Y, WIDTH and HEIGHT to where the window's own area lies on the
# screen, inside any frame a window manager put round it (xdotool's
# geometry counts that frame in).
geometry_of() { # WINDOW_ID
    eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "X=" $NF}
        /Absolute upper-left Y/ {print "Y=" $NF} /^ *Width/ {print "WIDTH=" $NF}
        /^ *Height/ {print "HEIGHT=" $NF}')"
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

# TRUE once process PID has ended, within five seconds.
ended() {
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# The first screen row of the main window's client area in screenshot FILE: its
# light grey background starts below the menu bar, looked for in COLUMN, which
# must be clear of the gauges.
find_client_top() {
    # awk reads to the end: leaving early would fail the pipeline on a broken pipe.
    convert "$1" -crop "1x100+$2+0" txt:- | awk -F'[,:]' '/#C0C0C0/ && !found {print $2; found = 1}'
}

# A press at the first point of the edit window (whose client origin the drive
# keeps in edit_x, edit_y), a drag through the others and the release at the
# last; with `look` set, a screenshot of that name (through the drive's shot)
# just before the release.
look=
drag() {
    xdotool mousemove "$((edit_x + $1))" "$((edit_y + $2))" mousedown 1
    sleep 0.1
    shift 2
    while [ $# -ge 2 ]; do
        xdotool mousemove "$((edit_x + $1))" "$((edit_y + $2))"
        sleep 0.05
        last_x=$1 last_y=$2
        shift 2
    done
    if [ -n "$look" ]; then
        shot "$look"
        look=
    fi
    xdotool mousemove "$((edit_x + last_x))" "$((edit_y + last_y))" mouseup 1
    sleep 0.3
}

# Finds the main window's client area in screenshot FILE as find_client_top
# does, into client_top, and the client origin of the edit window, at (80, 10)
# of the client area inside a one-pixel border, into edit_x and edit_y.
# FALSE when no client area shows.
find_edit_window() { # FILE COLUMN
    client_top=$(find_client_top "$1" "$2")
    [ -n "$client_top" ] || return 1
    edit_x=81 edit_y=$((client_top + 11))
}
