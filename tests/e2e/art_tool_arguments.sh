#!/usr/bin/env bash
# tessera-art refuses each bad command line with a message and a non-zero exit,
# and writes nothing: no output folder, no temporary folder left behind. A good
# command line still builds the art (so the refusals are not a broken tool).
#   art_tool_arguments.sh TESSERA_BINARY SOURCE_DIR
set -uo pipefail

tool=$(dirname "$1")/tessera-art
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/out
image=$source_dir/resources/Constructor/1.png
printf 'not a picture' > "$work/broken.png"
: > "$work/unreadable.png" && chmod 000 "$work/unreadable.png"
failures=0
# The tool's scratch folders go into a folder of this test's own, so that any left behind show.
export TMPDIR=$work/tmp
mkdir -p "$TMPDIR"

# Runs the tool; checks a non-zero exit, a message naming the tool on stderr and nothing written.
expect_refusal() {
    local err=$work/err code
    "$tool" "$@" >"$work/stdout" 2>"$err"
    code=$?
    if [ "$code" -eq 0 ] || ! grep -q '^tessera-art: ' "$err"; then
        echo "FAIL: tessera-art $* exited $code with:"
        sed 's/^/    /' "$err"
        failures=$((failures + 1))
    elif [ -e "$out" ]; then
        echo "FAIL: tessera-art $* was refused but wrote $out"
        failures=$((failures + 1))
        rm -rf "$out"
    elif [ -s "$work/stdout" ] && ! grep -q '^usage: ' "$work/stdout"; then
        echo "FAIL: tessera-art $* was refused but printed:"
        sed 's/^/    /' "$work/stdout"
        failures=$((failures + 1))
    fi
}

expect_refusal "$image" --name 7 --out "$out" --fly
expect_refusal "$image" --name 7 --out "$out" --colors
expect_refusal "$image" --name 7 --out
expect_refusal "$image" --out "$out" --name
expect_refusal "$image" --name 7a --out "$out"
expect_refusal "$image" --name ../7 --out "$out"
expect_refusal "$image" --name "" --out "$out"
expect_refusal "$image" --name 99999999999 --out "$out"
expect_refusal "$work/missing.png" --name 7 --out "$out"
expect_refusal "$work/broken.png" --name 7 --out "$out"
[ "$(id -u)" -ne 0 ] && expect_refusal "$work/unreadable.png" --name 7 --out "$out"
expect_refusal "$image" --name 7 --out "$out" --colors 0
expect_refusal "$image" --name 7 --out "$out" --step 0
expect_refusal "$image" --name 7 --out "$out" --h -1
expect_refusal "$image" --name 7 --out "$out" --s 0
expect_refusal "$image" --name 7 --out "$out" --v 0
expect_refusal "$image" --name 7 --out "$out" --colors many
expect_refusal "$image" --name 7
expect_refusal --name 7 --out "$out"
expect_refusal "$image" "$image" --name 7 --out "$out"

if [ -n "$(ls -A "$TMPDIR")" ]; then
    echo "FAIL: a refused run left $(ls -A "$TMPDIR" | head -1) in the temporary folder"
    failures=$((failures + 1))
fi

# The same tool with good arguments writes the three files.
if ! "$tool" "$image" --name 7 --out "$out" >/dev/null 2>"$work/err" ||
    [ ! -s "$out/Json/7.json" ] || [ ! -s "$out/ImageColor/7.png" ] || [ ! -s "$out/ImageBlack/7.png" ]; then
    echo "FAIL: tessera-art with good arguments did not build the art:"
    sed 's/^/    /' "$work/err"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "art tool arguments: all refused"
exit $((failures > 0))
