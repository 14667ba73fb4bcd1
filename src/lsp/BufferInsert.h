#pragma once

#include "core/PropertyRequest.h"
#include "core/Validation.h"
#include "lsp/TextDocument.h"
#include "platform/vbhost/FileComponent.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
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

struct BufferInsert {
    std::optional<Refusal> Refused;  // why Insert refuses the request; nothing changed then
    std::string Bytes;               // the module's bytes after Insert
};

// Insert of a validated request with the caret on file line `fileLine` (from 1), exactly as
// `generate --insert` would write it into the file. Throws VbError.
BufferInsert InsertIntoBuffer(const BufferModule& buffer, std::int32_t fileLine, const PropertyRequest& request);
// The same into a component just opened over the buffer (OpenBufferModule), which it changes.
BufferInsert InsertIntoOpenedBuffer(const std::shared_ptr<vbhost::FileComponent>& component, std::int32_t fileLine,
                                    const PropertyRequest& request);

}  // namespace tavrolin::lsp
