/*
 * Replaces the dialog in history tests with a plain request that the setters fill and the getters
 * return. Each setter writes its log line first and checks or raises afterwards, so a refused
 * assignment shows in the log while the request keeps its old value.
 */
#pragma once

#include "base/VbError.h"
#include "history/DialogInputs.h"
#include "base/Utf8.h"

#include <string>
#include <vector>

namespace tavrolin::testing {

// Dialog inputs that log every assignment in order. The data type Long clears and disables
// the object box, as the dialog's data-type rule does for value types.
class FakeDialogInputs : public DialogInputs {
public:
    PropertyRequest request;
    bool objectEnabled = true;
    std::vector<std::string> log;
    // Compared in Set, so it works for the text setters only; Object, Kind and Scope do not look
    // at it. Left empty, it matches no setter.
    std::u16string failingSetter;  // a setter that raises, by its log name

    PropertyRequest CurrentRequest() const override { return request; }
    std::u16string NameText() const override { return request.Name; }
    std::u16string MemberVariable() const override { return request.MemberVariable; }

    void SetArguments(const std::u16string& text) override { Set(u"Arguments", request.Arguments, text); }
    void SetMemberVariable(const std::u16string& text) override { Set(u"Variable", request.MemberVariable, text); }
    void SetInitValue(const std::u16string& text) override { Set(u"InitValue", request.InitValue, text); }
    void SetDescription(const std::u16string& text) override { Set(u"Description", request.Description, text); }
    void SetDataType(const std::u16string& text) override {
        Set(u"DataType", request.DataType, text);
        objectEnabled = text != u"Long";
        // Changes the request without a log line. A later SetObjectState still takes effect, as it
        // does not ask for objectEnabled.
        if (!objectEnabled) request.ObjectState = 0;
    }
    void SetObjectState(std::int32_t value) override {
        Log(u"Object", value);
        // Checked before the narrowing cast, so a value such as 7 raises and leaves the state as
        // it was.
        if (value < 0 || value > 2) throw VbError(380, u"Invalid property value");
        request.ObjectState = static_cast<std::int16_t>(value);
    }
    void SelectKind(std::int32_t index) override {
        Log(u"Kind", index);
        request.Kind = static_cast<PropertyKind>(CheckIndex(index));
    }
    void SelectScope(std::int32_t index) override {
        Log(u"Scope", index);
        request.Scope = static_cast<Scope>(CheckIndex(index));
    }

private:
    void Set(const std::u16string& name, std::u16string& field, const std::u16string& text) {
        log.push_back(ToUtf8(name + u"=" + text));
        if (name == failingSetter) throw StandardError(vberr::InvalidProcedureCall);
        field = text;
    }
    void Log(const std::u16string& name, std::int32_t value) {
        log.push_back(ToUtf8(name) + "=" + std::to_string(value));
    }
    // Accepts 0 to 3 for both kind and scope. Anything else, such as -1, raises before the caller
    // assigns its field.
    static std::int32_t CheckIndex(std::int32_t index) {
        if (index < 0 || index > 3) throw VbError(340, u"Control array element does not exist");
        return index;
    }
};

}  // namespace tavrolin::testing
