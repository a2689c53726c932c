#!/bin/sh
# The page tests: builds the page with Emscripten in BUILD_DIR and runs it in
# headless Chromium. Exits 77 (skipped, saying why) when emscripten,
# chromium or a node with WebSocket is missing.
# usage: run_page_tests.sh SOURCE_DIR BUILD_DIR [test name ...]
set -e
source_dir="$1"
build_dir="$2"
shift 2
for tool in emcc chromium node; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: no $tool here (Debian packages emscripten, chromium, nodejs)"
        exit 77
    fi
done
websocket_flag=""
if ! node -e 'process.exit(typeof WebSocket === "function" ? 0 : 1)'; then websocket_flag="--experimental-websocket"; fi
if ! node $websocket_flag -e 'process.exit(typeof WebSocket === "function" ? 0 : 1)' 2>/dev/null; then
    echo "SKIPPED: this node ($(node --version)) has no built-in WebSocket"
    exit 77
fi
cmake -S "$source_dir" -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/emscripten.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" -j4 >/dev/null
exec node $websocket_flag "$source_dir/tests/web/page_tests.mjs" "$build_dir" "$source_dir" "$@"
