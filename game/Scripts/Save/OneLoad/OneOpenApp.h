// OneOpenApp: keeps the "oneOpen" flag that says the first-run import has run.
//
// What it does: OneOpen() answers whether the flag was already 1 and sets it
// to 1 when it was not, so the import runs once per installation.
// What it assumes: the App's preference store is open.
// How it works: one integer preference, absent (0) before the first import.
#pragma once

class OneOpenApp {
public:
    static constexpr const char* kKey = "oneOpen";

    // Whether the import had run before; marks it as run either way.
    bool OneOpen();
};
