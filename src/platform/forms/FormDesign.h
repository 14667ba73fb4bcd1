#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace tavrolin::forms {

enum class ControlKind { Label, Frame, TextBox, ComboBox, CheckBox, OptionButton, CommandButton };
inline constexpr std::size_t kControlKindCount = 7;

// What `make` gives for each kind, in the order of ControlKind. `make` is handed the kind as a
// std::integral_constant, so that it may name a template of that kind.
template <class Make>
auto PerKind(Make make) {
    using K = ControlKind;
    auto perKind = std::array{make(std::integral_constant<K, K::Label>{}), make(std::integral_constant<K, K::Frame>{}),
                              make(std::integral_constant<K, K::TextBox>{}), make(std::integral_constant<K, K::ComboBox>{}),
                              make(std::integral_constant<K, K::CheckBox>{}),
                              make(std::integral_constant<K, K::OptionButton>{}),
                              make(std::integral_constant<K, K::CommandButton>{})};
    static_assert(std::tuple_size_v<decltype(perKind)> == kControlKindCount, "one for each ControlKind, in its order");
    return perKind;
}

// A rectangle in twips (1440 to the inch), relative to the client area of its container.
struct TwipRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    std::int32_t Right() const { return Left + Width; }
    bool operator==(const TwipRect&) const = default;
};

enum class ButtonRole { None, Default, Cancel };

// One control as designed: what the form creates, and what it returns to on every load.
struct ControlDesign {
    ControlKind Kind = ControlKind::Label;
    std::u16string Name{};
    std::int32_t Index = -1;  // member of a control array when >= 0
    std::u16string Caption{};  // labels, frames, check boxes, option buttons, command buttons
    TwipRect Rect{};
    std::u16string Container{};  // name of the holding frame; empty for the form itself
    std::int32_t TabIndex = 0;
    std::u16string Text{};  // starting text of a text box or combo box
    std::int32_t Value = 0;   // check box 0/1/2; option button 1 when selected
    ButtonRole Role = ButtonRole::None;
    bool MultiLine = false;        // text box: several lines, CR LF breaks
    bool VerticalScroll = false;   // text box: vertical scroll bar
    bool Sorted = false;           // combo box: the list keeps itself in alphabetical order
    bool Enabled = true;
    bool Visible = true;
};

struct FormDesign {
    std::u16string Name{};
    std::u16string Caption;
    std::int32_t ClientWidth = 0;   // twips
    std::int32_t ClientHeight = 0;  // twips
    std::vector<ControlDesign> Controls;
};

}  // namespace tavrolin::forms
