// ConstructorSave: writes the constructor's grid as a new art (record, colour image, outline image).
#pragma once

class DataManager;

struct ConstructorSave {
    // Saves the grid below the DataManager's object; false when nothing could be written.
    static bool Save(DataManager& manager);
};
