#!/bin/sh
# Cross-builds a small program from the screenshot file and log sources with
# mingw-w64 and runs it under Wine in a fresh prefix: exclusive creation, a
# move that never replaces, a taken name giving way to the next free one,
# the log's CR LF lines and its echo, and two programs writing one log at
# once, on the Windows build's own file calls. A console program: no display
# needed.
#
# usage: wine_file_calls.sh <source dir> <build dir>
# Exits 77 (skipped) when the cross compiler or Wine is missing.
set -eu
source_dir=$1
build_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_env.sh"
. "$here/file_calls_steps.sh"

need_tools i686-w64-mingw32-g++ wine wineserver

mkdir -p "$build_dir"
exe="$(cd "$build_dir" && pwd)/file_calls_check.exe"
i686-w64-mingw32-g++ -std=c++17 -O1 -Wall -Wextra -Werror -static -I"$source_dir" \
    "$source_dir/tests/windows/file_calls_check.cpp" "$source_dir/framework/screenshot_file.cpp" \
    "$source_dir/log/error_log.cpp" -o "$exe"

work=$(mktemp -d)
trap 'WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir "$work/run"
use_private_prefix "$work"
unset DISPLAY
cd "$work/run"
contract_checks "$work" '\r' wine "$exe"
mkdir "$work/shared"
cd "$work/shared"
two_writers '\r' wine "$exe"
echo "file calls under Wine: every check passed"
