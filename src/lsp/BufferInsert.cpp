#include "lsp/BufferInsert.h"

#include "core/Delivery.h"
#include "base/AnsiCodePage.h"
#include "base/Utf8.h"

namespace tavrolin::lsp {

BufferModule ModuleOfBuffer(const TextDocument& document, const std::filesystem::path& path) {
    return BufferModule{path, EncodeAnsi(FromUtf8(document.Text()))};
}

std::shared_ptr<vbhost::FileComponent> OpenBufferModule(const BufferModule& buffer) {
    return vbhost::FileComponent::FromBytes(buffer.Path, buffer.Bytes);
}

BufferInsert InsertIntoBuffer(const BufferModule& buffer, std::int32_t fileLine, const PropertyRequest& request) {
    const auto component = OpenBufferModule(buffer);
    const auto& module = component->Module();
    const std::int32_t line = module->CodeLineOfFileLine(fileLine);
    module->CodePane()->SetSelection(line, 1, line, 1);
    if (auto refusal = InsertProperty(component, request)) return {std::move(refusal), {}};
    return {std::nullopt, module->Serialize()};
}

}  // namespace tavrolin::lsp
