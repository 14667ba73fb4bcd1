#pragma once

class QMainWindow;

namespace tavrolin::workbench {

// The main window's size, place and docks, kept in the [Window] section of workbench.ini (as
// the private-profile functions write it, beside the file's other sections).
void RestoreWindowPlacement(QMainWindow& window);
void SaveWindowPlacement(const QMainWindow& window);

}  // namespace tavrolin::workbench
