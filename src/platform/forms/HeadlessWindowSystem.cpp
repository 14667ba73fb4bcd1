/*
 * Stands in for a screen by keeping the shown forms and message boxes in lists, without waiting
 * for input.
 */
#include "platform/forms/HeadlessWindowSystem.h"

#include <algorithm>

namespace tavrolin::forms {

void HeadlessWindowSystem::ShowForm(Form& form, bool modal) {
    if (!IsShown(form)) shown_.push_back(&form);
    // The form is listed before the callback runs, so the callback can find it and unload it
    // before ShowForm returns.
    if (modal && WhileModal) WhileModal(form);
}

void HeadlessWindowSystem::UnloadForm(Form& form) { std::erase(shown_, &form); }

void HeadlessWindowSystem::BringToFront(Form&) { ++broughtToFront_; }

VbMsgBoxResult HeadlessWindowSystem::MsgBox(const std::u16string& prompt, VbMsgBoxStyle style,
                                          const std::u16string& title) {
    messageBoxes_.push_back({prompt, style, title});
    // The answer is the same whatever buttons the style asks for.
    return vbOK;
}

bool HeadlessWindowSystem::IsShown(const Form& form) const {
    return std::ranges::find(shown_, &form) != shown_.end();
}

}  // namespace tavrolin::forms
