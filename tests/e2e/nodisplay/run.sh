#!/usr/bin/env bash
# Starts kavelo with no display to open: it must say so in one line that names
# both variables and end with status 1, before Qt gets to abort.
# usage: run.sh KAVELO
set -uo pipefail
kavelo=$1
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$kavelo" 2>&1)
status=$?
fail() {
    echo "$1; it said:" >&2
    echo "$out" >&2
    exit 1
}
[ "$status" = 1 ] || fail "status $status, not 1"
[ "$(printf '%s\n' "$out" | wc -l)" = 1 ] || fail "not one line"
[[ $out == *" DISPLAY"* && $out == *WAYLAND_DISPLAY* ]] || fail "the variables are not named"
echo "$out"
