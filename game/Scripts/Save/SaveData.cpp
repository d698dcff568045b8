/*
 * Loads and stores the art record of the art named when the object was made. Loading passes
 * through finding the file, reading its text and parsing it, and the first stage that fails
 * supplies the reason. Saving writes to the data folder instead.
 */
#include "Scripts/Save/SaveData.h"

#include "Scripts/ArtName.h"
#include "Scripts/Save/ArtRecordText.h"
#include "Scripts/Save/GamesData/ArtRecordReader.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"

SaveData::SaveData() : art_(StoredArt::current()) {}

std::optional<BlockDataCollection> SaveData::Load(std::string* error) const {
    std::string why;
    const std::optional<ArtRecordText> found = ArtRecordText::Find(art_.nameFile, &why);
    std::optional<engine::JsonText> text;
    // Both stages write to `why`, so the report below fits whichever one failed.
    if (found) text = found->Read(&why);
    if (!text) {
        if (error) *error = why;
        return std::nullopt;
    }
    auto record = ArtRecordReader(std::move(*text)).take(&why);
    // `found` is set here, because `text` is filled only from it.
    if (!record && error) *error = "the art " + found->name + " does not read: " + why;
    return record;
}

bool SaveData::Save(const BlockDataCollection& record, std::string* error) const {
    // The name becomes part of a file path, so it is checked before the path is built.
    if (!ArtName::valid(art_.nameFile)) {
        if (error) *error = "the art name '" + art_.nameFile + "' is not a number";
        return false;
    }
    auto& folder = engine::App::get().services().dataFolder();
    return folder.writeFile("MySave/Json/" + art_.nameFile + ".json", record.toJson(), error);
}

void SaveData::ResetArt() const { art_.ResetArt(); }
