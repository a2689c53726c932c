#!/bin/sh
# The zip for Windows users, as cpack -G ZIP makes it from the cross build:
# calorith.exe stripped (no debug sections, much smaller than the built one,
# still importing only the system DLLs), the drop-in combiners/opengl32.dll
# stripped too, with all its exports and no opengl32 import, and README.txt
# and LICENSE.txt with Windows line ends.
#
# usage: windows_package.sh CROSS-BUILD CPACK VERSION
# Exits 77 (skipped) when the cross compiler is missing.
set -eu
build_dir=$1
cpack=$2
version=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_env.sh"
need_tools i686-w64-mingw32-objdump
[ -f "$build_dir/calorith.exe" ] || { echo "Skipped: $build_dir/calorith.exe was not built."; exit 77; }
fail() {
    echo "FAIL: $*"
    exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build_dir" && "$cpack" -G ZIP -B "$work/packages") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack -G ZIP"; }
zip="$work/packages/calorith-$version-windows-x86.zip"
[ -f "$zip" ] || { ls "$work/packages"; fail "no $zip"; }
files=$(cmake -E tar tf "$zip" | sort | tr '\n' ' ')
[ "$files" = "LICENSE.txt README.txt calorith.exe combiners/ combiners/opengl32.dll " ] || fail "the zip holds $files"
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
exe="$work/unpacked/calorith.exe"
! i686-w64-mingw32-objdump -h "$exe" | grep -q '\.debug_' || fail "calorith.exe keeps its debug sections"
built=$(wc -c <"$build_dir/calorith.exe")
stripped=$(wc -c <"$exe")
[ $((stripped * 2)) -lt "$built" ] || fail "calorith.exe is $stripped bytes, the built one $built"
imports=$(i686-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'a-z' 'A-Z' | sort | tr '\n' ' ')
[ "$imports" = "GDI32.DLL KERNEL32.DLL MSVCRT.DLL OPENGL32.DLL USER32.DLL WINMM.DLL " ] ||
    fail "calorith.exe imports $imports"
dll="$work/unpacked/combiners/opengl32.dll"
! i686-w64-mingw32-objdump -h "$dll" | grep -q '\.debug_' || fail "opengl32.dll keeps its debug sections"
dll_imports=$(i686-w64-mingw32-objdump -p "$dll" | sed -n 's/^\s*DLL Name: //p' | tr 'a-z' 'A-Z' | sort | tr '\n' ' ')
[ "$dll_imports" = "GDI32.DLL KERNEL32.DLL MSVCRT.DLL " ] || fail "opengl32.dll imports $dll_imports"
i686-w64-mingw32-objdump -p "$dll" | grep -q 'wglGetProcAddress$' || fail "opengl32.dll exports no wglGetProcAddress"
for text in README.txt LICENSE.txt; do
    lines=$(wc -l <"$work/unpacked/$text")
    [ "$(grep -c "$(printf '\r')\$" "$work/unpacked/$text")" -eq "$lines" ] || fail "$text has lines without CR LF"
done
grep -q "^Calorith $version for Windows" "$work/unpacked/README.txt" || fail "README.txt does not name the version"
grep -q 'combiners\\opengl32.dll' "$work/unpacked/README.txt" || fail "README.txt does not tell of combiners\\opengl32.dll"
echo "ok: $(basename "$zip"), $(wc -c <"$zip") bytes: calorith.exe $stripped bytes (built: $built), combiners/opengl32.dll $(wc -c <"$dll") bytes, README.txt, LICENSE.txt"
