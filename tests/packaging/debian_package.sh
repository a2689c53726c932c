#!/bin/sh
# The Debian package, made from the build as a user makes it (cpack -G DEB),
# in a folder of its own: exactly the program's files and its licence, the
# program stripped, the shared-library dependencies worked out, metadata that
# appstreamcli accepts and a desktop entry desktop-file-validate accepts;
# extracted into a temporary root (dpkg -x), the
# installed program runs to Esc, through tools/preview, and leaves a whole log;
# the combiners' launcher runs the probe from the package.
#
# usage: debian_package.sh SOURCE BUILD CPACK VERSION [PROBE]
# With PROBE (tests/preload/combiners_probe.c), it is run through the
# packaged calorith-combiners and must draw through the combiners.
# Exits 77 (skipped) when a tool it needs is not installed.
set -eu
source_dir=$1
build_dir=$2
cpack=$3
version=$4
probe=${5:-}
for tool in dpkg-deb dpkg-shlibdeps file lintian nroff appstreamcli desktop-file-validate readelf xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "Skipped: $tool is not installed (./test.sh installs it)."
        exit 77
    fi
done
fail() {
    echo "FAIL: $*"
    exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "cpack -G DEB without file on the PATH"
mkdir "$work/no-file"
ln -s "$(command -v dpkg-shlibdeps)" "$work/no-file/dpkg-shlibdeps"
refused=$(cd "$build_dir" && PATH="$work/no-file" "$cpack" -G DEB -B "$work/refused" 2>&1) &&
    fail "cpack went on without file: $refused"
echo "$refused" | grep -q 'cpack -G DEB needs file: sudo apt-get install dpkg-dev file' ||
    fail "cpack without file says: $refused"
[ ! -e "$work/refused" ] || fail "cpack without file left $(ls -A "$work/refused")"
echo "ok: without file, cpack says what to install and leaves no staging folder"

echo "cpack -G DEB"
(cd "$build_dir" && "$cpack" -G DEB -B "$work/packages") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack -G DEB"; }
deb="$work/packages/calorith_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$work/packages"; fail "no package $deb"; }

files=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v '/$' | sort)
expected="./usr/bin/calorith
./usr/bin/calorith-combiners
./usr/lib/calorith/libcalorith-combiners.so
./usr/share/applications/calorith.desktop
./usr/share/doc/calorith/changelog.gz
./usr/share/doc/calorith/copyright
./usr/share/icons/hicolor/48x48/apps/calorith.png
./usr/share/lintian/overrides/calorith
./usr/share/man/man1/calorith-combiners.1.gz
./usr/share/man/man6/calorith.6.gz
./usr/share/metainfo/org.calorith.calorith.metainfo.xml"
[ "$files" = "$expected" ] || fail "the package holds
$files"
echo "ok: the package holds the program, its desktop entry, icon, man page, metadata, licence and changelog, and the combiners' launcher, library and man page"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = calorith ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = graphics ] || fail "Section: $(field Section)"
[ "$(field Recommends)" = fonts-liberation ] || fail "Recommends: $(field Recommends)"
for library in libc6 libgl1 libx11-6 libfreetype6 libfontconfig1 libstdc++6; do
    field Depends | tr ',' '\n' | grep -q "^ *$library\( \|$\)" || fail "Depends lacks $library: $(field Depends)"
done
echo "ok: Package, Version, Section, Recommends; Depends: $(field Depends)"

dpkg -x "$deb" "$work/root"
program="$work/root/usr/bin/calorith"
! readelf -S "$program" | grep -q '\.debug_\|\.symtab' || fail "the program is not stripped"
cmp -s "$work/root/usr/share/doc/calorith/copyright" "$source_dir/LICENSE" || fail "copyright is not the LICENSE"
gzip -t "$work/root/usr/share/man/man6/calorith.6.gz" || fail "the man page is not a whole gzip file"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.calorith.calorith.metainfo.xml" ||
    fail "appstreamcli does not accept the metadata"
desktop-file-validate "$work/root/usr/share/applications/calorith.desktop" || fail "desktop-file-validate"
[ "$("$program" --version)" = "calorith $version" ] || fail "calorith --version says $("$program" --version)"
launcher="$work/root/usr/bin/calorith-combiners"
! readelf -S "$work/root/usr/lib/calorith/libcalorith-combiners.so" | grep -q '\.debug_\|\.symtab' ||
    fail "the preload library is not stripped"
gzip -t "$work/root/usr/share/man/man1/calorith-combiners.1.gz" || fail "the launcher's man page is not a whole gzip file"
[ "$("$launcher" --version)" = "calorith-combiners $version" ] || fail "calorith-combiners --version says $("$launcher" --version)"
echo "ok: stripped, the licence, the man pages, the metadata, the desktop entry, --version of both"

# An old program run through the packaged launcher draws through the combiners.
if [ -n "$probe" ]; then
    xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -nolisten unix" "$launcher" "$probe" >"$work/probe.out" 2>&1 ||
        { cat "$work/probe.out"; fail "the probe through the packaged launcher ended with $?"; }
    grep -qx "pixel 60 50 100 255, error 0x0" "$work/probe.out" || fail "the probe through the packaged launcher: $(cat "$work/probe.out")"
    echo "ok: the combiner probe through the packaged launcher: $(tr '\n' ' ' <"$work/probe.out")"
fi
# Debian's own judgement, every tag at every level (lintian refuses none to
# root but says it would rather not run as root).
lintian -EvIL +pedantic "$deb" >"$work/lintian.txt" 2>&1 || { cat "$work/lintian.txt"; fail "lintian failed"; }
tags=$(grep '^[EWIPXO]: ' "$work/lintian.txt" || true)
[ -z "$tags" ] || fail "lintian -EvIL +pedantic says:
$tags"
manual=$(gzip -dc "$work/root/usr/share/man/man6/calorith.6.gz" | LC_ALL=C nroff -man -Tascii -ww 2>&1)
! echo "$manual" | grep -q 'warning' || fail "the man page in the POSIX locale: $(echo "$manual" | grep warning)"
echo "$manual" | tr -s ' \n' '  ' | grep -q 'the keys marked Ze and Ghe' ||
    fail "the man page does not name the Russian keys in the POSIX locale"
echo "ok: lintian -EvIL +pedantic finds no tag; the man page in the POSIX locale"

mkdir "$work/run"
cd "$work/run"
CALORITH_PREVIEW_WAIT=120 "$source_dir/tools/preview" "$program" "$work/run" || fail "the installed program's run"
log="$work/run/Error Log.txt"
[ "$(tail -n 1 "$log")" = "<-> Exiting..." ] || { cat "$log"; fail "the log does not end with Exiting..."; }
! grep -q '^<!>' "$log" || { cat "$log"; fail "the log holds errors"; }
echo "ok: the installed program ran to Esc, exit code 0, its log whole and without errors"
