// Time to load the dialog's window (fill both lists, reset the inputs) with a history of N
// remembered properties, and to recall one of them by picking it from the name list.

#include "base/Clipboard.h"
#include "dialog/frmTavrolin.h"
#include "history/HistoryStore.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/HeadlessWindowSystem.h"
#include "base/Utf8.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

class NullClipboard : public tavrolin::Clipboard {
public:
    void Clear() override {}
    void SetText(const std::u16string&) override {}
};

// N records whose names arrive in no particular order.
void FillHistory(tavrolin::HistoryStore& history, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        const std::u16string name = u"Prop" + tavrolin::FromUtf8(std::to_string((i * 7919) % count));
        history.Records().Add(name + u";ByVal Index As Long;m_" + name + u";0;Long;0;0;1;\"A remembered property\"",
                              name);
    }
}

// A dialog whose history holds `count` records.
struct DialogWithHistory {
    explicit DialogWithHistory(std::int64_t count) { FillHistory(history, count); }
    tavrolin::forms::HeadlessWindowSystem windows;
    NullClipboard clipboard;
    tavrolin::HistoryStore history;
    tavrolin::frmTavrolin dialog{windows, clipboard, history};
};

void BM_LoadWithHistory(benchmark::State& state) {
    DialogWithHistory fixture(state.range(0));
    tavrolin::frmTavrolin& dialog = fixture.dialog;
    for (auto _ : state) {
        dialog.Window().Show(false);
        benchmark::DoNotOptimize(dialog.Window().Get<tavrolin::forms::ComboBox>(u"cboName").ListCount());
        dialog.Window().Unload();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadWithHistory)->RangeMultiplier(10)->Range(10, 100000)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond);

void BM_RecallByPick(benchmark::State& state) {
    DialogWithHistory fixture(state.range(0));
    tavrolin::frmTavrolin& dialog = fixture.dialog;
    dialog.Window().Show(false);
    auto& names = dialog.Window().Get<tavrolin::forms::ComboBox>(u"cboName");
    std::int32_t index = 0;
    for (auto _ : state) {
        names.UserPick(index);
        index = (index + 1) % names.ListCount();
    }
}
BENCHMARK(BM_RecallByPick)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
