// LoadTranslate: tells the labels that the language is known.
//
// Process-wide, never instantiated: once the language is stored, loadData
// stays true for the rest of the run and every label translates itself
// whenever it is enabled; before that, labels wait for OnLoad.
#pragma once
#include "engine/core/Event.h"

struct LoadTranslate {
    static inline bool loadData = false;
    static inline engine::Event OnLoad;

    // Marks the language as known and tells every waiting label.
    static void LoadData() {
        loadData = true;
        if (OnLoad.hasSubscribers()) OnLoad.raise();
    }
};
