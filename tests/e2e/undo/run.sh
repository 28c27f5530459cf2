#!/usr/bin/env bash
# Starts kavelo on a fresh Xvfb display twice: once drawing two shapes and
# saving them, once drawing three, undoing two and redoing one before saving,
# then undoing and redoing about a saved and an opened picture. The
# screenshots stay in WORKDIR.
# usage: run.sh KAVELO WORKDIR
set -euo pipefail
work=$2
rm -rf "$work" && mkdir -p "$work"
here=$(dirname "$0")
exec bash "$here/../xvfb.sh" "$here/drive.sh" "$@"
