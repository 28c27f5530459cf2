#!/usr/bin/env bash
# Installs the build into PREFIX, lists what came, and checks it: the
# programs, the launcher entry and the AppStream entry against their
# validators, every icon size, and the manual page against groff's warnings.
# usage: install_check.sh BUILD PREFIX [PROGRAM...]   (kavelo is always expected)
set -euo pipefail
build=$1 prefix=$2
shift 2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
(cd "$prefix" && find . -type f | sort)

id=org.kavelo.Kavelo
share=$prefix/share
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

for program in kavelo "$@"; do
    [ -x "$prefix/bin/$program" ] || fail "no program bin/$program"
done

# The printing module where the installed program looks for it, relative to itself (the
# place is held by the driver: in the program, or in a shared build the driver's library).
module=$(strings "$prefix/bin/kavelo" $(find "$build" -name 'libplatform_qt.so*' -type f) |
    grep -m1 '/kavelo-print\.so$' || true)
[ -n "$module" ] && [ -f "$prefix/bin/$module" ] || fail "no printing module at bin/${module:-?}"

desktop-file-validate "$share/applications/$id.desktop" || fail "the launcher entry"
grep -qx 'Exec=kavelo %f' "$share/applications/$id.desktop" || fail "Exec is not 'kavelo %f'"
mimes='image/bmp;image/png;image/jpeg;image/x-portable-graymap;image/x-portable-pixmap;image/tiff;image/webp;'
grep -qx "MimeType=$mimes" "$share/applications/$id.desktop" || fail "MimeType is not $mimes"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || fail "the AppStream entry"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 16 22 24 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x$size/apps/$id.png
    [ -s "$png" ] || {
        fail "no icon of $size pixels"
        continue
    }
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$width $height" = "$size $size" ] || fail "$png is $width x $height"
done
# The design's 2-cell clear border and its blue frame, at a whole and a broken
# multiple of the 32-cell grid.
clear="srgba(0,0,0,0)" blue="srgba(0,0,160,1)" black="srgba(0,0,0,1)"
for probe in "48 2 $clear" "48 3 $blue" "256 15 $clear" "256 16 $blue" "256 24 $black"; do
    read -r size at expected <<<"$probe"
    png=$share/icons/hicolor/${size}x$size/apps/$id.png
    pixel=$(convert "$png" -format "%[pixel:p{$at,$at}]" info:)
    [ "$pixel" = "$expected" ] || fail "$size-pixel icon at $at,$at: $pixel, not $expected"
done
grep -q '<svg' "$share/icons/hicolor/scalable/apps/$id.svg" || fail "no scalable icon"

for page in "$share"/man/man1/*.1; do
    warnings=$(groff -man -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "$page: $warnings"
done
[ -s "$share/man/man1/kavelo.1" ] || fail "no manual page of kavelo"
exit $failed
