#pragma once

// Another program of the tests, started with its arguments and ended (if still running) when the
// object goes; it says it is ready by making a file.

#include "base/PathText.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>

namespace tavrolin::testing {

class WindowsChildProcess {
public:
    // `program` (its path in UTF-8, as the build names it) run with `arguments`, each quoted; with
    // `newConsole`, in a console of its own.
    WindowsChildProcess(const char* program, const std::vector<std::filesystem::path>& arguments,
                        bool newConsole = false) {
        std::wstring command = L"\"" + PathFromUtf8(program).wstring() + L"\"";
        for (const auto& argument : arguments) command += L" \"" + argument.wstring() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        started_ = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE,
                                    newConsole ? CREATE_NEW_CONSOLE : 0, nullptr, nullptr, &startup, &child_);
    }
    ~WindowsChildProcess() {
        if (!started_) return;
        End();
        ::CloseHandle(child_.hThread);
        ::CloseHandle(child_.hProcess);
    }
    WindowsChildProcess(const WindowsChildProcess&) = delete;
    WindowsChildProcess& operator=(const WindowsChildProcess&) = delete;

    bool Started() const { return started_; }
    DWORD Id() const { return child_.dwProcessId; }
    // Whether `mark` appeared within ten seconds.
    static bool AwaitFile(const std::filesystem::path& mark) {
        for (int i = 0; i < 500 && !std::filesystem::exists(mark); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return std::filesystem::exists(mark);
    }
    // Whether it ended by itself within `limit`.
    bool AwaitEnd(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        return started_ && ::WaitForSingleObject(child_.hProcess, static_cast<DWORD>(limit.count())) == WAIT_OBJECT_0;
    }
    // Its exit status once it has ended (STILL_ACTIVE before).
    DWORD ExitCode() const {
        DWORD code = STILL_ACTIVE;
        if (started_) ::GetExitCodeProcess(child_.hProcess, &code);
        return code;
    }
    // Ends it at once, as a crash would, and waits for it.
    void End() {
        if (!started_) return;
        ::TerminateProcess(child_.hProcess, 1);
        ::WaitForSingleObject(child_.hProcess, 10'000);
    }

private:
    PROCESS_INFORMATION child_{};
    bool started_ = false;
};

}  // namespace tavrolin::testing
