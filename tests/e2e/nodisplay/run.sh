#!/usr/bin/env bash
# Starts kavelo with no display to open, and on Wayland without XWayland: each
# time it must say so in one line that names the variables and end with
# status 1, before Qt gets to abort.
# usage: run.sh KAVELO
set -uo pipefail
kavelo=$1
check() { # WHAT, then the words the line must hold, then -- and the environment
    local what=$1 out status
    shift
    local words=()
    while [ "$1" != -- ]; do words+=("$1"); shift; done
    shift
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$kavelo" 2>&1)
    status=$?
    fail() {
        echo "$what: $1; it said:" >&2
        echo "$out" >&2
        exit 1
    }
    [ "$status" = 1 ] || fail "status $status, not 1"
    [ "$(printf '%s\n' "$out" | wc -l)" = 1 ] || fail "not one line"
    for word in "${words[@]}"; do
        [[ $out == *"$word"* ]] || fail "no \"$word\""
    done
    echo "$out"
}
check "no display" " DISPLAY" WAYLAND_DISPLAY --
check "Wayland alone" XWayland " DISPLAY" -- WAYLAND_DISPLAY=wayland-0
