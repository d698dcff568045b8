#!/usr/bin/env bash
# make_catalogue SOURCE_DIR DIR: a small packaged catalogue for the reliability runs.
#
# Gallery arts 1 (3 x 3, two colours), 2 (95 blocks), 3 (200 blocks, pays the
# coin reward) and 5 (100 blocks) and the picture of the day 5 (2 x 2), taken
# from the test fixtures, with a packaged picture standing in for every outline
# and colour image (the gallery shows no card without one), the packaged fonts
# and interface icons. The newest release starts at art 1, so the first gallery
# screen holds cards 1, 2 and 3 without scrolling.
make_catalogue() {
    local source_dir=$1 dir=$2
    local fixtures=$source_dir/tests/fixtures/resources packaged=$source_dir/resources
    local picture=$packaged/Start/ImageBlack/1.png colour=$packaged/Start/ImageColor/1.png
    rm -rf "$dir"
    mkdir -p "$dir"/Start/{Json,ImageBlack,ImageColor} "$dir"/DailyTask/{Json,ImageBlack,ImageColor}
    cp -r "$packaged/fonts" "$packaged/ui" "$dir/"
    local n
    for n in 1 2 3 5; do
        cp "$fixtures/Start/Json/$n.json" "$dir/Start/Json/"
        cp "$picture" "$dir/Start/ImageBlack/$n.png"
        cp "$colour" "$dir/Start/ImageColor/$n.png"
    done
    cp "$fixtures/DailyTask/Json/5.json" "$dir/DailyTask/Json/"
    cp "$picture" "$dir/DailyTask/ImageBlack/5.png"
    cp "$colour" "$dir/DailyTask/ImageColor/5.png"
    echo '{"numOneNewImage":1}' > "$dir/Start/newest.json"
}
