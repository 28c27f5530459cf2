#!/usr/bin/env bash
# The user's part of run.sh, on the Xvfb display it started.
set -euo pipefail
. "$(dirname "$0")/../xdo.sh"
kavelo=$1 owner=$2 work=$3
cd "$work"
"$kavelo" >"$work/kavelo.log" 2>&1 &
pid=$!
owner_pid=
trap 'kill $pid $owner_pid 2>/dev/null || true' EXIT

shot() {
    sleep 0.3
    import -window root "$work/$1.png"
}

# The part of screenshot FILE where the box below is dragged, clear of the
# menu, in FILE-box.png.
box_part() {
    convert "$work/$1.png" -crop 300x200+$((edit_x + 350))+$((edit_y + 250)) +repage \
        "$work/$1-box.png"
}

main="Kavelo v 0.9c"
focus "$main"
xdotool key shift # closes the intro box
sleep 0.3
shot start
find_edit_window "$work/start.png" 200 || fail "no client area found"
xdotool mousemove 21 $((client_top + 382)) click 1 # the cut/copy box tool, which pastes
sleep 0.2

"$owner" >"$work/owner.out" 2>"$work/owner.log" &
owner_pid=$!
for _ in $(seq 50); do
    grep -qx owning "$work/owner.out" && break
    sleep 0.1
done
grep -qx owning "$work/owner.out" || fail "the silent program did not take the clipboard"
shot before
box_part before

focus "$main"
xdotool key alt Right Down Down Down Return # "Edit", "Paste from Clipboard"
for _ in $(seq 100); do
    [ -s "$work/owner.log" ] && break
    sleep 0.05
done
[ -s "$work/owner.log" ] || fail "the paste did not ask the clipboard's owner"
sleep 5.4
# Input given while the program waits is lost, so the box is dragged once the
# paste should have given the program back, within six seconds of its first
# question: its outline must show.
drag 400 300 500 350 600 400
shot after
box_part after
[ "$(compare -metric AE "$work/before-box.png" "$work/after-box.png" null: 2>&1 || true)" != 0 ] ||
    fail "six seconds after the paste asked, the program still took no input"
echo "$(wc -l <"$work/owner.log") requests left unanswered"
kill -0 $pid || fail "the program ended"
