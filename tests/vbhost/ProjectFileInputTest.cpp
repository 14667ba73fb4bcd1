#include "platform/vbhost/Host.h"
#include "platform/vbhost/ProjectFile.h"
#include "VbhostFixtures.h"

#include <gtest/gtest.h>

namespace tavrolin::vbhost {
namespace {

using testing::ScratchFolder;

// Malformed project lines found by fuzzing.
TEST(ProjectFileInput, EntriesWithoutAFileNameNoComponent) {
    ScratchFolder folder;
    folder.Write("Class1.cls", u"Attribute VB_Name = \"Customer\"\nOption Explicit\n");
    const auto vbp = folder.Write(
        "P.vbp", u"Type=Exe\nResFile32=\nRelatedDoc=  \nClass=Customer;\nClass=Customer; Class1.cls\nName=\"P\"\n");
    const ProjectFile project = ReadProjectFile(vbp);
    ASSERT_EQ(project.entries.size(), 1u);
    Host host;
    host.Open(vbp);
    ASSERT_EQ(host.Project()->VBComponents()->Count(), 1);
    EXPECT_EQ(host.Project()->VBComponents()->Item(1)->Name(), u"Customer");
}

}  // namespace
}  // namespace tavrolin::vbhost
