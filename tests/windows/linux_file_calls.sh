#!/bin/sh
# The file calls' contract check (file_calls_check.cpp) on the Linux layer, in
# a fresh folder: the same checks the Windows build passes under Wine, the
# log's lines ending as Linux's, and two programs writing one log at once.
#
# usage: linux_file_calls.sh <file_calls_check program>
set -eu
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/run" "$work/shared"
cd "$work/run"
set +e
"$exe" >"$work/out" 2>"$work/err"
status=$?
set -e
cat "$work/out" "$work/err"
if [ "$status" -ne 0 ]; then
    echo "FAIL: $status checks failed (exit code $status)"
    exit 1
fi
printf '<!> \tGL_INVALID_ENUM\n<!> echoed without a log\n' >"$work/expected"
if ! cmp -s "$work/expected" "$work/out"; then
    echo "FAIL: standard output is not the two echoed error records"
    exit 1
fi

records=1500
cd "$work/shared"
"$exe" append A $records 2 >/dev/null 2>&1 &
first=$!
"$exe" append B $records 2 >/dev/null 2>&1
wait $first
for tag in A B; do
    whole=$(grep -c "^<-> $tag record [0-9]*\$" "Error Log.txt" || true)
    distinct=$(grep "^<-> $tag record [0-9]*\$" "Error Log.txt" | sort -u | wc -l)
    if [ "$whole" -ne $records ] || [ "$distinct" -ne $records ]; then
        echo "FAIL: the log holds $distinct of program $tag's $records records ($whole whole lines)"
        exit 1
    fi
done
lines=$(wc -l <"Error Log.txt")
if [ "$lines" -ne $((2 * records)) ]; then
    echo "FAIL: the log holds $lines lines, not the $((2 * records)) records of both programs"
    exit 1
fi
echo "file calls on Linux: every check passed"
