/*
 * Times the parsing of one record text, that of the 256 x 256 art, against a floor: a bare
 * simdjson walk that reads the same text and keeps nothing. Both are timed in turn in each of 30
 * rounds, and their medians go into one table row. A failed parse or a wrong block count in any
 * round marks that row as not ok.
 */
#include "bench/RecordParseBench.h"

#include <simdjson.h>

#include <vector>

#include "Scripts/Save/GamesData/BlockDataCollection.h"
#include "bench/BenchArt.h"
#include "bench/FrameTimes.h"

namespace bench {

namespace {

namespace od = simdjson::ondemand;

// Reads every value of `v` as the parser's own accessors do, keeping nothing: the least work that
// checks a whole text with the on-demand parser.
bool walk(od::value v) {
    od::json_type type;
    if (v.type().get(type)) return false;
    switch (type) {
        case od::json_type::object: {
            od::object object;
            if (v.get_object().get(object)) return false;
            for (auto field : object) {
                std::string_view key;
                // The key must be read before the value: the on-demand parser only moves forward
                // through the text.
                if (field.unescaped_key().get(key) || !walk(field.value())) return false;
            }
            return true;
        }
        case od::json_type::array: {
            od::array array;
            if (v.get_array().get(array)) return false;
            for (auto item : array) {
                od::value element;
                if (item.get(element) || !walk(element)) return false;
            }
            return true;
        }
        case od::json_type::number: {
            od::number n;
            return !v.get_number().get(n);
        }
        case od::json_type::string: {
            std::string_view s;
            return !v.get_string().get(s);
        }
        case od::json_type::boolean: {
            bool b;
            return !v.get_bool().get(b);
        }
        case od::json_type::null: return v.is_null().value_unsafe();
    }
    return false;
}

}  // namespace

void RecordParseBench::run(BenchTable& table) {
    const std::string text = BenchArt::recordText(256);
    std::vector<double> ours, bare;
    bool ok = true;
    // One parser serves all rounds, so its buffers are reused instead of allocated anew each time.
    od::parser parser;
    for (int i = 0; i < 30; ++i) {
        ours.push_back(FrameTimes::time([&] {
            auto record = BlockDataCollection::fromJson(text);
            ok = ok && record && record->blocks.size() == 65536;
        }));
        bare.push_back(FrameTimes::time([&] {
            // simdjson needs spare bytes after the text, so this copy is part of the floor's time.
            // It must outlive `doc`, which reads from it.
            const simdjson::padded_string padded(text);
            od::document doc;
            od::value root;
            // Once `ok` is false, the chain stops before parsing, so later floor times cover
            // little more than the copy.
            ok = ok && !parser.iterate(padded).get(doc) && !doc.get_value().get(root) && walk(root);
        }));
    }
    table.add({"Record parse of the 256x256 art (" + std::to_string(text.size() / 1024) + " kB)",
               FrameTimes::median(ours), FrameTimes::median(bare), "ms",
               "bare simdjson on-demand walk of every value, same text", 1.5, true, ok});
}

}  // namespace bench
