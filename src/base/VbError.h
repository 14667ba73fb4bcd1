#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace tavrolin {

// A raised error: what an IDE, clipboard or file operation throws when it fails.
class VbError : public std::exception {
public:
    VbError(std::int32_t number, std::u16string description);

    std::int32_t Number() const noexcept { return number_; }
    const std::u16string& Description() const noexcept { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    std::int32_t number_;
    std::u16string description_;
    std::string what_;
};

// Error numbers of the raised errors the system uses; StandardErrorText gives each its text.
namespace vberr {
inline constexpr std::int32_t InvalidProcedureCall = 5;
inline constexpr std::int32_t OutOfMemory = 7;
inline constexpr std::int32_t SubscriptOutOfRange = 9;
inline constexpr std::int32_t TypeMismatch = 13;
inline constexpr std::int32_t SubOrFunctionNotDefined = 35;
inline constexpr std::int32_t InternalError = 51;
inline constexpr std::int32_t BadFileNameOrNumber = 52;
inline constexpr std::int32_t FileNotFound = 53;
inline constexpr std::int32_t DiskFull = 61;
inline constexpr std::int32_t PermissionDenied = 70;
inline constexpr std::int32_t PathFileAccessError = 75;
inline constexpr std::int32_t PathNotFound = 76;
inline constexpr std::int32_t ObjectVariableNotSet = 91;
inline constexpr std::int32_t InvalidFileFormat = 321;
inline constexpr std::int32_t ControlArrayElementMissing = 340;
inline constexpr std::int32_t InvalidPropertyValue = 380;
inline constexpr std::int32_t InvalidPropertyArrayIndex = 381;
inline constexpr std::int32_t CantCreateObject = 429;
inline constexpr std::int32_t NoAutomationInterface = 430;
inline constexpr std::int32_t NoSuchPropertyOrMethod = 438;
inline constexpr std::int32_t AutomationError = 440;
inline constexpr std::int32_t ArgumentNotOptional = 449;
inline constexpr std::int32_t WrongNumberOfArguments = 450;
inline constexpr std::int32_t KeyAlreadyAssociated = 457;
inline constexpr std::int32_t CantEmptyClipboard = 520;
inline constexpr std::int32_t CantOpenClipboard = 521;
// Raised by the program itself, numbered from vbObjectError + 513 as VB programs do.
inline constexpr std::int32_t vbObjectError = -2147221504;
// A save found its file changed by another program since it was read; nothing was written.
inline constexpr std::int32_t FileChangedOnDisk = vbObjectError + 513;
}  // namespace vberr

// The standard description of an error number of vberr ("Subscript out of range"); empty for a
// number the table does not hold.
std::u16string_view StandardErrorText(std::int32_t number);

// The error with its standard description, or with the standard description, ": " and detail.
VbError StandardError(std::int32_t number);
VbError StandardError(std::int32_t number, std::u16string_view detail);

// The exception being handled, as a VbError: itself, or error 51 naming what any other exception
// says. Only inside a catch block.
VbError CurrentError();

// Error 340: an index of a control array that has no element.
VbError ControlArrayElementError(std::int32_t index);

}  // namespace tavrolin
