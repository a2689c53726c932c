#!/bin/sh
# calorith.exe under Wine with its window minimised from another process (as
# its taskbar button does): the program rests, its share of a core falling
# (what it ran and waited for its turn) below 5 % within 15 s, and once the
# window is restored the frames go on (the share is above 30 % again within
# 15 s); closed while it rests, it ends with exit code 0, and nothing is
# logged but the start-up and the shutdown.
#
# usage: wine_minimised.sh <cross build dir>
# Exits 77 (skipped) when the cross compiler or Wine is missing.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_env.sh"
need_wine
# Without the cross compiler there is no cross build folder either: the tools are checked first.
[ -d "$1" ] || { echo "Skipped: $1 was not built."; exit 77; }
build_dir=$(cd "$1" && pwd)
for program in calorith.exe window_show.exe; do
    [ -f "$build_dir/$program" ] || { echo "Skipped: $build_dir/$program was not built."; exit 77; }
done
enter_private_run
set +e
virtual_display sh -c '
    . "$1/wine_env.sh"
    make_prefix || exit 125
    wine "$2/calorith.exe" &
    program=$!
    tries=0
    until grep -q "OpenGL Initiation Successful" "Error Log.txt" 2>/dev/null; do
        kill -0 $program 2>/dev/null || { echo "FAIL: calorith.exe ended before its frames"; exit 1; }
        [ $tries -lt 600 ] || { echo "FAIL: no whole start-up within a minute"; wineserver -k; exit 1; }
        tries=$((tries + 1))
        sleep 0.1
    done
    # wine execs its loader, which runs the program in the same process.
    if ! tr "\0" " " </proc/$program/cmdline | grep -q "calorith[.]exe"; then
        echo "FAIL: process $program is not calorith.exe"
        wineserver -k
        exit 1
    fi
    # The nanoseconds every thread of calorith.exe ran on a processor or
    # waited for one: on busy cores a program that draws its frames waits
    # for its turn, while one that rests does neither.
    cpu_ns() {
        total=0
        for stat in /proc/$program/task/*/schedstat; do
            read -r ran waited rest <"$stat" 2>/dev/null || continue
            total=$((total + ran + waited))
        done
        echo $total
    }
    # The share of one core in percent (run or waited for) over the next second.
    share() {
        before=$(cpu_ns)
        sleep 1
        echo $(( ($(cpu_ns) - before) / 10000000 ))
    }
    # waits_for below|above LIMIT: up to 15 one-second looks until the share is there.
    waits_for() {
        for look in $(seq 15); do
            now=$(share)
            if [ "$1" = below ] && [ "$now" -lt "$2" ]; then echo "$now"; return 0; fi
            if [ "$1" = above ] && [ "$now" -gt "$2" ]; then echo "$now"; return 0; fi
        done
        echo "$now"
        return 1
    }
    status=0
    running=$(waits_for above 30) || { echo "FAIL: shown, calorith.exe uses only $running % of a core"; status=1; }
    for round in 1 2; do
        wine "$2/window_show.exe" minimise || { status=1; break; }
        rest=$(waits_for below 5) || { echo "FAIL: minimised, still $rest % of a core after 15 s"; status=1; }
        echo "round $round: minimised, $rest % of a core"
        wine "$2/window_show.exe" restore || { status=1; break; }
        again=$(waits_for above 30) || { echo "FAIL: restored, only $again % of a core after 15 s"; status=1; }
        echo "round $round: restored, $again % of a core"
    done
    kill -0 $program 2>/dev/null || { echo "FAIL: calorith.exe ended"; wineserver -k; exit 1; }
    # A close while it rests ends the run.
    wine "$2/window_show.exe" minimise || status=1
    rest=$(waits_for below 5) || { echo "FAIL: minimised, still $rest % of a core after 15 s"; status=1; }
    wine "$2/window_show.exe" close || status=1
    tries=0
    while kill -0 $program 2>/dev/null && [ $tries -lt 150 ]; do
        tries=$((tries + 1))
        sleep 0.1
    done
    if kill -0 $program 2>/dev/null; then
        echo "FAIL: closed while minimised, calorith.exe still runs after 15 s"
        status=1
    else
        wait $program
        code=$?
        [ $code -eq 0 ] || { echo "FAIL: closed while minimised, calorith.exe ended with exit code $code"; status=1; }
    fi
    wineserver -k
    exit $status' minimised "$here" "$build_dir"
status=$?
set -e
[ "$status" -eq 0 ] || exit 1
if grep -q "<!>" "Error Log.txt"; then
    echo "FAIL: errors in the log:"
    cat "Error Log.txt"
    exit 1
fi
echo "ok: calorith.exe rests while minimised and goes on once restored"
