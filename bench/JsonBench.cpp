// Art record parsing: the game's record reader against a bare simdjson parse of
// the same text. A 256 x 256 art (65536 blocks, about 3 MB) must parse in a few
// milliseconds, and reading it into the record should cost at most half again
// as much as the parse alone.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cmath>
#include <string>

#include "Scripts/Save/GamesData/BlockDataCollection.h"
#include "Scripts/Save/GamesData/BlockDataPP.h"

namespace {

// A 256 x 256 art with 14 colours, positions with five decimals as the constructor writes them.
const std::string& bigArtText() {
    static const std::string text = [] {
        BlockDataCollection art;
        art.size = 0.6f;
        for (int k = 1; k <= 14; ++k)
            art.col.push_back({k, {k / 14.0f, 1.0f - k / 14.0f, 0.37f, 1.0f}});
        const int side = 256;
        art.blocks.reserve(side * side);
        for (int row = 0; row < side; ++row)
            for (int column = 0; column < side; ++column) {
                const double x = -76.8 + column * 0.60001 + 0.123456789 * ((row * 7 + column) % 3);
                const double y = 76.8 - row * 0.59999;
                art.blocks.push_back({std::round(x * 1e5) / 1e5, std::round(y * 1e5) / 1e5,
                                      1 + (row * 31 + column * 17) % 14, (row + column) % 5 == 0});
            }
        return art.toJson();
    }();
    return text;
}

void BM_ArtRecordRead(benchmark::State& state) {
    const std::string& text = bigArtText();
    for (auto _ : state) {
        auto record = BlockDataCollection::fromJson(text);
        if (!record || record->blocks.size() != 65536) state.SkipWithError("record did not read back");
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ArtRecordRead)->Unit(benchmark::kMillisecond);

// The same text through simdjson's DOM parser alone, the parser reused, from an
// unpadded string as the record reader gets it.
void BM_ArtRecordBareSimdjson(benchmark::State& state) {
    const std::string& text = bigArtText();
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(text.data(), text.size(), true).get(root)) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ArtRecordBareSimdjson)->Unit(benchmark::kMillisecond);

void BM_ArtRecordWrite(benchmark::State& state) {
    auto record = BlockDataCollection::fromJson(bigArtText());
    for (auto _ : state) {
        std::string text = record->toJson();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bigArtText().size()));
}
BENCHMARK(BM_ArtRecordWrite)->Unit(benchmark::kMillisecond);

void BM_ProgressRecordRoundTrip(benchmark::State& state) {
    BlockDataPP progress;
    progress.procent = 42;
    progress.blocks.assign(65536, 0);
    for (std::size_t i = 0; i < progress.blocks.size(); i += 3) progress.blocks[i] = 1;
    for (auto _ : state) {
        auto back = BlockDataPP::fromJson(progress.toJson());
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_ProgressRecordRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
