/*
 * Checks where the real dialog layout puts its native windows. The form lives in a headless model,
 * and each test builds a native window for it at a chosen DPI, so the result does not hang on the
 * monitor. Positions are measured from the windows themselves and compared with the layout's
 * twips, or with a second window made at the target DPI. Style bits and captions are checked last.
 */
#include "dialog/frmTavrolinLayout.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/HeadlessWindowSystem.h"
#include "platform/win32/FormWindow.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace tavrolin::win32 {
namespace {

struct PixelRect {
    LONG Left, Top, Width, Height;
    // Compares the four fields, which EXPECT_EQ needs; the stream operator below gives its
    // messages a readable form.
    bool operator==(const PixelRect&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PixelRect& r) {
    return out << r.Left << "," << r.Top << " " << r.Width << "x" << r.Height;
}

// A control's rectangle in the client area of what holds it: the window, or its frame.
PixelRect PlaceOf(const FormWindow& window, const forms::Control& control) {
    RECT rect{};
    GetWindowRect(window.WindowOf(control), &rect);
    POINT origin{0, 0};
    // A framed control is measured from the outer corner of the frame's window, not from its
    // client area, so a border would count into the position.
    if (const forms::Control* frame = control.Container()) {
        RECT outer{};
        GetWindowRect(window.WindowOf(*frame), &outer);
        origin = {outer.left, outer.top};
    } else {
        ClientToScreen(window.Handle(), &origin);
    }
    return {rect.left - origin.x, rect.top - origin.y, rect.right - rect.left, rect.bottom - rect.top};
}

PixelRect ClientOf(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    // A client rectangle starts at 0,0, so right and bottom are its width and height.
    return {0, 0, rect.right, rect.bottom};
}

class DialogLayout : public ::testing::Test {
protected:
    // Declared before the form, which is built on it and is destroyed first.
    forms::HeadlessWindowSystem model;
    forms::Form form{model, frmTavrolinLayout()};
};

TEST_F(DialogLayout, WindowAndEveryControlSitAtTheirTwipsAt96Dpi) {
    const FormWindow window(form, nullptr, {96.0, 96.0});
    EXPECT_EQ(ClientOf(window.Handle()), (PixelRect{0, 0, 447, 400}));  // 6705 x 6000 twips
    for (const forms::Control* control : form.Controls()) {
        const forms::TwipRect& r = control->Rect();
        SCOPED_TRACE(std::string(control->Name().begin(), control->Name().end()) + "(" +
                     std::to_string(control->Index()) + ")");
        // An inch is 1440 twips, so 96 DPI makes 15 twips a pixel: 6705 / 15 = 447. The integer
        // division drops any remainder.
        EXPECT_EQ(PlaceOf(window, *control), (PixelRect{r.Left / 15, r.Top / 15, r.Width / 15, r.Height / 15}));
    }
}

TEST_F(DialogLayout, OtherDpiScalesTheTwipsToo) {
    const FormWindow window(form, nullptr, {144.0, 144.0});
    // At 144 DPI a pixel is 10 twips, so the height is 6000 / 10 = 600.
    EXPECT_EQ(ClientOf(window.Handle()), (PixelRect{0, 0, 671, 600}));  // 670.5 rounded
    EXPECT_EQ(PlaceOf(window, form.Get<forms::Control>(u"cmdInsert")), (PixelRect{540, 456, 122, 38}));
}

LONG FontHeight(HWND window) {
    LOGFONTW face{};
    // Asks the window for the font it uses, so the test sees what was really set on each control.
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof face, &face);
    return face.lfHeight;
}

// Moved to a monitor of another DPI: the controls and the font as a window made at that DPI has
// them, the window in the rectangle the system suggests.
TEST_F(DialogLayout, ANewDpiLaysTheWindowOutAgain) {
    FormWindow moved(form, nullptr, {96.0, 96.0});
    forms::HeadlessWindowSystem otherModel;
    // A second form on its own model, so that the window made at 144 DPI shares nothing with the
    // one that is moved.
    forms::Form other{otherModel, frmTavrolinLayout()};
    const FormWindow made(other, nullptr, {144.0, 144.0});
    RECT suggested{30, 40, 0, 0};
    RECT madeFrame{};
    GetWindowRect(made.Handle(), &madeFrame);
    // Takes the outer size of the window made at 144 DPI, placed at 30,40, as the system's
    // suggestion; the client area should then come to 671 x 600.
    suggested.right = suggested.left + madeFrame.right - madeFrame.left;
    suggested.bottom = suggested.top + madeFrame.bottom - madeFrame.top;
    // Sent, not posted: the new layout is done when the call returns, and the local rectangle is
    // still alive while it is read.
    SendMessageW(moved.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));

    RECT frame{};
    GetWindowRect(moved.Handle(), &frame);
    EXPECT_EQ((PixelRect{frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top}),
              (PixelRect{30, 40, suggested.right - 30, suggested.bottom - 40}));
    EXPECT_EQ(ClientOf(moved.Handle()), (PixelRect{0, 0, 671, 600}));
    for (const forms::Control* control : form.Controls()) {
        SCOPED_TRACE(std::string(control->Name().begin(), control->Name().end()) + "(" +
                     std::to_string(control->Index()) + ")");
        // Found by name and index, since the controls of an array share one name.
        const forms::Control& twin = other.Get<forms::Control>(control->Name(), control->Index());
        EXPECT_EQ(PlaceOf(moved, *control), PlaceOf(made, twin));
        EXPECT_EQ(FontHeight(moved.WindowOf(*control)), FontHeight(made.WindowOf(twin)));
    }
}

TEST_F(DialogLayout, AFixedDialogWithACloseButtonOnly) {
    const FormWindow window(form, nullptr, {96.0, 96.0});
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window.Handle(), GWL_STYLE));
    EXPECT_TRUE(style & WS_SYSMENU);
    // Fails if even one of the three bits is set.
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    wchar_t caption[64] = {};
    GetWindowTextW(window.Handle(), caption, 64);
    EXPECT_STREQ(caption, L"Add New Property Procedure");
    // The captions keep their access keys; the system underlines them.
    GetWindowTextW(window.WindowOf(form.Get<forms::Control>(u"optScope", 1)), caption, 64);
    EXPECT_STREQ(caption, L"P&ublic (explicit)");
}

}  // namespace
}  // namespace tavrolin::win32
