#!/bin/sh
# Builds Calorith with its tests and runs them, each display test on its own
# virtual X display, then says what was skipped and why and prints the
# figures the tests found. The groups' lines appear as they end, with their
# times; the whole run takes several minutes.
set -e
repo="$(cd "$(dirname "$0")" && pwd)"
# What the tests need beside the build's own packages: a virtual display and
# the tools that drive and read it, GoogleTest, and what the Debian package's
# check uses (dpkg-dev for the library dependencies, file for cpack's look at
# the program, appstream and desktop-file-utils for the metadata and the
# desktop entry, lintian for Debian's own judgement, groff-base to read the
# man page), and for the page: Emscripten, Chromium, Firefox ESR, node and npm
# (for the browser client pinned in tests/web/package-lock.json),
# glslang-tools for its programs (a node from elsewhere brings its own npm,
# which Debian's would conflict with); for the preload library's tests the
# locale sources, glxinfo and es2_info, glewinfo, SDL2 and GLFW.
npm_package=npm
command -v npm >/dev/null 2>&1 && npm_package=""
"$repo/tools/build" xvfb xauth googletest libgtest-dev libxtst-dev imagemagick fontconfig xdotool x11-utils \
    x11-xkb-utils dpkg-dev file lintian groff-base appstream desktop-file-utils \
    emscripten chromium firefox-esr nodejs $npm_package glslang-tools \
    locales mesa-utils glew-utils libsdl2-dev libglfw3-dev
if ! ctest --test-dir "$repo/build" -N | grep -q "Total Tests: [1-9]"; then
    echo "The tests were not configured: run cmake -S . -B build to see why." >&2
    exit 1
fi
echo "Running the test groups; each line gives a group's result and time as it ends."
status=0
# The JUnit report tells tools/test-summary which groups CTest counted as skipped.
ctest --test-dir "$repo/build" --output-on-failure \
    --output-junit "$repo/build/Testing/Temporary/LastTest.junit.xml" || status=$?
"$repo/tools/test-summary" "$repo/build"
exit "$status"
