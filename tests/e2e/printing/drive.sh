#!/usr/bin/env bash
# The user's part of run.sh, on the Xvfb display it started.
set -euo pipefail
. "$(dirname "$0")/../xdo.sh"
kavelo=$1 work=$2
main="Kavelo v 0.9c"
cd "$work"
"$kavelo" >"$work/kavelo.log" 2>&1 &
pid=$!
trap 'kill -CONT $pid 2>/dev/null; kill $pid 2>/dev/null || true' EXIT

shown() { # TITLE
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1
}

# "Print Stereogram...", the X factor typed (Keep Aspect sets Y from it), OK;
# the program is stopped as soon as its progress dialog shows, and the
# dialog's window id printed.
print_stopped() { # X-SCALE
    focus "$main"
    xdotool key alt Down Down Down Down Down Down Down Return # "File", "Print Stereogram..."
    focus "Print Stereogram"
    xdotool key ctrl+a
    xdotool type "$1"
    xdotool key Return
    local id=""
    for _ in $(seq 2000); do
        id=$(shown Printing) && [ -n "$id" ] && break
    done
    kill -STOP $pid
    [ -n "$id" ] || fail "no progress dialog"
    echo "$id"
}

focus "$main"
xdotool key space # the intro box goes
sleep 0.3
xdotool key alt Right Right Down Up Return # "Options", "Make Stereogram"
sleep 0.5
xdotool key alt Down Down Down Down Down Down Return # "File", "Save Stereogram..."
choose_file "Save RDS" "$work/rds.bmp"
wait_for_file "$work/rds.bmp"

focus "$main"
xdotool key alt Down Down Down Down Down Down Down Down Return # "File", "Setup Printer..."
focus "Print"
xdotool key alt+f # "Output file"
xdotool key ctrl+a
xdotool type --delay 5 "$work/page.pdf"
xdotool key Return
sleep 0.5
[ -z "$(shown Print)" ] || fail "the print dialog stayed open"

# X-Scale 3 and Keep Aspect: factors 3 and 2. The job is let run in short
# steps, a screenshot after each, while its dialog shows.
print_stopped 3 >/dev/null
steps=0
while [ -n "$(shown Printing)" ] && [ $steps -lt 100 ]; do
    kill -CONT $pid
    sleep 0.01
    kill -STOP $pid
    import -window root "$work/progress-$steps.png"
    steps=$((steps + 1))
done
kill -CONT $pid
[ $steps -gt 1 ] || fail "the progress dialog was gone at once"
[ -z "$(shown Printing)" ] || fail "the progress dialog stayed after the job"
wait_for_file "$work/page.pdf"

gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pgmraw -dGraphicsAlphaBits=1 -dInterpolateControl=0 \
    -r300 -sOutputFile="$work/page-%d.pgm" "$work/page.pdf"
[ -f "$work/page-1.pgm" ] && [ ! -f "$work/page-2.pgm" ] || fail "not one page"
convert "$work/page-1.pgm" -crop 2000x1000+0+0 +repage "$work/printed.pgm"
convert "$work/rds.bmp" -colorspace Gray -sample 300%x200% -background white -extent 2000x1000 \
    "$work/expected.pgm"
wrong=$(compare -metric AE "$work/printed.pgm" "$work/expected.pgm" null: 2>&1 || true)
[ "$wrong" = 0 ] || fail "$wrong printer pixels differ from the stereogram at 3 x 2"

# Again, and Cancel in the middle: the page printed before is left as it was,
# no message, the program goes on.
before=$(md5sum <"$work/page.pdf")
id=$(print_stopped 3)
geometry_of "$id"
# the Cancel button, at (84, 62) to (113, 83) of the 192 x 85 dialog units
xdotool mousemove $((X + WIDTH * 98 / 192)) $((Y + HEIGHT * 72 / 85)) click 1
import -window root "$work/cancel.png"
kill -CONT $pid
sleep 1
[ -z "$(shown Printing)" ] || fail "the progress dialog stayed after Cancel"
[ "$(md5sum <"$work/page.pdf")" = "$before" ] || fail "a cancelled job changed the old file"
[ "$(ls -A "$work" | grep -c '^\.page\.pdf')" = 0 ] || fail "a cancelled job left a file beside"
others=$(xdotool search --onlyvisible --name "." getwindowname %@ 2>/dev/null | grep -vx "$main" || true)
[ -z "$others" ] || fail "windows after the cancel: $others"

# A PDF on a disk too small for the page (run.sh mounts one where it can): the
# failure is told in a message box, and the file there stays as it was.
if mountpoint -q "$work/full"; then
    focus "$main"
    xdotool key alt Down Down Down Down Down Down Down Down Return # "File", "Setup Printer..."
    focus "Print"
    xdotool key alt+f
    xdotool key ctrl+a
    xdotool type --delay 5 "$work/full/page.pdf"
    xdotool key Return
    sleep 0.5
    # there once the file is chosen, so the print dialog has nothing to ask
    echo "an earlier page" >"$work/full/page.pdf"
    focus "$main"
    xdotool key alt Down Down Down Down Down Down Down Return # "File", "Print Stereogram..."
    focus "Print Stereogram"
    xdotool key Return
    box=""
    for _ in $(seq 100); do
        box=$(xdotool search --onlyvisible --name "." getwindowname %@ 2>/dev/null |
            grep -vx -e "$main" -e "Printing" -e "Print Stereogram" | head -1 || true)
        [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || fail "no message after printing onto a full disk"
    sleep 0.3
    import -window root "$work/full-disk.png"
    xdotool key Return
    [ "$(cat "$work/full/page.pdf")" = "an earlier page" ] || fail "the full disk took the old file"
    [ "$(ls -A "$work/full")" = page.pdf ] || fail "the full disk kept a part: $(ls -A "$work/full")"
else
    echo "no disk of our own could be mounted: the full disk is left out" >&2
fi

focus "$main"
xdotool key alt Down Up Return # "File", its last item: "Exit"
ended $pid || fail "kavelo did not end on Exit"
trap - EXIT
