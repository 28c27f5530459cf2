#!/usr/bin/env bash
# Runs a drive script on a fresh Xvfb display, with the program on Qt's X11
# platform, as a user's desktop would start it. The X server picks a free
# display number itself, so runs side by side never meet on one display.
# With KAVELO_WM=openbox a window manager runs there too, as on a desktop.
# usage: xvfb.sh DRIVE.sh ARGS...   (KAVELO_SCREEN: the screen, 1280x1024x24 unless set)
set -euo pipefail
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/kavelo-runtime-$(id -u)}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
# Work a run leaves unsaved when it ends the program is kept away from the
# user's own state folder, unless the run names one.
state=
if [ -z "${XDG_STATE_HOME:-}" ]; then
    state=$(mktemp -d)
    export XDG_STATE_HOME=$state
fi
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -nolisten tcp -screen 0 "${KAVELO_SCREEN:-1280x1024x24}" 3>"$fifo" 2>/dev/null &
server=$!
manager=
# A run may end the server itself, to take the display from the program.
trap 'kill $manager "$server" 2>/dev/null || true; wait $manager "$server" 2>/dev/null || true; rm -f "$fifo"; [ -z "$state" ] || rm -rf "$state"' EXIT
read -r number <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number
case "${KAVELO_WM:-}" in
"") ;;
openbox)
  openbox --sm-disable >/dev/null 2>&1 &
  manager=$!
  # It is ready once it names itself on the root window.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
  ;;
*)
  echo "KAVELO_WM=$KAVELO_WM: no such window manager here" >&2
  exit 2
  ;;
esac
status=0
bash "$@" || status=$?
exit $status
