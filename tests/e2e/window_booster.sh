#!/usr/bin/env bash
# In a real window: with no bomb left the bomb button opens the shop, a bomb is bought for 150 coins,
# armed and dropped on the art; its blast paints blocks of every number, and the coins and the bomb
# count are stored.
# Usage: window_booster.sh TESSERA_BINARY SOURCE_DIR
set -euo pipefail
e2e_name=window_booster
. "$2/tests/e2e/lib/window.sh"
start_window_run "$@"

# Fixture art 3: 200 blocks, five colours; it pays the 300-coin reward when finished.
no_bombs='{"rate":0,"lastDailyTask":0,"money":700,"countBomb":0,"countFill":3,"countBigBrush":3,"continueFill":[]}'
cat > "$work/play.txt" <<SCRIPT
wait 120
click Canvas/Bonus Panel/Bomb
wait 40
screenshot $work/shop.png
dump $work/shop.json
click Canvas/Shop/Card/Bomb/Price
wait 10
click Canvas/Shop/Card/Close
wait 40
click Canvas/Bonus Panel/Bomb
wait 10
tap 270 585
wait 90
screenshot $work/blast.png
dump $work/blast.json
SCRIPT
run_window --resources "$source_dir/tests/fixtures/resources" --data-dir "$work/data" --scene Level --pref level=3 \
    --pref "progress=$no_bombs" --script "$work/play.txt"

[ "$(active_of "$work/shop.json" "Canvas/Shop")" = true ] || fail "the bomb button with no bomb left does not open the shop"
[ "$(text_of "$work/blast.json" "Canvas/Bonus Panel/Bomb/Badge/Count")" = "+" ] || fail "the bought bomb is not used up"
percent=$(text_of "$work/blast.json" "Canvas/Top Panel/Progress/Percent")
[ -n "$percent" ] && [ "$percent" != "0%" ] || fail "the blast painted nothing (bar shows '$percent')"
progress=$(sqlite3 "$work/data/prefs.sqlite3" "select value from prefs where key='progress'")
case "$progress" in
    *'"money":550,'*'"countBomb":0,'*) ;;
    *) fail "coins and bombs not stored after the purchase and the drop: $progress" ;;
esac

# The shop card over the level, and the blast's painted blocks in their own colours.
check_shot "$work/shop.png" --min-colours 20 --region 60 350 420 500 --not-uniform
check_shot "$work/blast.png" --min-colours 20 --region 0 300 540 600 --not-uniform
keep_shots "$work/shop.png" "$work/blast.png"
echo "$e2e_name: ok"
