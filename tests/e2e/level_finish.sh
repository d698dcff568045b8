#!/usr/bin/env bash
# Paints fixture art 1 (3 x 3, two colours) to 100 % by tapping, headless, and checks that the
# win panel opens and that the art is stored as finished: opened again it comes back with every
# block painted and 100 % at the first count.
# Usage: level_finish.sh TESSERA_BINARY SOURCE_DIR
set -euo pipefail
tessera="$1"
resources="$2/tests/fixtures/resources"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Block centres of art 1 on the default 1080 x 2340 headless screen, once fitted to its width.
taps=""
for y in 1530 1170 810; do
    for x in 180 540 900; do taps+="tap $x $y"$'\n'; done
done
{
    echo "wait 40"        # the blocks exist and the loading screen has gone
    printf '%s' "$taps"   # paints every block of number 1
    echo "wait 70"        # the completion check moves the current number to 2
    printf '%s' "$taps"   # paints every block of number 2
    echo "wait 200"       # the count reaches 100 %; the win panel opens 1.5 s later
    echo "dump $work/finished.json"
} > "$work/finish.txt"

"$tessera" --headless --resources "$resources" --data-dir "$work/data" --scene Level --pref level=1 \
    --script "$work/finish.txt"

fail() { echo "level_finish: $*" >&2; exit 1; }
grep -q '"path":"Canvas/panelGameWin/Win Panel","name":"Win Panel","tag":"Untagged","layer":0,"active":true' \
    "$work/finished.json" || fail "the win panel is not shown after painting every block"
grep -q '"path":"Canvas/Top Panel/Progress/Percent"[^}]*"text":"100%"' "$work/finished.json" \
    || fail "the percentage bar does not show 100%"

# Opened again: the stored completion marker paints every block at once.
printf 'wait 30\ndump %s\n' "$work/reopened.json" > "$work/reopen.txt"
"$tessera" --headless --resources "$resources" --data-dir "$work/data" --scene Level --pref level=1 \
    --script "$work/reopen.txt"
grep -q '"path":"Canvas/Top Panel/Progress/Percent"[^}]*"text":"100%"' "$work/reopened.json" \
    || fail "the reopened art does not count 100% at once"
if grep -q '"components":\["TextLabel"\]' "$work/reopened.json"; then
    fail "the reopened art still shows block numbers (it was not stored as finished)"
fi
echo "level_finish: ok"
