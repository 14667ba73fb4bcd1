#pragma once

#include <string>

namespace tavrolin::testing {

// The header of a class module up to its first shown line: the VERSION line, the BEGIN block of
// its properties and the name.
inline std::string ClassHeader(const std::string& name) {
    return "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"" + name + "\"\r\n";
}

// The attribute lines of a form after its Begin block, up to its first shown line.
inline std::string FormAttributes(const std::string& name) {
    return "Attribute VB_Name = \"" + name +
           "\"\r\nAttribute VB_GlobalNameSpace = False\r\nAttribute VB_Creatable = False\r\n"
           "Attribute VB_PredeclaredId = True\r\nAttribute VB_Exposed = False\r\n";
}

}  // namespace tavrolin::testing
