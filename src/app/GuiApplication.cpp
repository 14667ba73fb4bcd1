#include "app/GuiApplication.h"

#include "platform/qt/Application.h"

#include <QApplication>

namespace tavrolin {

bool StartGui(int& argc, char** argv, std::unique_ptr<QApplication>& owned) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) return true;
    owned = qt::StartApplication(argc, argv);
    return owned != nullptr;
}

}  // namespace tavrolin
