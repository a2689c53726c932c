#!/bin/sh
# Builds Calorith with its tests and runs them, each display test on its own
# virtual X display.
set -e
repo="$(cd "$(dirname "$0")" && pwd)"
"$repo/tools/build" xvfb xauth googletest libgtest-dev libxtst-dev imagemagick
ctest --test-dir "$repo/build" --output-on-failure
