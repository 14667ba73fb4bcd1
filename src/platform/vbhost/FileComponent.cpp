/*
 * Turns a module file on disk into a component with a name, a type and a code module, and carries
 * its text back to disk. LoadModule and FromBytes parse the whole text at once, Listed reads the
 * header first and the code later, and Deferred puts off even resolving the path. Module() is the
 * gate to the code: it resolves the path, then loads, and leaves module_ null where there is no
 * code to show. disk_ holds the stamp of the file the text is taken to match and savedRevision_
 * the module revision last in step with it, so reading and saving must keep both current.
 */
#include "platform/vbhost/FileComponent.h"

#include "base/PathText.h"
#include "base/TextHelpers.h"
#include "base/VbError.h"
#include "platform/os/FileLock.h"
#include "platform/os/Files.h"
#include "base/Utf8.h"
#include "platform/vbhost/ComponentType.h"
#include "platform/vbhost/ModuleFileReader.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <new>
#include <utility>


namespace tavrolin::vbhost {

FileComponent::FileComponent(std::filesystem::path path, std::u16string name, vbide::vbext_ComponentType type,
                             std::shared_ptr<FileCodeModule> module)
    : path_(std::move(path)), name_(std::move(name)), type_(type), module_(std::move(module)) {}

// Called through make_shared in Deferred; the tag parameter tells it from the constructor it
// delegates to.
FileComponent::FileComponent(Made, std::filesystem::path path, std::u16string name, vbide::vbext_ComponentType type,
                             std::shared_ptr<FileCodeModule> module)
    : FileComponent(std::move(path), std::move(name), type, std::move(module)) {}

namespace {

// The type is asked for with the MDI flag false, since nothing has been read yet; callers ask
// again once the header is known.
void RequireModuleType(const std::filesystem::path& path) {
    if (!ModuleTypeOf(path, false))
        throw VbError(vberr::InvalidFileFormat,
                      FromUtf8("Cannot open \"" + ShortenedForMessage(PathToUtf8(path)) +
                               "\": not a VB6 module file (.cls .bas .frm .ctl .pag .dob .dsr)"));
}

// The module's bytes, refused by their size before they are read when the text store could not
// hold them; `stamp` gets the file as read.
FileBytes ReadModuleBytes(const std::filesystem::path& path, FileStamp* stamp, FileReading reading) {
    return ReadFileBytesAtMost(path, kMaxModuleFileBytes, "a module can hold", reading, stamp);
}

// Closes the handle on every way out of ReadHeaderOnly, including a throw from a read or from
// ScanHeader. It must not be copied, or the handle would be closed twice.
struct OpenFile {
    FileHandle file;
    ~OpenFile() { CloseFile(file); }
};

// The header of a module file, read from its start only as far as needed; a header that runs
// past a quarter of the largest module is read with the whole file, under its size limit.
// `opened` gets the file's stamp as it was opened.
ModuleHeader ReadHeaderOnly(const std::filesystem::path& path, FileStamp* opened = nullptr) {
    const OpenFile file{OpenRegularFile(path, opened)};
    std::string bytes;
    // The buffer starts at 4096 bytes and doubles until ScanHeader reports a complete header or
    // the file ends. A 5000-byte file with a longer header gives 4096 bytes in the first round and
    // the other 904 in the second.
    for (std::size_t want = 1 << 12;; want *= 2) {
        if (want > kMaxModuleFileBytes / 4) return ScanHeader(ReadModuleBytes(path, nullptr, FileReading::Copy).View(), path, true);
        const std::size_t had = bytes.size();
        bytes.resize(want);
        std::size_t filled = had;
        // One read may return less than was asked for, so reading goes on until the buffer is full
        // or a read gives 0, the end of the file.
        while (filled < bytes.size()) {
            const std::size_t n = ReadFromFile(file.file, bytes.data() + filled, bytes.size() - filled, path);
            if (n == 0) break;
            filled += n;
        }
        // A buffer left partly empty means the file ended. A file of exactly 4096 bytes fills the
        // first one, so its end is noticed in the next round, which reads nothing more.
        const bool whole = filled < bytes.size();
        bytes.resize(filled);
        // The scan starts again from the first byte each round; bytes already read are kept and
        // not read twice.
        ModuleHeader header = ScanHeader(bytes, path, whole);
        if (header.complete || whole) return header;
    }
}

}  // namespace

std::shared_ptr<FileComponent> FileComponent::LoadModule(const std::filesystem::path& path,
                                                         const std::u16string& fallbackName, FileReading reading) {
    RequireModuleType(path);
    try {
        FileStamp stamp;
        FileBytes bytes = ReadModuleBytes(path, &stamp, reading);
        auto component = FromFileBytes(path, std::move(bytes), fallbackName, &stamp);
        // Replaces the stamp FromFileBytes took after parsing: a write to the file between the two
        // would otherwise go unnoticed by ChangedOnDisk.
        component->disk_ = stamp;  // the file as read, not as it may be by now
        component->reading_ = reading;
        return component;
    } catch (const std::bad_alloc&) {
        ThrowFileError(path, "Cannot read", ENOMEM);
    }
}

std::shared_ptr<FileComponent> FileComponent::FromBytes(const std::filesystem::path& path, std::string bytes,
                                                        const std::u16string& fallbackName) {
    return FromFileBytes(path, std::move(bytes), fallbackName, nullptr);
}

// A null `read` means the bytes did not come from a read of the file here, and the header check is
// then skipped. The name comes from the header, then the fallback, then the file's stem.
std::shared_ptr<FileComponent> FileComponent::FromFileBytes(const std::filesystem::path& path, FileBytes bytes,
                                                            const std::u16string& fallbackName, const FileStamp* read) {
    RequireModuleType(path);
    ParsedModule parsed = ParseModule(std::move(bytes), path);
    if (read) RequireModuleHeader(parsed.marks, path, *read);
    // Asked again after parsing because the extension alone does not tell an MDI form from a plain
    // one.
    const vbide::vbext_ComponentType type = *ModuleTypeOf(path, parsed.mdiForm);
    std::u16string name = !parsed.vbName.empty() ? std::move(parsed.vbName)
                          : !fallbackName.empty() ? fallbackName
                                                  : FromUtf8(PathToUtf8(path.stem()));
    auto module = std::make_shared<FileCodeModule>(std::move(parsed.text), std::move(parsed.index));
    auto component = std::shared_ptr<FileComponent>(new FileComponent(path, std::move(name), type, std::move(module)));
    component->disk_ = StampOf(path);
    return component;
}

// Judges the type from the file name alone and leaves path_ as written until ResolvePath. An empty
// stated name counts as unknown and is read from the header when asked for.
std::shared_ptr<FileComponent> FileComponent::Deferred(std::shared_ptr<ProjectPaths> paths, std::string&& file,
                                                       std::u16string&& statedName, FileReading reading) {
    const auto moduleType = ModuleTypeOfName(file, false);
    // Resolved here so that the error names the full path.
    if (!moduleType) RequireModuleType(paths->Resolve(file));
    const vbide::vbext_ComponentType type = *moduleType;
    // One block for the object and its count: a project may hold tens of thousands.
    auto component = std::make_shared<FileComponent>(Made{}, PathFromUtf8(file),
                                                     std::move(statedName), type, nullptr);
    component->paths_ = std::move(paths);
    component->unresolved_ = true;
    component->deferred_ = true;
    component->nameKnown_ = !component->name_.empty();
    // A form may prove to be an MDI form once its header is read; the other types are settled by
    // the name.
    component->typeKnown_ = type != vbide::vbext_ct_VBForm;
    component->reading_ = reading;
    return component;
}

// Runs once: the flag is cleared after Resolve succeeds, so a throw leaves the written path in
// place for another try, and a resolved path is not resolved again.
void FileComponent::ResolvePath() const {
    path_ = paths_->Resolve(PathToUtf8(path_));
    unresolved_ = false;
}

const std::u16string& FileComponent::Context() const {
    static const std::u16string none;
    return paths_ ? paths_->Context() : none;
}

std::shared_ptr<FileComponent> FileComponent::Listed(const std::filesystem::path& path,
                                                     const std::u16string& fallbackName, FileReading reading) {
    RequireModuleType(path);
    FileStamp opened;
    ModuleHeader header;
    // Errors in the header leave this function at once; the ones met later, when the code is read,
    // are kept in loadError_ by Load.
    try {
        header = ReadHeaderOnly(path, &opened);
        RequireModuleHeader(header.marks, path, opened);
        // Refused by its size as a whole read would refuse it.
        if (static_cast<std::uint64_t>(opened.size) > kMaxModuleFileBytes) ReadModuleBytes(path, nullptr, FileReading::Copy);
    } catch (const std::bad_alloc&) {
        ThrowFileError(path, "Cannot read", ENOMEM);
    }
    std::u16string name = !header.vbName.empty() ? std::move(header.vbName)
                          : !fallbackName.empty() ? fallbackName
                                                  : FromUtf8(PathToUtf8(path.stem()));
    const vbide::vbext_ComponentType type = *ModuleTypeOf(path, header.mdiForm);
    auto component = std::shared_ptr<FileComponent>(new FileComponent(path, std::move(name), type, nullptr));
    component->deferred_ = true;
    // Makes Load keep a failure instead of throwing it.
    component->listed_ = true;
    component->reading_ = reading;
    return component;
}

// A null module with a kept reason throws that reason; a null module without one, as Document
// makes, is returned as null.
std::shared_ptr<vbide::CodeModule> FileComponent::CodeModule() {
    const std::shared_ptr<FileCodeModule>& module = Module();
    if (!module && !loadError_.empty()) throw VbError(vberr::PathFileAccessError, loadError_);
    return module;
}

const std::shared_ptr<FileCodeModule>& FileComponent::Module() const {
    if (unresolved_) ResolvePath();
    if (deferred_) Load();
    return module_;
}

std::shared_ptr<FileComponent> FileComponent::Copy() const {
    // Must come first: loading settles path_, name_ and type_, which the copy takes over. The copy
    // therefore needs neither the deferred nor the unresolved flag.
    const std::shared_ptr<FileCodeModule>& module = Module();
    auto copy = std::shared_ptr<FileComponent>(new FileComponent(path_, name_, type_, module ? module->Copy() : nullptr));
    copy->nameKnown_ = nameKnown_;
    copy->typeKnown_ = typeKnown_;
    copy->paths_ = paths_;
    copy->reading_ = reading_;
    copy->listed_ = listed_;
    copy->loadError_ = loadError_;
    copy->disk_ = disk_;
    // Revision() counts up by changes, so this is a number it will not reach in practice.
    if (HasUnsavedChanges()) copy->savedRevision_ = UINT64_MAX;  // unsaved as this one is
    return copy;
}

std::u16string FileComponent::Name() {
    if (!nameKnown_) ReadHeader();
    return name_;
}

vbide::vbext_ComponentType FileComponent::Type() {
    if (!typeKnown_) ReadHeader();
    return type_;
}

void FileComponent::ThrowOutOfMemory() const {
    throw VbError(vberr::OutOfMemory, FromUtf8("Cannot read \"" + ShortenedForMessage(PathToUtf8(path_)) + "\": " + std::strerror(ENOMEM)) + Context());
}

// For a component not made by Listed the error goes to the caller and deferred_ stays set, so the
// next call of Module() reads the file again. For a listed one the reason is kept and deferred_
// cleared, so the file is not tried again and Module() gives null.
void FileComponent::Load() const {
    if (!listed_) return ReadModule();
    try {
        ReadModule();
    } catch (const VbError& error) {
        loadError_ = error.Description();
        deferred_ = false;
    } catch (const std::exception& error) {
        loadError_ = FromUtf8(error.what());
        deferred_ = false;
    }
}

void FileComponent::ReadModule() const {
    try {
        FileStamp stamp;
        ParsedModule parsed = ParseModule(ReadModuleBytes(path_, &stamp, reading_), path_);
        RequireModuleHeader(parsed.marks, path_, stamp);
        // A name that was stated or already read stays, even when the file's own VB name differs.
        if (!nameKnown_) name_ = !parsed.vbName.empty() ? std::move(parsed.vbName) : FromUtf8(PathToUtf8(path_.stem()));
        if (!typeKnown_) type_ = *ModuleTypeOf(path_, parsed.mdiForm);
        module_ = std::make_shared<FileCodeModule>(std::move(parsed.text), std::move(parsed.index));
        disk_ = stamp;
    } catch (const VbError& error) {
        // Keeps the error number and adds the project's context to the text. A throw from this
        // handler is not caught by the one below it.
        throw VbError(error.Number(), error.Description() + Context());
    } catch (const std::bad_alloc&) {
        ThrowOutOfMemory();
    }
    // Set last, so that a failure above leaves the component deferred and its unknown parts still
    // unknown.
    nameKnown_ = typeKnown_ = true;
    deferred_ = false;
}

// Settles name and type without loading the code: deferred_ stays set and Module() still reads the
// file later. An error from resolving the path is not caught here.
void FileComponent::ReadHeader() {
    if (unresolved_) ResolvePath();
    if (deferred_) {
        // A file whose header cannot be read keeps its stem as its name; reading its code, when
        // that is needed, says why.
        ModuleHeader header;
        try {
            // Read into a local first, so that a header RequireModuleHeader refuses leaves
            // `header` empty and the stem becomes the name.
            ModuleHeader read = ReadHeaderOnly(path_);
            RequireModuleHeader(read.marks, path_);
            header = std::move(read);
        } catch (const VbError& error) {
            headerError_ = error.Description() + Context();
        } catch (const std::bad_alloc&) {
        }
        if (!nameKnown_) name_ = !header.vbName.empty() ? header.vbName : FromUtf8(PathToUtf8(path_.stem()));
        if (!typeKnown_) type_ = *ModuleTypeOf(path_, header.mdiForm);
    }
    nameKnown_ = typeKnown_ = true;
}

std::shared_ptr<FileComponent> FileComponent::Unreadable(const std::filesystem::path& path, std::u16string name,
                                                         vbide::vbext_ComponentType type, std::u16string reason) {
    if (name.empty()) name = FromUtf8(PathToUtf8(path.stem()));
    if (name.empty()) name = FromUtf8(PathToUtf8(path));  // a path that ends in a folder
    auto component = std::shared_ptr<FileComponent>(new FileComponent(path, std::move(name), type, nullptr));
    component->loadError_ = std::move(reason);
    return component;
}

// Looks at module_ directly, so asking does not load a deferred file; without a loaded module the
// answer is false.
bool FileComponent::ChangedOnDisk() const { return module_ && StampOf(path_) != disk_; }

void FileComponent::Reload() {
    // A module not loaded yet has no text to replace; a deferred one reads the file as it is when
    // first needed.
    if (!module_) return;
    try {
        FileStamp stamp;
        FileBytes bytes = ReadModuleBytes(path_, &stamp, reading_);
        TakeText(std::move(bytes), &stamp);
        disk_ = stamp;
    } catch (const std::bad_alloc&) {
        ThrowFileError(path_, "Cannot read", ENOMEM);
    }
}

// Takes the given bytes as the saved text without reading the file: disk_ stays as it was and the
// header check is skipped.
void FileComponent::RestoreSaved(std::string bytes) {
    if (!module_) return;
    try {
        TakeText(std::move(bytes), nullptr);
    } catch (const std::bad_alloc&) {
        ThrowFileError(path_, "Cannot read", ENOMEM);
    }
}

// Parsing and checking come before ReplaceText, so bad bytes leave the module's text untouched.
// The FileCodeModule object stays the same, with its pane and listeners, and name_ and type_ are
// not updated.
void FileComponent::TakeText(FileBytes bytes, const FileStamp* read) {
    ParsedModule parsed = ParseModule(std::move(bytes), path_);
    if (read) RequireModuleHeader(parsed.marks, path_, *read);
    module_->ReplaceText(std::move(parsed.text), std::move(parsed.index));
    // Read after ReplaceText, which itself counts as a change; an earlier number would make the
    // fresh text look unsaved.
    savedRevision_ = module_->Revision();
}

// Named by the whole file name with its extension, not the stem, and made without the module type
// check.
std::shared_ptr<FileComponent> FileComponent::Document(const std::filesystem::path& path,
                                                       vbide::vbext_ComponentType type) {
    return std::shared_ptr<FileComponent>(new FileComponent(path, FromUtf8(PathToUtf8(path.filename())), type, nullptr));
}

void FileComponent::Save() {
    if (!module_) return;
    // Taken before the write, so that it stands for the text that is written; it becomes
    // savedRevision_ only when the write succeeds.
    const std::uint64_t revision = module_->Revision();
    try {
        const FileLock lock(path_);
        // Pieces() gives views into the module's text, which must not change until the write is
        // done. The stamp returned becomes disk_, so our own save does not show up in
        // ChangedOnDisk.
        disk_ = ReplaceFileAtomically(path_, module_->Pieces(), &disk_, &module_->Text().FileStore());
    } catch (const std::bad_alloc&) {
        ThrowFileError(path_, "Cannot write", ENOMEM);
    }
    savedRevision_ = revision;
}

}  // namespace tavrolin::vbhost
