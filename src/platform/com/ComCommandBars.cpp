#include "platform/com/ComObjects.h"

#include <vector>

namespace tavrolin::com {

void ComCommandBarControl::SetCaption(const std::u16string& Caption) { object_.Put(u"Caption", Variant::Text(Caption)); }

void ComCommandBarControl::Delete() { object_.Call(u"Delete"); }

std::shared_ptr<vbide::CommandBarControl> ComCommandBarControls::Add(vbide::MsoControlType Type) {
    std::vector<Variant> args;
    args.push_back(Variant::Long(Type));
    return std::make_shared<ComCommandBarControl>(object_.Object(u"Add", std::move(args)));
}

std::shared_ptr<vbide::CommandBarControls> ComCommandBar::Controls() {
    return std::make_shared<ComCommandBarControls>(object_.Object(u"Controls"));
}

std::shared_ptr<vbide::CommandBar> ComCommandBars::Item(const std::u16string& Name) {
    std::vector<Variant> args;
    args.push_back(Variant::Text(Name));
    return std::make_shared<ComCommandBar>(object_.Object(u"Item", std::move(args)));
}

}  // namespace tavrolin::com
