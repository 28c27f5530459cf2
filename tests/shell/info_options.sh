#!/usr/bin/env bash
# kavelo --help and --version print to standard output and end with 0, with
# no display to open.
# usage: info_options.sh KAVELO
set -uo pipefail
kavelo=$1
fail() {
    echo "$*" >&2
    exit 1
}
run() { # OPTION: its standard output; the status in $status, standard error in $errors
    errors=$(mktemp)
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$kavelo" "$1" 2>"$errors")
    status=$?
    errors=$(cat "$errors" && rm -f "$errors")
}
run --help
[ "$status" = 0 ] || fail "--help ended with $status: $errors"
[[ $out == "usage: kavelo [PICTURE]"* && $out == *--version* ]] || fail "--help printed: $out"
[ -z "$errors" ] || fail "--help wrote to standard error: $errors"
run --version
[ "$status" = 0 ] || fail "--version ended with $status: $errors"
[ "$out" = "kavelo 0.9c" ] || fail "--version printed: $out"
echo "$out"
