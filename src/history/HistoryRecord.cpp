#include "history/HistoryRecord.h"

#include "base/TextHelpers.h"
#include "history/NextField.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace tavrolin {

namespace {

constexpr char16_t kFieldSeparator = u';';
const std::u16string kFieldDelimiter = u";";
const std::u16string kDescriptionDelimiter = u",";
const std::u16string kStoredLineBreak = u"\f";

std::u16string Number(std::int32_t value) {
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

// Text written as it is unless it would not read back so.
std::u16string TextField(const std::u16string& text) {
    const bool needsQuotes =
        text.find(kFieldSeparator) != std::u16string::npos || (!text.empty() && text.front() == u'"');
    return needsQuotes ? QuoteText(text) : text;
}

// A record is one line of the history file, so every line break becomes a form feed; a lone CR
// would otherwise split the record when the file is read.
std::u16string StoredDescription(const std::u16string& description) {
    return ReplaceText(ReplaceText(description, u"\r\n", kStoredLineBreak, CompareMode::TextCompare),
                       u"\r", kStoredLineBreak, CompareMode::TextCompare);
}

}  // namespace

std::u16string QuoteText(const std::u16string& text) {
    return u"\"" + ReplaceText(text, u"\"", u"\"\"", CompareMode::TextCompare) + u"\"";
}

std::u16string BuildHistoryRecord(const PropertyRequest& request) {
    std::u16string record;
    for (const std::u16string* field : {&request.Name, &request.Arguments, &request.MemberVariable,
                                        &request.InitValue, &request.DataType}) {
        record += TextField(*field);
        record += kFieldSeparator;
    }
    record += Number(request.ObjectState);
    record += kFieldSeparator;
    record += Number(static_cast<std::int32_t>(request.Kind));
    record += kFieldSeparator;
    record += Number(static_cast<std::int32_t>(request.Scope));
    record += kFieldSeparator;
    record += QuoteText(StoredDescription(request.Description));
    return record;
}

HistoryFields ReadHistoryRecord(const std::u16string& record) {
    HistoryFields fields;
    std::int32_t position = 0;
    // Once the record is used up the position falls back to 0, where NextField would start
    // over at field 1; the fields still missing stay empty instead.
    bool usedUp = false;
    const auto read = [&](const std::u16string& delimiter) {
        if (usedUp) return std::u16string();
        std::u16string field = NextField(record, position, delimiter);
        usedUp = position == 0;
        return field;
    };
    for (std::u16string* field : {&fields.Name, &fields.Arguments, &fields.MemberVariable,
                                  &fields.InitValue, &fields.DataType, &fields.ObjectState,
                                  &fields.Kind, &fields.Scope})
        *field = read(kFieldDelimiter);
    fields.Description = ReplaceText(read(kDescriptionDelimiter), kStoredLineBreak, u"\r\n",
                                     CompareMode::TextCompare);
    return fields;
}

bool HasEveryField(const std::u16string& record) {
    // A field ended by its delimiter leaves the position on the next one, inside the record or
    // just behind it; one ended by the record's end leaves it further on.
    const auto inside = static_cast<std::int32_t>(std::min<std::size_t>(record.size() + 1, INT32_MAX));
    std::int32_t position = 1;
    for (int field = 0; field < 8; ++field) {
        NextField(record, position, kFieldDelimiter);
        if (position == 0 || position > inside) return false;
    }
    return true;
}

std::u16string HistoryRecordKey(const std::u16string& record) {
    std::int32_t position = 1;
    return NextField(record, position, kFieldDelimiter);
}

std::optional<std::int16_t> ParseWholeNumber(const std::u16string& text) {
    const std::size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string::npos) return std::nullopt;
    const std::size_t last = text.find_last_not_of(u' ');
    std::string ascii;
    for (std::size_t i = first; i <= last; ++i) {
        const char16_t c = text[i];
        if (c > 0x7F) return std::nullopt;
        ascii += static_cast<char>(c);
    }
    std::string_view digits = ascii;
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    std::int16_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace tavrolin
