// StoredArt: which art the level works on, and where its data lives.
//
// Made anew wherever it is needed: it reads the art name under "level" and
// the active scene's name when it is made. `path` is the art record's file in
// the data folder (used by the constructor's save).
#pragma once
#include <string>

struct StoredArt {
    std::string nameFile;   // the art name, also its preference key
    std::string path;       // Data::pathJsonConstruct + name + ".json"
    std::string sceneName;  // the scene active when it was made

    // Reads "level" and the active scene.
    static StoredArt current();
    // Forgets the art's stored state (progress record or completion marker) and its thumbnail.
    void ResetArt() const;
};
