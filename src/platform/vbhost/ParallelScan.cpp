#include "platform/vbhost/ParallelScan.h"

#include "platform/vbhost/ShownLineScan.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace tavrolin::vbhost {

using namespace vbtext;

namespace {

constexpr std::size_t kParallelAtLeast = std::size_t{1} << 20;
constexpr std::size_t kPartAtLeast = std::size_t{1} << 18;
constexpr unsigned kMostThreads = 16;
// Parts are handed to the threads as each is ready for one, so that a thread slowed down (by
// page faults, or the machine) does not hold up the rest.
constexpr unsigned kPartsPerThread = 4;

unsigned Threads() { return std::min(kMostThreads, std::max(1u, std::thread::hardware_concurrency())); }

unsigned Parts(std::size_t bytes) {
    return static_cast<unsigned>(std::min<std::size_t>(Threads() * kPartsPerThread, bytes / kPartAtLeast));
}

// Where the parts begin: at `from`, then each at a line start after an LF whose line is not
// continued, so that a part never begins inside a statement or a CR LF.
std::vector<std::size_t> PartStarts(std::string_view file, std::size_t from, unsigned parts) {
    std::vector<std::size_t> starts{from};
    const std::size_t size = file.size() - from;
    for (unsigned k = 1; k < parts; ++k) {
        std::size_t at = std::max(from + size / parts * k, starts.back() + 1);
        for (;;) {
            const void* lf = at < file.size() ? std::memchr(file.data() + at, '\n', file.size() - at) : nullptr;
            if (!lf) return starts;
            const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(lf) - file.data());
            std::size_t textEnd = end > 0 && file[end - 1] == '\r' ? end - 1 : end;
            std::size_t lineStart = textEnd;
            while (lineStart > 0 && file[lineStart - 1] != '\n' && file[lineStart - 1] != '\r') --lineStart;
            at = end + 1;
            if (at >= file.size()) return starts;
            if (!EndsWithContinuation(file.substr(lineStart, textEnd - lineStart))) break;
        }
        starts.push_back(at);
    }
    return starts;
}

// A line the index must take itself: one that is more than a plain statement, or belongs to a
// continued one. `significantBefore`: the last plain significant line since the one before
// (counted from 1 within the part; 0 when there was none).
struct IndexedLine {
    std::uint32_t line = 0;
    std::uint32_t significantBefore = 0;
    LineFacts facts;
};

// One part: its lines written into the table from `slots`, its attribute lines with the number
// of shown lines before them, and the lines for the index. Each on cache lines of its own: the
// parts' threads write to theirs at every line.
class alignas(64) PartSink {
public:
    // `bytes`: the part's size. Room for a line for the index per 64 bytes of it, so that the
    // list does not grow by copying; what is not written costs nothing.
    // `room`: the lines counted in it, so many slots its own.
    PartSink(CodeLine* slots, std::size_t room, std::size_t bytes) : slots_(slots), room_(room) {
        indexed_.reserve(bytes / 64 + 16);
    }

    void Attribute(TextSpan span, LineEnd end) { hidden_.emplace_back(shown_, RawLine{span, end}); }
    void Shown(TextSpan span, LineEnd end, const LineFacts& facts) {
        if (shown_ >= room_) {
            overflowed_ = true;  // never into the next part's room
            return;
        }
        slots_[shown_] = CodeLine(span, end, facts.continues);
        if (!previousContinues_ && !facts.continues && facts.Plain()) {
            if (!facts.blank && !facts.comment) significant_ = shown_ + 1;
        } else {
            indexed_.push_back({shown_, significant_, facts});
            significant_ = 0;
        }
        previousContinues_ = facts.continues;
        ++shown_;
    }

    std::uint32_t Shown() const { return shown_; }
    const std::vector<std::pair<std::uint32_t, RawLine>>& Hidden() const { return hidden_; }
    const std::vector<IndexedLine>& Indexed() const { return indexed_; }
    std::uint32_t SignificantAtEnd() const { return significant_; }
    bool Overflowed() const { return overflowed_; }

private:
    CodeLine* slots_;
    std::size_t room_;
    bool overflowed_ = false;
    std::uint32_t shown_ = 0;
    std::uint32_t significant_ = 0;
    bool previousContinues_ = false;
    std::vector<std::pair<std::uint32_t, RawLine>> hidden_;
    std::vector<IndexedLine> indexed_;
};

// Runs first(k) for every k in [0, count) here and on up to `helpers` threads, each taking the
// next part as it is ready for one; then between() once here; then second(k) for every k, the
// same way, while this thread runs after(k) for each k in order as soon as second(k) is done.
// Nothing more starts after a failure; the first is rethrown.
template <typename First, typename Between, typename Second, typename After>
void RunParts(std::size_t count, std::size_t helpers, const First& first, const Between& between, const Second& second,
              const After& after) {
    std::vector<std::exception_ptr> failures(count + 2);  // after them, between() and after()
    std::atomic<bool> failed{false};
    const auto guarded = [&](std::size_t k, const auto& step) {
        try {
            step();
        } catch (...) {
            failures[k] = std::current_exception();
            failed = true;
        }
    };
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t firstDone = 0;                 // helpers past the first step
    bool decided = false;                      // between() has run or failed
    std::vector<char> secondDone(count, 0);    // second(k) has run, or will not
    std::atomic<std::size_t> nextFirst{0};
    std::atomic<std::size_t> nextSecond{0};
    const auto takeFirst = [&] {
        for (std::size_t k = nextFirst++; k < count && !failed; k = nextFirst++) guarded(k, [&] { first(k); });
    };
    // Runs second() for the next part nobody has taken; false when none is left.
    const auto takeOneSecond = [&] {
        const std::size_t k = nextSecond++;
        if (k >= count) return false;
        if (!failed) guarded(k, [&] { second(k); });
        {
            const std::lock_guard lock(mutex);
            secondDone[k] = 1;
        }
        changed.notify_all();
        return true;
    };
    const auto takeSecond = [&] {
        while (takeOneSecond()) {
        }
    };
    const auto onHelper = [&] {
        takeFirst();
        std::unique_lock lock(mutex);
        ++firstDone;
        changed.notify_all();
        changed.wait(lock, [&] { return decided; });
        lock.unlock();
        takeSecond();
    };
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (std::size_t h = 0; h < helpers; ++h) {
        // A helper that cannot start (no thread, or no memory for its state) leaves its share to
        // the others: the ones running use these locals until they are joined.
        try {
            threads.emplace_back(onHelper);
        } catch (...) {
            break;
        }
    }
    takeFirst();
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return firstDone == threads.size(); });
    }
    if (!failed) guarded(count, between);
    {
        const std::lock_guard lock(mutex);
        decided = true;
    }
    changed.notify_all();
    // While the next part in order is not done, this thread scans one nobody has taken yet
    // (the helpers may still be starting); when none is left, it waits.
    for (std::size_t k = 0; k < count; ++k) {
        for (;;) {
            {
                std::unique_lock lock(mutex);
                if (secondDone[k] != 0) break;
            }
            if (takeOneSecond()) continue;
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return secondDone[k] != 0; });
            break;
        }
        if (!failed) guarded(count + 1, [&] { after(k); });
    }
    for (std::thread& thread : threads) thread.join();
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

}  // namespace

bool WorthScanningInParallel(std::size_t bytes) {
    return bytes >= kParallelAtLeast && Threads() > 1 && Parts(bytes) > 1;
}

bool ScanShownLinesInParallel(ModuleText& module, ProcedureIndex& index, std::size_t from, unsigned parts) {
    const std::string_view file = module.File();
    std::vector<std::size_t> starts = PartStarts(file, from, parts != 0 ? parts : Parts(file.size() - from));
    starts.push_back(file.size());
    const std::size_t count = starts.size() - 1;

    // Each part's lines, counted first, give it its room in the table; then each part is
    // scanned into its room. As each part is done, in order, its lines join those before it, its
    // attribute lines go to the shown lines above them, and the index takes what the plain lines
    // leave (the last significant one) and the rest.
    std::vector<std::size_t> room(count);
    std::vector<std::size_t> slot(count);
    const std::size_t before = module.LineCount();
    CodeLine* table = nullptr;
    std::vector<PartSink> sinks;
    sinks.reserve(count);
    std::size_t placed = 0;
    bool whole = true;
    RunParts(
        count, std::min<std::size_t>(count, Threads()) - 1,
        [&](std::size_t k) {
            const std::string_view text = file.substr(starts[k], starts[k + 1] - starts[k]);
            room[k] = CountLineEnds(text) + (k + 1 == count && !text.empty() && text.back() != '\n' && text.back() != '\r');
        },
        [&] {
            std::size_t total = 0;
            for (std::size_t k = 0; k < count; ++k) {
                slot[k] = total;
                total += room[k];
            }
            table = module.AddLineRoom(total);
            for (std::size_t k = 0; k < count; ++k)
                sinks.emplace_back(table + slot[k], room[k], starts[k + 1] - starts[k]);
        },
        [&](std::size_t k) { ScanShownLines(file, starts[k], starts[k + 1], sinks[k]); },
        [&](std::size_t k) {
            // Only the room of this part and of those before it is written to: the later parts
            // are still being scanned into theirs.
            const PartSink& sink = sinks[k];
            whole = whole && !sink.Overflowed();
            const std::size_t base = before + placed;
            if (slot[k] != placed) std::memmove(table + placed, table + slot[k], sink.Shown() * sizeof(CodeLine));
            placed += sink.Shown();
            for (const auto& [shownBefore, line] : sink.Hidden()) {
                const std::size_t above = base + shownBefore;
                if (above == 0) module.Header().push_back(line);
                else module.HiddenLines(above - 1).push_back(line);
            }
            const auto lineOf = [base](std::uint32_t local) { return static_cast<std::int32_t>(base + local); };
            for (const IndexedLine& indexed : sink.Indexed()) {
                if (indexed.significantBefore != 0) index.NoteSignificant(lineOf(indexed.significantBefore));
                index.Add(base + indexed.line, indexed.facts);
            }
            if (sink.SignificantAtEnd() != 0) index.NoteSignificant(lineOf(sink.SignificantAtEnd()));
        });
    module.KeepLines(before + placed);
    return whole;
}

}  // namespace tavrolin::vbhost
