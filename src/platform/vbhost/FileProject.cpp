#include "platform/vbhost/FileProject.h"

#include "base/AnsiCodePage.h"
#include "base/PathText.h"
#include "base/TextHelpers.h"
#include "base/VbError.h"
#include "base/Utf8.h"
#include "platform/os/Files.h"
#include "platform/vbhost/ComponentType.h"
#include "platform/vbhost/ModuleFileReader.h"
#include "platform/vbhost/ProjectFile.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <exception>
#include <map>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

namespace tavrolin::vbhost {

namespace {

// The type of the module of a line that states its name. Nothing for any other line.
std::optional<vbide::vbext_ComponentType> StatedModule(const ProjectLineBytes& line) {
    if (line.name.empty() || line.type == vbide::vbext_ct_ResFile || line.type == vbide::vbext_ct_RelatedDocument) return std::nullopt;
    return ModuleTypeOfName(line.file, false);
}

// The component a .vbp's line makes: a module read when needed, a document, or one that names
// its fault (the others still work).
std::shared_ptr<FileComponent> MakeComponent(const ProjectLineBytes& bytes, const std::shared_ptr<ProjectPaths>& paths,
                                             FileReading reading) {
    ProjectLine line = DecodedLine(bytes);
    try {
        if (line.type == vbide::vbext_ct_ResFile || line.type == vbide::vbext_ct_RelatedDocument)
            return FileComponent::Document(paths->Resolve(line.file), line.type);
        return FileComponent::Deferred(paths, std::move(line.file), std::move(line.name), reading);
    } catch (const VbError& error) {
        return FileComponent::Unreadable(paths->Resolve(line.file), line.name, line.type, error.Description() + paths->Context());
    }
}

}  // namespace

// A .vbp's bytes and its component lines as places in them, each made a component when first
// asked for.
struct FileProject::Lines {
    // Twenty bytes a line: a .vbp of up to 4 GiB.
    struct Line {
        std::uint32_t nameAt, nameSize, fileAt, fileSize;  // as in ProjectLineBytes
        std::uint8_t type;
        // The module type its file's extension gives when the line states the module's name (a
        // module made of it is known by that name without reading its file), else 0.
        std::uint8_t statedModule;

        bool StatesModule(vbide::vbext_ComponentType module) const { return statedModule == module; }
    };
    static constexpr std::size_t kMostBytes = UINT32_MAX;

    std::string bytes;
    std::vector<Line> lines;
    std::shared_ptr<ProjectPaths> paths;
    FileReading reading = FileReading::Copy;
    // The components made so far, by their lines' places, until every one is.
    std::unordered_map<std::size_t, std::shared_ptr<FileComponent>> made;

    void Add(const ProjectLineBytes& line) {
        const auto at = [&](std::string_view part) {
            return static_cast<std::uint32_t>(part.empty() ? 0 : part.data() - bytes.data());
        };
        const auto module = StatedModule(line);
        lines.push_back({at(line.name), static_cast<std::uint32_t>(line.name.size()), at(line.file),
                         static_cast<std::uint32_t>(line.file.size()), static_cast<std::uint8_t>(line.type),
                         static_cast<std::uint8_t>(module ? *module : 0)});
    }
    std::string_view NameOf(const Line& line) const { return std::string_view(bytes).substr(line.nameAt, line.nameSize); }
    ProjectLineBytes BytesOf(const Line& line) const {
        return {static_cast<vbide::vbext_ComponentType>(line.type), NameOf(line),
                std::string_view(bytes).substr(line.fileAt, line.fileSize)};
    }
};

FileProject::FileProject(std::filesystem::path path, std::u16string name,
                         std::vector<std::shared_ptr<FileComponent>> components)
    : path_(std::move(path)), name_(std::move(name)), components_(std::move(components)) {}

FileProject::FileProject(std::filesystem::path path, std::u16string name, std::unique_ptr<Lines> lines)
    : path_(std::move(path)), name_(std::move(name)), lines_(std::move(lines)) {}

FileProject::~FileProject() = default;

namespace {

// Turns a failed read into an Unreadable component, so one bad file does not stop the rest.
std::shared_ptr<FileComponent> ReadListingFailure(const ProjectEntry& entry, FileReading reading) {
    if (entry.type == vbide::vbext_ct_ResFile || entry.type == vbide::vbext_ct_RelatedDocument)
        return FileComponent::Document(entry.path, entry.type);
    try {
        return FileComponent::Listed(entry.path, entry.name, reading);
    } catch (const VbError& error) {
        // The name and type come from the project's entry, since the file could not supply them.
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
    if (listFailures) {
        ProjectFile file = ReadProjectFile(vbpPath);
        std::vector<std::shared_ptr<FileComponent>> components = ReadAllListingFailures(file.entries, reading);
        std::u16string name = file.name.empty() ? FromUtf8(PathToUtf8(vbpPath.stem())) : std::move(file.name);
        return std::shared_ptr<FileProject>(new FileProject(vbpPath, std::move(name), std::move(components)));
    }
    // Each line is made a component when it is first asked for: a project is often opened for
    // one of its modules.
    auto lines = std::make_unique<Lines>();
    lines->bytes = ReadFileBytes(vbpPath);
    lines->paths = std::make_shared<ProjectPaths>(
        vbpPath.has_parent_path() ? vbpPath.parent_path() : ".",
        FromUtf8(" (a component of \"" + ShortenedForMessage(PathToUtf8(vbpPath)) + "\")"));
    lines->reading = reading;
    const std::string_view bytes = lines->bytes;
    // A .vbp too large for the table of lines has every component made now.
    const bool table = bytes.size() <= Lines::kMostBytes;
    std::vector<std::shared_ptr<FileComponent>> components;
    if (table) {
        // Room for a line at each line feed, so that the table is not moved as it grows.
        std::size_t feeds = 1;
        for (const char* at = bytes.data(); (at = static_cast<const char*>(std::memchr(at, '\n', bytes.data() + bytes.size() - at))); ++at)
            ++feeds;
        lines->lines.reserve(feeds);
    }
    const std::string_view stated = ScanProjectLines(bytes, [&](const ProjectLineBytes& line) {
        if (table) lines->Add(line);
        else components.push_back(MakeComponent(line, lines->paths, reading));
    });
    std::u16string name = stated.empty() ? FromUtf8(PathToUtf8(vbpPath.stem())) : DecodeAnsi(stated);
    if (!table) return std::shared_ptr<FileProject>(new FileProject(vbpPath, std::move(name), std::move(components)));
    return std::shared_ptr<FileProject>(new FileProject(vbpPath, std::move(name), std::move(lines)));
}

std::size_t FileProject::ComponentCount() const { return lines_ ? lines_->lines.size() : components_.size(); }

const std::shared_ptr<FileComponent>* FileProject::Made(std::size_t index) const {
    if (!lines_ || !components_.empty()) return &components_.at(index);
    const auto found = lines_->made.find(index);
    return found == lines_->made.end() ? nullptr : &found->second;
}

const std::shared_ptr<FileComponent>& FileProject::Component(std::size_t index) const {
    if (const auto* made = Made(index)) return *made;
    auto component = MakeComponent(lines_->BytesOf(lines_->lines.at(index)), lines_->paths, lines_->reading);
    return lines_->made.emplace(index, std::move(component)).first->second;
}

const std::vector<std::shared_ptr<FileComponent>>& FileProject::Components() const {
    if (lines_ && components_.empty() && !lines_->lines.empty()) {
        std::vector<std::shared_ptr<FileComponent>> all;
        all.reserve(lines_->lines.size());
        for (std::size_t i = 0; i < lines_->lines.size(); ++i) all.push_back(Component(i));
        components_ = std::move(all);  // those made before stay where they were handed out
    }
    return components_;
}

std::shared_ptr<FileProject> FileProject::OpenModule(const std::filesystem::path& modulePath, FileReading reading) {
    auto component = FileComponent::LoadModule(modulePath, {}, reading);
    // The name is taken before the component is moved into the list.
    std::u16string name = component->Name();
    return std::shared_ptr<FileProject>(new FileProject(modulePath, std::move(name), {std::move(component)}));
}

std::shared_ptr<vbide::VBComponents> FileProject::VBComponents() {
    // The collection shares ownership, so the project lives on while a caller still holds it.
    return std::make_shared<FileComponents>(shared_from_this());
}

namespace {

template <typename... Calls>
struct Overloaded : Calls... {
    using Calls::operator()...;
};
template <typename... Calls>
Overloaded(Calls...) -> Overloaded<Calls...>;  // clang 14 deduces no aggregate's arguments

// Windows-1252 bytes equal to `text` without regard to case, as TextEquals compares.
bool AnsiEquals(std::string_view ansi, std::u16string_view text) {
    if (ansi.size() != text.size()) return false;
    for (std::size_t i = 0; i < ansi.size(); ++i)
        if (FoldCase(DecodeAnsiChar(ansi[i])) != FoldCase(text[i])) return false;
    return true;
}

}  // namespace

std::shared_ptr<FileComponent> FileProject::ComponentNamed(const std::u16string& name) const {
    // Names the project's lines give first, so that no other file is read (VB allows no two
    // components of one name), then those only their files tell. A line that states its module's
    // name is matched as it is, without making its component.
    const std::size_t count = ComponentCount();
    for (std::size_t i = 0; i < count; ++i) {
        if (!Made(i) && lines_->lines[i].statedModule) {
            if (AnsiEquals(lines_->NameOf(lines_->lines[i]), name)) return Component(i);
            continue;
        }
        const std::shared_ptr<FileComponent>& component = Component(i);
        if (component->NameIsKnown() && TextEquals(component->KnownName(), name)) return component;
    }
    for (std::size_t i = 0; i < count; ++i) {  // one not made states its name
        const std::shared_ptr<FileComponent>* component = Made(i);
        if (component && !(*component)->NameIsKnown() && TextEquals((*component)->Name(), name)) return *component;
    }
    return nullptr;
}

template <typename Each>
bool FileProject::EachClassName(Each&& each) const {
    const std::size_t count = ComponentCount();
    for (std::size_t i = 0; i < count; ++i) {
        if (!Made(i)) {
            const Lines::Line& line = lines_->lines[i];
            if (line.statedModule) {
                if (line.StatesModule(vbide::vbext_ct_ClassModule) && each(lines_->NameOf(line))) return true;
                continue;
            }
        }
        const std::shared_ptr<FileComponent>& component = Component(i);
        if (component->IsClassModule() && each(std::u16string_view(component->Name()))) return true;
    }
    return false;
}

std::vector<std::u16string> FileProject::ClassNames() const {
    std::vector<std::u16string> names;
    EachClassName(Overloaded{[&](std::string_view ansi) { names.push_back(DecodeAnsi(ansi)); return false; },
                             [&](std::u16string_view name) { names.emplace_back(name); return false; }});
    return names;
}

void FileProject::AddClassNames(TextList& names) const {
    std::size_t chars = 0;  // room for the stated names, as most are
    if (lines_)
        for (const Lines::Line& line : lines_->lines) chars += line.nameSize;
    names.AddAllWritten(ComponentCount(), chars, [&](const auto& add) {
        EachClassName(Overloaded{[&](std::string_view ansi) { DecodeAnsiInto(ansi, add(ansi.size())); return false; },
                                 [&](std::u16string_view name) { std::ranges::copy(name, add(name.size())); return false; }});
    });
}

bool FileProject::HoldsClass(std::u16string_view name) const {
    return EachClassName(Overloaded{[&](std::string_view ansi) { return AnsiEquals(ansi, name); },
                                    [&](std::u16string_view held) { return TextEquals(held, name); }});
}

FileComponents::FileComponents(std::shared_ptr<FileProject> project) : project_(std::move(project)) {}

std::int32_t FileComponents::Count() { return static_cast<std::int32_t>(project_->ComponentCount()); }

std::shared_ptr<vbide::VBComponent> FileComponents::Item(std::int32_t Index) {
    if (Index < 1 || Index > Count()) throw StandardError(vberr::SubscriptOutOfRange);
    return project_->Component(static_cast<std::size_t>(Index - 1));
}

namespace {

// A project's class names, read from its lines each time.
class ProjectClassNames final : public vbide::ClassModuleNames {
public:
    explicit ProjectClassNames(std::shared_ptr<const FileProject> project) : project_(std::move(project)) {}
    bool Holds(std::u16string_view name) const override { return project_->HoldsClass(name); }
    void AddTo(TextList& names) const override { project_->AddClassNames(names); }

private:
    std::shared_ptr<const FileProject> project_;
};

}  // namespace

std::shared_ptr<const vbide::ClassModuleNames> FileComponents::ClassNamesAtHand() {
    return std::make_shared<ProjectClassNames>(project_);
}

}  // namespace tavrolin::vbhost
