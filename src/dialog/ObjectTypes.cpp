#include "dialog/ObjectTypes.h"

#include "base/TextHelpers.h"
#include "base/VbError.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tavrolin {

namespace {

// Four characters at a time, each with the bit set that tells an ASCII capital from its small
// letter: names equal as TextEquals compares them hash alike.
std::size_t FoldedHash(std::u16string_view name) {
    constexpr std::uint64_t kSmall = 0x0020002000200020ull;
    std::uint64_t h = 14695981039346656037ull;
    std::size_t i = 0;
    for (; i + 4 <= name.size(); i += 4) {
        std::uint64_t four;
        std::memcpy(&four, name.data() + i, sizeof four);
        h = (h ^ (four | kSmall)) * 1099511628211ull;
    }
    for (; i < name.size(); ++i) h = (h ^ (name[i] | 0x20u)) * 1099511628211ull;
    // The high bits, where the later characters of each four went, mixed into the low ones.
    h = (h ^ (h >> 33)) * 0xff51afd7ed558ccdull;
    return static_cast<std::size_t>(h ^ (h >> 33));
}

// The names of a list held so far, as their places in it, hashed and compared as TextEquals
// compares them: no folded copy of any name.
class HeldNames {
public:
    HeldNames(const TextList& names, std::size_t expected) : held_(expected, Hash{&names}, Equal{&names}) {}

    // Holds the name at `at`; false when it holds an equal one already.
    bool Add(std::size_t at) { return held_.insert(static_cast<std::uint32_t>(at)).second; }

private:
    struct Hash {
        const TextList* names;
        std::size_t operator()(std::uint32_t at) const { return FoldedHash((*names)[at]); }
    };
    struct Equal {
        const TextList* names;
        bool operator()(std::uint32_t a, std::uint32_t b) const { return TextEquals((*names)[a], (*names)[b]); }
    };
    // A list's places fit 32 bits: its spans do.
    std::unordered_set<std::uint32_t, Hash, Equal> held_;
};

}  // namespace

bool ObjectTypeList::Listed(const std::u16string& name) const {
    for (std::size_t i = 0; i < listed_.Size(); ++i)
        if (TextEquals(listed_[i], name)) return true;
    return false;
}

bool ObjectTypeList::Add(const std::u16string& name) {
    if (Listed(name)) return false;
    listed_.Add(name);
    return true;
}

bool ObjectTypeList::Holds(const std::u16string& name) const {
    if (Listed(name)) return true;
    try {
        return classes_ && classes_->Holds(name);
    } catch (const VbError&) {
        return false;
    }
}

TextList ObjectTypeList::Distinct() const {
    TextList types = listed_;
    try {
        if (classes_) classes_->AddTo(types);
    } catch (const VbError&) {
        types = listed_;
    }
    HeldNames held(types, types.Size());
    std::vector<std::size_t> kept;
    kept.reserve(types.Size());
    for (std::size_t at = 0; at < types.Size(); ++at)
        if (held.Add(at)) kept.push_back(at);
    if (kept.size() == types.Size()) return types;
    TextList distinct;
    for (const std::size_t at : kept) distinct.Add(types[at]);
    return distinct;
}

void CollectClassNames(const std::shared_ptr<vbide::VBE>& VBInstance, ObjectTypeList& ObjectTypes) {
    if (!VBInstance) return;
    std::shared_ptr<vbide::VBComponents> components;
    try {
        const auto project = VBInstance->ActiveVBProject();
        if (!project) return;
        components = project->VBComponents();
    } catch (const VbError&) {
        return;
    }
    if (!components) return;
    std::int32_t count = 0;
    try {
        count = components->Count();
    } catch (const VbError&) {
        return;
    }
    // An IDE that has the names at hand is not asked for each component.
    try {
        if (auto classes = components->ClassNamesAtHand()) return ObjectTypes.TakeClasses(std::move(classes));
    } catch (const VbError&) {
    }
    for (std::int32_t i = 1; i <= count; ++i) {
        try {
            const auto component = components->Item(i);
            if (!component || component->Type() != vbide::vbext_ct_ClassModule) continue;
            ObjectTypes.Append(component->Name());
        } catch (const VbError&) {
            // the next component
        }
    }
}

namespace {

class DistinctTypes final : public TextSource {
public:
    explicit DistinctTypes(std::shared_ptr<const ObjectTypeList> types) : types_(std::move(types)) {}
    bool Empty() const override { return types_->Empty(); }
    std::size_t Size() const override { return Distinct().Size(); }
    std::size_t Find(std::u16string_view text) const override { return Distinct().Find(text); }
    TextList Texts() const override { return Distinct(); }

private:
    const TextList& Distinct() const {
        if (!distinct_) distinct_ = types_->Distinct();
        return *distinct_;
    }

    std::shared_ptr<const ObjectTypeList> types_;
    mutable std::optional<TextList> distinct_;
};

}  // namespace

std::unique_ptr<TextSource> DistinctObjectTypeSource(std::shared_ptr<const ObjectTypeList> types) {
    return std::make_unique<DistinctTypes>(std::move(types));
}

}  // namespace tavrolin
