#!/bin/sh
# Cross-builds calorith.exe with mingw-w64, runs it under Wine on a virtual
# display in a fresh working directory and checks its exit code and its log,
# byte for byte with the CR LF line ends of a text file written on Windows.
#
# usage: wine_smoke.sh <source dir> <build dir> <expected log, LF line ends>
# Exits 77 (skipped) when the cross compiler or Wine is missing.
set -eu
source_dir=$1
build_dir=$2
expected_lines=$3

for tool in i686-w64-mingw32-g++ i686-w64-mingw32-objdump wine wineboot wineserver xvfb-run; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "Skipped: $tool is not installed (see the README, section Windows)."
        exit 77
    fi
done

echo "Building calorith.exe in $build_dir"
cmake -S "$source_dir" -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-i686.cmake" \
    -DCMAKE_CXX_FLAGS=-Werror >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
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

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home" "$work/run"
# Wine keeps everything it makes inside the temporary folder: no Mono or Gecko
# prompts, no menu entries in the user's home.
export HOME="$work/home" WINEPREFIX="$work/prefix" WINEARCH=win32 WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

cd "$work/run"
set +e
xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" sh -c '
    wineboot -i || { echo "FAIL: wineboot -i"; exit 125; }
    wine "$1"
    status=$?
    wineserver -k
    exit $status' wine_run "$exe"
status=$?
set -e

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
