#!/bin/sh
# Builds Calorith and runs it in the current directory. Without a display it
# runs on a virtual one for a few seconds and saves a preview instead.
set -e
repo="$(cd "$(dirname "$0")" && pwd)"
if [ -n "$DISPLAY" ] && "$repo/tools/install-packages" x11-utils && xdpyinfo >/dev/null 2>&1; then
    "$repo/tools/build" --target calorith
    exec "$repo/build/calorith"
fi
"$repo/tools/build" --target calorith xvfb xauth xdotool x11-utils imagemagick
echo "No X display here: running Calorith on a virtual display for a few seconds."
exec "$repo/tools/preview" "$repo/build/calorith"
