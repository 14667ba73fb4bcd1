/*
 * Finds the declarations in a module's text in one forward pass. ScanDeclarations groups continued
 * physical lines, Statements cuts each group into token lists, one per statement, and Scanner
 * takes these in text order, because what a statement means depends on whether a Type, an Enum or
 * a procedure is open. A local is recorded before the end of its procedure is known, so its last
 * line is filled in when the procedure closes. Finish therefore has to come last: it closes a
 * procedure still open and gives up the results.
 */
#include "vbtext/DeclarationScan.h"

#include "vbtext/Continuation.h"
#include "vbtext/Lexer.h"
#include "vbtext/Tokens.h"

#include <cstddef>

namespace tavrolin::vbtext {

namespace {


// The text is a view into the caller's lines (or a literal, for a string), so tokens must not
// outlive those lines. Numbers count as words too.
struct ScanToken {
    std::string_view text;
    std::int32_t line = 0;  // from 1
    std::int32_t column = 0;
    bool word = false;
};

// The first character tells a name from a number, since both are words. A keyword passes as well,
// so callers must test for the keywords they care about first.
bool IsName(const ScanToken& token) {
    if (!token.word || token.text.empty()) return false;
    const auto first = static_cast<unsigned char>(token.text.front());
    return (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') || first >= 0x80;
}

// An index past the end gives false, so callers look ahead to i + 1 or i + 2 without checking the
// size.
bool Is(const std::vector<ScanToken>& tokens, std::size_t i, std::string_view lowerKeyword) {
    return i < tokens.size() && tokens[i].word && IsKeyword(tokens[i].text, lowerKeyword);
}

bool IsPunct(const std::vector<ScanToken>& tokens, std::size_t i, char c) {
    return i < tokens.size() && !tokens[i].word && tokens[i].text.size() == 1 && tokens[i].text[0] == c;
}

// The tokens (NextToken's) of the statements of lines first..last (one logical line), split where
// ':' joins statements; a string stands as one '"', a comment ends the line. A name's type
// character is a token of its own, as PastTypeCharacter expects.
std::vector<std::vector<ScanToken>> Statements(const std::vector<std::string_view>& lines, std::size_t first,
                                           std::size_t last) {
    // Starts with one empty statement so that back() is valid from the first token. Blank lines
    // and doubled colons leave empty lists, which Scanner::Statement ignores.
    std::vector<std::vector<ScanToken>> statements(1);
    std::u16string wide;
    for (std::size_t l = first; l <= last; ++l) {
        const std::string_view text = lines[l];
        const auto number = static_cast<std::int32_t>(l + 1);
        // Each byte one character, so that offsets are the bytes' columns: every byte from 0x80
        // up is a letter of a name either way.
        wide.assign(text.size(), u'\0');
        // The cast keeps the value within 0..255; where char is signed, byte 0xE9 would otherwise
        // widen to 0xFFE9.
        for (std::size_t i = 0; i < text.size(); ++i) wide[i] = static_cast<unsigned char>(text[i]);
        for (std::size_t pos = 0; pos < wide.size();) {
            const vbtext::Token token = vbtext::NextToken(wide, pos);
            pos = token.offset + token.length;
            const auto column = static_cast<std::int32_t>(token.offset);
            std::string_view piece = text.substr(token.offset, token.length);
            switch (token.kind) {
            case vbtext::TokenKind::Blank:
            case vbtext::TokenKind::Continuation: break;
            // Leaves the whole logical line, not just this physical one: lines that follow through
            // a continuation still belong to the comment.
            case vbtext::TokenKind::Comment: return statements;
            case vbtext::TokenKind::String:
                // The contents are dropped, so a comma, colon or parenthesis inside a string
                // cannot be taken for punctuation later.
                statements.back().push_back({std::string_view("\""), number, column, false});
                break;
            case vbtext::TokenKind::Name:
            case vbtext::TokenKind::Keyword:
            case vbtext::TokenKind::Number:
                // `Dim s$` gives `s` at column 4 and `$` at column 5; PastTypeCharacter relies on
                // the two being adjacent.
                if (token.kind == vbtext::TokenKind::Name && piece.size() > 1 &&
                    std::string_view("%&!#@$^").find(piece.back()) != std::string_view::npos) {
                    statements.back().push_back({piece.substr(0, piece.size() - 1), number, column, true});
                    statements.back().push_back({piece.substr(piece.size() - 1), number,
                                                 column + static_cast<std::int32_t>(piece.size() - 1), false});
                } else {
                    statements.back().push_back({piece, number, column, true});
                }
                break;
            default:
                // The `:=` of a named argument must not split the statement, so both characters
                // become one token and pos steps over the '='.
                if (piece == ":" && pos < text.size() && text[pos] == '=') {
                    statements.back().push_back({text.substr(token.offset, 2), number, column, false});
                    ++pos;
                } else if (piece == ":") {
                    statements.emplace_back();
                } else {
                    statements.back().push_back({piece, number, column, false});
                }
            }
        }
    }
    return statements;
}

// Past a name's type character (`Dim s$`, `Function Count&()`).
std::size_t PastTypeCharacter(const std::vector<ScanToken>& tokens, std::size_t i) {
    // Needs i of at least 1, as it looks at the token before. The character must touch the name on
    // the same line: with `s` at column 4 and length 1, `$` counts only at column 5.
    if (i < tokens.size() && !tokens[i].word && tokens[i].text.find_first_of("%&!#@$") == 0 &&
        tokens[i].line == tokens[i - 1].line &&
        tokens[i].column == tokens[i - 1].column + static_cast<std::int32_t>(tokens[i - 1].text.size()))
        return i + 1;
    return i;
}

// Past the rest of a list item: to the ',' (or the ')' closing the list) outside parentheses.
std::size_t PastItem(const std::vector<ScanToken>& tokens, std::size_t i) {
    // In `a(1, 2) As Long, b` the first comma is at depth 1 and is passed over; the one before `b`
    // is at depth 0 and stops the scan. A ')' met at depth 0 closes the enclosing parameter list.
    int depth = 0;
    for (; i < tokens.size(); ++i) {
        if (IsPunct(tokens, i, '(')) ++depth;
        else if (IsPunct(tokens, i, ')') && depth-- == 0) return i;
        else if (IsPunct(tokens, i, ',') && depth == 0) return i;
    }
    return i;
}

// Holds the state that lasts from one statement to the next. Call Statement for each statement in
// text order, then Finish once, which moves the results out.
class Scanner {
public:
    explicit Scanner(std::int32_t lineCount) : lineCount_(lineCount) {}

    void Statement(const std::vector<ScanToken>& t, std::int32_t lastLine) {
        if (t.empty() || !t[0].word) return;
        // Fields of a Type are not recorded; everything up to End Type is passed over.
        if (inType_) {
            if (Is(t, 0, "end") && Is(t, 1, "type")) inType_ = false;
            return;
        }
        if (inEnum_) {
            // End Enum is tested first because `End` would itself pass IsName. Members take the
            // visibility of their enum.
            if (Is(t, 0, "end") && Is(t, 1, "enum")) inEnum_ = false;
            else if (IsName(t[0])) Add(t[0], DeclarationKind::Constant, enumVisible_, false);
            return;
        }
        // The second word is needed: a bare End or an End If leaves the procedure open.
        if (Is(t, 0, "end") && (Is(t, 1, "sub") || Is(t, 1, "function") || Is(t, 1, "property"))) {
            EndProcedure(lastLine);
            return;
        }
        // Defaults differ by kind: procedures, types and enums are visible unless Private, while
        // variables and constants are visible only with Public or Global. Hence two flags rather
        // than one.
        bool isPublic = false;
        bool isPrivate = false;
        bool declares = false;  // Dim, Static, Private, Public, Global: a variable list may follow
        std::size_t i = 0;
        // Takes modifiers in any order and leaves i at the first other word, as in `Private
        // WithEvents x`, where i ends at 2.
        for (;; ++i) {
            if (Is(t, i, "public") || Is(t, i, "global")) isPublic = declares = true;
            else if (Is(t, i, "private")) isPrivate = declares = true;
            else if (Is(t, i, "dim") || Is(t, i, "static")) declares = true;
            else if (!Is(t, i, "friend") && !Is(t, i, "withevents")) break;
        }
        if (Is(t, i, "sub") || Is(t, i, "function")) {
            Procedure(t, i + 1, DeclarationKind::Procedure, !isPrivate);
        } else if (Is(t, i, "property") && (Is(t, i + 1, "get") || Is(t, i + 1, "let") || Is(t, i + 1, "set"))) {
            Procedure(t, i + 2, DeclarationKind::Property, !isPrivate);
        } else if (Is(t, i, "declare")) {
            // Stepping over PtrSafe keeps the name at i + 2 in both forms. A Declare has no body,
            // so it is added directly; Procedure would open a scope that no End closes.
            if (Is(t, i + 1, "ptrsafe")) ++i;
            if ((Is(t, i + 1, "sub") || Is(t, i + 1, "function")) && i + 2 < t.size() && IsName(t[i + 2]))
                Add(t[i + 2], DeclarationKind::Procedure, !isPrivate, false);
        } else if (Is(t, i, "const")) {
            List(t, i + 1, DeclarationKind::Constant, isPublic);
        } else if (Is(t, i, "type") && !procedure_ && i + 1 < t.size() && IsName(t[i + 1])) {
            Add(t[i + 1], DeclarationKind::Type, !isPrivate, false);
            inType_ = true;
        } else if (Is(t, i, "enum") && !procedure_ && i + 1 < t.size() && IsName(t[i + 1])) {
            Add(t[i + 1], DeclarationKind::Enum, !isPrivate, false);
            inEnum_ = true;
            enumVisible_ = !isPrivate;
        } else if (declares && i > 0 && !Is(t, i, "event") && !Is(t, i, "implements")) {
            // Without the exclusions above, `Public Event Changed()` would be recorded as a
            // variable called Event.
            List(t, i, DeclarationKind::Variable, isPublic);
        }
    }

    std::vector<DeclarationSite> Finish() {
        EndProcedure(lineCount_);
        return std::move(declarations_);
    }

private:
    // Locals are remembered by index, not by pointer, because declarations_ may reallocate as it
    // grows. Their scopeLast stays 0 until EndProcedure sets it.
    void Add(const ScanToken& token, DeclarationKind kind, bool visible, bool local) {
        DeclarationSite declaration{std::string(token.text), kind, token.line, token.column, visible && !local};
        if (local) {
            declaration.scopeFirst = procedureLine_;
            locals_.push_back(declarations_.size());
        }
        declarations_.push_back(std::move(declaration));
    }

    // The names of a Dim, Const or parameter list from t[i]; inside a procedure they are its own.
    void List(const std::vector<ScanToken>& t, std::size_t i, DeclarationKind kind, bool visible) {
        // For `ByVal a As Long, Optional b$ = "x,y")` this adds a, goes on from the comma, adds b,
        // steps over `$` and stops at the ')'. An item that does not begin with a name ends the
        // list, and names already added stay.
        while (i < t.size()) {
            while (Is(t, i, "optional") || Is(t, i, "byval") || Is(t, i, "byref") || Is(t, i, "paramarray") ||
                   Is(t, i, "withevents"))
                ++i;
            if (i >= t.size() || !IsName(t[i])) return;
            Add(t[i], kind, visible, procedure_);
            i = PastItem(t, PastTypeCharacter(t, i + 1));
            if (!IsPunct(t, i, ',')) return;
            ++i;
        }
    }

    void Procedure(const std::vector<ScanToken>& t, std::size_t i, DeclarationKind kind, bool visible) {
        if (i >= t.size() || !IsName(t[i])) return;
        EndProcedure(t[i].line - 1);  // a procedure left without its End
        Add(t[i], kind, visible, false);
        // Both fields must be set before List runs, so that parameters are recorded as locals
        // starting at this line. The procedure's own name was added before that and stays at
        // module level.
        procedure_ = true;
        procedureLine_ = t[i].line;
        i = PastTypeCharacter(t, i + 1);
        if (IsPunct(t, i, '(')) List(t, i + 1, DeclarationKind::Variable, false);
    }

    // Clearing the list keeps a later call from overwriting the last lines set here.
    void EndProcedure(std::int32_t lastLine) {
        for (const std::size_t local : locals_) declarations_[local].scopeLast = lastLine;
        locals_.clear();
        procedure_ = false;
    }

    // Serves as the last line for locals of a procedure still open when the text ends.
    std::int32_t lineCount_;
    std::vector<DeclarationSite> declarations_;
    std::vector<std::size_t> locals_;  // those of the procedure being read
    bool procedure_ = false;
    std::int32_t procedureLine_ = 0;
    bool inType_ = false;
    bool inEnum_ = false;
    bool enumVisible_ = false;
};

}  // namespace

std::vector<DeclarationSite> ScanDeclarations(const std::vector<std::string_view>& lines) {
    Scanner scanner(static_cast<std::int32_t>(lines.size()));
    for (std::size_t first = 0; first < lines.size();) {
        std::size_t last = first;
        while (last + 1 < lines.size() && vbtext::EndsWithContinuation(lines[last])) ++last;
        // Compiler directives (#If, #Const) declare nothing the code names.
        const std::string_view start = lines[first].substr(vbtext::SkipBlanks(lines[first], 0));
        if (start.empty() || start.front() != '#')
            for (const std::vector<ScanToken>& statement : Statements(lines, first, last))
                scanner.Statement(statement, static_cast<std::int32_t>(last + 1));
        first = last + 1;
    }
    return scanner.Finish();
}

}  // namespace tavrolin::vbtext
