// ArtRecordText: finds and reads the text of the art record the level plays.
//
// The picture of the day comes from "DailyTask/Json/" while "bonusLevel" is set, otherwise the
// gallery art named `artName` from "Start/Json/", both among the packaged resources. Finding the
// file apart from reading it lets the level see how large the record is before it reads it, and
// give a large one frames of its own (ArtRecordReader then parses it a slice per frame).
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/JsonText.h"

class ArtRecordText {
public:
    std::string name;  // the art's file name, for messages
    std::filesystem::path file;

    // Where the record of `artName` (or of the picture of the day) lies; nothing, with a message in
    // `error`, when the name is not a number.
    static std::optional<ArtRecordText> Find(const std::string& artName, std::string* error = nullptr);
    // The size of the file in bytes; 0 when it is missing.
    std::uintmax_t Size() const;
    // The record's text, read straight into the buffer the record reader indexes; nothing, with a
    // message in `error`, when it is missing or does not read.
    std::optional<engine::JsonText> Read(std::string* error = nullptr) const;
};
