#pragma once

#include "core/PropertyRequest.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tavrolin {

// The nine fields of a history record as read back, in record order. The numeric fields stay
// text: the reader converts them one by one, and a malformed one fails only its own step.
struct HistoryFields {
    std::u16string Name;
    std::u16string Arguments;
    std::u16string MemberVariable;
    std::u16string InitValue;
    std::u16string DataType;
    std::u16string ObjectState;
    std::u16string Kind;
    std::u16string Scope;
    std::u16string Description;  // lines separated by CR LF

    bool operator==(const HistoryFields&) const = default;
};

// The text in quotes, every quote inside it doubled.
std::u16string QuoteText(const std::u16string& text);

// One remembered request as one line: nine fields separated by ";" (DefaultMember is not kept).
// A text field that holds ";" or begins with a quote is quoted so that it reads back exactly;
// the description is always quoted, its line breaks stored as form feeds.
std::u16string BuildHistoryRecord(const PropertyRequest& request);

// The fields of a record; fields 1 to 8 end at ";", the description at ",".
HistoryFields ReadHistoryRecord(const std::u16string& record);

// The record has all nine fields: each of the first eight is ended by its ";".
bool HasEveryField(const std::u16string& record);

// Field 1, the record's key in the History collection.
std::u16string HistoryRecordKey(const std::u16string& record);

// A 16-bit whole number in decimal, optionally signed and surrounded by spaces; nothing for
// empty text, other characters or a value out of range.
std::optional<std::int16_t> ParseWholeNumber(const std::u16string& text);

}  // namespace tavrolin
