#!/usr/bin/env bash
# The crash test at CI size: the scripted play session killed with SIGKILL at
# 40 random moments; after each kill the saved data must be whole, agree with
# itself and be no older than the last save (tests/reliability/crash-run.sh;
# scripts/crash-test runs the full 200 kills).
#   crash_kill.sh TESSERA_BINARY SOURCE_DIR
set -uo pipefail
tessera=$1
source_dir=$2
prefs_check=$(dirname "$tessera")/prefs-check
if [ ! -x "$prefs_check" ]; then
    echo "crash_kill: $prefs_check is missing (it is built with the project)" >&2
    exit 1
fi
exec bash "$source_dir/tests/reliability/crash-run.sh" "$tessera" "$prefs_check" "$source_dir" 40 6
