#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrolin::workbench {

// The lines of a project's workspace file (.vbw), one for each component:
//   Name = left, top, right, bottom, state[, left, top, right, bottom, state]
// the place of its code window and, for a component with a designer, of its object window, in
// pixels; the state is empty for a window shown as it is, "C" for one closed, other letters for
// other states (kept as read).
struct WindowPlace {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::u16string state = u"C";

    bool Open() const { return state != u"C"; }
    // Shown (a state of its own kept) or closed.
    void SetOpen(bool open);
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

struct WorkspaceLine {
    std::u16string name;
    std::vector<WindowPlace> windows;  // the code window, then the object window if any

    friend bool operator==(const WorkspaceLine&, const WorkspaceLine&) = default;
};

// One line; nothing when it is not in that form (an empty line neither).
std::optional<WorkspaceLine> ParseWorkspaceLine(std::u16string_view line);
std::u16string FormatWorkspaceLine(const WorkspaceLine& line);

// The workspace's lines as they are to be written: each line of `old` that names a component of
// `now` (names compared regardless of case) in its new form, every other line as it was, then the
// components `old` did not name, in their order.
std::vector<std::u16string> MergedWorkspace(const std::vector<std::u16string>& old,
                                            const std::vector<WorkspaceLine>& now);

}  // namespace tavrolin::workbench
