#include "base/VbError.h"

#include "base/Utf8.h"

#include <string>
#include <utility>

namespace tavrolin {

VbError::VbError(std::int32_t number, std::u16string description)
    : number_(number), description_(std::move(description)), what_(ToUtf8(description_)) {}

namespace {

struct StandardErrorRow {
    std::int32_t Number;
    std::u16string_view Text;
};

constexpr StandardErrorRow kStandardErrors[] = {
    {vberr::InvalidProcedureCall, u"Invalid procedure call or argument"},
    {vberr::OutOfMemory, u"Out of memory"},
    {vberr::SubscriptOutOfRange, u"Subscript out of range"},
    {vberr::TypeMismatch, u"Type mismatch"},
    {vberr::SubOrFunctionNotDefined, u"Sub or Function not defined"},
    {vberr::InternalError, u"Internal error"},
    {vberr::BadFileNameOrNumber, u"Bad file name or number"},
    {vberr::FileNotFound, u"File not found"},
    {vberr::DiskFull, u"Disk full"},
    {vberr::PermissionDenied, u"Permission denied"},
    {vberr::PathFileAccessError, u"Path/File access error"},
    {vberr::PathNotFound, u"Path not found"},
    {vberr::ObjectVariableNotSet, u"Object variable or With block variable not set"},
    {vberr::InvalidFileFormat, u"Invalid file format"},
    {vberr::ControlArrayElementMissing, u"Control array element doesn't exist"},
    {vberr::InvalidPropertyValue, u"Invalid property value"},
    {vberr::InvalidPropertyArrayIndex, u"Invalid property array index"},
    {vberr::CantCreateObject, u"ActiveX component can't create object"},
    {vberr::NoAutomationInterface, u"Class does not support Automation or does not support expected interface"},
    {vberr::NoSuchPropertyOrMethod, u"Object doesn't support this property or method"},
    {vberr::AutomationError, u"Automation error"},
    {vberr::ArgumentNotOptional, u"Argument not optional"},
    {vberr::WrongNumberOfArguments, u"Wrong number of arguments or invalid property assignment"},
    {vberr::KeyAlreadyAssociated, u"This key is already associated with an element of this collection"},
    {vberr::CantEmptyClipboard, u"Can't empty Clipboard"},
    {vberr::CantOpenClipboard, u"Can't open Clipboard"},
    {vberr::FileChangedOnDisk, u"The file was changed by another program"},
};

}  // namespace

// The view refers to a string literal and stays valid for the whole run.
std::u16string_view StandardErrorText(std::int32_t number) {
    for (const StandardErrorRow& row : kStandardErrors)
        if (row.Number == number) return row.Text;
    return {};
}

VbError StandardError(std::int32_t number) { return VbError(number, std::u16string(StandardErrorText(number))); }

VbError StandardError(std::int32_t number, std::u16string_view detail) {
    // FileNotFound with the detail "a.frm" reads "File not found: a.frm".
    return VbError(number, std::u16string(StandardErrorText(number)) + u": " + std::u16string(detail));
}

VbError CurrentError() {
    try {
        // Throwing the handled exception again lets the clauses below tell its type. With no
        // exception being handled, this would end the program.
        throw;
    } catch (const VbError& error) {
        return error;
    } catch (const std::exception& error) {
        return StandardError(vberr::InternalError, FromUtf8(error.what()));
    } catch (...) {
        return StandardError(vberr::InternalError);
    }
}

// Builds its own text rather than use the table's, to name the index: 3 gives "Control array
// element '3' doesn't exist".
VbError ControlArrayElementError(std::int32_t index) {
    return VbError(vberr::ControlArrayElementMissing,
                   u"Control array element '" + FromUtf8(std::to_string(index)) + u"' doesn't exist");
}

}  // namespace tavrolin
