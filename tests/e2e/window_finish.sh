#!/usr/bin/env bash
# In a real window: the last blocks of a small art are painted, the win panel opens over the finished
# picture, its button goes back to the gallery, and the art is stored as finished.
# Usage: window_finish.sh TESSERA_BINARY SOURCE_DIR
set -euo pipefail
e2e_name=window_finish
. "$2/tests/e2e/lib/window.sh"
start_window_run "$@"

play_fixture_to_win "$work/data" "$work/finish"
[ "$(active_of "$work/finish-win.json" "Canvas/panelGameWin/Win Panel")" = true ] || fail "the win panel is not shown"
[ "$(text_of "$work/finish-win.json" "Canvas/Top Panel/Progress/Percent")" = "100%" ] || fail "the bar does not show 100%"
[ "$(text_of "$work/finish-win.json" "Canvas/panelGameWin/Win Panel/Title")" = "Well done!" ] || fail "no English title"
grep -q '"scene":"Menu"' "$work/finish-gallery.json" || fail "the win panel's button does not open the gallery"
[ "$(sqlite3 "$work/data/prefs.sqlite3" "select value from prefs where key='1'")" = 1 ] \
    || fail "art 1 is not stored as finished"

# The win panel (a light card along the bottom with the accent-coloured button) over the finished picture.
check_shot "$work/finish-win.png" --min-colours 20 --region 20 20 500 260 --not-uniform --has-colour 5485D1 \
    --region 0 300 540 600 --not-uniform
keep_shots "$work/finish-win.png"
echo "$e2e_name: ok"
