#!/usr/bin/env bash
# write_scenario SEED: prints the scripted play session of the crash test on stdout.
#
# The session runs on a 360 x 780 headless screen over the catalogue of
# catalogue.sh, starting in the gallery with no bomb (crash-run.sh gives the
# player a progress record without one). It finishes art 1; opens art 2, buys
# a bomb in the shop (the bomb button opens it when none is left), drops it on
# the art, paints and leaves (a save); opens art 2 again and restarts it,
# plays the picture of the day to the end, starts art 3 using a number fill,
# starts art 5, and comes back to art 2. Every visit ends through the level's
# own controls (the menu button, the win panel's gallery button), which is
# where the game saves; a purchase and a booster write the player's counters
# at once, in the level.
#
# Every change of the saved state is a checkpoint: a few frames after the
# frame that wrote it the script dumps the scene into ckN.json, N counting
# from 0, before it does anything that changes the store again. So the
# checkpoints are the ordered list of states a run can leave, the newest dump
# on disk tells how far a killed run got, and the store must be as that
# checkpoint left it or, when the next change was written, as the next one.
#
# The run is fully determined by SEED: headless frames are a fixed 1/60 s and
# the taps are drawn from bash's RANDOM seeded with it.

# Tap positions of the 3 x 3 art 1 and the 2 x 2 picture of the day, fitted to the screen width.
_grid3() { local x y; for y in 510 390 270; do for x in 60 180 300; do echo "tap $x $y"; done; done; }
_grid2() { local x y; for y in 480 300; do for x in 90 270; do echo "tap $x $y"; done; done; }
# `count` taps at random places over the art (the part of the screen between the top panel and the boosters).
_scatter() { local i; for ((i = 0; i < $1; i++)); do echo "tap $((14 + RANDOM % 332)) $((214 + RANDOM % 360))"; done; }
# An interstitial may cover the level after it loads and when the art is finished: wait until its close
# control is offered and press it, at its lower left corner: with no advert showing the press lands on the
# top panel beside the search button, where it does nothing.
_advert() { echo "wait 200"; echo "tap 299 719"; echo "wait 5"; }
# A checkpoint: the scene the session must be in then (Menu unless given) is noted for crash-run.sh.
_checkpoint() { echo "# expect ck$_ck ${1:-Menu}"; echo "wait 20"; echo "dump ck$_ck.json"; _ck=$((_ck + 1)); }
# Opens a gallery card and waits for the level (and its advert).
_open() { echo "click Canvas/Gallery/Scroll/content/$1"; echo "wait 60"; _advert; }
# Leaves through the menu button: the level saves 0.1 s later and the gallery opens.
_leave() { echo "wait 70"; echo "click Canvas/Top Panel/Menu"; echo "wait 40"; }
# With no bomb left the bomb button opens the shop: buys one and closes the shop.
_buyBomb() {
    echo "click Canvas/Bonus Panel/Bomb"; echo "wait 20"
    echo "click Canvas/Shop/Card/Bomb/Price"; echo "wait 5"
    echo "click Canvas/Shop/Card/Close"; echo "wait 20"
}
# Arms booster `$1` of the bonus bar and drops it in the middle of the art; it has done its work 40 frames later.
_booster() { echo "click Canvas/Bonus Panel/$1"; echo "wait 5"; echo "tap 180 390"; echo "wait 40"; }
# Leaves a finished art through the win panel.
_leaveWon() { echo "wait 150"; _advert; echo "click Canvas/panelGameWin/Win Panel/Gallery"; echo "wait 40"; }

write_scenario() {
    RANDOM=$1
    _ck=0
    echo "wait 40"
    _checkpoint                      # the gallery has made the starting records
    _open 1; _grid3; echo "wait 70"; _grid3; _leaveWon; _checkpoint         # art 1 finished
    _open 2; _buyBomb; _checkpoint Level                                     # a bomb bought
    _booster Bomb; _checkpoint Level                                         # the bomb dropped
    _scatter 40; _leave; _checkpoint                                         # art 2 started
    _open 2; _scatter 20; echo "wait 70"
    echo "click Canvas/Top Panel/Restart"; echo "wait 10"; _checkpoint Level # art 2 forgotten
    echo "wait 30"; _advert; _scatter 30; _leave; _checkpoint                # art 2 started again
    echo "click Canvas/Gallery/DailyPanel/Card/Play"; echo "wait 10"
    echo "click Popups/InfoPanel/Card/Yes"; echo "wait 60"; _advert
    _grid2; echo "wait 70"; _grid2; _leaveWon; _checkpoint                  # the picture of the day
    _open 3; _booster NumberFill; _checkpoint Level                          # a number fill used
    _scatter 40; _leave; _checkpoint                                         # art 3 started
    _open 5; _scatter 40; _leave; _checkpoint                                # art 5 started
    _open 2; _scatter 40; _leave; _checkpoint                                # art 2 painted further
}
