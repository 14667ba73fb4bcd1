#pragma once

#include <cstdint>
#include <string>

namespace tavrolin {

// Reads the field of `text` that begins at `position` (from 1; 0 or below reads the first field)
// and moves `position` to where the next field begins. Every character of `delimiters` ends an
// unquoted field; empty delimiters stand for comma and tab. A field whose first character is a
// quote runs to the next single quote, doubled quotes inside it reading as one, and whatever
// follows up to the next delimiter is dropped. Past the end of the text it returns empty text
// and sets `position` to 0, so the call after that reads the first field again.
std::u16string NextField(const std::u16string& text, std::int32_t& position,
                         const std::u16string& delimiters);

}  // namespace tavrolin
