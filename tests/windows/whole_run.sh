#!/bin/sh
# Two whole runs of a program as a user sees them, on the current display,
# each in a fresh working directory:
#  1. the window opens and the fire burns (a capture of the window is checked),
#     F1 saves a whole screenshot the right way up, P freezes the fire, U
#     resumes it, Esc tapped quicker than a frame ends the run;
#  2. the window's close box ends the run.
# Each must end with exit code 0 and leave "Error Log.txt" equal to the
# expected log byte for byte, with LF or CR LF line ends. Keys go to the
# window with xdotool; window_check looks at the captures and the screenshot.
#
# usage: whole_run.sh WINDOW_CHECK TITLE lf|crlf ESC_LOG CLOSE_LOG -- COMMAND...
# (ESC_LOG and CLOSE_LOG with LF line ends). WINDOW_EDGE (pixels, default 0)
# is the edge the window draws itself around its client area, cut off every
# capture. Exits 77 (skipped) when xdotool or ImageMagick's import is missing.
set -eu
for tool in xdotool import convert; do
    command -v "$tool" >/dev/null 2>&1 || { echo "Skipped: $tool is not installed."; exit 77; }
done
checker=$1
title=$2
line_ends=$3
escape_log=$4
close_log=$5
edge=${WINDOW_EDGE:-0}
shift 5
[ "$1" = "--" ] && shift

work=$(mktemp -d)
pid=
trap 'rm -rf "$work"' EXIT

# A child that has ended but is not yet waited for is no longer running.
running() {
    state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1) && [ -n "$state" ] && [ "$state" != Z ]
}

fail() {
    echo "FAIL: $*"
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        sed 's/^/  program: /' "$run_dir.out"
    fi
    exit 1
}

# start COMMAND...: the program in a fresh folder, until its window shows.
start() {
    run_dir=$(mktemp -d "$work/run.XXXXXX")
    (cd "$run_dir" && exec "$@") >"$run_dir.out" 2>&1 &
    pid=$!
    window=
    tries=0
    while [ -z "$window" ]; do
        running "$pid" || fail "the program ended before its window \"$title\" showed"
        [ "$tries" -lt 300 ] || fail "no window \"$title\" within a minute"
        tries=$((tries + 1))
        sleep 0.2
        window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1) || true
    done
    xdotool windowfocus --sync "$window" 2>/dev/null || true
}

# import asks for a window to be clicked when the one named is gone: never
# wait for that.
capture() {
    running "$pid" || fail "the program ended while its window was watched"
    timeout 20 import -window "$window" -depth 8 "ppm:$work/$1.ppm" 2>/dev/null || fail "cannot capture the window"
    [ "$edge" -eq 0 ] || convert "ppm:$work/$1.ppm" -shave "${edge}x$edge" "ppm:$work/$1.ppm" ||
        fail "cannot cut the window's edge off the capture"
}

window_check() {
    "$checker" "$@" || fail "window_check $1"
}

# The first frames can be slow (a cold shader cache), a key is seen only once
# the frame loop runs, and the fire takes a moment to rise: wait until it
# moves and burns.
wait_for_fire() {
    tries=0
    while :; do
        capture before
        sleep 0.2
        capture after
        if "$checker" moving "$work/before.ppm" "$work/after.ppm" 2>/dev/null &&
            "$checker" frame "$work/after.ppm" 2>/dev/null; then
            return
        fi
        if [ "$tries" -ge 150 ]; then
            "$checker" frame "$work/after.ppm" || true
            fail "the window shows no moving fire within a minute"
        fi
        tries=$((tries + 1))
    done
}

tap() {
    xdotool keydown "$1"
    sleep 0.1
    xdotool keyup "$1"
}

# A tap quicker than a frame: press and release reach the program together.
tap_at_once() {
    xdotool keydown --delay 0 "$1" keyup --delay 0 "$1"
}

# wait_for_screenshot NAME: the whole file, and the log's record of it.
wait_for_screenshot() {
    tries=0
    while [ "$(wc -c <"$run_dir/$1" 2>/dev/null || echo 0)" -lt 307218 ] ||
        ! grep -q "Saved Screenshot: $1" "$run_dir/Error Log.txt" 2>/dev/null; do
        [ "$tries" -lt 300 ] || fail "no whole $1 and no record of it within thirty seconds of F1"
        tries=$((tries + 1))
        sleep 0.1
    done
}

# wait_until NAME CHECK: two captures 0.4 s apart, taken again until the
# check (still or moving) holds of them, for at most half a minute.
wait_until() {
    tries=0
    while :; do
        capture "${1}1"
        sleep 0.4
        capture "${1}2"
        "$checker" "$2" "$work/${1}1.ppm" "$work/${1}2.ppm" 2>/dev/null && return
        if [ "$tries" -ge 60 ]; then
            "$checker" "$2" "$work/${1}1.ppm" "$work/${1}2.ppm" || true
            fail "the fire is not $2 within half a minute"
        fi
        tries=$((tries + 1))
    done
}

# finish EXPECTED_LOG: the run ends by itself with exit code 0 and its log.
finish() {
    tries=0
    while running "$pid"; do
        [ "$tries" -lt 300 ] || fail "the program did not end within a minute"
        tries=$((tries + 1))
        sleep 0.2
    done
    status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || { sed 's/^/  program: /' "$run_dir.out"; fail "exit code $status, expected 0"; }
    if [ "$line_ends" = crlf ]; then
        awk '{ printf "%s\r\n", $0 }' "$1" >"$work/expected.txt"
    else
        cp "$1" "$work/expected.txt"
    fi
    [ -f "$run_dir/Error Log.txt" ] || fail "no \"Error Log.txt\" in the working directory"
    if ! cmp -s "$work/expected.txt" "$run_dir/Error Log.txt"; then
        cat -A "$work/expected.txt" >"$work/expected.shown"
        cat -A "$run_dir/Error Log.txt" >"$work/actual.shown"
        diff -u "$work/expected.shown" "$work/actual.shown" | sed '1,2d'
        fail "\"Error Log.txt\" differs from $1 (cat -A: ^M\$ is CR LF)"
    fi
}

start "$@"
wait_for_fire
echo "ok: the window opened and the fire burns"
tap F1
wait_for_screenshot screen000.tga
window_check screenshot "$run_dir/screen000.tga"
echo "ok: F1 saved a whole screenshot the right way up"
tap p
wait_until paused still
window_check frame "$work/paused2.ppm"
echo "ok: P froze the fire"
tap u
wait_until resumed moving
echo "ok: U resumed it"
tap_at_once Escape
finish "$escape_log"
echo "ok: Esc tapped quicker than a frame ended the run, exit code 0, log as expected"

start "$@"
wait_for_fire
window_check close "$window"
finish "$close_log"
echo "ok: the close box ended the second run, exit code 0, log as expected"
