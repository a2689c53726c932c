#!/bin/sh
# Runs a program with the preload library in front of libGL. LD_PRELOAD
# splits its list at spaces and colons, with no escape, so a library whose
# path has either is preloaded through a link in a folder of our own.
#   preloaded.sh LIBRARY PROGRAM [ARGUMENTS...]
library="$1"
shift
folder="$(mktemp -d /tmp/calorith-preload.XXXXXX)" || exit 1
trap 'rm -rf "$folder"' EXIT
ln -s "$(cd "$(dirname "$library")" && pwd)/$(basename "$library")" "$folder/libcalorith-combiners.so"
LD_PRELOAD="$folder/libcalorith-combiners.so" "$@"
