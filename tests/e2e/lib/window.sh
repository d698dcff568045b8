# Shared steps of the end-to-end runs in a real window (sourced, not run by ctest).
#
# Each run starts the real program under xvfb-run in a 540 x 1170 window on a
# virtual display big enough to hold it, so the window opens at exactly that
# size and script positions are the same on every machine. In a window frame
# times are real, so every wait is generous: at least twice what the slowest
# step needs at 60 frames a second.
# Needs: $tessera (the program), $work (a temporary folder). Gives: need_window,
# run_window, text_of, active_of, taps_for_number, check_shot, keep_shots, fail.
# With TESSERA_SHOTS set to a folder, the checked screenshots are copied there
# (prefixed with the run's name): that is how docs/screens is refreshed.

screen_w=540
screen_h=1170

# Sets up a run from its arguments (TESSERA_BINARY SOURCE_DIR): $tessera, $source_dir, $shotcheck
# and a temporary $work folder (kept when KEEP_WORK is set); skips the run without a display server.
start_window_run() {
    tessera="$1"
    source_dir="$2"
    shotcheck="$(dirname "$1")/tessera-shotcheck"
    work="$(mktemp -d)"
    trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
    need_window
}

# Skips the run (passing) on machines without a virtual display server.
need_window() {
    if ! command -v xvfb-run >/dev/null 2>&1; then
        echo "skipped: no xvfb-run"
        exit 0
    fi
}

fail() {
    echo "${e2e_name:-e2e}: $*" >&2
    exit 1
}

# Runs the program in a window with the given options; its output goes to $work/run.log.
run_window() {
    xvfb-run -a -s "-screen 0 1400x1500x24" "$tessera" --screen "${screen_w}x${screen_h}" "$@" \
        >>"$work/run.log" 2>&1 || { cat "$work/run.log" >&2; fail "the program failed: $*"; }
}

# The text of the object at a scene path in a dump (empty when it has none).
text_of() {
    grep -o "\"path\":\"$2\",[^}]*" "$1" | head -1 | sed -n 's/.*"text":"\([^"]*\)".*/\1/p'
}

# Whether the object at a scene path is shown in a dump: prints true or false.
active_of() {
    grep -o "\"path\":\"$2\",[^}]*" "$1" | head -1 | sed -n 's/.*"active":\([a-z]*\).*/\1/p'
}

# Script taps on the first N blocks whose number is NUMBER, from a level dump (world to screen through
# the main camera): taps_for_number DUMP ART NUMBER N
taps_for_number() {
    local dump="$1" art="$2" number="$3" count="$4"
    local cam size
    cam=$(grep -o '"path":"Main Camera",[^}]*' "$dump" | sed -n 's/.*"position":\[\([^]]*\)\].*/\1/p')
    size=$(grep -o '"path":"Main Camera",[^}]*' "$dump" | sed -n 's/.*"size":\([0-9.e+-]*\).*/\1/p')
    grep -o "\"path\":\"$art/Block/Number\",[^}]*\"text\":\"$number\"" "$dump" |
        sed 's/.*"position":\[\([^,]*\),\([^,]*\),.*/\1 \2/' |
        awk -v cam="$cam" -v size="$size" -v w="$screen_w" -v h="$screen_h" -v count="$count" '
            BEGIN { split(cam, c, ","); ppu = h / (2 * size) }
            { x = w / 2 + ($1 - c[1]) * ppu; y = h / 2 + ($2 - c[2]) * ppu }
            x > 30 && x < w - 30 && y > 300 && y < h - 300 && n++ < count { printf "tap %d %d\n", x + 0.5, y + 0.5 }'
}

# Checks a screenshot with tessera-shotcheck (built beside the program): check_shot FILE CHECKS...
check_shot() {
    local file="$1"
    shift
    [ -s "$file" ] || fail "no screenshot $file"
    "$shotcheck" "$file" --size "${screen_w}x${screen_h}" "$@" || fail "screenshot $(basename "$file") is not as expected"
}

# Copies screenshots to $TESSERA_SHOTS (when set) as RUN-NAME.png.
keep_shots() {
    [ -n "${TESSERA_SHOTS:-}" ] || return 0
    mkdir -p "$TESSERA_SHOTS"
    local f
    for f in "$@"; do cp "$f" "$TESSERA_SHOTS/$e2e_name-$(basename "$f")"; done
}

# Plays fixture art 1 (3 x 3, two colours, its centre painted) to the end in a window and leaves by the
# win panel's button: play_fixture_to_win DATA_DIR PREFIX [OPTIONS...]; writes PREFIX-win.json/.png
# (the win panel open) and PREFIX-gallery.json (back in the gallery).
play_fixture_to_win() {
    local data="$1" prefix="$2"
    shift 2
    local fixtures="$source_dir/tests/fixtures/resources"
    # Block centres of art 1 in the 540 x 1170 window: number 1 on the corners, number 2 on the edges.
    {
        echo "wait 120"
        printf 'tap %s\n' "90 765" "450 765" "90 405" "450 405"
        echo "wait 150"   # the completion check (every second) moves the current number to 2
        printf 'tap %s\n' "270 765" "90 585" "450 585" "270 405"
        echo "wait 400"   # 100 %: the camera zooms out and the win panel opens 1.5 s later, with an advert
        echo "tap 488 1118"  # the advert card's close control (top right); the game goes on
        echo "wait 60"
        echo "screenshot $prefix-win.png"
        echo "dump $prefix-win.json"
        echo "click Canvas/panelGameWin/Win Panel/Gallery"
        echo "wait 150"
        echo "dump $prefix-gallery.json"
    } > "$prefix-play.txt"
    run_window --resources "$fixtures" --data-dir "$data" --scene Level --pref level=1 --script "$prefix-play.txt" "$@"
}

# From the gallery of the fixtures (whose one picture of the day is art 5, 2 x 2), plays the picture of
# the day to its win panel: play_daily_to_win DATA_DIR PREFIX [OPTIONS...]; writes PREFIX-gallery.json/.png,
# PREFIX-win.json/.png.
play_daily_to_win() {
    local data="$1" prefix="$2"
    shift 2
    {
        echo "wait 90"
        echo "screenshot $prefix-gallery.png"
        echo "dump $prefix-gallery.json"
        echo "click Canvas/Gallery/DailyPanel/Card/Play"
        echo "wait 30"    # the first picture of the day explains itself first
        echo "click Popups/InfoPanel/Card/Yes"
        echo "wait 150"
        printf 'tap %s\n' "135 720" "405 450"   # number 1
        echo "wait 150"
        printf 'tap %s\n' "405 720" "135 450"   # number 2
        echo "wait 400"
        echo "tap 488 1118"  # the advert card's close control, if one follows the win
        echo "wait 60"
        echo "screenshot $prefix-win.png"
        echo "dump $prefix-win.json"
    } > "$prefix-play.txt"
    run_window --resources "$source_dir/tests/fixtures/resources" --data-dir "$data" --date 2026-03-14 \
        --script "$prefix-play.txt" "$@"
}
