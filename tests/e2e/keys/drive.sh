#!/usr/bin/env bash
# The user's part of run.sh, on the Xvfb display it started.
set -euo pipefail
. "$(dirname "$0")/../xdo.sh"
kavelo=$1 work=$2
cd "$work"
main="Kavelo v 0.9c"

shot() { # NAME
    import -window root "$work/$1.png"
}

# Whether a window with this title is shown, within two seconds.
shown() { # TITLE
    timeout 2 xdotool search --sync --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

gone() { # TITLE
    for _ in $(seq 20); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# Keys in the main window open the window with this title, which is shot
# when a name is given; Escape closes it.
opens() { # KEYS TITLE [NAME]
    focus "$main"
    xdotool key $1 # one key or several, by words
    shown "$2" || fail "$1 did not open \"$2\""
    focus "$2"
    [ -z "${3:-}" ] || shot "$3"
    xdotool key Escape
    gone "$2" || fail "Escape did not close \"$2\""
}

# Where the box of the depth picture (grey 96), which the intro box leaves
# uncovered, lies in the edit window, right of the gauges' own greys: "left
# top", on the screen from the edit window's top.
box() { # NAME
    convert "$work/$1.png" -crop 2000x2000+60+$((client_top + 11)) +repage -fill black +opaque "rgb(96,96,96)" \
        -format '%@' info: | sed 's/^[0-9]*x[0-9]*+\([0-9]*\)+\([0-9]*\)$/\1 \2/'
}

"$kavelo" "$work/depth.bmp" >>"$work/kavelo.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
focus "$main"
sleep 0.5
shot start
client_top=$(find_client_top "$work/start.png" 60)
[ -n "$client_top" ] || fail "no client area found"
read -r left top <<<"$(box start)"

# The menus by their letters, showing each item's key.
xdotool key alt+f
sleep 0.5
shot menu-file
xdotool key Escape Escape
xdotool key alt+o
sleep 0.5
shot menu-options
xdotool key Escape Escape

# Four notches down move the view 4 line steps of 5 pixels; two with Shift
# move it across; four up bring it back.
focus "$main"
xdotool mousemove --window "$(xdotool search --onlyvisible --name "^$main\$" | head -1)" 400 300
xdotool click --repeat 4 --delay 50 5
sleep 0.5
shot wheel-down
read -r l t <<<"$(box wheel-down)"
[ "$l $t" = "$left $((top - 20))" ] || fail "four notches down: the box at $l $t, not $left $((top - 20))"
xdotool keydown shift click --repeat 2 --delay 50 5 keyup shift
sleep 0.5
shot wheel-across
read -r l t <<<"$(box wheel-across)"
[ "$l $t" = "$((left - 10)) $((top - 20))" ] ||
    fail "two notches with Shift: the box at $l $t, not $((left - 10)) $((top - 20))"
xdotool click --repeat 4 --delay 50 4
sleep 0.5
read -r l t <<<"$(shot wheel-up && box wheel-up)"
[ "$l $t" = "$((left - 10)) $top" ] || fail "four notches up: the box at $l $t, not $((left - 10)) $top"

# Each key reaches its command.
opens ctrl+o "Open Image"
opens ctrl+n "Create New Bitmap"
opens ctrl+shift+s "Save Image"
focus "$main"
xdotool key ctrl+s
choose_file "Save Image" "$work/saved"
wait_for_file "$work/saved.bmp"
[ ! -e "$work/saved" ] || fail "the name typed without an extension was saved as it stands"
[ "$(stat -c %s "$work/saved.bmp")" = 308278 ] || fail "saved.bmp is not the 640 x 480 depth picture"
opens "alt+o f" "Font" font-dialog

focus "$main"
xdotool key ctrl+m
sleep 1.5
shot stereogram-ctrl-m
xdotool key F5
sleep 1.5
shot stereogram-f5
differ=$(compare -metric AE "$work/start.png" "$work/stereogram-ctrl-m.png" null: 2>&1 || true)
[ "$differ" -gt 100000 ] || fail "Ctrl+M made no stereogram: $differ pixels changed"
differ=$(compare -metric AE "$work/stereogram-ctrl-m.png" "$work/stereogram-f5.png" null: 2>&1 || true)
[ "$differ" -gt 50000 ] || fail "F5 made no new stereogram: $differ pixels changed"

# Ctrl+Q asks about the unsaved stereogram; No quits.
focus "$main"
xdotool key ctrl+q
shown Kavelo || fail "Ctrl+Q did not ask about the unsaved stereogram"
focus Kavelo
xdotool key alt+n
ended $pid || fail "Ctrl+Q and No did not quit"
