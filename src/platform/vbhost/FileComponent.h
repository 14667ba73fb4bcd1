#pragma once

#include "vbide/VBIDE.h"
#include "platform/os/FileBytes.h"
#include "platform/os/FileStamp.h"
#include "platform/vbhost/FileCodeModule.h"
#include "platform/vbhost/ProjectFile.h"

#include <filesystem>
#include <memory>
#include <string>

namespace tavrolin::vbhost {

// A component of the project backed by its file.
class FileComponent : public vbide::VBComponent {
public:
    // Reads a module file; its type comes from the extension and header, its name from
    // Attribute VB_Name (else `fallbackName`, else the file's stem). A file that does not look like
    // a module (RequireModuleHeader) is refused. Throws VbError naming the file.
    // `reading` also applies when the file is read again.
    static std::shared_ptr<FileComponent> LoadModule(const std::filesystem::path& path,
                                                     const std::u16string& fallbackName = {},
                                                     FileReading reading = FileReading::Copy);
    // The same over a module's bytes already in memory (an editor's buffer); `path` gives the
    // type by its extension and names the module in errors. Nothing is read.
    static std::shared_ptr<FileComponent> FromBytes(const std::filesystem::path& path, std::string bytes,
                                                    const std::u16string& fallbackName = {});
    // A component without code (resource file, related document); its file is not read.
    static std::shared_ptr<FileComponent> Document(const std::filesystem::path& path, vbide::vbext_ComponentType type);
    // A module of a project whose file is read when first needed: for its code, or for a name or
    // type only the file tells (`statedName` empty: its VB_Name; a form's MDI kind). Nothing is
    // opened now, so that one bad file (missing, a FIFO, a device, a folder, a symlink loop) does
    // not keep the others from working: a failure to read its code throws VbError naming it,
    // followed by the project's ProjectPaths::Context. A header that cannot be read leaves the
    // name the file's stem and the form kind a plain form; the code's read then names the
    // failure. `file` (a project line's) is resolved by `paths` when the path is first needed;
    // `file` and `statedName` are taken only when nothing is thrown. A file that is no module
    // file (by its extension) is refused now, naming it.
    static std::shared_ptr<FileComponent> Deferred(std::shared_ptr<ProjectPaths> paths, std::string&& file,
                                                   std::u16string&& statedName, FileReading reading = FileReading::Copy);
    // A module of a project listed with what cannot be read: only its header is read now, for
    // its name (as LoadModule gives it) and type, and to refuse a file that cannot be read or
    // taken apart (VbError naming it); its code is read when first needed. If that read fails,
    // the component is left without code and the reason is its LoadError.
    static std::shared_ptr<FileComponent> Listed(const std::filesystem::path& path, const std::u16string& fallbackName,
                                                 FileReading reading = FileReading::Copy);
    // A component whose file is missing or cannot be taken apart: listed, without code.
    static std::shared_ptr<FileComponent> Unreadable(const std::filesystem::path& path, std::u16string name,
                                                     vbide::vbext_ComponentType type, std::u16string reason);

    // A second component of the same file over its own module holding the same text (see
    // FileCodeModule::Copy), so that a change to it leaves this one as it is. Reads a deferred
    // module's file.
    std::shared_ptr<FileComponent> Copy() const;

    std::u16string Name() override;
    vbide::vbext_ComponentType Type() override;
    // Throws the load error of a component whose file could not be read, naming the file.
    std::shared_ptr<vbide::CodeModule> CodeModule() override;

    // Resolves a deferred module's path when first asked for.
    const std::filesystem::path& Path() const {
        if (unresolved_) ResolvePath();
        return path_;
    }
    // Nothing for a component without code. Reads a deferred module's file.
    const std::shared_ptr<FileCodeModule>& Module() const;
    // The module's file has been read (nothing is read here).
    bool ModuleRead() const { return module_ != nullptr; }
    // A class module (known without reading the file).
    bool IsClassModule() const { return type_ == vbide::vbext_ct_ClassModule; }
    // The name is known without reading the file (the project's line gives it, or it was read).
    bool NameIsKnown() const { return nameKnown_; }
    // The name so far, without reading the file: Name() once NameIsKnown.
    const std::u16string& KnownName() const { return name_; }

    // Why the file could not be read or taken apart; empty for a component that was read or is
    // still to be read.
    const std::u16string& LoadError() const { return loadError_; }
    // Why the header could not be read for the name, which is then the file's stem; empty when
    // it was read or was not needed.
    const std::u16string& HeaderError() const { return headerError_; }

    // Writes the module back to its file atomically, holding the file's lock. Refuses with the
    // changed-on-disk error (vberr::FileChangedOnDisk), writing nothing, when another program
    // changed the file since it was read or last saved: the caller offers Reload. Throws
    // VbError naming the file.
    void Save();
    // Reads the file again into the same module object, so that its views and listeners keep
    // it; afterwards nothing is unsaved. Throws VbError naming the file.
    void Reload();
    // Takes `bytes`, the file as read or last saved, back as the module's text without reading
    // the file, into the same module object; afterwards nothing is unsaved. Throws VbError.
    void RestoreSaved(std::string bytes);
    // The file is no longer the one read or last saved (its inode, size or times differ).
    bool ChangedOnDisk() const;
    // The file as it is now counts as seen (the user keeps the module's text instead).
    void AcceptDiskState() { disk_ = StampOf(Path()); }
    // The module changed since it was read or last saved.
    bool HasUnsavedChanges() const { return module_ && module_->Revision() != savedRevision_; }

private:
    struct Made {
        explicit Made() = default;
    };

public:
    // Through the factories above only.
    FileComponent(Made, std::filesystem::path path, std::u16string name, vbide::vbext_ComponentType type,
                  std::shared_ptr<FileCodeModule> module);

private:
    FileComponent(std::filesystem::path path, std::u16string name, vbide::vbext_ComponentType type,
                  std::shared_ptr<FileCodeModule> module);

    // `read`: the bytes are the file's, read when it had that stamp, and must look like a module
    // (RequireModuleHeader); null for bytes of an editor's buffer.
    static std::shared_ptr<FileComponent> FromFileBytes(const std::filesystem::path& path, FileBytes bytes,
                                                        const std::u16string& fallbackName, const FileStamp* read);
    // Reads the whole file of a deferred module (a listed one keeps a failure as its load
    // error), or only its header for the name and type.
    void Load() const;
    void ResolvePath() const;
    const std::u16string& Context() const;
    void ReadModule() const;
    void ReadHeader();
    // The module's text becomes these bytes of its file, nothing unsaved; `read`: just read from
    // the file with that stamp, so they must look like a module.
    void TakeText(FileBytes bytes, const FileStamp* read);
    [[noreturn]] void ThrowOutOfMemory() const;

    mutable std::filesystem::path path_;  // while unresolved, the project line's file
    std::shared_ptr<ProjectPaths> paths_;  // a project's module: its path and the errors' context
    mutable std::u16string name_;
    mutable vbide::vbext_ComponentType type_;
    mutable std::shared_ptr<FileCodeModule> module_;
    mutable std::uint64_t savedRevision_ = 0;
    mutable bool deferred_ = false;   // the file is still to be read
    mutable bool unresolved_ = false; // the path is still to be resolved by `paths_`
    mutable bool nameKnown_ = true;   // false: the name is the file's VB_Name
    mutable bool typeKnown_ = true;   // false: a form, MDI or not
    bool listed_ = false;             // a failed deferred read becomes the load error
    FileReading reading_ = FileReading::Copy;
    mutable std::u16string loadError_;
    std::u16string headerError_;
    mutable FileStamp disk_;  // the file as read or last saved
};

}  // namespace tavrolin::vbhost
