#!/bin/sh
# The file calls' contract check (file_calls_check.cpp) on the Linux layer, in
# a fresh folder: the same checks the Windows build passes under Wine, the
# log's lines ending as Linux's, and two programs writing one log at once.
#
# usage: linux_file_calls.sh <file_calls_check program>
set -eu
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/file_calls_steps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/run" "$work/shared"
cd "$work/run"
contract_checks "$work" "" "$exe"
cd "$work/shared"
two_writers "" "$exe"
echo "file calls on Linux: every check passed"
