#include "platform/workbench/ObjectEvents.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <map>

namespace tavrolin::workbench {

namespace {

using Events = std::vector<ObjectEvent>;

const char kMouse[] = "Button As Integer, Shift As Integer, X As Single, Y As Single";
const char kKey[] = "KeyCode As Integer, Shift As Integer";

const Events kClick{{"Click", ""}};
const Events kDblClick{{"DblClick", ""}};
const Events kChange{{"Change", ""}};
const Events kScroll{{"Scroll", ""}};
const Events kValidate{{"Validate", "Cancel As Boolean"}};
const Events kPaint{{"Paint", ""}};
const Events kResize{{"Resize", ""}};
const Events kLifetime{{"Initialize", ""}, {"Terminate", ""}};
const Events kDrag{{"DragDrop", "Source As Control, X As Single, Y As Single"},
                   {"DragOver", "Source As Control, X As Single, Y As Single, State As Integer"}};
const Events kFocus{{"GotFocus", ""}, {"LostFocus", ""}};
const Events kKeys{{"KeyDown", kKey}, {"KeyPress", "KeyAscii As Integer"}, {"KeyUp", kKey}};
const Events kMice{{"MouseDown", kMouse}, {"MouseMove", kMouse}, {"MouseUp", kMouse}};
const Events kOle{
    {"OLECompleteDrag", "Effect As Long"},
    {"OLEDragDrop", "Data As DataObject, Effect As Long, Button As Integer, Shift As Integer, X As Single, Y As Single"},
    {"OLEDragOver",
     "Data As DataObject, Effect As Long, Button As Integer, Shift As Integer, X As Single, Y As Single, State As Integer"},
    {"OLEGiveFeedback", "Effect As Long, DefaultCursors As Boolean"},
    {"OLESetData", "Data As DataObject, DataFormat As Integer"},
    {"OLEStartDrag", "Data As DataObject, AllowedEffects As Long"}};
const Events kLink{{"LinkClose", ""}, {"LinkError", "LinkErr As Integer"}, {"LinkNotify", ""},
                   {"LinkOpen", "Cancel As Integer"}};
const Events kFormLink{{"LinkClose", ""}, {"LinkError", "LinkErr As Integer"},
                       {"LinkExecute", "CmdStr As String, Cancel As Integer"}, {"LinkOpen", "Cancel As Integer"}};
const Events kFormLifetime{{"Activate", ""},
                           {"Deactivate", ""},
                           {"Load", ""},
                           {"QueryUnload", "Cancel As Integer, UnloadMode As Integer"},
                           {"Unload", "Cancel As Integer"}};
const Events kProperties{{"InitProperties", ""},
                         {"ReadProperties", "PropBag As PropertyBag"},
                         {"WriteProperties", "PropBag As PropertyBag"}};
const Events kAsync{{"AsyncReadComplete", "AsyncProp As AsyncProperty"},
                    {"AsyncReadProgress", "AsyncProp As AsyncProperty"}};
const Events kShown{{"EnterFocus", ""}, {"ExitFocus", ""}, {"Hide", ""}, {"Show", ""}};

Events Join(std::initializer_list<const Events*> parts) {
    Events events;
    for (const Events* part : parts) events.insert(events.end(), part->begin(), part->end());
    std::sort(events.begin(), events.end(),
              [](const ObjectEvent& a, const ObjectEvent& b) { return std::strcmp(a.name, b.name) < 0; });
    return events;
}

// The events of each class, and the one a double click on it in its object window opens.
struct ClassEvents {
    Events events;
    const char* defaultEvent;
};

const std::map<QString, ClassEvents>& Table() {
    static const std::map<QString, ClassEvents> table = [] {
        std::map<QString, ClassEvents> t;
        const auto add = [&t](const char* type, const char* defaultEvent, std::initializer_list<const Events*> parts) {
            t.emplace(QString::fromLatin1(type).toLower(), ClassEvents{Join(parts), defaultEvent});
        };
        add("VB.CommandButton", "Click", {&kClick, &kDrag, &kFocus, &kKeys, &kMice, &kOle, &kValidate});
        add("VB.TextBox", "Change", {&kChange, &kClick, &kDblClick, &kDrag, &kFocus, &kKeys, &kLink, &kMice, &kOle, &kValidate});
        add("VB.Label", "Click", {&kChange, &kClick, &kDblClick, &kDrag, &kLink, &kMice, &kOle});
        add("VB.CheckBox", "Click", {&kClick, &kDrag, &kFocus, &kKeys, &kMice, &kOle, &kValidate});
        add("VB.OptionButton", "Click", {&kClick, &kDblClick, &kDrag, &kFocus, &kKeys, &kMice, &kOle, &kValidate});
        add("VB.Frame", "DragDrop", {&kClick, &kDblClick, &kDrag, &kMice, &kOle});
        static const Events dropDown{{"DropDown", ""}};
        add("VB.ComboBox", "Change", {&kChange, &kClick, &kDblClick, &kDrag, &dropDown, &kFocus, &kKeys, &kOle, &kScroll, &kValidate});
        static const Events itemCheck{{"ItemCheck", "Item As Integer"}};
        add("VB.ListBox", "Click", {&kClick, &kDblClick, &kDrag, &kFocus, &itemCheck, &kKeys, &kMice, &kOle, &kScroll, &kValidate});
        static const Events timer{{"Timer", ""}};
        add("VB.Timer", "Timer", {&timer});
        add("VB.PictureBox", "Click", {&kChange, &kClick, &kDblClick, &kDrag, &kFocus, &kKeys, &kLink, &kMice, &kOle, &kPaint,
                              &kResize, &kValidate});
        add("VB.Image", "Click", {&kClick, &kDblClick, &kDrag, &kMice, &kOle});
        add("VB.HScrollBar", "Change", {&kChange, &kDrag, &kFocus, &kKeys, &kScroll, &kValidate});
        add("VB.VScrollBar", "Change", {&kChange, &kDrag, &kFocus, &kKeys, &kScroll, &kValidate});
        add("VB.DriveListBox", "Change", {&kChange, &kDrag, &kFocus, &kKeys, &kOle, &kScroll, &kValidate});
        add("VB.DirListBox", "Change", {&kChange, &kClick, &kDrag, &kFocus, &kKeys, &kMice, &kOle, &kScroll, &kValidate});
        static const Events fileList{{"PathChange", ""}, {"PatternChange", ""}};
        add("VB.FileListBox", "Click",
            {&kClick, &kDblClick, &kDrag, &kFocus, &fileList, &kKeys, &kMice, &kOle, &kScroll, &kValidate});
        static const Events data{{"Error", "DataErr As Integer, Response As Integer"},
                                 {"Reposition", ""},
                                 {"Validate", "Action As Integer, Save As Integer"}};
        add("VB.Data", "Validate", {&kDrag, &kMice, &kResize, &data});
        add("VB.Menu", "Click", {&kClick});
        add("VB.Shape", "", {});
        add("VB.Line", "", {});

        add("Form", "Load", {&kClick, &kDblClick, &kDrag, &kFocus, &kFormLifetime, &kKeys, &kLifetime, &kFormLink, &kMice, &kOle,
                     &kPaint, &kResize});
        add("MDIForm", "Load", {&kClick, &kDblClick, &kDrag, &kFormLifetime, &kLifetime, &kFormLink, &kMice, &kOle, &kResize});
        static const Events userControl{{"AccessKeyPress", "KeyAscii As Integer"},
                                        {"AmbientChanged", "PropertyName As String"},
                                        {"GetDataMember", "DataMember As String, Data As Object"},
                                        {"HitTest", "X As Single, Y As Single, HitResult As Integer"}};
        add("UserControl", "Initialize", {&kAsync, &kClick, &kDblClick, &kDrag, &kFocus, &kKeys, &kLifetime, &kMice, &kOle, &kPaint,
                            &kProperties, &kResize, &kShown, &userControl});
        static const Events page{{"ApplyChanges", ""}, {"EditProperty", "PropertyName As String"}, {"SelectionChanged", ""}};
        add("PropertyPage", "SelectionChanged", {&kClick, &kDblClick, &kDrag, &kFocus, &kKeys, &kLifetime, &kMice, &kOle, &kPaint, &page});
        add("UserDocument", "Initialize", {&kAsync, &kClick, &kDblClick, &kDrag, &kFocus, &kKeys, &kLifetime, &kMice, &kOle, &kPaint,
                             &kProperties, &kResize, &kScroll, &kShown});
        add("Class", "Initialize", {&kLifetime});
        return t;
    }();
    return table;
}

}  // namespace

const std::vector<ObjectEvent>& EventsOf(QStringView type) {
    static const Events none;
    const auto found = Table().find(type.toString().toLower());
    return found == Table().end() ? none : found->second.events;
}

QString DefaultEventOf(QStringView type) {
    const auto found = Table().find(type.toString().toLower());
    return found == Table().end() ? QString() : QString::fromLatin1(found->second.defaultEvent);
}

}  // namespace tavrolin::workbench
