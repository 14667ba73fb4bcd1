#pragma once

#include "core/PropertyRequest.h"
#include "lsp/TextDocument.h"
#include "platform/vbhost/FileComponent.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace tavrolin::lsp {

// An editor's buffer as the module file it stands for: its text in the module files' code page
// (a character Windows-1252 cannot hold becomes '?'), and the path that gives its type.
struct BufferModule {
    std::filesystem::path Path;
    std::string Bytes;
};

BufferModule ModuleOfBuffer(const TextDocument& document, const std::filesystem::path& path);

// The buffer taken apart as the host takes a module file apart. Throws VbError when it cannot be.
std::shared_ptr<vbhost::FileComponent> OpenBufferModule(const BufferModule& buffer);

// The module's bytes after Insert of a validated request with the caret on file line
// `fileLine` (from 1), exactly as `generate --insert` would write them. Throws VbError.
std::string InsertIntoBuffer(const BufferModule& buffer, std::int32_t fileLine, const PropertyRequest& request);

}  // namespace tavrolin::lsp
