#!/bin/sh
# calorith.exe under Wine on a driver whose GLSL is too old for the combiner
# emulation: the start-up fails and says why in "Error Log.txt", which ends
# with "Demo Initiation failed" (CR LF line ends), and the process ends with
# exit code 1, WinMain's result, as on Linux.
#
# usage: wine_failed_startup.sh <cross build dir>
# Exits 77 (skipped) when the cross compiler or Wine is missing.
set -eu
build_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_env.sh"
need_wine
exe="$(cd "$build_dir" && pwd)/calorith.exe"
[ -f "$exe" ] || { echo "Skipped: $exe was not built."; exit 77; }
enter_private_run
set +e
virtual_display sh -c '
    . "$1/wine_env.sh"
    make_prefix || exit 125
    MESA_GL_VERSION_OVERRIDE=1.5 MESA_GLSL_VERSION_OVERRIDE=100 timeout 120 wine "$2"
    status=$?
    wineserver -k
    exit $status' failed_startup "$here" "$exe"
status=$?
set -e
ending=$(tail -n 2 "Error Log.txt" 2>/dev/null | tr -d '\r' | tr '\n' '|')
if [ "$ending" != "<!> NV_register_combiners unsupported!|<!> Demo Initiation failed|" ]; then
    echo "FAIL: the log ends with: $ending"
    exit 1
fi
if [ "$(tail -c 2 "Error Log.txt" | od -An -c | tr -d ' ')" != '\r\n' ]; then
    echo "FAIL: the log's lines do not end in CR LF"
    exit 1
fi
if [ "$status" -ne 1 ]; then
    echo "FAIL: calorith.exe ended with exit code $status after a failed start-up, not 1"
    exit 1
fi
echo "ok: calorith.exe's failed start-up: the reason and \"Demo Initiation failed\" in its log, exit code 1"
