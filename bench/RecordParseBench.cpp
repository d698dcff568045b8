#include "bench/RecordParseBench.h"

#include <simdjson.h>

#include <vector>

#include "Scripts/Save/GamesData/BlockDataCollection.h"
#include "bench/BenchArt.h"
#include "bench/FrameTimes.h"

namespace bench {

void RecordParseBench::run(BenchTable& table) {
    const std::string text = BenchArt::recordText(256);
    std::vector<double> ours, bare;
    bool ok = true;
    simdjson::dom::parser parser;
    for (int i = 0; i < 30; ++i) {
        ours.push_back(FrameTimes::time([&] {
            auto record = BlockDataCollection::fromJson(text);
            ok = ok && record && record->blocks.size() == 65536;
        }));
        bare.push_back(FrameTimes::time([&] {
            simdjson::dom::element root;
            ok = ok && !parser.parse(text.data(), text.size(), true).get(root);
        }));
    }
    table.add({"Record parse of the 256x256 art (" + std::to_string(text.size() / 1024) + " kB)",
               FrameTimes::median(ours), FrameTimes::median(bare), "ms", "bare simdjson DOM parse, same text", 1.5, true,
               ok});
}

}  // namespace bench
