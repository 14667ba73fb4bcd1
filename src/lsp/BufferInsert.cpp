#include "lsp/BufferInsert.h"

#include "core/Delivery.h"
#include "base/AnsiCodePage.h"
#include "base/Utf8.h"

namespace tavrolin::lsp {

namespace {

// UTF-8 to Windows-1252: ASCII is copied as it is; each run of other bytes (which never splits
// a character) goes through the code page.
std::string AnsiOfUtf8(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t ascii = i;
        while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
        bytes.append(text, i, ascii - i);
        std::size_t other = ascii;
        while (other < text.size() && static_cast<unsigned char>(text[other]) >= 0x80) ++other;
        if (other > ascii) AppendAnsi(bytes, FromUtf8(text.substr(ascii, other - ascii)));
        i = other;
    }
    return bytes;
}

}  // namespace

BufferModule ModuleOfBuffer(const TextDocument& document, const std::filesystem::path& path) {
    return BufferModule{path, AnsiOfUtf8(document.Text())};
}

std::shared_ptr<vbhost::FileComponent> OpenBufferModule(const BufferModule& buffer) {
    return vbhost::FileComponent::FromBytes(buffer.Path, buffer.Bytes);
}

BufferInsert InsertIntoBuffer(const BufferModule& buffer, std::int32_t fileLine, const PropertyRequest& request) {
    return InsertIntoOpenedBuffer(OpenBufferModule(buffer), fileLine, request);
}

BufferInsert InsertIntoOpenedBuffer(const std::shared_ptr<vbhost::FileComponent>& component, std::int32_t fileLine,
                                    const PropertyRequest& request) {
    const auto& module = component->Module();
    const std::int32_t line = module->CodeLineOfFileLine(fileLine);
    module->CodePane()->SetSelection(line, 1, line, 1);
    if (auto refusal = InsertProperty(component, request)) return {std::move(refusal), {}};
    return {std::nullopt, module->Serialize()};
}

}  // namespace tavrolin::lsp
