#!/usr/bin/env bash
# The user's part of run.sh on one screen, on the Xvfb display it started.
set -euo pipefail
. "$(dirname "$0")/../xdo.sh"
kavelo=$1 work=$2 screen=$3
width=${screen%x*} height=${screen#*x}
main="Kavelo v 0.9c"
about="About Kavelo v.9c"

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

# A key closes it.
xdotool key space
sleep 0.5
shot after-key
[ "$(pixel after-key $x $y)" != "$blue" ] || fail "a key left the intro box open"

# Help > About: Escape leaves it open, Enter closes it.
xdotool key alt Right Right Right Down Up Return # "Help", its last item
timeout 10 xdotool search --sync --onlyvisible --name "^$about\$" >/dev/null || fail "no About box"
sleep 0.5
shot about
xdotool key Escape
sleep 0.5
shown "$about" || fail "Escape closed the About box"
xdotool key Return
sleep 0.5
shown "$about" && fail "Enter left the About box open"
shot about-closed
kill $pid
