#pragma once

#include "platform/vbhost/Host.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QTreeWidget;

namespace tavrolin::workbench {

// The Add-In Manager: the add-ins the host knows, with their description and load behaviour,
// and the entries of the add-in list that it does not know (not available here, never changed).
// OK applies: loading connects after start-up (mode 0), unloading disconnects as closed by the
// user, Load on Startup writes 1 or 0 into the add-in list; the connected add-ins then hear of it.
class AddInManager : public QDialog {
    Q_OBJECT
public:
    AddInManager(vbhost::Host& host, QWidget* parent = nullptr);

    QTreeWidget* List() const { return list_; }
    QCheckBox* LoadedBox() const { return loaded_; }
    QCheckBox* StartupBox() const { return startup_; }

    // What OK does; also for tests.
    void Apply();

    void accept() override;

private:
    struct Row {
        std::u16string progId;
        std::u16string description;
        bool known = false;
        bool loaded = false;
        bool startup = false;
        bool wasLoaded = false;
        bool wasStartup = false;
    };
    void ShowRow(int index);
    void StoreRow();
    QString Behaviour(const Row& row) const;

    vbhost::Host& host_;
    std::vector<Row> rows_;
    QTreeWidget* list_;
    QLabel* description_;
    QCheckBox* loaded_;
    QCheckBox* startup_;
    int current_ = -1;
};

}  // namespace tavrolin::workbench
