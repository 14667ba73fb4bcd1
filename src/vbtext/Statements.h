#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vbtext/Lexer.h"

namespace tavrolin::vbtext {

// The logical lines of a text: its physical lines (ended as LineEnds.h says) with each continued
// line joined to the next, continuation marks removed. A continuation on the last line joins
// nothing.
std::vector<std::u16string> LogicalLinesOf(std::u16string_view text);

// The statements of a logical line: split at each colon outside string literals, up to a comment
// (' or a Rem statement).
std::vector<std::u16string_view> StatementsOfLine(std::u16string_view line);

// The statement is a Deftype statement (DefInt, DefLng, DefStr ...), which gives variables
// declared without a type one.
bool IsDeftypeStatement(std::u16string_view statement);

// A statement that opens a Type or Enum block, [Public|Private] Type|Enum Name, whose lines up to
// its End Type or End Enum are members, whatever word they begin with. `Type As Long` (a member
// named Type) opens none.
template <class Char>
struct BlockStatement {
    bool IsType = false;  // else an Enum
    bool IsPrivate = false;
    std::basic_string_view<Char> Name;
    bool Alone = false;  // nothing but a comment follows the name
};
template <class Char>
std::optional<BlockStatement<Char>> ReadBlockStatement(std::basic_string_view<Char> statement) {
    BlockStatement<Char> block;
    std::size_t pos = SkipBlanks(statement, 0);
    std::basic_string_view<Char> word = ReadWord(statement, pos);
    if (IsKeyword(word, "public") || IsKeyword(word, "private")) {
        block.IsPrivate = IsKeyword(word, "private");
        pos = SkipBlanks(statement, pos);
        word = ReadWord(statement, pos);
    }
    block.IsType = IsKeyword(word, "type");
    if (!block.IsType && !IsKeyword(word, "enum")) return std::nullopt;
    if (pos >= statement.size() || !IsBlankChar(statement[pos])) return std::nullopt;
    pos = SkipBlanks(statement, pos);
    block.Name = ReadWord(statement, pos);
    if (block.Name.empty() || IsKeyword(block.Name, "as")) return std::nullopt;
    pos = SkipBlanks(statement, pos);
    block.Alone = pos == statement.size() || statement[pos] == Char('\'');
    return block;
}
bool OpensTypeOrEnumBlock(std::u16string_view statement);
bool ClosesTypeOrEnumBlock(std::u16string_view statement);

}  // namespace tavrolin::vbtext
