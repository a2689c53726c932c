#!/bin/sh
# whole_run.sh under Wine, on a virtual display, in a fresh private prefix:
# the logs with the CR LF line ends of text files written on Windows.
#
# usage: wine_whole_run.sh WINDOW_CHECK PROGRAM.exe TITLE ESC_LOG CLOSE_LOG [EDGE]
# EDGE: the pixels of the window's own edge around its client area (an
# extended style's client edge), which Wine draws inside the X window.
# Exits 77 (skipped) when Wine, xdotool or ImageMagick's import is missing,
# or when PROGRAM.exe was not built (the cross compiler is missing).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_env.sh"
need_wine xdotool import convert
export WINDOW_EDGE=${6:-0}
[ -f "$2" ] || { echo "Skipped: $2 was not built."; exit 77; }
checker=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
program=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
use_private_prefix "$work"
virtual_display sh -c '
    . "$1/wine_env.sh"
    make_prefix || exit 1
    status=0
    sh "$1/whole_run.sh" "$2" "$4" crlf "$5" "$6" -- wine "$3" || status=$?
    wineserver -k
    exit $status' wine_whole_run "$here" "$checker" "$program" "$3" "$4" "$5"
