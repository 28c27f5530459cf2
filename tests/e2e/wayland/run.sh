#!/usr/bin/env bash
# Starts a headless weston with XWayland in a runtime folder of its own, then
# kavelo there twice: with WAYLAND_DISPLAY alone it must say in one line that
# it needs XWayland and end with status 1; with XWayland's DISPLAY as well it
# must come up on X, its main window and the intro box tied to it shown.
# weston's headless output has no seat, so no X input can be given there: the
# program is then driven through the layer's test seam on the same display
# (draw_make_save) to draw an oval, make the stereogram and save both, and the
# saved stereogram must be the one kavelo-rds makes of the saved depth picture.
# usage: run.sh KAVELO EXPECT_STEREOGRAM WORKDIR DRAW_MAKE_SAVE KAVELO_RDS
set -euo pipefail
kavelo=$1 expect=$2 work=$3 drive=$4 rds=$5
rm -rf "$work" && mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
"$expect" depth "$work/depth.bmp" "$work/black.bmp"
. "$(dirname "$0")/../xdo.sh"
export XDG_RUNTIME_DIR=$work/runtime
unset DISPLAY QT_QPA_PLATFORM
socket=kavelo-wayland
weston --backend=headless-backend.so --socket=$socket --xwayland --no-config \
    --width=1024 --height=768 --log="$work/weston.log" >"$work/weston.out" 2>&1 &
compositor=$!
pid=
trap 'kill $pid $compositor 2>/dev/null; wait $compositor 2>/dev/null' EXIT

display=
for _ in $(seq 100); do
    display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" 2>/dev/null || true)
    [ -n "$display" ] && [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    sleep 0.05
done
[ -n "$display" ] || fail "weston did not start with XWayland: $(tail -3 "$work/weston.log")"

status=0
out=$(WAYLAND_DISPLAY=$socket timeout 20 "$kavelo" 2>&1) || status=$?
[ "$status" = 1 ] || fail "WAYLAND_DISPLAY alone: status $status, not 1: $out"
[ "$(printf '%s\n' "$out" | wc -l)" = 1 ] && [[ $out == *XWayland* ]] ||
    fail "WAYLAND_DISPLAY alone: no one line that names XWayland: $out"
echo "$out"

export DISPLAY=$display WAYLAND_DISPLAY=$socket
"$kavelo" "$work/depth.bmp" >"$work/kavelo.log" 2>&1 &
pid=$!
main=$(timeout 20 xdotool search --sync --onlyvisible --name "^Kavelo v 0.9c\$" | head -1) ||
    fail "no main window on XWayland: $(cat "$work/kavelo.log")"
intro=
for _ in $(seq 50); do
    for id in $(xdotool search --onlyvisible --class kavelo); do
        xprop -id "$id" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$main")" && intro=$id
    done
    [ -n "$intro" ] && break
    sleep 0.1
done
[ -n "$intro" ] || fail "no intro box tied to the main window"
geometry_of "$intro"
[ "$WIDTH x $HEIGHT" = "400 x 200" ] || fail "the intro box is $WIDTH x $HEIGHT, not 400 x 200"
kill -0 $pid || fail "kavelo ended: $(cat "$work/kavelo.log")"
echo "kavelo runs on XWayland ($display): main window $main, intro box $intro"
kill $pid
wait $pid 2>/dev/null || true
pid=

# The grey of the .bmp file's pixel at (x, y).
grey() { # FILE X Y
    convert "$1" -crop "1x1+$2+$3" -colorspace gray -depth 8 txt:- |
        sed -n 's/.*gray(\([0-9]*\)).*/\1/p'
}
QT_QPA_PLATFORM=xcb timeout 60 "$drive" "$work/drawn.bmp" "$work/drawn-rds.bmp" ||
    fail "drawing, making and saving on XWayland failed"
[ "$(grey "$work/drawn.bmp" 150 150)" != 0 ] || fail "the saved depth picture holds no oval"
[ "$(grey "$work/drawn.bmp" 60 150)" = 0 ] || fail "the saved depth picture is not black beside the oval"
env -u DISPLAY -u WAYLAND_DISPLAY "$rds" "$work/drawn.bmp" "$work/rds.bmp"
cmp "$work/drawn-rds.bmp" "$work/rds.bmp" || fail "the saved stereogram is not the depth picture's"
echo "on XWayland the program drew, made and saved the stereogram of what it drew"
