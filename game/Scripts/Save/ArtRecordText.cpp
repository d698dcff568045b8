/*
 * Turns an art name into the path of its JSON record, then measures or reads that file. Find does
 * not check that the file exists, so Size and Read each handle a missing one.
 */
#include "Scripts/Save/ArtRecordText.h"

#include <system_error>

#include "Scripts/ArtName.h"
#include "Scripts/Data.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"

std::optional<ArtRecordText> ArtRecordText::Find(const std::string& artName, std::string* error) {
    auto& services = engine::App::get().services();
    const std::string daily = services.prefs().getString("bonusLevel");
    ArtRecordText record;
    // A set "bonusLevel" replaces the argument and also picks the folder below: with "12" stored,
    // artName "7" gives 12.json in the daily folder.
    record.name = daily.empty() ? artName : daily;
    if (!ArtName::valid(record.name)) {
        if (error) *error = "the art name '" + record.name + "' is not a number";
        return std::nullopt;
    }
    // A decimal name is a plain file name, so the record lies right in its folder.
    const std::string folder = daily.empty() ? Data::pathJsonGame : Data::jsonPathDailyTask;
    record.file = services.resources().root() / (folder + record.name + ".json");
    return record;
}

std::uintmax_t ArtRecordText::Size() const {
    std::error_code ec;
    // The error_code overload reports failure without throwing; an empty file and a missing one
    // both give 0.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size;
}

std::optional<engine::JsonText> ArtRecordText::Read(std::string* error) const {
    auto text = engine::JsonText::readFile(file);
    if (!text && error) *error = "the art " + name + " is missing";
    return text;
}
