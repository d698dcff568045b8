#!/usr/bin/env bash
# The real program refuses each bad argument before it opens anything: exit
# code 2, one line on stderr saying what is wrong, and no saved data created.
# --help prints the usage and exits 0.
#   bad_arguments.sh TESSERA_BINARY SOURCE_DIR
set -uo pipefail

tessera=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
failures=0

# Runs tessera with the given arguments; checks exit code 2, a single stderr line, nothing saved.
expect_refusal() {
  local out=$work/out err=$work/err code lines
  "$tessera" --headless --data-dir "$data" --resources "$source_dir/resources" "$@" >"$out" 2>"$err"
  code=$?
  lines=$(wc -l <"$err")
  if [ "$code" -ne 2 ] || [ "$lines" -ne 1 ] || ! grep -q '^tessera: ' "$err"; then
    echo "FAIL: tessera $* exited $code with $lines stderr line(s):"
    sed 's/^/    /' "$err"
    failures=$((failures + 1))
  elif [ -e "$data" ]; then
    echo "FAIL: tessera $* was refused but created $data"
    failures=$((failures + 1))
    rm -rf "$data"
  fi
}

expect_refusal --fly
expect_refusal level.json
expect_refusal --frames
expect_refusal --frames ten
expect_refusal --frames -3
expect_refusal --screen 1080by2340
expect_refusal --screen 4x4
expect_refusal --date 2026-02-30 --pref level=3
expect_refusal --date 26-12-23
expect_refusal --pref level
expect_refusal --pref =3
expect_refusal --pref-int coins=lots
expect_refusal --pref-int coins=99999999999
expect_refusal --script --frames 1
expect_refusal --lang

help_out=$work/help
if ! "$tessera" --help >"$help_out" 2>"$work/help_err"; then
  echo "FAIL: tessera --help did not exit 0"
  failures=$((failures + 1))
elif ! grep -q '^Usage: tessera' "$help_out" || [ -s "$work/help_err" ]; then
  echo "FAIL: tessera --help did not print the usage on stdout alone"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "bad arguments: all refused"
exit $((failures > 0))
