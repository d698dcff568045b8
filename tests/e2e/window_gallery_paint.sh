#!/usr/bin/env bash
# In a real window: the gallery opens, a card opens its art, taps paint blocks of number 1, the menu
# button leaves, and the card shows the new percentage; the art's progress and thumbnail are stored.
# Screenshots of the gallery, the level and the gallery afterwards are checked.
# Usage: window_gallery_paint.sh TESSERA_BINARY SOURCE_DIR
set -euo pipefail
e2e_name=window_gallery_paint
. "$2/tests/e2e/lib/window.sh"
start_window_run "$@"

art=101  # the newest packaged art: the first card of the gallery's opening category
card="Canvas/Gallery/Scroll/content/$art"
options=(--data-dir "$work/data" --date 2026-03-14)

# Where the blocks of number 1 are: the level opened on its own, dumped once fitted.
printf 'wait 120\ndump %s\n' "$work/level.json" > "$work/look.txt"
run_window --data-dir "$work/look" --date 2026-03-14 --scene Level --pref "level=$art" --script "$work/look.txt"
taps="$(taps_for_number "$work/level.json" "$art" 1 80)"  # 80 of its about 3,000 blocks: over 2 %
[ -n "$taps" ] || fail "no block of number 1 found on screen"

{
    echo "wait 90"
    echo "screenshot $work/gallery.png"
    echo "dump $work/gallery.json"
    echo "click $card"
    echo "wait 150"       # loaded, the loading screen gone (0.3 s after 100 %)
    echo "screenshot $work/level-open.png"
    printf '%s\n' "$taps"
    echo "wait 90"        # the percentage bar counts every second
    echo "screenshot $work/level-painted.png"
    echo "dump $work/level-painted.json"
    echo "click Canvas/Top Panel/Menu"
    echo "wait 150"       # saved 0.1 s later, the gallery built and its cards filled in
    echo "screenshot $work/gallery-after.png"
    echo "dump $work/gallery-after.json"
} > "$work/play.txt"
run_window "${options[@]}" --script "$work/play.txt"

[ "$(active_of "$work/gallery.json" "$card")" = true ] || fail "the gallery shows no card $art"
[ "$(text_of "$work/gallery.json" "$card/Procent")" = "0%" ] || fail "card $art does not start at 0%"
painted="$(text_of "$work/level-painted.json" "Canvas/Top Panel/Progress/Percent")"
case "$painted" in "" | 0%) fail "the level counts '$painted' after painting" ;; esac
after="$(text_of "$work/gallery-after.json" "$card/Procent")"
[ "$after" = "$painted" ] || fail "card $art shows '$after' after leaving, the level counted '$painted'"

stored="$(sqlite3 "$work/data/prefs.sqlite3" "select value from prefs where key='$art'")"
case "$stored" in "" | 1) fail "no progress record stored for art $art" ;; esac
thumb="$(sqlite3 "$work/data/prefs.sqlite3" "select length(value) from prefs where key='$art.png'")"
[ "${thumb:-0}" -gt 100 ] || fail "no thumbnail stored for art $art"
progress="$(sqlite3 "$work/data/prefs.sqlite3" "select value from prefs where key='progress'")"
grep -Eq "\"continueFill\":\[([0-9]+,)*$art[],]" <<<"$progress" || fail "art $art is not in the unfinished-arts list: $progress"

# Not blank; the top bar, the card grid and the palette are drawn where they belong.
check_shot "$work/gallery.png" --min-colours 40 --region 0 1085 540 85 --not-uniform --region 0 0 540 700 --min-colours 30
check_shot "$work/level-open.png" --min-colours 20 --region 0 0 540 120 --not-uniform --region 0 300 540 600 --not-uniform
check_shot "$work/level-painted.png" --min-colours 20
check_shot "$work/gallery-after.png" --min-colours 40
keep_shots "$work"/*.png
echo "$e2e_name: ok ($painted painted)"
