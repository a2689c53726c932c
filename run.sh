#!/bin/sh
# Builds Calorith and runs it in the current directory. Without a display it
# runs on a virtual one for a few seconds instead and saves a preview picture
# in build/preview/, or in the folder named with --preview-in. With --web it
# builds the page instead and serves it on 127.0.0.1 until Ctrl-C, on a free
# port or the one --port N names.
#
#   ./run.sh [--preview-in FOLDER | --web [--port N]]
set -e
repo="$(cd "$(dirname "$0")" && pwd)"
usage() {
    echo "usage: $0 [--preview-in FOLDER | --web [--port N]]"
}
preview_folder="$repo/build/preview"
while [ $# -gt 0 ]; do
    case "$1" in
    --preview-in)
        [ -n "$2" ] || { usage >&2; exit 2; }
        preview_folder="$2"
        shift 2
        ;;
    --web)
        shift
        "$repo/tools/build-web"
        exec node "$repo/tools/web/serve.mjs" "$repo/build-web/page" "$@"
        ;;
    --help)
        usage
        exit 0
        ;;
    *)
        echo "$0: unknown option $1" >&2
        usage >&2
        exit 2
        ;;
    esac
done

if [ -n "$DISPLAY" ] && "$repo/tools/install-packages" x11-utils && xdpyinfo >/dev/null 2>&1; then
    "$repo/tools/build" --target calorith
    exec "$repo/build/calorith"
fi
"$repo/tools/build" --target calorith xvfb xauth xdotool x11-utils imagemagick
echo "No X display here: running Calorith on a virtual display for a few seconds."
exec "$repo/tools/preview" "$repo/build/calorith" "$preview_folder"
