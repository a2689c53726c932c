#!/bin/sh
# Where the combiners cannot be had (core profile and OpenGL ES contexts),
# the preload library changes nothing: the output of our own profile probe,
# of glxinfo and of es2_info (mesa-utils) under it equals their output
# without it, but for the two extension names, which glxinfo must show in
# its compatibility profile's list.
#   unchanged_outputs.sh PRELOAD_LIBRARY PROFILE_PROBE
set -u
library="$1"
probe="$2"
here="$(cd "$(dirname "$0")" && pwd)"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
status=0
# The words of the output, one a line, the two names left out: glxinfo's
# wrapped extension lists wrap elsewhere with two more names in them.
words() {
    tr -s ' ,\t' '\n\n\n' | grep -v -x -e GL_NV_register_combiners -e GL_NV_register_combiners2
}
compare() {
    name="$1"
    shift
    "$@" >"$folder/plain" 2>&1
    sh "$here/preloaded.sh" "$library" "$@" >"$folder/preloaded" 2>&1
    words <"$folder/plain" >"$folder/plain.words"
    words <"$folder/preloaded" >"$folder/preloaded.words"
    if cmp -s "$folder/plain.words" "$folder/preloaded.words"; then
        echo "$name: the same output under the preload ($(wc -l <"$folder/plain") lines)"
    else
        echo "$name: the output differs under the preload:"
        diff "$folder/plain" "$folder/preloaded" | head -40
        status=1
    fi
}
compare "profile probe" "$probe"
cat "$folder/preloaded"
if command -v glxinfo >/dev/null 2>&1; then
    compare glxinfo glxinfo
    if ! grep -q "GL_NV_register_combiners2" "$folder/preloaded"; then
        echo "glxinfo: the combiners are not listed under the preload"
        status=1
    fi
else
    echo "skipped glxinfo: not installed (mesa-utils)"
fi
if command -v es2_info >/dev/null 2>&1; then
    compare es2_info es2_info
else
    echo "skipped es2_info: not installed (mesa-utils)"
fi
exit "$status"
