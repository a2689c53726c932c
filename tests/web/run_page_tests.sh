#!/bin/sh
# The page tests: builds the page with Emscripten in BUILD_DIR, installs the
# browser client pinned in package-lock.json there with `npm ci`, and runs the
# page in headless Chromium and, where it is installed, in Firefox ESR on this
# X display. Exits 77 (skipped, saying why) when emscripten, chromium, node
# or npm is missing.
# usage: run_page_tests.sh SOURCE_DIR BUILD_DIR [test name ...]
set -e
source_dir="$1"
build_dir="$2"
shift 2
for tool in emcc chromium node npm; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: no $tool here (Debian packages emscripten, chromium, nodejs, npm)"
        exit 77
    fi
done
client="$build_dir/page-client"
sh "$source_dir/tests/web/page_client.sh" "$source_dir" "$client"
cmake -S "$source_dir" -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/emscripten.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
# Four jobs, or fewer on a machine (or a taskset) with fewer processors.
jobs=$(nproc)
[ "$jobs" -le 4 ] || jobs=4
cmake --build "$build_dir" -j "$jobs" >/dev/null
CALORITH_PAGE_CLIENT="$client" exec node "$source_dir/tests/web/page_tests.mjs" "$build_dir" "$source_dir" "$@"
