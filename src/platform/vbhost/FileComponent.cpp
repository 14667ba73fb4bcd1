#include "platform/vbhost/FileComponent.h"

#include "base/VbError.h"
#include "platform/os/FileLock.h"
#include "platform/os/Files.h"
#include "base/Utf8.h"
#include "platform/vbhost/ComponentType.h"
#include "platform/vbhost/ModuleFileReader.h"

#include <cerrno>
#include <new>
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
    try {
        FileStamp stamp;
        std::string bytes = ReadFileBytes(path, &stamp);
        auto component = FromBytes(path, std::move(bytes), fallbackName);
        component->disk_ = stamp;  // the file as read, not as it may be by now
        return component;
    } catch (const std::bad_alloc&) {
        ThrowFileError(path, "Cannot read", ENOMEM);
    }
}

std::shared_ptr<FileComponent> FileComponent::FromBytes(const std::filesystem::path& path, std::string bytes,
                                                        const std::u16string& fallbackName) {
    RequireModuleType(path);
    ParsedModule parsed = ParseModule(std::move(bytes), path);
    const vbide::vbext_ComponentType type = *ModuleTypeOf(path, parsed.mdiForm);
    std::u16string name = !parsed.vbName.empty() ? std::move(parsed.vbName)
                          : !fallbackName.empty() ? fallbackName
                                                  : FromUtf8(path.stem().string());
    auto module = std::make_shared<FileCodeModule>(std::move(parsed.text), std::move(parsed.index));
    auto component = std::shared_ptr<FileComponent>(new FileComponent(path, std::move(name), type, std::move(module)));
    component->disk_ = StampOf(path);
    return component;
}

std::shared_ptr<FileComponent> FileComponent::Unreadable(const std::filesystem::path& path, std::u16string name,
                                                         vbide::vbext_ComponentType type, std::u16string reason) {
    if (name.empty()) name = FromUtf8(path.stem().string());
    auto component = std::shared_ptr<FileComponent>(new FileComponent(path, std::move(name), type, nullptr));
    component->loadError_ = std::move(reason);
    return component;
}

bool FileComponent::ChangedOnDisk() const { return module_ && StampOf(path_) != disk_; }

void FileComponent::Reload() {
    if (!module_) return;
    try {
        FileStamp stamp;
        ParsedModule parsed = ParseModule(ReadFileBytes(path_, &stamp), path_);
        module_->ReplaceText(std::move(parsed.text), std::move(parsed.index));
        savedRevision_ = module_->Revision();
        disk_ = stamp;
    } catch (const std::bad_alloc&) {
        ThrowFileError(path_, "Cannot read", ENOMEM);
    }
}

std::shared_ptr<FileComponent> FileComponent::Document(const std::filesystem::path& path,
                                                       vbide::vbext_ComponentType type) {
    return std::shared_ptr<FileComponent>(new FileComponent(path, FromUtf8(path.filename().string()), type, nullptr));
}

void FileComponent::Save() {
    if (!module_) return;
    const std::uint64_t revision = module_->Revision();
    try {
        const FileLock lock(path_);
        disk_ = ReplaceFileAtomically(path_, module_->Pieces(), &disk_);
    } catch (const std::bad_alloc&) {
        ThrowFileError(path_, "Cannot write", ENOMEM);
    }
    savedRevision_ = revision;
}

}  // namespace tavrolin::vbhost
