#pragma once

// The program's file writers as the failure tests run them (support/FileWriters.h): each on a
// file of its kind holding what it held before.

#include "base/PathText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tavrolin::testing {

// One writer of the program, run by RunFileWriter on a file `name` holding `old`.
struct Writer {
    const char* label;
    const char* name;
    const char* old;
    std::vector<std::string> (*arguments)(const std::filesystem::path& path, int variant);
    bool reports;  // a failure is raised (told on standard error) naming the file; else it is silent
};

inline const Writer kWriters[] = {
    {"atomic replace", "Class1.cls", "Option Explicit\r\n",
     [](const std::filesystem::path& path, int variant) {
         return std::vector<std::string>{"replace", PathToUtf8(path),
                                         "Option Explicit\r\n' version " + std::to_string(variant) + "\r\n"};
     },
     true},
    {"module file in the IDE host", "Class1.cls",
     "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"Class1\"\r\n"
     "Option Explicit\r\n\r\nPublic Sub Work()\r\nEnd Sub\r\n",
     [](const std::filesystem::path& path, int variant) {
         return std::vector<std::string>{"module", PathToUtf8(path), "' inserted " + std::to_string(variant)};
     },
     true},
    {"history file", "tavrolin.INI", "Count;;m_Count;0;Long;0;0;0;\"The count\"\r\n",
     [](const std::filesystem::path& path, int variant) {
         return std::vector<std::string>{"history", PathToUtf8(path), "Name" + std::to_string(variant)};
     },
     false},
    {"add-in list", "vbaddin.ini", "[Add-Ins32]\r\nOld.Connect=0\r\n",
     [](const std::filesystem::path& path, int variant) {
         return std::vector<std::string>{"profile", PathToUtf8(path), "Add-Ins32", "Tavrolin.Connect",
                                         std::to_string(variant)};
     },
     false},
};

inline void WriteOld(const Writer& writer, const std::filesystem::path& file) {
    std::ofstream(file, std::ios::binary) << writer.old;
}

// What the concurrent writers of the history or (`profile`) the add-in list left in `text`: each
// one's record or key, after the old file's first line.
inline void ExpectEveryChangeKept(const Writer& writer, bool profile, const std::string& text, int count) {
    for (int i = 0; i < count; ++i) {
        const std::string added = profile ? "Key" + std::to_string(i) + "=1\r\n" : "Name" + std::to_string(i) + ";";
        EXPECT_NE(text.find(added), std::string::npos) << added << " was lost:\n" << text;
    }
    const std::string old = writer.old;
    EXPECT_TRUE(text.starts_with(old.substr(0, old.find("\r\n")))) << text;
}

}  // namespace tavrolin::testing
