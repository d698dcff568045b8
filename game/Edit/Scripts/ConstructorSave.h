// ConstructorSave: writes the constructor's grid as a new art.
//
// What it does: saves the blocks below the main object as the art named by
// that object: the art record MySave/Json/N.json (palette and blocks), then
// the colour image MySave/ImageColor/N.png (numbers hidden), then, once the
// blocks are greyed, the outline image MySave/ImageBlack/N.png.
// What it assumes: the object's children are exactly the blocks; its name is
// the art name; Data::init has pointed the constructor folders at the data
// folder; the caller has already set the object's scale for saving (the save
// control sets (5, 5, 0)).
// How it works: the record takes "mon" from an even name that is not a
// multiple of 4 and "ads" from a multiple of 4; "size" is the first block's
// local scale; each block gives its world centre rounded to 5 decimals (half
// to even, on the double value), its number and fill, and the first block of
// each number gives the palette entry. Each save starts the palette afresh, so
// a rebuild with other colours never keeps stale entries. A save that cannot
// be made (no blocks, a name that is not a number) writes nothing and says why.
#pragma once
#include <string>

class DataManager;
class ScreenPrefab;
class Black;
struct BlockDataCollection;

namespace engine {
class SceneObject;
}

struct ConstructorSave {
    // Saves the grid below the DataManager's object; false (with the reason in `error`) when nothing was saved.
    static bool Save(DataManager& manager, std::string* error = nullptr);
    // Saves the blocks below `prefab` into `record` and the three files; `black` greys them between the images.
    static bool SaveGrid(engine::SceneObject& prefab, ScreenPrefab& screen, Black* black, BlockDataCollection& record,
                         std::string* error = nullptr);
    // A block coordinate as stored: widened to double, 5 decimals, exact halves to the even digit.
    static double RoundCoordinate(float value);
};
