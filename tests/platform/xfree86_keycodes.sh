#!/bin/sh
# xfree86_keycodes.sh <program> [arguments]: runs the program on a virtual
# display of its own whose keyboard has the xfree86 key codes instead of
# the evdev ones (UP, HOME, RCTL and the other extended keys sit elsewhere).
# The server reads its keyboard description from a copy of the system's,
# made of links, in which the rules' "evdev" keycodes are the xfree86 ones.
set -e
system=/usr/share/X11/xkb
[ -d "$system/keycodes" ] || { echo "no XKB data in $system"; exit 77; }
xkb=$(mktemp -d)
trap 'rm -rf "$xkb"' EXIT
for entry in "$system"/*; do ln -s "$entry" "$xkb/"; done
rm "$xkb/keycodes"
mkdir "$xkb/keycodes"
for entry in "$system"/keycodes/*; do ln -s "$entry" "$xkb/keycodes/"; done
rm "$xkb/keycodes/evdev"
printf 'default xkb_keycodes "evdev" {\n    include "xfree86"\n};\n' > "$xkb/keycodes/evdev"
CALORITH_KEYCODES=xfree86 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -nolisten unix -xkbdir $xkb" "$@"
