#!/usr/bin/env bash
# Starts kavelo on a fresh Xvfb display with the live stereogram shown, drags
# an oval and checks the live window at two moments of the drag against the
# reference synthesis of what the edit window showed; then makes and saves
# the stereogram after hiding it, and once more in a run that never showed
# it: the two files must be the same. Screenshots stay in WORKDIR.
# usage: run.sh KAVELO CHECK_LIVE WORKDIR
set -euo pipefail
kavelo=$1 check=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
drive=$(dirname "$0")/drive.sh
bash "$(dirname "$0")/../xvfb.sh" "$drive" "$kavelo" "$check" "$work" live
bash "$(dirname "$0")/../xvfb.sh" "$drive" "$kavelo" "$check" "$work" plain
if ! cmp "$work/live.bmp" "$work/plain.bmp"; then
    echo "the stereogram made after the live view differs from one made without it" >&2
    exit 1
fi
