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

# Two programs writing one log at once: every record of both, each whole on
# a line of its own.
records=1500
mkdir "$work/shared"
cd "$work/shared"
wine "$exe" append A $records 2 >/dev/null 2>&1 &
first=$!
wine "$exe" append B $records 2 >/dev/null 2>&1
wait $first
for tag in A B; do
    whole=$(grep -c "^<-> $tag record [0-9]*$(printf '\r')\$" "Error Log.txt" || true)
    distinct=$(grep "^<-> $tag record [0-9]*$(printf '\r')\$" "Error Log.txt" | sort -u | wc -l)
    if [ "$whole" -ne $records ] || [ "$distinct" -ne $records ]; then
        echo "FAIL: the log holds $distinct of program $tag's $records records ($whole whole lines)"
        exit 1
    fi
done
lines=$(wc -l <"Error Log.txt")
if [ "$lines" -ne $((2 * records)) ]; then
    echo "FAIL: the log holds $lines lines, not the $((2 * records)) records of both programs"
    exit 1
fi
echo "file calls under Wine: every check passed"
