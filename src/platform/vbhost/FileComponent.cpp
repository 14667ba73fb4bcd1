#include "platform/vbhost/FileComponent.h"

#include "core/VbError.h"
#include "platform/os/Files.h"
#include "platform/os/Utf8.h"
#include "platform/vbhost/ComponentType.h"
#include "platform/vbhost/ModuleFileReader.h"

#include <utility>

namespace tavrolin::vbhost {

FileComponent::FileComponent(std::filesystem::path path, std::u16string name, vbide::vbext_ComponentType type,
                             std::shared_ptr<FileCodeModule> module)
    : path_(std::move(path)), name_(std::move(name)), type_(type), module_(std::move(module)) {}

namespace {

void RequireModuleType(const std::filesystem::path& path) {
    if (!ModuleTypeOf(path, false))
        throw VbError(kInvalidFileFormat,
                      FromUtf8("Cannot open \"" + path.string() +
                               "\": not a VB6 module file (.cls .bas .frm .ctl .pag .dob .dsr)"));
}

}  // namespace

std::shared_ptr<FileComponent> FileComponent::LoadModule(const std::filesystem::path& path,
                                                         const std::u16string& fallbackName) {
    RequireModuleType(path);
    return FromBytes(path, ReadFileBytes(path), fallbackName);
}

std::shared_ptr<FileComponent> FileComponent::FromBytes(const std::filesystem::path& path, std::string bytes,
                                                        const std::u16string& fallbackName) {
    RequireModuleType(path);
    ParsedModule parsed = ParseModule(std::move(bytes), path);
    const vbide::vbext_ComponentType type = *ModuleTypeOf(path, parsed.mdiForm);
    std::u16string name = !parsed.vbName.empty() ? std::move(parsed.vbName)
                          : !fallbackName.empty() ? fallbackName
                                                  : FromUtf8(path.stem().string());
    auto module = std::make_shared<FileCodeModule>(std::move(parsed.text));
    return std::shared_ptr<FileComponent>(new FileComponent(path, std::move(name), type, std::move(module)));
}

std::shared_ptr<FileComponent> FileComponent::Document(const std::filesystem::path& path,
                                                       vbide::vbext_ComponentType type) {
    return std::shared_ptr<FileComponent>(new FileComponent(path, FromUtf8(path.filename().string()), type, nullptr));
}

void FileComponent::Save() {
    if (!module_) return;
    const std::uint64_t revision = module_->Revision();
    ReplaceFileAtomically(path_, module_->Serialize());
    savedRevision_ = revision;
}

}  // namespace tavrolin::vbhost
