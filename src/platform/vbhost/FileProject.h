#pragma once

#include "base/TextList.h"
#include "vbide/VBIDE.h"
#include "platform/vbhost/FileComponent.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tavrolin::vbhost {

// A project: the components of a .vbp file in its order, or one module file on its own. Its
// components are made as they are asked for, so one project is used by one thread at a time.
class FileProject : public vbide::VBProject, public std::enable_shared_from_this<FileProject> {
public:
    // Only the .vbp is read now: a component's file is read when it is needed, and one that is
    // missing, unreadable or cannot be taken apart throws VbError naming it then (see
    // FileComponent::Deferred); the other components work. Throws VbError naming a .vbp that
    // cannot be read.
    static std::shared_ptr<FileProject> OpenProject(const std::filesystem::path& vbpPath,
                                                    FileReading reading = FileReading::Copy);
    // The same, but a component whose file cannot be read is listed as Unreadable, with the
    // reason, and the rest of the project opens; only the .vbp itself must be readable. Only the
    // modules' headers are read now, their code when first needed (see FileComponent::Listed).
    static std::shared_ptr<FileProject> OpenProjectListingFailures(const std::filesystem::path& vbpPath,
                                                                   FileReading reading = FileReading::Copy);
    static std::shared_ptr<FileProject> OpenModule(const std::filesystem::path& modulePath,
                                                   FileReading reading = FileReading::Copy);

    ~FileProject() override;

    std::shared_ptr<vbide::VBComponents> VBComponents() override;

    const std::u16string& Name() const { return name_; }
    const std::filesystem::path& Path() const { return path_; }
    std::size_t ComponentCount() const;
    // The component at `index` (from 0). A project opened with OpenProject keeps its lines as
    // read and makes each component when it is first asked for, as that line would have made it.
    const std::shared_ptr<FileComponent>& Component(std::size_t index) const;
    // Every component, each made now if it was not yet.
    const std::vector<std::shared_ptr<FileComponent>>& Components() const;
    // By name without regard to case; nullptr when there is none. Makes only the component
    // found and those whose name the project's line does not give.
    std::shared_ptr<FileComponent> ComponentNamed(const std::u16string& name) const;
    // The names of the class modules, in project order. A line that states its module's name
    // gives it without making its component.
    std::vector<std::u16string> ClassNames() const;
    // The same, added to `names`.
    void AddClassNames(TextList& names) const;
    // A class module of this name, compared without regard to case.
    bool HoldsClass(std::u16string_view name) const;

private:
    struct Lines;

    static std::shared_ptr<FileProject> Open(const std::filesystem::path& vbpPath, bool listFailures, FileReading reading);
    FileProject(std::filesystem::path path, std::u16string name, std::vector<std::shared_ptr<FileComponent>> components);
    FileProject(std::filesystem::path path, std::u16string name, std::unique_ptr<Lines> lines);

    // Calls each(std::string_view) with the Windows-1252 name a class module's line states, else
    // each(std::u16string_view) with the name its component tells, in project order, until one
    // returns true; true then.
    template <typename Each>
    bool EachClassName(Each&& each) const;

    // The component at `index` when it was made, else null.
    const std::shared_ptr<FileComponent>* Made(std::size_t index) const;

    std::filesystem::path path_;
    std::u16string name_;
    std::unique_ptr<Lines> lines_;  // the lines of a project opened with OpenProject
    // Every component, once all are made: at once, or by Components().
    mutable std::vector<std::shared_ptr<FileComponent>> components_;
};

class FileComponents : public vbide::VBComponents {
public:
    explicit FileComponents(std::shared_ptr<FileProject> project);
    std::int32_t Count() override;
    std::shared_ptr<vbide::VBComponent> Item(std::int32_t Index) override;
    std::shared_ptr<const vbide::ClassModuleNames> ClassNamesAtHand() override;

private:
    std::shared_ptr<FileProject> project_;
};

}  // namespace tavrolin::vbhost
