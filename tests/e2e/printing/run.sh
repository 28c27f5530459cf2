#!/usr/bin/env bash
# Starts kavelo on a fresh Xvfb display with no CUPS server, so "Print to File
# (PDF)" is the only printer, and drives it through its print dialogs with
# xdotool: the printed page must hold the saved stereogram at the factors
# typed, pixel for pixel; a job cancelled in its progress dialog must leave the
# file printed before as it was and no message, and the program must go on; a
# job onto a full disk must say so and leave the file there as it was. The
# screenshots of the progress dialog and of the full disk's message stay in
# WORKDIR.
# usage: run.sh KAVELO WORKDIR
set -euo pipefail
kavelo=$1 work=$2
rm -rf "$work" && mkdir -p "$work/full"
here=$(dirname "$0")
export CUPS_SERVER=$work/no-cups.sock
# A disk of 64 KB at WORKDIR/full, mounted in a namespace of the run's own
# where the system lets one be made; the drive leaves the full disk out else.
if unshare -rm true 2>/dev/null; then
    exec unshare -rm bash -c 'mount -t tmpfs -o size=64k tmpfs "$1/full" || true
        exec bash "$2/../xvfb.sh" "$2/drive.sh" "$3" "$1"' run "$work" "$here" "$kavelo"
fi
bash "$here/../xvfb.sh" "$here/drive.sh" "$kavelo" "$work"
