#!/bin/sh
# GLEW's glewinfo (glew-utils), which finds extensions by index on an
# OpenGL 3.0 context, reports both combiner extensions and their 15
# functions OK under the preload library.
#   glewinfo.sh PRELOAD_LIBRARY
set -u
library="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
if ! command -v glewinfo >/dev/null 2>&1; then
    echo "skipped: glewinfo is not installed (glew-utils)"
    exit 77
fi
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
# glewinfo may write a file where it runs.
here="$(cd "$(dirname "$0")" && pwd)"
cd "$folder" && sh "$here/preloaded.sh" "$library" glewinfo >report 2>&1
status=0
for extension in GL_NV_register_combiners GL_NV_register_combiners2; do
    grep -q "^$extension: *OK" report || { grep "^$extension:" report; status=1; }
done
functions="$(sed -n '/^GL_NV_register_combiners2\{0,1\}:/,/^$/p' report | grep -c '^  gl[A-Za-z]*NV: *OK$')"
echo "combiner functions OK: $functions of 15"
[ "$functions" -eq 15 ] || status=1
exit "$status"
