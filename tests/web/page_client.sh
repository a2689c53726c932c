#!/bin/sh
# Installs the browser client pinned in package-lock.json beside this script
# into CLIENT_DIR with `npm ci` (again only when the lock file changed), then
# runs COMMAND, if given, with CALORITH_PAGE_CLIENT naming it. Exits 77
# (skipped, saying why) when node or npm is missing.
# usage: page_client.sh SOURCE_DIR CLIENT_DIR [COMMAND ARGS...]
set -e
source_dir="$1"
client="$2"
shift 2
for tool in node npm; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: no $tool here (Debian packages nodejs, npm)"
        exit 77
    fi
done
mkdir -p "$client"
if ! cmp -s "$source_dir/tests/web/package-lock.json" "$client/package-lock.json" || [ ! -d "$client/node_modules" ]; then
    cp "$source_dir/tests/web/package.json" "$source_dir/tests/web/package-lock.json" "$client/"
    # npm's cache and logs stay beside the client, not under HOME.
    (cd "$client" && npm_config_cache="$client/../npm-cache" npm_config_update_notifier=false \
        npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
[ $# -eq 0 ] && exit 0
CALORITH_PAGE_CLIENT="$client" exec "$@"
