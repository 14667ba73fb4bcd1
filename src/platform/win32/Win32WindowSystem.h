#pragma once

#include "platform/forms/WindowSystem.h"
#include "platform/win32/FormWindow.h"

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tavrolin::win32 {

// Native windows for form models: one FormWindow per loaded form, created when the form is
// shown and taken away when it is unloaded; message boxes through MessageBoxW.
// `owner` is the main window the forms belong to (the IDE's, for the add-in): they stay above it
// and have no taskbar button, and a modal form disables it. Without one the forms are owned by a
// hidden window of the window system, so that they have no taskbar button either.
// A modal showing runs a message loop until the form is unloaded; a modeless one returns at
// once and lives on whatever loop runs the thread (the IDE's). A form must be unloaded before it
// is destroyed. One thread: the one that created the window system.
class Win32WindowSystem : public forms::WindowSystem {
public:
    explicit Win32WindowSystem(HWND owner = nullptr);
    ~Win32WindowSystem() override;
    Win32WindowSystem(const Win32WindowSystem&) = delete;
    Win32WindowSystem& operator=(const Win32WindowSystem&) = delete;

    // The main window that forms shown from now on belong to; null (or what is no window): the
    // hidden window of the window system.
    void SetOwner(HWND owner);

    void ShowForm(forms::Form& form, bool modal) override;
    void UnloadForm(forms::Form& form) override;
    void BringToFront(forms::Form& form) override;
    forms::VbMsgBoxResult MsgBox(const std::u16string& prompt, forms::VbMsgBoxStyle style,
                                 const std::u16string& title) override;

    // The window of a shown form, or null.
    FormWindow* WindowOf(const forms::Form& form) const;
    // The shown forms, in the order they were shown.
    const std::vector<const forms::Form*>& ShownForms() const { return shownOrder_; }

    // Runs the message loop until no form is shown any more (at once when none is).
    void RunWhileFormsShown();
    // Runs the message loop until `done` holds, checked after each message; also ends at
    // WM_QUIT, which is posted again for the loop outside.
    static void RunMessagesUntil(const std::function<bool()>& done);

private:
    static LRESULT CALLBACK OwnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND Owner() const { return owner_ ? owner_ : hiddenOwner_; }
    void RunModal(const forms::Form& form);

    HWND owner_;
    // Owns the forms when no owner is given; also takes away windows of unloaded forms, after the
    // message that unloaded them has been handled.
    HWND hiddenOwner_ = nullptr;
    std::map<const forms::Form*, std::unique_ptr<FormWindow>> windows_;
    std::vector<std::unique_ptr<FormWindow>> unloaded_;
    std::vector<const forms::Form*> shownOrder_;
};

}  // namespace tavrolin::win32
