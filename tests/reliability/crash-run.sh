#!/usr/bin/env bash
# The crash test: a scripted play session (scenario.sh) is killed with SIGKILL
# at a random moment, KILLS times, each time in a fresh data folder, and the
# saved data left behind is checked.
#
#   crash-run.sh TESSERA PREFS_CHECK SOURCE_DIR KILLS [JOBS] [CHECKPOINTS] [SEED]
#
# After each kill:
#   - the store opens (in the sqlite3 shell and in prefs-check) and passes its
#     integrity check, and every art's state, its thumbnail and the
#     unfinished-arts list agree (prefs-check);
#   - nothing is older than the last completed save: the session dumps the
#     scene a few frames after each change of the saved state (a save, a
#     purchase, a booster used: ckN.json), so its checkpoints are the ordered
#     list of states it can leave; with ckN the newest dump on disk, the saved
#     state (prefs-check --state) must be, as a whole, the state a run stopped
#     right after ckN left, or the one after ck(N+1) when the kill came after
#     that change was written: never an earlier one, never a mix of two.
#     Before the first checkpoint the starting records may still be missing.
# The reference states come from the same session cut short after each
# checkpoint and killed once its dump is written (the runs are exactly
# repeatable); each must differ from the one before it, or the session no
# longer does what its script says. The checks themselves are checked: torn
# saves are refused by prefs-check, half a change by the freshness check.
# CHECKPOINTS (default: all) cuts the session itself short, for a quicker run; JOBS runs
# (default 4) are killed side by side; SEED (default 15) picks the taps and
# the kill times. Prints one line per kill only when it fails, then a summary
# of where the kills landed. Exit 0 when every kill left sound data.
set -uo pipefail

tessera=$(realpath "$1")
prefs_check=$(realpath "$2")
source_dir=$(realpath "$3")
kills=$4
jobs=${5:-4}
checkpoints=${6:-0}
seed=${7:-15}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/catalogue.sh"
source "$here/scenario.sh"

work=$(mktemp -d)
trap '[ -n "${KEEP_WORK:-}" ] && echo "crash-run: kept $work" || rm -rf "$work"' EXIT
make_catalogue "$source_dir" "$work/catalogue"

# The session, cut after checkpoint CHECKPOINTS-1 when asked.
write_scenario "$seed" > "$work/full.txt"
if [ "$checkpoints" -gt 0 ]; then
    last=$(grep -n "^dump ck$((checkpoints - 1)).json$" "$work/full.txt" | cut -d: -f1)
    head -n "$last" "$work/full.txt" > "$work/session.txt"
else
    cp "$work/full.txt" "$work/session.txt"
fi
count=$(grep -c '^dump ck' "$work/session.txt")

# The player starts with no bomb, so the session's bomb button opens the shop.
no_bombs='{"rate":0,"lastDailyTask":0,"money":700,"countBomb":0,"countFill":3,"countBigBrush":3,"continueFill":[]}'

# Runs the game on the session script `$2` in folder `$1` (its data under data/, dumps beside). Start it in
# the background (`play ... &`): the background shell becomes the game, so `$!` is the process to kill.
play() {
    cd "$1" && exec "$tessera" --headless --screen 360x780 --resources "$work/catalogue" --data-dir data \
        --date 2026-03-10 --pref "progress=$no_bombs" --script "$2" >"$1/out" 2>&1
}

# Reference states: the session cut right after each checkpoint, killed once its dump is written (the
# milliseconds it took beside it). Killed, not run to its end: a game that quits in the level saves the art,
# which a killed run never does. After its last step the cut session only waits.
reference() {
    local i=$1 dir=$work/ref/$1 line t0 pid tries=0
    mkdir -p "$dir"
    line=$(grep -n "^dump ck$i.json$" "$work/session.txt" | cut -d: -f1)
    { head -n "$line" "$work/session.txt"; echo "wait 100000"; } > "$dir/script.txt"
    t0=$(date +%s%N)
    play "$dir" "$dir/script.txt" &
    pid=$!
    while [ ! -e "$dir/ck$i.json" ] && kill -0 "$pid" 2>/dev/null && [ $((tries += 1)) -lt 6000 ]; do sleep 0.02; done
    echo $(( ($(date +%s%N) - t0) / 1000000 )) > "$dir/ms"
    sleep 0.1
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    "$prefs_check" "$dir/data" --resources "$work/catalogue" --state > "$work/ref/state$i" 2>"$dir/check"
}
export -f play reference
export work tessera prefs_check no_bombs
mkdir -p "$work/ref"
seq 0 $((count - 1)) | xargs -P "$jobs" -I{} bash -c 'reference {}'
for ((i = 0; i < count; i++)); do
    expected=$(sed -n "s/^# expect ck$i //p" "$work/session.txt")
    if ! grep -q "^{\"scene\":\"$expected\"" "$work/ref/$i/ck$i.json" 2>/dev/null; then
        echo "crash-run: the session no longer follows its script: at checkpoint $i it is not in the $expected" \
            "scene (the game's screens changed; see scenario.sh)"
        exit 1
    fi
    if [ -s "$work/ref/$i/check" ] || [ ! -s "$work/ref/state$i" ]; then
        echo "crash-run: the uninterrupted session is already unsound after checkpoint $i:"
        cat "$work/ref/$i/check" "$work/ref/$i/out"
        exit 1
    fi
    if [ "$i" -gt 0 ] && cmp -s "$work/ref/state$((i - 1))" "$work/ref/state$i"; then
        echo "crash-run: the session no longer follows its script: checkpoint $i changes nothing in the saved" \
            "state (a tap that no longer hits its button or block; see scenario.sh)"
        exit 1
    fi
done

# The checks must notice a torn save: each of these edits of the last reference store is refused
# (when the session got as far as a finished and a started art).
last_data=$work/ref/$((count - 1))/data
started_art=$(sqlite3 "$last_data/prefs.sqlite3" "SELECT key FROM prefs WHERE key GLOB '[0-9]*' AND key NOT GLOB '*.png' AND value <> '1' LIMIT 1")
finished_art=$(sqlite3 "$last_data/prefs.sqlite3" "SELECT key FROM prefs WHERE key GLOB '[0-9]*' AND value = '1' LIMIT 1")
[ -n "$started_art" ] && [ -n "$finished_art" ] && while IFS= read -r edit; do
    rm -rf "$work/torn" && cp -r "$last_data" "$work/torn"
    sqlite3 "$work/torn/prefs.sqlite3" "$edit"
    if "$prefs_check" "$work/torn" --resources "$work/catalogue" >/dev/null 2>&1; then
        echo "crash-run: prefs-check does not notice: $edit"
        exit 1
    fi
done <<EDITS
DELETE FROM prefs WHERE key = '$started_art.png'
UPDATE prefs SET value = 'iVBORw0KGgo=' WHERE key = '$started_art.png'
UPDATE prefs SET value = json_set(value, '\$.continueFill', json('[]')) WHERE key = 'progress'
UPDATE prefs SET value = json_set(value, '\$.blocks', json('[1,0]')) WHERE key = '$started_art'
UPDATE prefs SET value = '{"procent":' WHERE key = '$started_art'
INSERT INTO prefs VALUES('$finished_art.png', (SELECT value FROM prefs WHERE key = '$started_art.png'))
DELETE FROM prefs WHERE key = '$started_art'
EDITS
# The last reference run is the whole session: kills are spread over its length and a tenth more, so some
# land after the last checkpoint.
span_ms=$(( $(cat "$work/ref/$((count - 1))/ms") * 11 / 10 ))
echo "crash-run: $count checkpoints, $(grep -c . "$work/session.txt") script steps, one session $((span_ms / 1000)).$(printf '%03d' $((span_ms % 1000))) s"

# Whether state `$1` ("item<TAB>value" lines) is, as a whole, one of the states `$2...` (a missing file is
# no state). Prints how it differs from each of them when it is none.
fresh_enough() {
    local state=$1 allowed
    shift
    for allowed in "$@"; do [ -e "$allowed" ] && cmp -s "$state" "$allowed" && return 0; done
    for allowed in "$@"; do
        [ -e "$allowed" ] || continue
        echo "  not as at checkpoint ${allowed##*state}:"
        diff "$allowed" "$state" | sed -n 's/^< /    expected: /p; s/^> /    found:    /p'
    done
    return 1
}
# Whether state `$1` holds only items of state `$2`, as they are there (the starting records being made).
part_of() {
    local extra
    extra=$(grep -vxF -f "$2" "$1")
    [ -z "$extra" ] && return 0
    echo "$extra" | sed 's/^/  not in the first checkpoint: /'
    return 1
}
export -f fresh_enough part_of
# ... and so must half a change: between two checkpoints that change several items (a purchase takes the
# coins and gives the bomb), a store holding one new item and the old others passes for neither.
for ((i = 1; i < count; i++)); do
    before=$work/ref/state$((i - 1)) after=$work/ref/state$i
    [ "$(diff "$before" "$after" | grep -c '^>')" -ge 2 ] || continue
    changed=$(grep -vxF -f "$before" "$after" | while IFS= read -r line; do
        grep -q "^${line%%$'\t'*}"$'\t' "$before" && { echo "$line"; break; }; done)
    [ -n "$changed" ] || continue
    awk -F'\t' -v item="${changed%%$'\t'*}" -v line="$changed" '$1 == item { print line; next } { print }' \
        "$before" > "$work/ref/mix$i"
    if fresh_enough "$work/ref/mix$i" "$before" "$after" >/dev/null; then
        echo "crash-run: the freshness check takes half the change of checkpoint $i for a whole state"
        exit 1
    fi
done

# One kill: starts the session, kills it after `$2` seconds, checks what it left.
one_kill() {
    local k=$1 delay=$2 dir=$work/kill/$1 reached=-1 i code report
    mkdir -p "$dir"
    play "$dir" "$work/session.txt" &
    local pid=$!
    sleep "$delay"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    for ((i = 0; i < count; i++)); do [ -e "$dir/ck$i.json" ] && reached=$i; done
    report="kill $k after ${delay}s (checkpoint $reached)"
    # The store opens in the sqlite3 shell too, whole (prefs-check then reads its table; a kill in the
    # first instants may leave a store without one, which the game creates at its next start).
    if [ -e "$dir/data/prefs.sqlite3" ]; then
        sqlite3 "$dir/data/prefs.sqlite3" "PRAGMA integrity_check;" >"$dir/shell" 2>&1
        if [ "$(head -n1 "$dir/shell")" != ok ]; then
            { echo "FAIL: $report: the sqlite3 shell does not open the store:"; sed 's/^/  /' "$dir/shell"; } \
                > "$work/result/$k"
            return
        fi
    fi
    "$prefs_check" "$dir/data" --resources "$work/catalogue" --state >"$dir/state" 2>"$dir/check"
    code=$?
    if [ "$code" -eq 3 ] && [ "$reached" -lt 0 ]; then
        echo "ok $reached nostore" > "$work/result/$k"           # killed before the store was made
    elif [ "$code" -ne 0 ]; then
        { echo "FAIL: $report: the saved data is unsound:"; sed 's/^/  /' "$dir/check"; } > "$work/result/$k"
    elif [ "$reached" -lt 0 ] && ! part_of "$dir/state" "$work/ref/state0" >"$dir/stale"; then
        { echo "FAIL: $report: the saved data is not the starting records:"; cat "$dir/stale"; } > "$work/result/$k"
    elif [ "$reached" -ge 0 ] &&
        ! fresh_enough "$dir/state" "$work/ref/state$reached" "$work/ref/state$((reached + 1))" >"$dir/stale"; then
        { echo "FAIL: $report: the saved data is older than the last save:"; cat "$dir/stale"; } > "$work/result/$k"
    else
        echo "ok $reached" > "$work/result/$k"
        rm -rf "$dir"
    fi
}
export -f one_kill
export count

# The kill times, drawn up front so that a seed repeats a run exactly.
mkdir -p "$work/result" "$work/kill"
RANDOM=$((seed + 1))
for ((k = 1; k <= kills; k++)); do
    ms=$(( ((RANDOM << 15) | RANDOM) % span_ms ))
    printf '%d %d.%03d\n' "$k" $((ms / 1000)) $((ms % 1000))
done | xargs -P "$jobs" -n 2 bash -c 'one_kill "$0" "$1"'

failures=$(cat "$work/result"/* | grep -c '^FAIL')
grep -h -A20 '^FAIL' "$work/result"/* | grep -v '^ok' | head -80
echo "crash-run: $kills kills, $failures unsound; newest checkpoint at the kill (-1: none yet):"
cat "$work/result"/* | grep '^ok' | awk '{ n[$2]++ } END { for (c in n) printf "  %s: %d\n", c, n[c] }' | sort -n -k1
nostore=$(cat "$work/result"/* | grep -c 'nostore')
[ "$nostore" -gt 0 ] && echo "  ($nostore killed before the store existed)"
exit $((failures > 0))
