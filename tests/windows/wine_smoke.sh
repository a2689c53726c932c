#!/bin/sh
# Cross-builds calorith.exe with mingw-w64, checks what it imports, runs the
# glyph-list test program and then calorith.exe under Wine on a virtual
# display in a fresh working directory: its start-up must be logged byte for
# byte (with the CR LF line ends of a text file written on Windows) and
# nothing more be logged once its frames have changed the screen twice, while
# it keeps running. (The whole run, keys and exit code, is windows_whole_run's.)
#
# usage: wine_smoke.sh <source dir> <build dir> <expected start-up log, LF line ends>
# Exits 77 (skipped) when the cross compiler or Wine is missing.
set -eu
source_dir=$1
build_dir=$2
expected_lines=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_env.sh"
need_wine import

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
interposed=$(sed -n 's/^\(INTERPOSED\|WGL\)_FUNCTION([^,]*, \([A-Za-z0-9]*\),.*/\2/p' \
    "$source_dir/emulation/interposed_functions.inc" "$source_dir/platform/windows/interposed_wgl.inc")
imported=$(i686-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ { print }
    NF == 3 && $1 ~ /^[0-9a-f]+$/ { print $3 }')
for name in $interposed; do
    if printf '%s\n' "$imported" | grep -qx "$name"; then
        echo "FAIL: calorith.exe imports $name, which the program defines itself"
        exit 1
    fi
done
[ "$(printf '%s\n' $interposed | wc -l)" -ge 27 ] || { echo "FAIL: the interposed names were not read"; exit 1; }

enter_private_run
set +e
virtual_display sh -c '
    . "$1/wine_env.sh"
    make_prefix || exit 125
    echo "interposition_tests.exe:"
    wine "$2/interposition_tests.exe" || { wineserver -k; exit 124; }
    wine "$3" &
    program=$!
    tries=0
    until grep -q "OpenGL Initiation Successful" "Error Log.txt" 2>/dev/null; do
        kill -0 $program 2>/dev/null || { wait $program; echo "calorith.exe ended with exit code $?"; exit 123; }
        [ $tries -lt 600 ] || { echo "no whole start-up within a minute"; wineserver -k; exit 122; }
        tries=$((tries + 1))
        sleep 0.1
    done
    # Frames have run once the screen has changed twice (the fire moves every
    # 50 ms, and nothing else draws there): what they log is in the log by then.
    changes=0
    tries=0
    import -window root -depth 8 ppm:../screen.ppm 2>/dev/null
    while [ $changes -lt 2 ]; do
        kill -0 $program 2>/dev/null || { wait $program; echo "calorith.exe ended with exit code $?"; exit 123; }
        [ $tries -lt 600 ] || { echo "the screen did not change twice in 600 looks"; wineserver -k; exit 121; }
        tries=$((tries + 1))
        import -window root -depth 8 ppm:../next.ppm 2>/dev/null
        cmp -s ../screen.ppm ../next.ppm || changes=$((changes + 1))
        mv ../next.ppm ../screen.ppm
    done
    kill -0 $program 2>/dev/null || { wait $program; echo "calorith.exe ended with exit code $?"; exit 123; }
    cp "Error Log.txt" ../log.txt
    wineserver -k
    exit 0' wine_run "$here" "$(dirname "$exe")" "$exe"
status=$?
set -e

failed=0
case $status in
0) ;;
124) echo "FAIL: interposition_tests.exe"; exit 1 ;;
*) echo "FAIL: calorith.exe did not start up and keep running (status $status)"; failed=1 ;;
esac
awk '{ printf "%s\r\n", $0 }' "$expected_lines" >"$work/expected.txt"
log="$work/log.txt"
[ -f "$log" ] || log="Error Log.txt"
if [ ! -f "$log" ]; then
    echo "FAIL: no \"Error Log.txt\" in the working directory"
    failed=1
elif ! cmp -s "$work/expected.txt" "$log"; then
    echo "FAIL: \"Error Log.txt\" differs from the expected log (cat -A: ^M\$ is CR LF)"
    cat -A "$work/expected.txt" >"$work/expected.shown"
    cat -A "$log" >"$work/actual.shown"
    diff -u "$work/expected.shown" "$work/actual.shown" | sed '1,2d'
    failed=1
fi
[ "$failed" -eq 0 ] && echo "calorith.exe under Wine: started up, logged as expected and kept burning"
exit "$failed"
