// The module file reader and the code module of the IDE host: an arbitrary module file, then a
// random sequence of code module operations. The index built while reading agrees with one built
// from the lines read. After every step the invariants hold: the line counts add up, every line
// belongs to the declarations or to exactly one procedure block, the procedure index agrees with
// a fresh scan of the same text, and saving then reading gives the same lines and member
// attributes. An unchanged module saves to the bytes it was read from.

#include "FuzzInput.h"
#include "base/TextHelpers.h"
#include "base/VbError.h"
#include "base/AnsiCodePage.h"
#include "platform/vbhost/FileCodeModule.h"
#include "platform/vbhost/ModuleFileReader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

using namespace tavrolin;
using namespace tavrolin::fuzz;
using vbhost::FileCodeModule;
using vbhost::MemberAttribute;

namespace {

// Pieces of VB source, so that random code often forms headings, ends and continuations. Code
// inserted later takes the first ones only: a line that reads as a file header or a member
// attribute is hidden when the file is read again, as in VB.
constexpr std::u16string_view kPieces[] = {
    u"Sub ", u"Function ", u"Property Get ", u"Property Let ", u"Property Set ", u"End Sub",
    u"End Function", u"End Property", u"Public ", u"Private ", u"Friend ", u"Static ", u"Dim ",
    u"Declare Sub ", u"Event ", u"Enum ", u"End Enum", u"Type ", u"End Type", u"Rem ", u"'",
    u"\"", u" _", u"\r\n", u"\r", u"\n", u"()", u"Count", u"count", u"Name", u"m_Count",
    u" As Long", u" = 0", u":", u" ", u"\t", u"End", u"END", u"Class_Initialize", u"\u00e9", u"\x0c",
    // file pieces only
    u"Attribute Count.VB_Description = \"x\"", u"Attribute VB_Name = \"Class1\"", u"VERSION 1.0 CLASS",
    u"BEGIN", u"Begin VB.Form f",
};
constexpr std::size_t kCodePieces = std::size(kPieces) - 5;

std::u16string TakeCode(FuzzedDataProvider& input, std::size_t maxPieces, std::size_t kinds = kCodePieces) {
    std::u16string code;
    const std::size_t pieces = input.ConsumeIntegralInRange<std::size_t>(0, maxPieces);
    for (std::size_t i = 0; i < pieces && input.remaining_bytes() > 0; ++i)
        code += kPieces[input.ConsumeIntegralInRange<std::size_t>(0, kinds - 1)];
    return code;
}

// The operations of the current input, for a failure report.
std::vector<std::string>& Steps() {
    static std::vector<std::string> steps;
    return steps;
}

std::string Quoted(const std::u16string& text) {
    std::string out = "\"";
    for (char c : EncodeAnsi(text)) {
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\"";
}

// The module's shown lines with the procedure each belongs to, for a failure report.
void PrintModule(FileCodeModule& module, const std::string& original) {
    std::fprintf(stderr, "read from %zu bytes: \"%s\"\n", original.size(), original.c_str());
    for (const std::string& step : Steps()) std::fprintf(stderr, "step: %s\n", step.c_str());
    std::fprintf(stderr, "saves as: %s\n", Quoted(DecodeAnsi(module.Serialize())).c_str());
    std::fprintf(stderr, "lines %d, declarations %d\n", module.CountOfLines(), module.CountOfDeclarationLines());
    for (std::int32_t line = 1; line <= module.CountOfLines(); ++line) {
        auto kind = vbide::vbext_pk_Proc;
        const std::u16string name = module.ProcOfLine(line, kind);
        std::fprintf(stderr, "%4d [%s/%d] %s\n", line, EncodeAnsi(name).c_str(), kind,
                     EncodeAnsi(module.Lines(line)).c_str());
    }
}

// The index built while reading agrees with one built from the lines read.
void CheckIndexOfRead(const vbhost::ParsedModule& parsed) {
    vbhost::ProcedureIndex rebuilt;
    rebuilt.Build(parsed.text);
    FUZZ_CHECK(rebuilt.DeclarationLines() == parsed.index.DeclarationLines());
    const auto& a = rebuilt.Procedures();
    const auto& b = parsed.index.Procedures();
    FUZZ_CHECK(a.size() == b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        FUZZ_CHECK(a[i].name.offset == b[i].name.offset && a[i].name.length == b[i].name.length);
        FUZZ_CHECK(a[i].kind == b[i].kind && a[i].nameKey == b[i].nameKey && a[i].ended == b[i].ended);
        FUZZ_CHECK(a[i].headingLine == b[i].headingLine && a[i].headingLastLine == b[i].headingLastLine);
        FUZZ_CHECK(a[i].endLine == b[i].endLine && a[i].blockStart == b[i].blockStart && a[i].blockEnd == b[i].blockEnd);
    }
}

std::shared_ptr<FileCodeModule> Read(const std::string& bytes) {
    auto parsed = vbhost::ParseModule(bytes, "fuzz.cls");
    CheckIndexOfRead(parsed);
    return std::make_shared<FileCodeModule>(std::move(parsed.text));
}

struct Block {
    std::u16string name;
    vbide::vbext_ProcKind kind;
    std::int32_t first;
    std::int32_t count;
};

// Roughly how many lines of a run read like a heading of its procedure ("Sub Name", "Get Name",
// …): ProcOfLine cannot tell a procedure from a twin of the same name, its text can. Counting too
// many only loosens the check.
int CountHeadings(FileCodeModule& module, const Block& block) {
    // The run as one text, blanks and line continuations collapsed to single spaces.
    std::u16string text = u" ";
    for (std::int32_t line = block.first; line < block.first + block.count; ++line) {
        for (char16_t c : ToLowerAscii(module.Lines(line)) + u" ") {
            const bool blank = c == u' ' || c == u'\t';
            if (blank && text.back() == u' ') continue;
            text += blank ? u' ' : c;
            if (text.ends_with(u" _ ")) text.resize(text.size() - 2);
        }
    }
    const std::u16string name = ToLowerAscii(block.name);
    int headings = 0;
    for (std::u16string_view keyword : {u"sub ", u"function ", u"get ", u"let ", u"set "}) {
        const std::u16string heading = std::u16string(keyword) + name;
        for (auto at = text.find(heading); at != std::u16string::npos; at = text.find(heading, at + 1)) ++headings;
    }
    return headings;
}

// The module's lines grouped by the procedure ProcOfLine names for them, checked on the way.
std::vector<Block> CheckStructure(FileCodeModule& module) {
    const std::int32_t lines = module.CountOfLines();
    const std::int32_t declarations = module.CountOfDeclarationLines();
    FUZZ_CHECK(lines >= 0);
    FUZZ_CHECK(declarations >= 0 && declarations <= lines);

    for (std::int32_t outside : {std::int32_t{-1}, std::int32_t{0}, lines + 1}) {
        auto kind = vbide::vbext_pk_Get;
        FUZZ_CHECK(module.ProcOfLine(outside, kind).empty());
    }

    std::vector<Block> blocks;
    std::int32_t declarationLines = 0;
    for (std::int32_t line = 1; line <= lines; ++line) {
        auto kind = vbide::vbext_pk_Proc;
        const std::u16string name = module.ProcOfLine(line, kind);
        if (name.empty()) {
            // The declarations come first; no line inside or after the blocks is outside them.
            FUZZ_CHECK(blocks.empty());
            ++declarationLines;
            continue;
        }
        FUZZ_CHECK(kind >= vbide::vbext_pk_Proc && kind <= vbide::vbext_pk_Get);
        if (!blocks.empty() && TextEquals(blocks.back().name, name) && blocks.back().kind == kind)
            ++blocks.back().count;
        else
            blocks.push_back({name, kind, line, 1});
    }
    FUZZ_CHECK(declarationLines >= declarations);
    if (!blocks.empty()) FUZZ_CHECK(declarationLines == declarations);

    // Each block as the procedure operations see it. A procedure defined twice under one name
    // shares its run of lines with its twin, so only the containment is checked for it.
    std::map<std::pair<std::u16string, int>, int> runs;
    for (const Block& block : blocks) ++runs[{ToLowerAscii(block.name), block.kind}];
    std::int32_t counted = declarationLines;
    for (const Block& block : blocks) {
        counted += block.count;
        const std::int32_t start = module.ProcStartLine(block.name, block.kind);
        const std::int32_t count = module.ProcCountLines(block.name, block.kind);
        const std::int32_t body = module.ProcBodyLine(block.name, block.kind);
        FUZZ_CHECK(body >= start && body < start + count);
        if (runs[{ToLowerAscii(block.name), block.kind}] == 1) {
            FUZZ_CHECK(start >= block.first && start + count <= block.first + block.count);
            // (A name VB would not take, such as "_", is not looked for in the text.)
            if (IsValidName(block.name, false, false) && CountHeadings(module, block) <= 1)
                FUZZ_CHECK(start == block.first && count == block.count);
        } else {
            FUZZ_CHECK(start >= 1 && count >= 1 && start + count - 1 <= lines);
        }
    }
    FUZZ_CHECK(counted == lines);
    return blocks;
}

// The same text read afresh: the same lines, declarations and procedures, and the same bytes
// when saved again.
void CheckAgainstFreshRead(FileCodeModule& module, const std::vector<std::u16string>& members) {
    const std::string saved = module.Serialize();
    const auto fresh = Read(saved);
    FUZZ_CHECK(fresh->Serialize() == saved);
    FUZZ_CHECK(fresh->CountOfLines() == module.CountOfLines());
    FUZZ_CHECK(fresh->CountOfDeclarationLines() == module.CountOfDeclarationLines());
    for (std::int32_t line = 1; line <= module.CountOfLines(); ++line) {
        FUZZ_CHECK(fresh->Lines(line) == module.Lines(line));
        auto kindA = vbide::vbext_pk_Proc;
        auto kindB = vbide::vbext_pk_Proc;
        FUZZ_CHECK(fresh->ProcOfLine(line, kindA) == module.ProcOfLine(line, kindB));
        FUZZ_CHECK(kindA == kindB);
    }
    // A member given an attribute may have stopped being one since (code inserted above its
    // heading can swallow it); then it is no member in the fresh read either.
    using Attribute = std::optional<std::optional<std::u16string>>;  // nothing: no such member
    const auto attributeOf = [](FileCodeModule& m, const std::u16string& name, MemberAttribute attribute) {
        try {
            return Attribute(m.GetMemberAttribute(name, attribute));
        } catch (const VbError& error) {
            FUZZ_CHECK(error.Number() == vberr::SubscriptOutOfRange);
            return Attribute();
        }
    };
    for (const std::u16string& name : members)
        for (auto attribute : {MemberAttribute::Description, MemberAttribute::UserMemId})
            FUZZ_CHECK(attributeOf(*fresh, name, attribute) == attributeOf(module, name, attribute));
}

// Whether a line ends in a line continuation.
bool Continued(std::u16string_view line) {
    const auto last = line.find_last_not_of(u" \t\r\n");
    return last != std::u16string_view::npos && line[last] == u'_';
}

void InsertAndCheckCaret(FileCodeModule& module, FuzzedDataProvider& input, bool addFromString) {
    const std::int32_t before = module.CountOfLines();
    auto pane = module.CodePane();
    const std::int32_t caretLine = input.ConsumeIntegralInRange<std::int32_t>(1, std::max(before, 1));
    pane->SetSelection(caretLine, 1, caretLine, 1);
    const std::int32_t at = addFromString ? module.CountOfDeclarationLines() + 1
                                          : input.ConsumeIntegralInRange<std::int32_t>(-1, before + 2);
    const std::u16string code = TakeCode(input, 12);
    // Lines put between the parts of a continued statement change what the following lines are
    // when the file is read again (a continued line may read "Attribute …"); the add-in never
    // inserts there, so neither does this.
    const std::int32_t insertedAt = std::clamp(at, 1, before + 1);
    if (Continued(code) || (insertedAt > 1 && Continued(module.Lines(insertedAt - 1)))) return;
    try {
        if (addFromString) {
            Steps().push_back("AddFromString " + Quoted(code));
            module.AddFromString(code);
        } else {
            Steps().push_back("InsertLines " + std::to_string(at) + " " + Quoted(code));
            module.InsertLines(at, code);
        }
    } catch (const VbError& error) {
        // Only a line before the first is refused, and then nothing changes.
        FUZZ_CHECK(!addFromString && at < 1 && error.Number() == vberr::InvalidProcedureCall);
        FUZZ_CHECK(module.CountOfLines() == before);
        return;
    }
    FUZZ_CHECK(at >= 1);
    const std::int32_t added = module.CountOfLines() - before;
    FUZZ_CHECK(added >= 0);
    // The caret stays on its text: lines inserted at or above it move it down by their number.
    std::int32_t startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    pane->GetSelection(startLine, startColumn, endLine, endColumn);
    if (before > 0) FUZZ_CHECK(startLine == (insertedAt <= caretLine ? caretLine + added : caretLine));
}

void FindAndCheck(FileCodeModule& module, FuzzedDataProvider& input) {
    const std::u16string target = input.ConsumeBool() ? TakeCode(input, 2) : TakeText16(input, 3);
    std::int32_t startLine = input.ConsumeIntegralInRange<std::int32_t>(-2, module.CountOfLines() + 2);
    std::int32_t startColumn = input.ConsumeIntegralInRange<std::int32_t>(-2, 40);
    std::int32_t endLine = input.ConsumeIntegralInRange<std::int32_t>(-2, module.CountOfLines() + 2);
    std::int32_t endColumn = input.ConsumeIntegralInRange<std::int32_t>(-2, 200);
    const bool matchCase = input.ConsumeBool();
    const bool wholeWord = input.ConsumeBool();
    try {
        if (!module.Find(target, startLine, startColumn, endLine, endColumn, wholeWord, matchCase, input.ConsumeBool()))
            return;
    } catch (const VbError& error) {
        FUZZ_CHECK(error.Number() == vberr::InvalidProcedureCall);  // pattern search is not offered
        return;
    }
    FUZZ_CHECK(startLine >= 1 && startLine <= module.CountOfLines());
    FUZZ_CHECK(startColumn >= 1 && endLine == startLine);
    const std::u16string line = module.Lines(startLine);
    FUZZ_CHECK(static_cast<std::size_t>(startColumn - 1) + target.size() <= line.size());
    const std::u16string hit = line.substr(static_cast<std::size_t>(startColumn - 1), target.size());
    FUZZ_CHECK(matchCase ? hit == target : TextEquals(hit, target));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string bytes =
        input.ConsumeBool() ? input.ConsumeRandomLengthString(4096) : EncodeAnsi(TakeCode(input, 200, std::size(kPieces)));
    std::shared_ptr<FileCodeModule> module;
    try {
        module = Read(bytes);
    } catch (const VbError&) {
        return 0;  // a header that cannot be taken apart is refused as a whole
    }
    Steps().clear();
    FailureContext() = [&] { PrintModule(*module, bytes); };
    FUZZ_CHECK(module->Serialize() == bytes);

    std::vector<std::u16string> members;
    std::vector<Block> blocks = CheckStructure(*module);
    for (int step = 0; step < 8 && input.remaining_bytes() > 0; ++step) {
        switch (input.ConsumeIntegralInRange(0, 6)) {
        case 0:
        case 1:
            InsertAndCheckCaret(*module, input, false);
            break;
        case 2:
            InsertAndCheckCaret(*module, input, true);
            break;
        case 3:
            FindAndCheck(*module, input);
            break;
        case 4: {  // a member attribute on a procedure of the module, or on an unknown name
            // A heading continued past the end of the module has no line after it to take the
            // attribute; such a module is left alone.
            if (module->CountOfLines() > 0 && Continued(module->Lines(module->CountOfLines()))) break;
            const std::u16string name =
                !blocks.empty() && input.ConsumeBool()
                    ? blocks[input.ConsumeIntegralInRange<std::size_t>(0, blocks.size() - 1)].name
                    : TakeCode(input, 1);
            const std::int32_t lines = module->CountOfLines();
            std::vector<std::u16string> shown;
            for (std::int32_t line = 1; line <= lines; ++line) shown.push_back(module->Lines(line));
            try {
                Steps().push_back("Member " + Quoted(name));
                auto member = module->Members()->Item(name);
                if (input.ConsumeBool()) {
                    const std::u16string description = TakeCode(input, 4);
                    Steps().push_back("Description " + Quoted(description));
                    member->SetDescription(description);
                } else {
                    Steps().push_back("ProcedureId 0");
                    member->SetProcedureId(0);
                }
                members.push_back(name);
            } catch (const VbError& error) {
                FUZZ_CHECK(error.Number() == vberr::SubscriptOutOfRange);
                FUZZ_CHECK(!module->MemberName(name));
            }
            // Attributes are hidden: the shown lines do not change.
            FUZZ_CHECK(module->CountOfLines() == lines);
            for (std::int32_t line = 1; line <= lines; ++line) FUZZ_CHECK(module->Lines(line) == shown[line - 1]);
            break;
        }
        case 5: {  // a file line maps to a shown line, never outside the module
            const auto fileLine = input.ConsumeIntegral<std::int32_t>();
            const std::int32_t line = module->CodeLineOfFileLine(fileLine);
            FUZZ_CHECK(line >= 1 && line <= std::max(module->CountOfLines(), 1));
            break;
        }
        default: {  // a procedure that does not exist
            try {
                (void)module->ProcStartLine(u"No such procedure", vbide::vbext_pk_Proc);
                Fail("an unknown procedure was found");
            } catch (const VbError& error) {
                FUZZ_CHECK(error.Number() == vberr::SubOrFunctionNotDefined);
            }
        }
        }
        blocks = CheckStructure(*module);
    }
    CheckAgainstFreshRead(*module, members);
    FailureContext() = nullptr;
    return 0;
}
