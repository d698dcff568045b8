/*
 * Turns a finished grid into an art record and two captured images. Save picks the grid, its
 * capture and the optional Black from the manager, then gives SaveGrid a fresh record. SaveGrid
 * makes its checks before it changes anything, writes the record, and captures the blocks first
 * coloured and then greyed. The save alters the scene itself: the first child of each block is
 * hidden, and the greying is not undone here.
 */
#include "Edit/Scripts/ConstructorSave.h"

#include <cmath>
#include <vector>

#include "Scripts/ArtName.h"
#include "Scripts/Block.h"
#include "Scripts/Data.h"
#include "Scripts/Level/Prefab/ScreenPrefab.h"
#include "Scripts/Save/DataManager.h"
#include "Scripts/Save/GamesData/BlockDataCollection.h"
#include "Scripts/Save/SaveData.h"
#include "Scripts/UI/Black.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/SceneObject.h"

namespace {

// Lets callers refuse in one statement, return fail(...); the reason is dropped when error is
// null.
bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// The blocks below the main object, in child order (children on their way out are left out).
std::vector<engine::SceneObject*> blocksOf(const engine::SceneObject& prefab) {
    std::vector<engine::SceneObject*> blocks;
    blocks.reserve(prefab.childCount());
    for (const auto& child : prefab.children())
        if (!child->destroyRequested() && child->getComponent<Block>()) blocks.push_back(child.get());
    return blocks;
}

bool hasColor(const BlockDataCollection& record, int key) {
    for (const ColorEntry& entry : record.col)
        if (entry.Key == key) return true;
    return false;
}

}  // namespace

// Widening before the multiplication keeps float rounding out of the scaling. For example,
// 1.234567 becomes about 123456.7, rounds to 123457 and is stored as 1.23457; -0.000001 rounds to
// -0, which the final addition turns into 0.
double ConstructorSave::RoundCoordinate(float value) {
    // nearbyint rounds exact halves to the even neighbour in the default rounding mode.
    const double rounded = std::nearbyint(static_cast<double>(value) * 100000.0) / 100000.0;
    return rounded + 0.0;  // no "-0" in the record
}

bool ConstructorSave::SaveGrid(engine::SceneObject& prefab, ScreenPrefab& screen, Black* black,
                               BlockDataCollection& record, std::string* error) {
    const std::string name = prefab.name();
    const auto number = ArtName::number(name);
    if (!number) return fail(error, "The art name \"" + name + "\" is not a whole number: nothing was saved.");
    const std::vector<engine::SceneObject*> blocks = blocksOf(prefab);
    if (blocks.empty()) return fail(error, "The grid has no blocks: nothing was saved.");
    if (Data::pathImageConstruct.empty() || Data::pathImageColorConstruct.empty())
        return fail(error, "The constructor's folders are not set: nothing was saved.");

    // Set only after the checks, so a refused grid leaves the "level" preference as it was.
    engine::App::get().services().prefs().setString("level", name);
    const SaveData saveData;

    record.blocks.clear();
    record.col.clear();
    const int n = *number;
    // Name 6 sets mon, name 8 sets ads, and an odd name such as 7 sets neither.
    if (n % 2 == 0 && n % 4 != 0) record.mon = 1;
    if (n % 4 == 0) record.ads = 1;
    record.blocks.reserve(blocks.size());
    for (engine::SceneObject* o : blocks) {
        const Block& block = *o->getComponent<Block>();
        const engine::Vec3 at = o->transform().position();
        record.blocks.push_back({RoundCoordinate(at.x), RoundCoordinate(at.y), block.number, block.fill});
        // Only the first block of a number adds a palette entry, so the palette follows the order
        // in which numbers first appear among the children.
        if (!hasColor(record, block.number)) record.col.push_back({block.number, block.originalColor});
        // Hidden before either capture runs, so that the child does not show in the images.
        if (o->childCount() > 0) o->child(0).setActive(false);
    }
    // The blocks.empty() check above guarantees that front() exists; the x scale of this one block
    // stands for the whole grid.
    record.size = blocks.front()->transform().localScale().x;

    std::string why;
    if (!saveData.Save(record, &why)) return fail(error, "The art record could not be written: " + why);
    screen.RestartColorFirst();
    if (!screen.Capture(true, &why)) return fail(error, "The colour image could not be written: " + why);
    // Must stay between the two captures, because greying earlier would spoil the colour image.
    // Without a Black the second capture still runs, on blocks that were not greyed.
    if (black) black->BlackArt();
    if (!screen.Capture(true, &why)) return fail(error, "The outline image could not be written: " + why);
    return true;
}

// Each save writes the record afresh (empty lists, flags from the name), so a
// record of its own gives exactly what the manager's long-lived record would.
bool ConstructorSave::Save(DataManager& manager, std::string* error) {
    engine::SceneObject* prefab = manager.prefab ? manager.prefab : &manager.object();
    // The capture set on the manager comes first; otherwise it is looked up on the chosen grid
    // object, not on the manager's own.
    ScreenPrefab* screen = manager.screenPrefab ? manager.screenPrefab : prefab->getComponent<ScreenPrefab>();
    if (!screen) return fail(error, "The art has no capture: nothing was saved.");
    BlockDataCollection record;
    return SaveGrid(*prefab, *screen, manager.object().getComponent<Black>(), record, error);
}
