#pragma once

#include "core/PropertyRequest.h"

#include <cstdint>
#include <string>

namespace tavrolin {

// The dialog's inputs as the history reads and writes them. Every setter is the control's
// ordinary assignment, so the dialog's change and click handling runs inside it.
class DialogInputs {
public:
    virtual ~DialogInputs() = default;

    // The inputs as ProcessThisForm takes them.
    virtual PropertyRequest CurrentRequest() const = 0;
    virtual std::u16string NameText() const = 0;        // cboName
    virtual std::u16string MemberVariable() const = 0;  // txtVariable

    virtual void SetArguments(const std::u16string& text) = 0;       // txtArguments
    virtual void SetMemberVariable(const std::u16string& text) = 0;  // txtVariable
    virtual void SetInitValue(const std::u16string& text) = 0;       // txtInitValue
    virtual void SetDataType(const std::u16string& text) = 0;        // cboDataType
    virtual void SetDescription(const std::u16string& text) = 0;     // txtDescription
    // These throw VbError when the control refuses: a value the check box cannot take, an
    // option index that has no button.
    virtual void SetObjectState(std::int32_t value) = 0;  // chkObject
    virtual void SelectKind(std::int32_t index) = 0;      // optType(index) = True
    virtual void SelectScope(std::int32_t index) = 0;     // optScope(index) = True
};

}  // namespace tavrolin
