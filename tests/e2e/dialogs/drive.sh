#!/usr/bin/env bash
# The user's part of run.sh on one screen, on the Xvfb display it started.
set -euo pipefail
. "$(dirname "$0")/../xdo.sh"
kavelo=$1 work=$2 screen=$3 close_key=$4
width=${screen%x*} height=${screen#*x}
main="Kavelo v 0.9c"
about="About Kavelo v.9c"
options="Options"

fail() {
    echo "$screen: $*" >&2
    exit 1
}

shot() { # NAME
    import -window root "$work/$screen-$1.png"
}

# The colour of one pixel of a screenshot, as "R,G,B".
pixel() { # NAME X Y
    convert "$work/$screen-$1.png" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:-
}

shown() { # TITLE
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

window_of() { # TITLE
    xdotool search --onlyvisible --name "^$1\$" | head -1
}

# A dialog is the desktop's dialog of the main window, which every window
# manager keeps above it; under one, it offers no maximising.
owned_by_main() { # TITLE
    local id
    id=$(window_of "$1")
    xprop -id "$id" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$(window_of "$main")")" ||
        fail "$1 is not tied to the main window: $(xprop -id "$id" WM_TRANSIENT_FOR)"
    xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG ||
        fail "$1 is not a dialog window"
    if [ -n "${KAVELO_WM:-}" ]; then
        xprop -id "$id" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE && fail "$1 can be maximised"
    fi
    return 0
}

"$kavelo" >>"$work/kavelo.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
focus "$main"
sleep 0.5

# The intro box's 400 x 200 picture, with its blue edge, centred and 50 up.
x=$((width / 2 - 200)) y=$((height / 2 - 100 - 50))
blue="0,153,255"
shot intro
[ "$(pixel intro $x $y)" = "$blue" ] && [ "$(pixel intro $((x + 399)) $((y + 199)))" = "$blue" ] ||
    fail "no intro picture at ($x, $y): $(pixel intro $x $y)"
[ "$(pixel intro $((x - 1)) $((y + 100)))" != "$blue" ] &&
    [ "$(pixel intro $((x + 400)) $((y + 100)))" != "$blue" ] || fail "the intro picture is not 400 wide"

# The window manager may not size the main window so small that the tool
# palette's last button, 398 pixels down its client area, meets the
# 20-pixel status line.
read -r _ _ _ _ least_width _ least_height < <(xprop -id "$(window_of "$main")" WM_NORMAL_HINTS |
    grep 'minimum size')
[ "${least_height:-0}" -ge 420 ] && [ "${least_width:-0}" -ge 80 ] ||
    fail "the main window may be made ${least_width:-any} x ${least_height:-any} small"

# A key closes it, also a key of a menu item, which does its work as well.
xdotool key "$close_key"
sleep 0.5
shot after-key
[ "$(pixel after-key $x $y)" != "$blue" ] || fail "$close_key left the intro box open"

# With the text tool, a click opens the text box, whose buttons take a click.
if [ "$close_key" = space ]; then
    client_top=$(find_client_top "$work/$screen-after-key.png" 200)
    [ -n "$client_top" ] || fail "no client area found"
    xdotool mousemove 54 $((client_top + 349)) click 1 # the text tool at (38, 333)
    sleep 0.2
    xdotool mousemove 281 $((client_top + 111)) click 1 # into the edit window
    timeout 10 xdotool search --sync --onlyvisible --name "^Text Box\$" >/dev/null || fail "no text box"
    sleep 0.5
    xdotool type --delay 20 "Kv"
    geometry_of "$(window_of "Text Box")"
    xdotool mousemove $((X + 165)) $((Y + 91)) click 1 # its Cancel button
    sleep 0.5
    shot text-box-cancel
    shown "Text Box" && fail "a click on Cancel left the text box open"
fi

# Help > About: Escape leaves it open, Enter closes it.
xdotool key alt Right Right Right Right Down Up Return # "Help", its last item
timeout 10 xdotool search --sync --onlyvisible --name "^$about\$" >/dev/null || fail "no About box"
sleep 0.5
shot about
xdotool key Escape
sleep 0.5
shown "$about" || fail "Escape closed the About box"
owned_by_main "$about"
xdotool key Return
sleep 0.5
shown "$about" && fail "Enter left the About box open"
shot about-closed

# The main window has the keyboard again at once: its menu's letters open Options.
xdotool key alt+o o
timeout 10 xdotool search --sync --onlyvisible --name "^$options\$" >/dev/null ||
    fail "keys after the About box did not reach the main window"
sleep 0.5
owned_by_main "$options"
# A click on the main window leaves the modal Options dialog on top.
xdotool mousemove $((width - 10)) $((height - 10)) click 1
sleep 0.5
if [ -n "${KAVELO_WM:-}" ]; then
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING)
    [ "$((${stacking##* }))" = "$(window_of "$options")" ] ||
        fail "a click on the main window put it over Options: $stacking"
fi
shot options

# Tab to its Help button, the ninth stop, and Enter presses it: the help
# viewer opens beside Options, not over it, and the keys stay with Options.
xdotool key Tab Tab Tab Tab Tab Tab Tab Tab Return
help="Kavelo Help: Options"
timeout 10 xdotool search --sync --onlyvisible --name "^$help\$" >/dev/null ||
    fail "Enter on the Help button opened no help"
sleep 0.5
shot help
geometry_of "$(window_of "$options")"
dialog_left=$X dialog_top=$Y dialog_right=$((X + WIDTH)) dialog_bottom=$((Y + HEIGHT))
geometry_of "$(window_of "$help")"
[ $X -ge $dialog_right ] || [ $((X + WIDTH)) -le $dialog_left ] ||
    [ $Y -ge $dialog_bottom ] || [ $((Y + HEIGHT)) -le $dialog_top ] ||
    fail "the help viewer at $X,$Y ${WIDTH}x$HEIGHT covers Options"
xdotool key Escape
sleep 0.5
shown "$options" && fail "Escape left Options open"
shown "$help" && fail "the end of Options left its help open"

# Typed into Options as a user types: 9, Tab, 7, Enter. An oval then has 9
# terraces: the saved depth picture holds 9 greys and the black around them.
if [ "$close_key" = space ]; then
    focus "$main"
    xdotool key alt+o o
    focus "$options"
    xdotool type 9
    xdotool key Tab
    xdotool type 7
    xdotool key Return
    sleep 0.5
    shown "$options" && fail "Enter left Options open"
    xdotool mousemove 21 $((client_top + 316)) click 1 # the oval tool at (5, 300)
    sleep 0.2
    xdotool mousemove 181 $((client_top + 111)) mousedown 1
    for step in 1 2 3 4 5; do
        xdotool mousemove $((181 + 20 * step)) $((client_top + 111 + 16 * step))
        sleep 0.05
    done
    xdotool mouseup 1
    sleep 0.5
    shot oval
    focus "$main"
    xdotool key ctrl+s
    choose_file "Save Image" "$work/oval.bmp"
    wait_for_file "$work/oval.bmp"
    greys=$(identify -format %k "$work/oval.bmp")
    [ "$greys" = 10 ] || fail "the oval has $((greys - 1)) terraces, not the 9 typed into Options"
fi
kill $pid
