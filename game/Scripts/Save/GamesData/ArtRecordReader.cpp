/*
 * Parses an art record as a state machine that can pause and resume. Root enters the object,
 * Members handles one key per turn, Blocks one array item per turn, and Done ends the walk. step()
 * pauses only in the block list, with the position kept in `in_` and `stage_`; take() finishes
 * what is left and hands out the result. A wrong value is noted in `reasons_` and the walk goes
 * on, so a later syntax error is still found.
 */
#include "Scripts/Save/GamesData/ArtRecordReader.h"

#include <algorithm>

ArtRecordReader::ArtRecordReader(std::string_view text) : in_(engine::JsonPull::open(text, &syntaxError_)) {
    // Without a walker the stage must be Done at once, or step() would dereference an empty `in_`;
    // take() then reports `syntaxError_`.
    if (!in_) stage_ = Stage::Done;
}

ArtRecordReader::ArtRecordReader(engine::JsonText text) : in_(engine::JsonPull::open(std::move(text), &syntaxError_)) {
    if (!in_) stage_ = Stage::Done;
}

// Returns true once the walk has ended, even by an error. `blocks` limits array items, not keys:
// four blocks with step(2) give false, false, true, as the end of the array is only seen on the
// third call.
bool ArtRecordReader::step(std::size_t blocks) {
    while (stage_ != Stage::Done) {
        if (!in_->ok()) {
            stage_ = Stage::Done;
        } else if (stage_ == Stage::Root) {
            if (in_->enterObject()) {
                stage_ = Stage::Members;
            } else {
                in_->skip();
                refuse(kRoot, "not a JSON object");
                finishText();
            }
        } else if (stage_ == Stage::Members) {
            if (const auto key = in_->nextKey()) readMember(*key);
            else finishText();
        } else {
            // Tested before nextItem(), so no item is opened and then left unread. A budget of 0
            // never gets past this point.
            if (blocks == 0) return false;
            if (in_->nextItem()) {
                readBlock();
                --blocks;
            } else {
                stage_ = Stage::Members;
            }
        }
    }
    return true;
}

void ArtRecordReader::readMember(std::string_view key) {
    if (key == "mon") return readNumber(kMon, record_.mon, "\"mon\" is not a 32-bit integer");
    if (key == "ads") return readNumber(kAds, record_.ads, "\"ads\" is not a 32-bit integer");
    if (key == "procent") return readNumber(kProcent, record_.procent, "\"procent\" is not a 32-bit integer");
    if (key == "size") return readNumber(kSize, record_.size, "\"size\" is not a finite number");
    if (key == "col" && !seen_[kCol]) return readColours();
    // The first "blocks" counts and a repeat is skipped below; null leaves the list empty without
    // a reason.
    if (key == "blocks" && !seen_[kBlocks]) {
        seen_[kBlocks] = true;
        if (in_->kind() == engine::JsonValue::Kind::Null) in_->skip();
        else if (in_->enterArray()) stage_ = Stage::Blocks;
        else in_->skip(), refuse(kBlocks, "\"blocks\" is not an array");
        return;
    }
    in_->skip();
}

template <class T>
void ArtRecordReader::readNumber(Part part, T& out, const char* why) {
    if (seen_[part]) return void(in_->skip());
    seen_[part] = true;
    if (!in_->read(out)) refuse(part, why);
}

void ArtRecordReader::readColours() {
    seen_[kCol] = true;
    if (in_->kind() == engine::JsonValue::Kind::Null) return void(in_->skip());
    if (!in_->enterArray()) return in_->skip(), refuse(kCol, "\"col\" is not an array");
    std::string why;
    while (in_->nextItem()) {
        // After one bad entry the rest are only skipped, so the stored count names the culprit:
        // with three colours kept, the message says col[3].
        if (!reasons_[kCol].empty()) {
            in_->skip();
        } else if (auto entry = ColorEntry::read(*in_, &why)) {
            record_.col.push_back(*entry);
        } else {
            refuse(kCol, "col[" + std::to_string(record_.col.size()) + "]: " + why);
        }
    }
}

void ArtRecordReader::readBlock() {
    std::string why;
    if (!reasons_[kBlocks].empty()) in_->skip();
    else if (auto block = BlockData::read(*in_, &why)) record_.blocks.push_back(*block);
    else refuse(kBlocks, "blocks[" + std::to_string(record_.blocks.size()) + "]: " + why);
}

void ArtRecordReader::finishText() {
    in_->finish();
    stage_ = Stage::Done;
}

void ArtRecordReader::refuse(Part part, std::string why) {
    // The first reason for a part stays; later ones are dropped.
    if (reasons_[part].empty()) reasons_[part] = std::move(why);
}

std::optional<BlockDataCollection> ArtRecordReader::take(std::string* error) {
    // The largest size_t as budget finishes the walk in one call.
    if (!done()) step(static_cast<std::size_t>(-1));
    const auto fail = [&](const std::string& why) {
        if (error) *error = "art record: " + why;
        return std::nullopt;
    };
    if (!in_) return fail("malformed JSON: " + syntaxError_);
    if (!in_->ok()) return fail("malformed JSON: " + in_->error());
    // Syntax errors were reported above and win over these; among the parts, slot order decides,
    // not the order in the text.
    for (const std::string& why : reasons_)
        if (!why.empty()) return fail(why);
    record_.procent = std::clamp(record_.procent, 0, 100);
    // With `in_` empty and the record moved out, a second take() fails, so call it once.
    in_.reset();  // the index and the copy of the text go with the walk
    return std::move(record_);
}
