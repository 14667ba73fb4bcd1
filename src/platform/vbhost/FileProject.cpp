#include "platform/vbhost/FileProject.h"

#include "base/PathText.h"
#include "base/TextHelpers.h"
#include "base/VbError.h"
#include "base/Utf8.h"
#include "platform/vbhost/ComponentType.h"
#include "platform/vbhost/ModuleFileReader.h"
#include "platform/vbhost/ProjectFile.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <system_error>
#include <thread>
#include <utility>

namespace tavrolin::vbhost {

FileProject::FileProject(std::filesystem::path path, std::u16string name,
                         std::vector<std::shared_ptr<FileComponent>> components)
    : path_(std::move(path)), name_(std::move(name)), components_(std::move(components)) {}

namespace {

std::shared_ptr<FileComponent> ReadListingFailure(const ProjectEntry& entry, FileReading reading) {
    if (entry.type == vbide::vbext_ct_ResFile || entry.type == vbide::vbext_ct_RelatedDocument)
        return FileComponent::Document(entry.path, entry.type);
    try {
        return FileComponent::Listed(entry.path, entry.name, reading);
    } catch (const VbError& error) {
        return FileComponent::Unreadable(entry.path, entry.name, entry.type, error.Description());
    } catch (const std::exception& error) {
        return FileComponent::Unreadable(entry.path, entry.name, entry.type, FromUtf8(error.what()));
    }
}

// A file the project lists more than once (under any path) is one component, so that its code
// is one module, edited in one window and saved once. `files` holds each listed file's stamp.
void ShareRepeatedFiles(std::vector<std::shared_ptr<FileComponent>>& components, const std::vector<FileStamp>& files) {
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> first;
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!files[i].exists) continue;
        const auto [at, added] = first.try_emplace({files[i].device, files[i].inode}, i);
        if (!added) components[i] = components[at->second];
    }
}

// Every component's header read at once, the files spread over a few threads; the order stays
// the project's.
std::vector<std::shared_ptr<FileComponent>> ReadAllListingFailures(const std::vector<ProjectEntry>& entries,
                                                                   FileReading reading) {
    std::vector<std::shared_ptr<FileComponent>> components(entries.size());
    std::vector<FileStamp> files(entries.size());
    const std::size_t threads =
        std::min<std::size_t>({8, std::max(1u, std::thread::hardware_concurrency()), entries.size() / 8 + 1});
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < entries.size(); i = next++) {
            components[i] = ReadListingFailure(entries[i], reading);
            const bool document = entries[i].type == vbide::vbext_ct_ResFile || entries[i].type == vbide::vbext_ct_RelatedDocument;
            if (!document && components[i]->LoadError().empty()) files[i] = StampOf(entries[i].path);
        }
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {  // no more threads: the others do the rest
            break;
        }
    }
    work();
    for (std::thread& thread : pool) thread.join();
    ShareRepeatedFiles(components, files);
    return components;
}

}  // namespace

std::shared_ptr<FileProject> FileProject::OpenProject(const std::filesystem::path& vbpPath, FileReading reading) {
    return Open(vbpPath, false, reading);
}

std::shared_ptr<FileProject> FileProject::OpenProjectListingFailures(const std::filesystem::path& vbpPath,
                                                                     FileReading reading) {
    return Open(vbpPath, true, reading);
}

std::shared_ptr<FileProject> FileProject::Open(const std::filesystem::path& vbpPath, bool listFailures,
                                               FileReading reading) {
    if (!IsProjectFile(vbpPath))
        throw VbError(vberr::InvalidFileFormat, FromUtf8("Cannot open \"" + ShortenedForMessage(PathToUtf8(vbpPath)) + "\": not a VB6 project (.vbp)"));
    std::vector<std::shared_ptr<FileComponent>> components;
    std::u16string stated;
    if (listFailures) {
        ProjectFile file = ReadProjectFile(vbpPath);
        stated = std::move(file.name);
        components = ReadAllListingFailures(file.entries, reading);
    } else {
        const auto paths = std::make_shared<ProjectPaths>(
            vbpPath.has_parent_path() ? vbpPath.parent_path() : ".",
            FromUtf8(" (a component of \"" + ShortenedForMessage(PathToUtf8(vbpPath)) + "\")"));
        stated = ReadProjectLines(vbpPath, [&](ProjectLine& line) {
            try {
                if (line.type == vbide::vbext_ct_ResFile || line.type == vbide::vbext_ct_RelatedDocument)
                    components.push_back(FileComponent::Document(paths->Resolve(line.file), line.type));
                else  // read when needed: a project is often opened for one of its modules
                    components.push_back(FileComponent::Deferred(paths, std::move(line.file), std::move(line.name), reading));
            } catch (const VbError& error) {  // the others still work; this one names its fault
                components.push_back(FileComponent::Unreadable(paths->Resolve(line.file), line.name, line.type,
                                                               error.Description() + paths->Context()));
            }
        });
    }
    std::u16string name = stated.empty() ? FromUtf8(PathToUtf8(vbpPath.stem())) : std::move(stated);
    return std::shared_ptr<FileProject>(new FileProject(vbpPath, std::move(name), std::move(components)));
}

std::shared_ptr<FileProject> FileProject::OpenModule(const std::filesystem::path& modulePath, FileReading reading) {
    auto component = FileComponent::LoadModule(modulePath, {}, reading);
    std::u16string name = component->Name();
    return std::shared_ptr<FileProject>(new FileProject(modulePath, std::move(name), {std::move(component)}));
}

std::shared_ptr<vbide::VBComponents> FileProject::VBComponents() {
    return std::make_shared<FileComponents>(shared_from_this());
}

std::shared_ptr<FileComponent> FileProject::ComponentNamed(const std::u16string& name) const {
    // Names the project's lines give first, so that no other file is read (VB allows no two
    // components of one name), then those only their files tell.
    for (const auto& component : components_)
        if (component->NameIsKnown() && TextEquals(component->KnownName(), name)) return component;
    for (const auto& component : components_)
        if (!component->NameIsKnown() && TextEquals(component->Name(), name)) return component;
    return nullptr;
}

std::vector<std::u16string> FileProject::ClassNames() const {
    std::vector<std::u16string> names;
    for (const auto& component : components_)
        if (component->IsClassModule()) names.push_back(component->Name());
    return names;
}

FileComponents::FileComponents(std::shared_ptr<FileProject> project) : project_(std::move(project)) {}

std::int32_t FileComponents::Count() { return static_cast<std::int32_t>(project_->Components().size()); }

std::shared_ptr<vbide::VBComponent> FileComponents::Item(std::int32_t Index) {
    if (Index < 1 || Index > Count()) throw StandardError(vberr::SubscriptOutOfRange);
    return project_->Components()[static_cast<std::size_t>(Index - 1)];
}

}  // namespace tavrolin::vbhost
