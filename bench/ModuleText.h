#pragma once

// Module texts the benchmarks write.

#include <string>

namespace tavrolin::bench {

// The header of a class module as the VB6 IDE saves it, up to its code.
inline std::string ClassHeader(const std::string& name) {
    return "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"" + name +
           "\"\r\nAttribute VB_GlobalNameSpace = False\r\nAttribute VB_Creatable = True\r\n"
           "Attribute VB_PredeclaredId = False\r\nAttribute VB_Exposed = False\r\n";
}

}  // namespace tavrolin::bench
