#!/bin/sh
# The drop-in opengl32.dll under Wine, beside other people's programs (none
# of our code in them) in folders whose paths have spaces, with
# WINEDLLOVERRIDES=opengl32=n,b as a user sets it:
# - it exports every opengl32 name (its .def) and imports no opengl32;
# - the combiner program finds the 15 functions and draws the pixels the
#   extensions' arithmetic gives (global and per-stage constant colours,
#   and after opengl32's font calls made again lists that held combiner
#   commands) with it, and finds the extension absent without it;
# - an ordinary program draws the same frame with and without it, prints
#   nothing and raises no GL error either way, and sees the same extension
#   string but for the two names added; on a core-profile context, which the
#   emulation cannot serve, the same again and the same extension count.
#
# usage: wine_dropin.sh SOURCE CROSS-BUILD [win64]
# With win64 it cross-builds the 64-bit tree into CROSS-BUILD first and runs
# it in a 64-bit prefix. Exits 77 (skipped) when the cross compiler or Wine is
# missing.
set -eu
source_dir=$1
build_dir=$2
arch=${3:-win32}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_env.sh"
if [ "$arch" = win64 ]; then
    need_wine x86_64-w64-mingw32-g++ x86_64-w64-mingw32-objdump
    # Debian's wine starts its 64-bit loader from here for a 64-bit prefix.
    [ -x /usr/lib/wine/wine64 ] || { echo "Skipped: wine64 is not installed (see docs/windows.md)."; exit 77; }
    objdump=x86_64-w64-mingw32-objdump
    echo "Building the 64-bit opengl32.dll and its test programs in $build_dir"
    cmake -S "$source_dir" -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_CXX_FLAGS=-Werror >/dev/null
    cmake --build "$build_dir" -j "$(build_jobs)" --target opengl32_dropin dropin_combiners dropin_ordinary dropin_loading >/dev/null
else
    need_wine
    objdump=i686-w64-mingw32-objdump
fi
dll="$build_dir/dropin/opengl32.dll"
[ -f "$dll" ] || { echo "FAIL: $dll was not built"; exit 1; }
fail() {
    echo "FAIL: $*"
    exit 1
}
# A Windows console program's lines end in CR LF.
printed() {
    tr -d '\r' <"$1"
}

exported=$("$objdump" -p "$dll" | awk '/^\[Ordinal\/Name Pointer\] Table/ { table = 1; next }
    table && NF == 0 { exit } table { print $NF }' | sort)
listed=$(sed -n 's/^    \([A-Za-z0-9]*\)$/\1/p' "$source_dir/platform/windows/dropin/opengl32.def" | sort)
[ "$(printf '%s\n' "$listed" | wc -l)" -gt 350 ] || fail "opengl32.def lists too few names"
[ "$exported" = "$listed" ] || fail "the exports differ from opengl32.def: $(printf '%s\n' "$exported" |
    diff - "$(printf '%s\n' "$listed" >"$build_dir/dropin/listed.txt" && echo "$build_dir/dropin/listed.txt")")"
! "$objdump" -p "$dll" | grep -qi 'DLL Name: opengl32' || fail "opengl32.dll imports opengl32"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
use_private_prefix "$work"
export WINEARCH="$arch" WINEDLLOVERRIDES="$WINEDLLOVERRIDES;opengl32=n,b"
for run in "with the dll" "without it"; do
    mkdir "$work/$run"
    cp "$build_dir/dropin-tests/dropin_combiners.exe" "$build_dir/dropin-tests/dropin_ordinary.exe" \
        "$build_dir/dropin-tests/dropin_loading.exe" "$work/$run/"
done
cp "$dll" "$work/with the dll/"

virtual_display sh -c '
    . "$1/wine_env.sh"
    make_prefix || exit 125
    for run in "with the dll" "without it"; do
        cd "$2/$run"
        timeout 120 wine ./dropin_combiners.exe >combiners.out 2>&1; echo $? >combiners.status
        timeout 120 wine ./dropin_ordinary.exe frame.rgba extensions.txt >ordinary.out 2>&1; echo $? >ordinary.status
        timeout 120 wine ./dropin_ordinary.exe core.rgba core.txt core >core.out 2>&1; echo $? >core.status
        timeout 120 wine ./dropin_loading.exe >loading.out 2>&1; echo $? >loading.status
    done
    wineserver -k
    exit 0' wine_run "$here" "$work" || fail "no Wine prefix on the virtual display"

with="$work/with the dll"
without="$work/without it"
for run in "$with" "$without"; do
    for program in combiners ordinary core loading; do
        # 124: still running after two minutes.
        [ "$(cat "$run/$program.status")" = 0 ] ||
            fail "the $program run ($(basename "$run")) ended with $(cat "$run/$program.status"): $(printed "$run/$program.out")"
    done
done
echo "dropin_combiners.exe with the dll: $(printed "$with/combiners.out" | tr '\n' ' ')"
echo "dropin_combiners.exe without it: $(printed "$without/combiners.out")"
# constant0 * primary + constant1 in 8 bits: (128*204/255 + 51, 64*153/255 + 102, 191*102/255 + 26);
# the same after each font call made again a list that set constant0 white; with stage 0's own
# constants (64, 128, 128) and (0, 0, 0): (51, 77, 51).
[ "$(printed "$with/combiners.out")" = "pixel 153 140 102
wglUseFontBitmapsW pixel 153 140 102
wglUseFontOutlinesA pixel 153 140 102
wglUseFontOutlinesW pixel 153 140 102
stage pixel 51 77 51" ] || fail "the combiners drew $(printed "$with/combiners.out")"
[ "$(printed "$without/combiners.out")" = "absent" ] || fail "without the dll: $(printed "$without/combiners.out")"

# The system's opengl32.dll: loaded by the loader for the program without the
# dll; with it, only at the first OpenGL call, not from the dll's DllMain.
[ "$(printed "$with/loading.out")" = "at start: not loaded
after the first calls: loaded" ] || fail "dropin_loading.exe with the dll: $(printed "$with/loading.out")"
[ "$(printed "$without/loading.out")" = "at start: loaded
after the first calls: loaded" ] || fail "dropin_loading.exe without it: $(printed "$without/loading.out")"
echo "dropin_loading.exe: the system's opengl32.dll loaded at the first call with the dll, at start without it"

for run in "$with" "$without"; do
    for program in ordinary core; do
        [ ! -s "$run/$program.out" ] || fail "dropin_ordinary.exe ($program) printed: $(printed "$run/$program.out")"
    done
done
cmp -s "$with/frame.rgba" "$without/frame.rgba" || fail "the ordinary program's frame differs with the dll"
colours=$(od -An -v -tx4 -w4 "$with/frame.rgba" | sort -u | wc -l)
[ "$colours" -ge 8 ] || fail "the ordinary program's frame has only $colours colours"
expected_extensions="$(cat "$without/extensions.txt") GL_NV_register_combiners GL_NV_register_combiners2"
[ "$(cat "$with/extensions.txt")" = "$expected_extensions" ] ||
    fail "the extensions with the dll: $(cat "$with/extensions.txt")"
cmp -s "$with/core.rgba" "$without/core.rgba" || fail "the core-profile frame differs with the dll"
[ "$(cat "$with/core.txt")" = "$(cat "$without/core.txt")" ] ||
    fail "the core-profile context counts $(cat "$with/core.txt") extensions with the dll, $(cat "$without/core.txt") without"
echo "dropin_ordinary.exe core: the same frame and $(cat "$with/core.txt") extensions with and without the dll, nothing printed, no GL error"
echo "dropin_ordinary.exe: the same $(wc -c <"$with/frame.rgba")-byte frame ($colours colours) with and without the dll, nothing printed, no GL error"
