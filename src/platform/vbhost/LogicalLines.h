#pragma once

#include "platform/vbhost/ModuleText.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavrolin::vbhost {

// One statement: a shown line and the lines that continue it (indexes from 0).
struct LogicalLine {
    std::size_t first = 0;
    std::size_t last = 0;
    vbtext::LineFacts facts;
};

// Joins shown lines continued with " _" into statements. Lines are pushed in order, each with its
// own facts; a statement is complete at its first line that does not continue.
class LogicalLines {
public:
    explicit LogicalLines(const ModuleText& module) : module_(&module) {}

    // Takes the next shown line; true when it completes a statement, which Line() then describes.
    bool Push(std::size_t index, const vbtext::LineFacts& facts) {
        next_ = index + 1;
        if (pending_ || facts.continues) return PushContinued(index, facts);
        line_.first = line_.last = index;  // most statements: one line
        line_.facts = facts;
        return true;
    }
    // Completes a statement still continued at the last line pushed; true when there was one.
    bool Flush();
    // A statement is continued at the last line pushed.
    bool Pending() const { return pending_; }

    const LogicalLine& Line() const { return line_; }
    // The statement's text, its continuation marks removed (a view of the module for one line).
    std::string_view Text() const;
    // The store span of the statement's heading name (facts.heading is not None).
    TextSpan HeadingName() const;

private:
    bool PushContinued(std::size_t index, const vbtext::LineFacts& facts);
    void Complete(std::size_t last);

    struct Piece {
        std::size_t joinedStart;
        std::size_t storeOffset;
    };

    const ModuleText* module_;
    bool pending_ = false;
    std::size_t next_ = 0;  // the line after the last one pushed
    vbtext::LineFacts firstFacts_;
    LogicalLine line_;
    std::string joined_;
    std::vector<Piece> pieces_;
};

// Reads the statements of shown lines [begin, end) of a module; `visit(LogicalLines&)` sees each.
template <class Visit>
void ForEachStatement(const ModuleText& module, std::size_t begin, std::size_t end, Visit&& visit) {
    LogicalLines lines(module);
    for (std::size_t i = begin; i < end; ++i)
        if (lines.Push(i, module.Facts(i))) visit(lines);
    if (lines.Flush()) visit(lines);
}

// Where a statement stands towards the Type … End Type and Enum … End Enum blocks: their lines
// are declarations whatever they begin with.
enum class BlockStep {
    Outside,  // not in a block
    Opens,    // the Type or Enum statement
    Inside,   // a member line
    Closes,   // its End Type or End Enum
    Unclosed, // a procedure heading: the open block lacks its End and stops above it
};

// Follows the blocks through a module's statements.
class DeclarationBlocks {
public:
    // `mayOpen`: a block can begin here (module level, outside any procedure).
    BlockStep Step(const vbtext::LineFacts& facts, bool mayOpen);
    bool IsOpen() const { return open_ != vbtext::DeclarationBlock::None; }

private:
    vbtext::DeclarationBlock open_ = vbtext::DeclarationBlock::None;
};

}  // namespace tavrolin::vbhost
