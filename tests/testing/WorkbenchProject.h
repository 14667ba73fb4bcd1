#pragma once

#include "platform/vbhost/Host.h"
#include "platform/workbench/CodeEditor.h"
#include "platform/workbench/CodeWindow.h"
#include "platform/workbench/WorkbenchWindow.h"
#include "testing/MessageBoxAnswer.h"

#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace tavrolin::testing {

// A module a workbench test adds to the example project: its file, its bytes and its .vbp line.
struct AddedModule {
    std::string file;
    std::string bytes;
    std::string projectLine;
};

// Points the user's configuration and history into `home` and lays out the example project in
// `home/project` (made anew) with `added` written beside it and listed in its .vbp; returns the
// .vbp's path.
inline std::filesystem::path ExampleProjectIn(const QTemporaryDir& home, const std::vector<AddedModule>& added) {
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("TAVROLIN_HISTORY", (home.path() + "/tavrolin.INI").toLocal8Bit());
    const std::filesystem::path folder = home.path().toStdString() + "/project";
    std::filesystem::remove_all(folder);
    std::filesystem::copy(TAVROLIN_TEST_DATA "/../../examples/Library", folder,
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path project = folder / "Library.vbp";
    std::ofstream lines(project, std::ios::binary | std::ios::app);
    for (const AddedModule& module : added) {
        std::ofstream(folder / module.file, std::ios::binary) << module.bytes;
        lines << module.projectLine << "\r\n";
    }
    return project;
}

// A host and its workbench over `project`, shown; the failure recorded when it cannot be opened.
inline void OpenShown(const std::filesystem::path& project, std::unique_ptr<vbhost::Host>& host,
                      std::unique_ptr<workbench::WorkbenchWindow>& window) {
    host = std::make_unique<vbhost::Host>();
    window = std::make_unique<workbench::WorkbenchWindow>(*host);
    QVERIFY(window->Open(project));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// The code window of the component `name`, with the keyboard's focus in its editor.
inline workbench::CodeWindow* OpenFocused(workbench::WorkbenchWindow& window, vbhost::Host& host,
                                         const std::u16string& name) {
    workbench::CodeWindow* code = window.OpenCodeWindow(host.Project()->ComponentNamed(name));
    if (code) code->Editor()->setFocus();
    return code;
}

// Closes the workbench, discarding unsaved changes (No at the save prompt), then its host.
inline void CloseDiscarding(std::unique_ptr<workbench::WorkbenchWindow>& window, std::unique_ptr<vbhost::Host>& host) {
    if (window && window->isWindowModified()) AnswerMessageBox(QMessageBox::No);
    if (window) window->close();
    window.reset();
    host.reset();
}

}  // namespace tavrolin::testing
