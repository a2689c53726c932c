#!/bin/sh
# Cross-builds a small program from the screenshot file and log sources with
# mingw-w64 and runs it under Wine in a fresh prefix: exclusive creation, a
# move that never replaces, the log's CR LF lines and its echo, on the
# Windows build's own file calls. A console program: no display needed.
#
# usage: wine_file_calls.sh <source dir> <build dir>
# Exits 77 (skipped) when the cross compiler or Wine is missing.
set -eu
source_dir=$1
build_dir=$2

for tool in i686-w64-mingw32-g++ wine wineserver; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "Skipped: $tool is not installed (see docs/windows.md)."
        exit 77
    fi
done

mkdir -p "$build_dir"
exe="$(cd "$build_dir" && pwd)/file_calls_check.exe"
i686-w64-mingw32-g++ -std=c++17 -O1 -Wall -Wextra -Werror -static -I"$source_dir" \
    "$source_dir/tests/windows/file_calls_check.cpp" "$source_dir/framework/screenshot_file.cpp" \
    "$source_dir/log/error_log.cpp" -o "$exe"

work=$(mktemp -d)
trap 'WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir "$work/home" "$work/run"
export HOME="$work/home" WINEPREFIX="$work/prefix" WINEARCH=win32 WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY
cd "$work/run"
set +e
wine "$exe" >"$work/out" 2>"$work/err"
status=$?
set -e
cat "$work/out"
if [ "$status" -ne 0 ]; then
    echo "FAIL: $status checks failed (exit code $status)"
    exit 1
fi
printf '<!> \tGL_INVALID_ENUM\r\n<!> echoed without a log\r\n' >"$work/expected"
if ! cmp -s "$work/expected" "$work/out"; then
    echo "FAIL: standard output is not the two echoed error records"
    exit 1
fi
echo "file calls under Wine: every check passed"
