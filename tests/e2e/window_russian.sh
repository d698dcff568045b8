#!/usr/bin/env bash
# In a real window with the system language set to Russian: the gallery's labels, and the win panel of
# the picture of the day opened from it, are in Russian, and the screens are drawn.
# Usage: window_russian.sh TESSERA_BINARY SOURCE_DIR
set -euo pipefail
e2e_name=window_russian
. "$2/tests/e2e/lib/window.sh"
start_window_run "$@"

printf 'wait 90\nscreenshot %s\ndump %s\n' "$work/gallery.png" "$work/gallery.json" > "$work/gallery.txt"
run_window --lang Russian --date 2026-03-14 --data-dir "$work/data" --script "$work/gallery.txt"
expect_text() {  # expect_text DUMP PATH TEXT
    local got
    got="$(text_of "$1" "$2")"
    [ "$got" = "$3" ] || fail "$2 shows '$got', not '$3'"
}
expect_text "$work/gallery.json" "Canvas/Category/Button0/Label" "Новые"
expect_text "$work/gallery.json" "Canvas/Category/Button1/Label" "Все"
expect_text "$work/gallery.json" "Canvas/Category/Button3/Label" "Не начатые"
expect_text "$work/gallery.json" "Canvas/Gallery/DailyPanel/Card/Title" "Рисунок дня"
[ "$(sqlite3 "$work/data/prefs.sqlite3" "select value from prefs where key='language'")" = Russian ] \
    || fail "the language is not stored"
check_shot "$work/gallery.png" --min-colours 40 --region 0 1085 540 85 --not-uniform

# The picture of the day, opened from the Russian gallery: its win panel speaks Russian too.
play_daily_to_win "$work/daily" "$work/finish" --lang Russian
[ "$(active_of "$work/finish-win.json" "Canvas/panelGameWin/Win Panel")" = true ] || fail "the win panel is not shown"
expect_text "$work/finish-win.json" "Canvas/panelGameWin/Win Panel/Title" "Отлично!"
expect_text "$work/finish-win.json" "Canvas/panelGameWin/Win Panel/Gallery/Label" "В галерею"
check_shot "$work/finish-win.png" --min-colours 10 --region 20 20 500 260 --not-uniform --has-colour 5485D1
keep_shots "$work/gallery.png" "$work/finish-win.png"
echo "$e2e_name: ok"
