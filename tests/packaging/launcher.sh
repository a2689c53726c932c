#!/bin/sh
# calorith-combiners as cmake --install leaves it, in a prefix whose path has
# a space: --help and --version, a wrong command line, a program run through
# it (the combiner probe, from a folder with a space, through a symbolic link
# to the launcher) drawing through the combiners, its arguments and exit
# status passed on, the environment kept, and a prefix the dynamic loader
# cannot reach refused.
#
# usage: launcher.sh BUILD CMAKE PROBE VERSION
set -eu
build_dir=$(cd "$1" && pwd)
cmake=$2
probe=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
version=$4
fail() {
    echo "FAIL: $*"
    exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/a prefix"
"$cmake" --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install"; }
launcher="$prefix/bin/calorith-combiners"

"$launcher" --help >"$work/help.out" 2>"$work/help.err" || fail "--help ended with $?"
[ "$(head -n 1 "$work/help.out")" = "usage: calorith-combiners PROGRAM [ARGS...]" ] ||
    fail "--help printed $(cat "$work/help.out")"
[ ! -s "$work/help.err" ] || fail "--help wrote to standard error: $(cat "$work/help.err")"
[ "$("$launcher" --version)" = "calorith-combiners $version" ] || fail "--version said $("$launcher" --version)"
for wrong in "" "--frobnicate"; do
    status=0
    if [ -z "$wrong" ]; then "$launcher" >"$work/wrong.out" 2>"$work/wrong.err" || status=$?; else
        "$launcher" "$wrong" >"$work/wrong.out" 2>"$work/wrong.err" || status=$?; fi
    [ "$status" = 2 ] || fail "the command line '$wrong' ended with $status"
    [ ! -s "$work/wrong.out" ] && grep -q '^usage: calorith-combiners PROGRAM' "$work/wrong.err" ||
        fail "the command line '$wrong' printed $(cat "$work/wrong.out" "$work/wrong.err")"
done
manual=$(gzip -dc "$prefix/share/man/man1/calorith-combiners.1.gz" | head -n 1)
case $manual in ".TH CALORITH-COMBINERS 1 "*"\"calorith $version\""*) ;; *) fail "the man page begins $manual" ;; esac
if command -v groff >/dev/null 2>&1; then
    warnings=$(gzip -dc "$prefix/share/man/man1/calorith-combiners.1.gz" | groff -man -Tutf8 -ww -z 2>&1)
    [ -z "$warnings" ] || fail "groff warns about the man page: $warnings"
fi
echo "ok: --help, --version, a wrong command line (exit code 2), the man page"

# Arguments with spaces reach the program unchanged, its exit status comes
# back, and what LD_PRELOAD and LD_LIBRARY_PATH held is kept.
status=0
LD_PRELOAD=libm.so.6 LD_LIBRARY_PATH=/nonexistent "$launcher" sh -c \
    'printf "%s|" "$@" >"$0"; printf "\n%s\n%s\n" "$LD_PRELOAD" "$LD_LIBRARY_PATH" >>"$0"; exit 7' \
    "$work/seen.txt" "one two" "" "three" || status=$?
[ "$status" = 7 ] || fail "the program's exit status 7 came back as $status"
expected="one two||three|
libcalorith-combiners.so libm.so.6
$prefix/lib/calorith:/nonexistent"
[ "$(cat "$work/seen.txt")" = "$expected" ] || fail "the program saw
$(cat "$work/seen.txt")"
status=0
"$launcher" "$work/no such program" 2>"$work/missing.err" || status=$?
[ "$status" = 127 ] || fail "a missing program ended with $status"
echo "ok: arguments, exit status, LD_PRELOAD and LD_LIBRARY_PATH kept, a missing program (127)"

mkdir "$work/an old program" "$work/a link"
cp "$probe" "$work/an old program/probe"
ln -s "$launcher" "$work/a link/calorith-combiners"
cd "$work/an old program"
xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -nolisten unix" "$work/a link/calorith-combiners" ./probe >"$work/probe.out" 2>&1 ||
    { cat "$work/probe.out"; fail "the probe through the launcher ended with $?"; }
grep -qx "GL_NV_register_combiners offered" "$work/probe.out" && grep -qx "pixel 60 50 100 255, error 0x0" "$work/probe.out" ||
    fail "the probe through the launcher printed $(cat "$work/probe.out")"
echo "ok: the probe, run through a link to the launcher, drew through the combiners: $(tr '\n' ' ' <"$work/probe.out")"

# A prefix with a colon: the loader would split it, so the launcher says why.
"$cmake" --install "$build_dir" --prefix "$work/a:b" >/dev/null 2>&1 || fail "cmake --install into a:b"
status=0
"$work/a:b/bin/calorith-combiners" true 2>"$work/colon.err" || status=$?
[ "$status" = 127 ] && grep -q 'has a colon or a semicolon' "$work/colon.err" ||
    fail "a prefix with a colon: exit $status, $(cat "$work/colon.err")"
echo "ok: a prefix with a colon refused (127): $(cat "$work/colon.err")"
