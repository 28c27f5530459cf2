#!/usr/bin/env bash
# Starts the layer's test program under Xvfb, clicks into its client area
# with and without Shift, picks the last item of its first menu by keyboard,
# and checks what the program's window procedure saw.
set -euo pipefail
program=$1
if [ -z "${DISPLAY_WRAPPED:-}" ]; then
  export DISPLAY_WRAPPED=1
  KAVELO_SCREEN=1024x768x24 exec bash "$(dirname "$0")/../xvfb.sh" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/kavelo-runtime-$(id -u)}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
log=$(mktemp)
trap 'rm -f "$log" "$log.err"' EXIT
"$program" >"$log" 2>"$log.err" &
pid=$!

# Waits until the program has reported a line matching $1 (at most 10 s).
wait_for() {
  for _ in $(seq 100); do grep -q "$1" "$log" && return 0; sleep 0.1; done
  return 0
}
wait_for '^ready'
sleep 0.5 # a window manager moves it once it is shown
read -r _ x y < <(grep -E '^(ready|at) ' "$log" | tail -1)
xdotool mousemove $((x + 30)) $((y + 40)) click 1
wait_for '^down 30 '
sleep 0.6 # apart, so that the second press is no double click
xdotool mousemove $((x + 31)) $((y + 41)) keydown shift click 1 keyup shift
wait_for '^down 31 '
xdotool key alt Down Up Return
status=0
wait "$pid" || status=$?

fail=0
expect() { grep -qx "$1" "$log" || { echo "missing: $1"; fail=1; }; }
expect "down 30 40 1"
expect "down 31 41 5"
expect "command 202"
[ "$status" -eq 0 ] || { echo "exit status $status"; fail=1; }
[ $fail -eq 0 ] || { echo "--- program output"; cat "$log" "$log.err"; }
exit $fail
