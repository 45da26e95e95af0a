#!/usr/bin/env bash
# expect_run.sh EXIT_CODE TEXT COMMAND...: runs COMMAND, passes when it exits with EXIT_CODE and its output
# (stdout and stderr together) contains TEXT.
set -u
expected=$1 text=$2
shift 2
output=$("$@" 2>&1)
code=$?
if [[ $code -ne $expected ]]; then
    printf 'exit code %s, expected %s; output:\n%s\n' "$code" "$expected" "$output"
    exit 1
fi
if [[ "$output" != *"$text"* ]]; then
    printf 'output lacks "%s":\n%s\n' "$text" "$output"
    exit 1
fi
exit 0
