#!/bin/sh
# Cross-builds calorith.exe with mingw-w64, checks what it imports, runs the
# glyph-list test program and then calorith.exe under Wine on a virtual
# display in a fresh working directory, and checks its exit code and its log,
# byte for byte with the CR LF line ends of a text file written on Windows.
#
# usage: wine_smoke.sh <source dir> <build dir> <expected log, LF line ends>
# Exits 77 (skipped) when the cross compiler or Wine is missing.
set -eu
source_dir=$1
build_dir=$2
expected_lines=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_env.sh"
need_wine

cross_build "$source_dir" "$build_dir"
exe="$(cd "$build_dir" && pwd)/calorith.exe"

# Self-contained: only DLLs that every Windows installation has.
imports=$(i686-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'a-z' 'A-Z' | sort | tr '\n' ' ')
if [ "$imports" != "GDI32.DLL KERNEL32.DLL MSVCRT.DLL OPENGL32.DLL USER32.DLL WINMM.DLL " ]; then
    echo "FAIL: calorith.exe imports $imports"
    exit 1
fi
if ! i686-w64-mingw32-objdump -p "$exe" | grep -q '^Subsystem.*(Windows GUI)'; then
    echo "FAIL: calorith.exe is not a GUI program"
    exit 1
fi
# The functions the program takes over are its own: none of them is imported,
# or a call would go straight to opengl32.dll.
interposed=$(sed -n 's/^W\{0,1\}GL_FUNCTION([^,]*, \([A-Za-z0-9]*\),.*/\1/p' \
    "$source_dir/platform/windows/interposed_gl.inc" "$source_dir/platform/windows/interposed_wgl.inc")
imported=$(i686-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ { print }
    NF == 3 && $1 ~ /^[0-9a-f]+$/ { print $3 }')
for name in $interposed; do
    if printf '%s\n' "$imported" | grep -qx "$name"; then
        echo "FAIL: calorith.exe imports $name, which the program defines itself"
        exit 1
    fi
done
[ "$(printf '%s\n' $interposed | wc -l)" -ge 26 ] || { echo "FAIL: the interposed names were not read"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/run"
use_private_prefix "$work"

cd "$work/run"
set +e
virtual_display sh -c '
    . "$1/wine_env.sh"
    make_prefix || exit 125
    echo "glyph_bitmaps_test.exe:"
    wine "$2/glyph_bitmaps_test.exe" || { wineserver -k; exit 124; }
    wine "$3"
    status=$?
    wineserver -k
    exit $status' wine_run "$here" "$(dirname "$exe")" "$exe"
status=$?
set -e

if [ "$status" -eq 124 ]; then
    echo "FAIL: glyph_bitmaps_test.exe"
    exit 1
fi
failed=0
if [ "$status" -ne 0 ]; then
    echo "FAIL: exit code $status, expected 0"
    failed=1
fi
awk '{ printf "%s\r\n", $0 }' "$expected_lines" >"$work/expected.txt"
if [ ! -f "Error Log.txt" ]; then
    echo "FAIL: no \"Error Log.txt\" in the working directory"
    failed=1
elif ! cmp -s "$work/expected.txt" "Error Log.txt"; then
    echo "FAIL: \"Error Log.txt\" differs from the expected log (cat -A: ^M\$ is CR LF)"
    cat -A "$work/expected.txt" >"$work/expected.shown"
    cat -A "Error Log.txt" >"$work/actual.shown"
    diff -u "$work/expected.shown" "$work/actual.shown" | sed '1,2d'
    failed=1
fi
[ "$failed" -eq 0 ] && echo "calorith.exe under Wine: exit code 0, log as expected"
exit "$failed"
