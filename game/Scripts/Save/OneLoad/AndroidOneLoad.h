// AndroidOneLoad: the first-run import of the players' older stored art states.
//
// What it does: the first time the gallery starts on a device, every packaged
// art whose key holds a whole art record (the older saved form) is brought
// into today's forms: a record at 100 % becomes the completion marker "1", any
// other is deleted, and the art's stored thumbnail (name + ".png") goes too.
// "oneOpen" remembers that this has been done; called again afterwards, the
// import changes nothing and removes its own object.
// What it assumes: it sits on the menu object "OneLoadAndroid"; art names are
// decimal art numbers (other packaged names are left alone).
// How it works: a key is converted only when its text reads as an art record
// and not as a progress record; a progress record, the marker "1" or text
// that is neither is left exactly as it is, with its thumbnail, so a player's
// current work is never thrown away by a flag that was reset.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Save/OneLoad/OneOpenApp.h"
#include "engine/core/Component.h"
#include "engine/platform/Resources.h"

namespace engine {
class Prefs;
}

class AndroidOneLoad : public engine::Component {
public:
    std::vector<engine::TextAsset> allJson;

    // Runs the import once per installation (removes this object when it has run before).
    void OneLoad();

    // Whether a stored state is a whole art record (the older form), not a progress record or "1".
    static bool IsWholeArtRecord(std::string_view stored);

private:
    // Converts the stored state of one packaged art, if it has one in the older form.
    static void ImportArt(engine::Prefs& prefs, const std::string& name);

    OneOpenApp oneOpen;
};
