#!/bin/sh
# The preload library under a program that takes its locale from the user:
# in a comma-decimal locale (de_DE, fr_FR) and in one with another digit
# grouping (hi_IN), the combiners still draw the right pixel. The locales
# are compiled here, into a folder of the test's own (LOCPATH), so the test
# needs neither root nor the system's generated locales.
#   locales.sh PRELOAD_LIBRARY PROBE
set -u
library="$1"
probe="$2"
here="$(cd "$(dirname "$0")" && pwd)"
if ! command -v localedef >/dev/null 2>&1 || [ ! -d /usr/share/i18n/locales ]; then
    echo "skipped: localedef or the locale sources are missing (Debian's locales package)"
    exit 77
fi
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
status=0
for name in de_DE fr_FR hi_IN; do
    localedef -c -i "$name" -f UTF-8 "$folder/$name.UTF-8" >/dev/null 2>&1
    if [ ! -d "$folder/$name.UTF-8" ]; then
        echo "skipped: localedef could not compile $name.UTF-8"
        exit 77
    fi
    output="$(LOCPATH="$folder" sh "$here/preloaded.sh" "$library" "$probe" --locale "$name.UTF-8" 2>&1)"
    result=$?
    echo "$output" | sed "s/^/$name: /"
    # The locale must have taken: printf writes its decimal separator.
    case "$name" in de_DE | fr_FR)
        echo "$output" | grep -q "0,5" || { echo "$name: the locale did not take"; status=1; } ;;
    esac
    [ "$result" -eq 0 ] || { echo "$name: exit code $result"; status=1; }
done
exit "$status"
