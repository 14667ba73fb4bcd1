#include "lsp/FileUri.h"
#include "lsp/ProjectClasses.h"

#include "../testing/ScopedEnvFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tavrolin::lsp {
namespace {

namespace fs = std::filesystem;

TEST(FileUri, DecodesLocalPathsOnly) {
    EXPECT_EQ(PathOfFileUri("file:///home/a%20b/C%C3%A4.cls"), fs::path(u8"/home/a b/C\u00E4.cls"));
#ifdef _WIN32
    EXPECT_EQ(PathOfFileUri("file:///C:/Work/x.cls"), fs::path("C:/Work/x.cls"));
#endif
    EXPECT_EQ(PathOfFileUri("FILE://localhost/x.cls"), fs::path("/x.cls"));
    EXPECT_EQ(PathOfFileUri("file:///x.cls?query#part"), fs::path("/x.cls"));
    for (const char* uri : {"untitled:Untitled-1", "file://server/share/x.cls", "file:///bad%2", "file:///nul%00",
                            "file:///bad%zz", "file:"})
        EXPECT_FALSE(PathOfFileUri(uri)) << uri;
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(ProjectListing, TakesTheNearestProjectThatListsTheModule) {
    testing::ScopedEnvFolder folder("TAVROLIN_LSP_TEST_ROOT");
    const fs::path root = folder.Root();
    const fs::path module = root / "app" / "src" / "CItem.cls";
    Write(module, "VERSION 1.0 CLASS\r\nAttribute VB_Name = \"CItem\"\r\n");
    Write(root / "app" / "src" / "Other.vbp", "Class=COther; COther.cls\r\n");        // does not list it
    Write(root / "app" / "App.vbp", "Class=CItem; src\\CItem.cls\r\nClass=CBasket; CBasket.cls\r\n");
    Write(root / "app" / "CBasket.cls", "VERSION 1.0 CLASS\r\nAttribute VB_Name = \"CBasket\"\r\n");
    Write(root / "All.vbp", "Class=CItem; app/src/CItem.cls\r\n");                     // farther away

    ProjectClasses classes;
    EXPECT_EQ(classes.ProjectOf(module, {root}), root / "app" / "App.vbp");
    // Outside every workspace root only the module's own folder is searched.
    EXPECT_EQ(classes.ProjectOf(module, {}), std::nullopt);
    EXPECT_EQ(classes.ClassesFor(module, {root}), (std::vector<std::u16string>{u"CItem", u"CBasket"}));
    // A project with a component that cannot be read still gives the names it lists.
    fs::remove(root / "app" / "CBasket.cls");
    Write(root / "app" / "App.vbp", "Class=CItem; src\\CItem.cls\r\nClass=CCrate; CCrate.cls\r\n");
    fs::last_write_time(root / "app" / "App.vbp", fs::file_time_type::clock::now() + std::chrono::seconds(5));
    EXPECT_EQ(classes.ClassesFor(module, {root}), (std::vector<std::u16string>{u"CItem", u"CCrate"}));
}

// Each project and folder is read again only when its stamp changes, and a change in the same
// tick of the file system's clock as the read is not missed.
TEST(ProjectListing, FollowsChangesToTheProjectsAndTheirFolders) {
    testing::ScopedEnvFolder folder("TAVROLIN_LSP_TEST_ROOT");
    const fs::path root = folder.Root();
    const fs::path module = root / "src" / "CItem.cls";
    Write(module, "VERSION 1.0 CLASS\r\nAttribute VB_Name = \"CItem\"\r\n");
    Write(root / "App.vbp", "Class=CItem; src\\CItem.cls\r\n");
    ProjectClasses classes;
    EXPECT_EQ(classes.ProjectOf(module, {root}), root / "App.vbp");
    const struct {
        fs::path file;
        std::string text;
        std::optional<fs::path> project;
    } steps[] = {
        {root / "src" / "Near.vbp", "Class=CItem; CItem.cls\r\n", root / "src" / "Near.vbp"},   // a new project
        {root / "src" / "Near.vbp", "Class=CItxm; CItxm.cls\r\n", root / "App.vbp"},  // the same size, no longer listing it
        {root / "App.vbp", "Module=MItem; src/CItem.cls\r\n", root / "App.vbp"},
        {root / "App.vbp", "Class=CLeft; Left.cls\r\n", std::nullopt},
    };
    for (const auto& step : steps) {
        Write(step.file, step.text);
        EXPECT_EQ(classes.ProjectOf(module, {root}), step.project) << step.file << ": " << step.text;
    }
}

}  // namespace
}  // namespace tavrolin::lsp
