# Shared by linux_file_calls.sh and wine_file_calls.sh (sourced): the steps
# both platforms run on the file calls' check program. CR is "" for Linux's
# line ends, '\r' for Windows' CR LF; RUN... starts the program.

# contract_checks WORK CR RUN...: the program's checks in this folder, and its
# standard output is the two echoed error records.
contract_checks() {
    work=$1 cr=$2
    shift 2
    set +e
    "$@" >"$work/out" 2>"$work/err"
    status=$?
    set -e
    cat "$work/out" "$work/err"
    if [ "$status" -ne 0 ]; then
        echo "FAIL: $status checks failed (exit code $status)"
        exit 1
    fi
    printf "<!> \\tGL_INVALID_ENUM$cr\\n<!> echoed without a log$cr\\n" >"$work/expected"
    if ! cmp -s "$work/expected" "$work/out"; then
        echo "FAIL: standard output is not the two echoed error records"
        exit 1
    fi
}

# two_writers CR RUN...: two programs writing one log in this folder at once:
# every record of both, each whole on a line of its own.
two_writers() {
    end="$(printf "$1")\$"
    shift
    records=1500
    "$@" append A $records 2 >/dev/null 2>&1 &
    first=$!
    "$@" append B $records 2 >/dev/null 2>&1
    wait $first
    for tag in A B; do
        whole=$(grep -c "^<-> $tag record [0-9]*$end" "Error Log.txt" || true)
        distinct=$(grep "^<-> $tag record [0-9]*$end" "Error Log.txt" | sort -u | wc -l)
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
}
