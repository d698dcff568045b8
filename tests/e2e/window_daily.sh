#!/usr/bin/env bash
# In a real window: the gallery offers the picture of the day, Play (after the one-time explanation)
# opens it, painting it to the end opens the win panel, the day is recorded and its bonus paid, and
# nothing of the picture is saved.
# Usage: window_daily.sh TESSERA_BINARY SOURCE_DIR
set -euo pipefail
e2e_name=window_daily
. "$2/tests/e2e/lib/window.sh"
start_window_run "$@"

play_daily_to_win "$work/data" "$work/daily"
[ "$(active_of "$work/daily-gallery.json" "Canvas/Gallery/DailyPanel/Card")" = true ] || fail "no picture of the day offered"
grep -q '"scene":"Level"' "$work/daily-win.json" || fail "Play does not open the picture of the day"
[ "$(active_of "$work/daily-win.json" "Canvas/panelGameWin/Win Panel")" = true ] || fail "the win panel is not shown"
prefs() { sqlite3 "$work/data/prefs.sqlite3" "select value from prefs where key='$1'"; }
[ "$(prefs DayliTask)" = "14+" ] || fail "the day is not recorded: '$(prefs DayliTask)'"
progress="$(prefs progress)"
grep -q '"lastDailyTask":1' <<<"$progress" || fail "the series does not move on: $progress"
grep -q '"money":700,"countBomb":3,"countFill":3,"countBigBrush":3' <<<"$progress" && fail "no bonus paid: $progress"
[ -z "$(prefs 5)" ] || fail "the picture of the day was saved"
check_shot "$work/daily-gallery.png" --min-colours 20 --region 20 850 500 130 --not-uniform
check_shot "$work/daily-win.png" --min-colours 10 --region 20 20 500 260 --not-uniform --has-colour 5485D1
keep_shots "$work/daily-gallery.png" "$work/daily-win.png"
echo "$e2e_name: ok"
