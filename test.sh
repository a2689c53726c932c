#!/bin/sh
# Builds Calorith with its tests and runs them, each display test on its own
# virtual X display.
set -e
repo="$(cd "$(dirname "$0")" && pwd)"
"$repo/tools/build" xvfb xauth googletest libgtest-dev libxtst-dev imagemagick fontconfig xdotool x11-utils \
    x11-xkb-utils emscripten chromium nodejs
if ! ctest --test-dir "$repo/build" -N | grep -q "Total Tests: [1-9]"; then
    echo "The tests were not configured: run cmake -S . -B build to see why." >&2
    exit 1
fi
ctest --test-dir "$repo/build" --output-on-failure
