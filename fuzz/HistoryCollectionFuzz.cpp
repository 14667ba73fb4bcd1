// The History collection under a random sequence of its operations, checked against a plain
// list of (key, item) pairs: insertion order, keys without regard to case, failed operations
// that change nothing, positions after removals, copies, moves and batched appends.

#include "FuzzInput.h"
#include "base/TextHelpers.h"
#include "base/VbError.h"
#include "history/History.h"

#include <optional>
#include <utility>
#include <vector>

using namespace tavrolin;
using namespace tavrolin::fuzz;

namespace {

using Model = std::vector<std::pair<std::u16string, std::u16string>>;  // key, item

// Scans from the front without regard to case. Entries join the model only after this finds no
// match, so it holds no two equal keys and the first hit is the only one. The index returned is
// zero-based, one less than the position History uses.
std::optional<std::size_t> FindKey(const Model& model, const std::u16string& key) {
    for (std::size_t i = 0; i < model.size(); ++i)
        if (TextEquals(model[i].first, key)) return i;
    return std::nullopt;
}

// Turns a refusal into a bool, so a caller compares it with the model's prediction and catches
// both a missing error and an unexpected one. A VbError with another number stops the run here;
// any other exception type passes through.
template <typename Operation>
bool Raises(Operation&& operation, std::int32_t number) {
    try {
        operation();
    } catch (const VbError& error) {
        FUZZ_CHECK(error.Number() == number);
        return true;
    }
    return false;
}

// Compares the same contents by count, iteration, position and key, so a disagreement between
// these ways of reading shows up too.
void CheckSame(const History& history, const Model& model) {
    FUZZ_CHECK(history.Count() == static_cast<std::int32_t>(model.size()));
    std::size_t i = 0;
    for (const std::u16string& item : history) {
        // The bound is tested before the model is indexed, so a history yielding too many items
        // fails the check instead of reading past the vector. Too few are caught after the loop.
        FUZZ_CHECK(i < model.size() && item == model[i].second);
        ++i;
    }
    FUZZ_CHECK(i == model.size());
    for (std::size_t p = 0; p < model.size(); ++p) FUZZ_CHECK(history.ItemAt(static_cast<std::int32_t>(p + 1)) == model[p].second);
    for (const auto& [key, item] : model) {
        // The lowered spelling exercises the case rule: a key stored as "aB" must also be found as
        // "ab".
        FUZZ_CHECK(history.Contains(ToLowerAscii(key)));
        FUZZ_CHECK(history.ItemOf(key) == item);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    History history;
    Model model;
    // At most three letters from two, ignoring case, leave 1 + 2 + 4 + 8 = 15 distinct keys, the
    // empty one included, so collisions come up often.
    const auto takeKey = [&] { return TakeTextFrom(input, u"aAbB", 3); };
    const auto takeItem = [&] { return TakeTextFrom(input, u"aAbB;\"x", 6); };

    for (int step = 0; step < 40 && input.remaining_bytes() > 0; ++step) {
        switch (input.ConsumeIntegralInRange(0, 10)) {
        case 0: {  // Add
            const std::u16string key = takeKey(), item = takeItem();
            const bool present = FindKey(model, key).has_value();
            FUZZ_CHECK(Raises([&] { history.Add(item, key); }, vberr::KeyAlreadyAssociated) == present);
            if (!present) model.emplace_back(key, item);
            break;
        }
        case 1: {  // TryAdd
            const std::u16string key = takeKey(), item = takeItem();
            const bool present = FindKey(model, key).has_value();
            FUZZ_CHECK(history.TryAdd(item, key) == !present);
            if (!present) model.emplace_back(key, item);
            break;
        }
        case 2: {  // TryAddKeyedByPrefix
            const std::u16string item = takeItem();
            // Both ends are allowed: 0 gives the empty key and the full size makes the item its
            // own key. For "aB;x", length 2 gives "aB".
            const auto length = input.ConsumeIntegralInRange<std::size_t>(0, item.size());
            const std::u16string key = item.substr(0, length);
            const bool present = FindKey(model, key).has_value();
            FUZZ_CHECK(history.TryAddKeyedByPrefix(item, length) == !present);
            if (!present) model.emplace_back(key, item);
            break;
        }
        case 3: {  // Remove by key
            const std::u16string key = takeKey();
            const auto at = FindKey(model, key);
            FUZZ_CHECK(Raises([&] { history.Remove(std::u16string_view(key)); }, vberr::InvalidProcedureCall) ==
                       !at.has_value());
            if (at) model.erase(model.begin() + static_cast<std::ptrdiff_t>(*at));
            break;
        }
        case 4: {  // Remove by position
            // Reaches just past both ends: with three items, -1, 0 and 4 must be refused while 1
            // to 3 remove an entry.
            const auto position = input.ConsumeIntegralInRange<std::int32_t>(-1, history.Count() + 1);
            const bool inside = position >= 1 && position <= static_cast<std::int32_t>(model.size());
            FUZZ_CHECK(Raises([&] { history.Remove(position); }, vberr::SubscriptOutOfRange) == !inside);
            if (inside) model.erase(model.begin() + position - 1);
            break;
        }
        case 5: {  // look-ups that fail
            const std::u16string key = takeKey();
            // The drawn key may exist; then only the position check below applies.
            if (!FindKey(model, key)) {
                FUZZ_CHECK(!history.Contains(key));
                FUZZ_CHECK(Raises([&] { (void)history.ItemOf(key); }, vberr::InvalidProcedureCall));
            }
            const std::int32_t outside = input.ConsumeBool() ? 0 : history.Count() + 1;
            FUZZ_CHECK(Raises([&] { (void)history.ItemAt(outside); }, vberr::SubscriptOutOfRange));
            break;
        }
        case 6: {  // positions reached out of order
            // An empty model would make the range below run from 1 to 0, which the provider does
            // not accept.
            if (model.empty()) break;
            const auto position = input.ConsumeIntegralInRange<std::size_t>(1, model.size());
            FUZZ_CHECK(history.ItemAt(static_cast<std::int32_t>(position)) == model[position - 1].second);
            break;
        }
        case 7:
            history.Clear();
            model.clear();
            break;
        case 8: {  // copies and moves
            switch (input.ConsumeIntegralInRange(0, 3)) {
            case 0: {
                History copy(history);
                history = std::move(copy);
                break;
            }
            case 1: {
                History copy;
                // Gives the target an entry of its own, so an assignment that kept old contents
                // would fail the comparison below.
                copy.TryAdd(u"other", u"other");
                copy = history;
                CheckSame(copy, model);
                history = copy;
                break;
            }
            case 2: {
                History moved(std::move(history));
                // The moved-from history is only assigned to, not read, before it gets its
                // contents back.
                history = History(moved);
                break;
            }
            default:
                // The capacity asked for may be below the current count; the contents must stay
                // the same either way.
                history.Reserve(input.ConsumeIntegralInRange<std::int32_t>(0, 64));
            }
            break;
        }
        default: {  // a batch through the appender, finished or dropped
            const bool finish = input.ConsumeBool();
            Model batch;
            {
                // The inner scope destroys the appender before the history is compared. Without
                // Finish the model stays as it was, so a dropped batch must leave no trace.
                History::Appender appender(history);
                const int count = input.ConsumeIntegralInRange(0, 6);
                for (int i = 0; i < count; ++i) {
                    if (input.ConsumeBool()) {
                        const std::u16string key = takeKey(), item = takeItem();
                        appender.Add(item, key);
                        batch.emplace_back(key, item);
                    } else {
                        const std::u16string item = takeItem();
                        const auto length = input.ConsumeIntegralInRange<std::size_t>(0, item.size());
                        appender.AddKeyedByPrefix(item, length);
                        batch.emplace_back(item.substr(0, length), item);
                    }
                }
                if (finish) appender.Finish();
            }
            // Each entry is looked up in the model as it grows, so the first of equal keys wins,
            // within the batch too: of "a" then "A", only "a" is kept.
            if (finish)
                for (const auto& entry : batch)
                    if (!FindKey(model, entry.first)) model.push_back(entry);
        }
        }
        // Runs after refused operations as well, which is what proves that a failure changed
        // nothing.
        CheckSame(history, model);
    }
    return 0;
}
