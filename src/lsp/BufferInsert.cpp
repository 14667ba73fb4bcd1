#include "lsp/BufferInsert.h"

#include "core/Delivery.h"
#include "core/Generation.h"
#include "platform/os/AnsiCodePage.h"
#include "platform/os/Utf8.h"

namespace tavrolin::lsp {

BufferModule ModuleOfBuffer(const TextDocument& document, const std::filesystem::path& path) {
    return BufferModule{path, EncodeAnsi(FromUtf8(document.Text()))};
}

std::shared_ptr<vbhost::FileComponent> OpenBufferModule(const BufferModule& buffer) {
    return vbhost::FileComponent::FromBytes(buffer.Path, buffer.Bytes);
}

std::string InsertIntoBuffer(const BufferModule& buffer, std::int32_t fileLine, const PropertyRequest& request) {
    const auto component = OpenBufferModule(buffer);
    const auto& module = component->Module();
    const std::int32_t line = module->CodeLineOfFileLine(fileLine);
    module->CodePane()->SetSelection(line, 1, line, 1);
    const GeneratedProperty generated = GenerateProperty(request);
    InsertIntoModule(component, generated.DeclarationText, generated.InitText, generated.ProcedureText, request.Name,
                     request.Description, request.DefaultMember);
    return module->Serialize();
}

}  // namespace tavrolin::lsp
