#!/usr/bin/env bash
# Starts kavelo on a fresh Xvfb display with no CUPS server, so "Print to File
# (PDF)" is the only printer, and drives it through its print dialogs with
# xdotool: the printed page must hold the saved stereogram at the factors
# typed, pixel for pixel; a job cancelled in its progress dialog must leave no
# file and no message, and the program must go on. The screenshots of the
# progress dialog stay in WORKDIR.
# usage: run.sh KAVELO WORKDIR
set -euo pipefail
kavelo=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
here=$(dirname "$0")
CUPS_SERVER=$work/no-cups.sock bash "$here/../xvfb.sh" "$here/drive.sh" "$kavelo" "$work"
