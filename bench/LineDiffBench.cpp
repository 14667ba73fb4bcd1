// The line diff the workbench and the language server share, on the edits they see: a module's
// lines with a few lines changed here and there, and a block replaced in the middle.
#include "base/LineDiff.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace tavrolin;

std::vector<std::u16string> ModuleLines(std::size_t count) {
    std::vector<std::u16string> lines;
    for (std::size_t i = 0; i < count; ++i)
        lines.push_back(i % 7 == 0 ? u"" : u"    x" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u" = " +
                                               std::u16string(i % 13, u'1'));
    return lines;
}

// `edits` lines changed, spread over the text.
std::vector<std::u16string> Edited(std::vector<std::u16string> lines, std::size_t edits) {
    for (std::size_t k = 0; k < edits; ++k) lines[(k * 7919 + 13) % lines.size()] += u" ' changed";
    return lines;
}

void Diff(benchmark::State& state, const std::vector<std::u16string>& before, const std::vector<std::u16string>& after) {
    for (auto _ : state) benchmark::DoNotOptimize(DiffLines(before, after));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(before.size()));
}

// A few lines typed over in a module of n lines.
void FewEdits(benchmark::State& state) {
    const auto before = ModuleLines(static_cast<std::size_t>(state.range(0)));
    Diff(state, before, Edited(before, 8));
}

// A block of 200 lines pasted over another in the middle.
void BlockReplaced(benchmark::State& state) {
    const auto before = ModuleLines(static_cast<std::size_t>(state.range(0)));
    auto after = before;
    for (std::size_t i = 0; i < 200 && i < after.size(); ++i) after[after.size() / 2 - 100 + i] = u"' pasted " + std::u16string(1, u'a' + i % 26);
    Diff(state, before, after);
}

}  // namespace

BENCHMARK(FewEdits)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BlockReplaced)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
