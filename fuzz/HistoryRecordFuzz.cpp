// The history record: NextField on arbitrary texts, positions and delimiters, checked against a
// plain reading of the field rules; records built from requests read back exactly; a remembered
// request recalled into fresh inputs gives the same request.

#include "FuzzInput.h"
#include "dialog/frmTavrolin.h"
#include "history/HistoryRecord.h"
#include "history/HistoryStore.h"
#include "history/NextField.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/HeadlessClipboard.h"
#include "platform/forms/HeadlessWindowSystem.h"

using namespace tavrolin;
using namespace tavrolin::fuzz;

namespace {

constexpr std::u16string_view kAlphabet = u"ab\";,\t \x0c\r\n";

// The field rules read step by step, positions from 1; `beyondEnd` tells a position that only
// has to be past the end of the text.
struct Expected {
    std::u16string field;
    std::int64_t position;
    bool beyondEnd;
};

Expected ReferenceNextField(const std::u16string& text, std::int64_t position, std::u16string delimiters) {
    if (delimiters.empty()) delimiters = u",\t";
    const auto isDelimiter = [&](char16_t c) { return delimiters.find(c) != std::u16string::npos; };
    const auto length = static_cast<std::int64_t>(text.size());
    if (position <= 0) position = 1;
    if (position > length) return {u"", 0, false};
    const auto at = [&](std::int64_t p) { return text[static_cast<std::size_t>(p - 1)]; };
    if (at(position) != u'"') {
        std::int64_t p = position;
        while (p <= length && !isDelimiter(at(p))) ++p;
        return {text.substr(static_cast<std::size_t>(position - 1), static_cast<std::size_t>(p - position)),
                p <= length ? p + 1 : length + 2, false};
    }
    std::u16string field;
    std::int64_t p = position + 1;
    for (;;) {
        if (p > length) return {field, length + 1, true};  // no closing quote
        if (at(p) == u'"') {
            if (p + 1 <= length && at(p + 1) == u'"') {
                field += u'"';
                p += 2;
                continue;
            }
            break;
        }
        field += at(p++);
    }
    ++p;  // behind the closing quote
    while (p <= length && !isDelimiter(at(p))) ++p;
    if (p <= length) return {field, p + 1, false};
    return {field, length + 1, true};
}

void CheckNextField(FuzzedDataProvider& input) {
    const bool small = input.ConsumeBool();
    const std::u16string delimiters = small ? TakeTextFrom(input, u";,\t\"a", 3) : TakeText16(input, 3);
    const std::u16string text = small ? TakeTextFrom(input, kAlphabet, 80) : TakeText16(input, 80);
    std::int32_t position = input.ConsumeBool() ? input.ConsumeIntegralInRange<std::int32_t>(-2, 90)
                                                : input.ConsumeIntegral<std::int32_t>();
    // Reading field after field ends with the position reset to 0, within one call per character.
    for (std::size_t calls = 0; calls <= text.size() + 2; ++calls) {
        const Expected expected = ReferenceNextField(text, position, delimiters);
        const std::u16string field = NextField(text, position, delimiters);
        FUZZ_CHECK(field == expected.field);
        if (expected.beyondEnd) FUZZ_CHECK(position > static_cast<std::int64_t>(text.size()));
        else FUZZ_CHECK(position == expected.position);
        if (position == 0) return;
    }
    Fail("NextField did not come to the end of the text");
}

// A request as the dialog can hold it: one-line texts, a description of CR LF separated lines.
PropertyRequest TakeRequest(FuzzedDataProvider& input) {
    PropertyRequest request;
    request.Name = TakeTextFrom(input, u"abAB_1", 6);
    if (request.Name.empty()) request.Name = u"p";
    request.Arguments = TakeTextFrom(input, u"a\";, ()\t\x0c", 12);
    request.MemberVariable = TakeTextFrom(input, u"m_a", 4);
    request.InitValue = TakeTextFrom(input, u"a\";, 0\t\x0c", 12);
    request.DataType = TakeTextFrom(input, u"LongVariantObjc", 8);
    request.ObjectState = input.ConsumeIntegralInRange<std::int16_t>(0, 2);
    request.Kind = static_cast<PropertyKind>(input.ConsumeIntegralInRange(0, 3));
    request.Scope = static_cast<Scope>(input.ConsumeIntegralInRange(0, 3));
    const int lines = input.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < lines; ++i)
        request.Description += (i ? u"\r\n" : u"") + TakeTextFrom(input, u"a\";, \t", 8);
    return request;
}

// The dialog on windows without a screen, loaded as when the program runs on its own.
struct LoadedDialog {
    explicit LoadedDialog(HistoryStore& history) : dialog(windows, clipboard, history) { dialog.Window().Show(false); }
    void SetName(const std::u16string& name) { dialog.Window().Get<forms::ComboBox>(u"cboName").SetText(name); }
    forms::HeadlessWindowSystem windows;
    forms::HeadlessClipboard clipboard;
    frmTavrolin dialog;
};

void CheckRecord(FuzzedDataProvider& input) {
    const PropertyRequest request = TakeRequest(input);
    const std::u16string record = BuildHistoryRecord(request);
    FUZZ_CHECK(record.find_first_of(u"\r\n") == std::u16string::npos);
    FUZZ_CHECK(HistoryRecordKey(record) == request.Name);
    const HistoryFields fields = ReadHistoryRecord(record);
    FUZZ_CHECK(fields.Name == request.Name);
    FUZZ_CHECK(fields.Arguments == request.Arguments);
    FUZZ_CHECK(fields.MemberVariable == request.MemberVariable);
    FUZZ_CHECK(fields.InitValue == request.InitValue);
    FUZZ_CHECK(fields.DataType == request.DataType);
    FUZZ_CHECK(ParseWholeNumber(fields.ObjectState) == request.ObjectState);
    FUZZ_CHECK(ParseWholeNumber(fields.Kind) == static_cast<std::int16_t>(request.Kind));
    FUZZ_CHECK(ParseWholeNumber(fields.Scope) == static_cast<std::int16_t>(request.Scope));
    FUZZ_CHECK(fields.Description == request.Description);

    // Remember, then recall into fresh inputs: the same request (the member variable proposed
    // from the name when it was empty).
    HistoryStore store;
    LoadedDialog fromDialog(store);
    frmTavrolin& from = fromDialog.dialog;
    fromDialog.SetName(request.Name);
    from.SetArguments(request.Arguments);
    from.SetMemberVariable(request.MemberVariable);
    from.SetInitValue(request.InitValue);
    from.SetDataType(request.DataType);
    from.SetObjectState(request.ObjectState);
    from.SelectKind(static_cast<std::int32_t>(request.Kind));
    from.SelectScope(static_cast<std::int32_t>(request.Scope));
    from.SetDescription(request.Description);
    store.Remember(from);
    LoadedDialog toDialog(store);
    frmTavrolin& to = toDialog.dialog;
    toDialog.SetName(request.Name);
    store.Recall(to);
    PropertyRequest expected = from.CurrentRequest();
    if (expected.MemberVariable.empty()) expected.MemberVariable = u"m_" + request.Name;
    FUZZ_CHECK(to.CurrentRequest() == expected);
}

void CheckArbitraryRecord(FuzzedDataProvider& input) {
    const std::u16string record = input.ConsumeBool() ? TakeTextFrom(input, kAlphabet, 120) : TakeText16(input, 120);
    const HistoryFields fields = ReadHistoryRecord(record);
    FUZZ_CHECK(HistoryRecordKey(record) == fields.Name);
    for (const auto* number : {&fields.ObjectState, &fields.Kind, &fields.Scope}) (void)ParseWholeNumber(*number);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0: CheckNextField(input); break;
    case 1: CheckRecord(input); break;
    default: CheckArbitraryRecord(input);
    }
    return 0;
}
