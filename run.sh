#!/bin/sh
# Builds Calorith and runs it in the current directory. Without a display it
# runs on a virtual one for a few seconds and saves a preview instead.
set -e
repo="$(cd "$(dirname "$0")" && pwd)"
# --web: the page, built and served on 127.0.0.1 until Ctrl-C.
if [ "$1" = "--web" ]; then
    "$repo/tools/build-web"
    exec node "$repo/tools/web/serve.mjs" "$repo/build-web/page"
fi
if [ -n "$DISPLAY" ] && "$repo/tools/install-packages" x11-utils && xdpyinfo >/dev/null 2>&1; then
    "$repo/tools/build" --target calorith
    exec "$repo/build/calorith"
fi
"$repo/tools/build" --target calorith xvfb xauth xdotool x11-utils imagemagick
echo "No X display here: running Calorith on a virtual display for a few seconds."
exec "$repo/tools/preview" "$repo/build/calorith"
