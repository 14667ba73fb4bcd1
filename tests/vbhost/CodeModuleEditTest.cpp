// The code module's line edits (what the code window's typing goes through): procedures,
// attributes and the caret stay consistent, and every change is told to the listeners.

#include "base/VbError.h"
#include "platform/vbhost/FileComponent.h"
#include "VbhostFixtures.h"

#include <gtest/gtest.h>

namespace tavrolin::vbhost {
namespace {

using testing::ModuleFromText;
using testing::ScratchFolder;

constexpr char16_t kClass[] =
    u"VERSION 1.0 CLASS\nBEGIN\n  MultiUse = -1\nEND\nAttribute VB_Name = \"C\"\n"
    u"Option Explicit\n\nPublic Sub A()\nAttribute A.VB_Description = \"a\"\nEnd Sub\n\n"
    u"Public Sub B()\nEnd Sub\n";

std::u16string Procedures(FileCodeModule& module) {
    std::u16string text;
    for (const ProcedureEntry& entry : module.ProcedureList())
        text += entry.name + u"@" + std::u16string(1, static_cast<char16_t>(u'0' + entry.headingLine)) + u" ";
    return text;
}

TEST(CodeModuleEdit, ReplaceAndDeleteKeepProceduresAttributesAndCaret) {
    ScratchFolder folder;
    const auto component = ModuleFromText(folder, kClass);
    const auto module = component->Module();
    std::vector<ModuleChange> told;
    module->AddChangeListener([&](const ModuleChange& change) { told.push_back(change); });
    EXPECT_EQ(Procedures(*module), u"A@3 B@6 ");

    // Puts the caret on B's End Sub, below all the edits that follow, so each change in line count
    // must move it.
    module->CodePane()->SetSelection(7, 2, 7, 2);
    module->ReplaceLine(3, u"Public Sub Renamed()");
    EXPECT_EQ(Procedures(*module), u"Renamed@3 B@6 ");
    module->ReplaceLine(2, u"Dim x As Long\r\nDim y As Long");  // a line break makes a new line
    EXPECT_EQ(module->Lines(3), u"Dim y As Long");
    EXPECT_EQ(Procedures(*module), u"Renamed@4 B@7 ");
    std::int32_t line = 0, column = 0, endLine = 0, endColumn = 0;
    module->CodePane()->GetSelection(line, column, endLine, endColumn);
    EXPECT_EQ(line, 8);

    module->DeleteLines(4, 3);  // Sub Renamed with its attribute line goes
    EXPECT_EQ(Procedures(*module), u"B@4 ");
    EXPECT_EQ(component->Module()->Serialize().find("VB_Description"), std::string::npos);
    module->CodePane()->GetSelection(line, column, endLine, endColumn);
    EXPECT_EQ(line, 5);
    // Five lines are left, so only 4 and 5 can go, which is why the last change reports a count of
    // 2.
    module->DeleteLines(4, 99);  // clamped to the module
    EXPECT_EQ(module->CountOfLines(), 3);
    EXPECT_THROW(module->ReplaceLine(4, u"x"), VbError);
    EXPECT_THROW(module->DeleteLines(0, 1), VbError);

    using K = ModuleChange::Kind;
    ASSERT_EQ(told.size(), 5u);
    EXPECT_EQ(told[0].kind, K::Replaced);
    EXPECT_EQ(told[2].kind, K::Inserted);
    EXPECT_EQ(told[2].line, 3);
    EXPECT_EQ(told[3].kind, K::Deleted);
    EXPECT_EQ(told[4].count, 2);
}

// Each change tells what it took; put back, the module writes the bytes it had before, LF line
// ends and attribute lines included.
TEST(CodeModuleEdit, WhatAChangeTookPutBackGivesTheBytesAgain) {
    ScratchFolder folder;
    const auto module = ModuleFromText(folder, kClass)->Module();
    std::vector<ModuleChange> told;
    module->AddChangeListener([&](const ModuleChange& change) { told.push_back(change); });
    const std::string before = module->Serialize();

    module->DeleteLines(3, 3);  // Sub A with its attribute, and the line after it
    module->ReplaceLine(2, u"' replaced");
    module->SetMemberAttribute(u"B", MemberAttribute::UserMemId, u"0");
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0].held.size(), 3u);
    EXPECT_EQ(told[0].held[0].hidden.size(), 1u);

    module->RestoreHiddenLines(told[2].hidden);
    module->RestoreLine(2, told[1].held.front());
    module->RestoreLines(3, told[0].held);
    EXPECT_EQ(module->Serialize(), before);
    EXPECT_EQ(module->ProcBodyLine(u"A", vbide::vbext_pk_Proc), 3);
    EXPECT_EQ(told[3].kind, ModuleChange::Kind::Attribute);  // each put back told as a change
    EXPECT_EQ(told[5].kind, ModuleChange::Kind::Inserted);
}

TEST(CodeModuleEdit, ReloadTakesTheFileAgainIntoTheSameModule) {
    ScratchFolder folder;
    const auto component = ModuleFromText(folder, kClass);
    const auto module = component->Module();
    const std::string before = module->Serialize();
    module->InsertLines(1, u"' mine");
    EXPECT_TRUE(component->HasUnsavedChanges());
    component->Reload();
    // The pointer taken before the reload must still be the component's module, so whoever holds
    // it sees the restored text.
    EXPECT_EQ(component->Module(), module);
    EXPECT_EQ(module->Serialize(), before);
    EXPECT_FALSE(component->HasUnsavedChanges());
    EXPECT_FALSE(component->ChangedOnDisk());
}

// A copy takes the changes made to it; the module it was made from keeps its text, its
// procedures and its attributes.
TEST(CodeModuleEdit, ACopyChangesAloneWithProceduresOfItsOwn) {
    ScratchFolder folder;
    const auto component = ModuleFromText(folder, kClass);
    const auto module = component->Module();
    module->InsertLines(1, u"' edited");
    // Taken after the edit, so the copy has to match the unsaved text in memory rather than the
    // file.
    const std::string before = module->Serialize();
    const auto copy = component->Copy();
    EXPECT_EQ(copy->Name(), component->Name());
    EXPECT_TRUE(copy->HasUnsavedChanges());
    ASSERT_NE(copy->Module(), module);
    EXPECT_EQ(copy->Module()->Serialize(), before);

    copy->Module()->InsertLines(2, u"Dim x As Long");
    copy->Module()->SetMemberAttribute(u"B", MemberAttribute::UserMemId, u"0");
    copy->Module()->DeleteLines(7, 1);
    EXPECT_EQ(Procedures(*copy->Module()), u"A@5 B@7 ");
    EXPECT_EQ(module->Serialize(), before);
    EXPECT_EQ(Procedures(*module), u"A@4 B@7 ");
    EXPECT_FALSE(module->GetMemberAttribute(u"B", MemberAttribute::UserMemId));
    EXPECT_EQ(copy->Module()->GetMemberAttribute(u"B", MemberAttribute::UserMemId), u"0");
}

}  // namespace
}  // namespace tavrolin
