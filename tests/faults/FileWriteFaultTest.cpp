// Every file the program writes, written while the file system fails in each way it can: the old
// file must stay byte for byte, no temporary file may be left behind, and the failure must be
// reported as the writer's behaviour says.

#include "../support/ChildProcess.h"
#include "faults/WriterTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <span>
#include <cstring>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>

namespace tavrolin {
namespace {

using testing::ChildOptions;
using testing::ChildResult;
using testing::FaultEnvironment;
using testing::FolderContents;
using testing::ReadWhole;
using testing::kWriters;
using testing::RunChild;
using testing::WriteOld;
using testing::Writer;

ChildResult RunWriter(const Writer& writer, const std::filesystem::path& file, int variant,
                      const ChildOptions& options = {}, const std::filesystem::path& driver = TAVROLIN_FAULT_DRIVER) {
    std::vector<std::string> argv{driver.string()};
    for (auto& a : writer.arguments(file, variant)) argv.push_back(a);
    return RunChild(argv, options);
}

struct Fault {
    const char* name;
    std::string preload;                  // the fault library's failure, or empty
    std::optional<rlim_t> fileSizeLimit;  // RLIMIT_FSIZE for the child
    bool killed = false;                  // the child dies mid-write: a temporary file may stay
};

const Fault kFaults[] = {
    {"full disk", "full", {}},
    {"disk fills after part of the data", "full-after=7", {}},
    {"file size limit after part of the data", "", 7},
    {"fsync fails", "fsync", {}},
    {"close fails", "close", {}},
    {"read-only folder", "read-only", {}},
    {"rename fails", "rename", {}},
    {"killed after part of the data", "kill-after=7", {}, true},
};

class FileWriteFault : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavrolin-fault-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

// Files of `before` and `after`, leaving out the temporary files a killed writer may leave.
std::map<std::string, std::string> WithoutTemporaries(std::map<std::string, std::string> files) {
    std::erase_if(files, [](const auto& file) { return file.first.starts_with("."); });
    return files;
}

TEST_F(FileWriteFault, EveryFailureLeavesTheOldFileAndIsReportedAsTheWriterSays) {
    for (const Writer& writer : kWriters) {
        const std::filesystem::path file = folder_ / writer.name;
        for (const Fault& fault : kFaults) {
            SCOPED_TRACE(std::string(writer.label) + ", " + fault.name);
            WriteOld(writer, file);
            const auto before = FolderContents(folder_);
            ChildOptions options;
            if (!fault.preload.empty()) options.environment = FaultEnvironment(fault.preload, folder_);
            options.fileSizeLimit = fault.fileSizeLimit;
            const ChildResult result = RunWriter(writer, file, 1, options);

            EXPECT_EQ(ReadWhole(file), writer.old);
            if (fault.killed) {
                EXPECT_EQ(result.status, -SIGKILL);
                EXPECT_EQ(WithoutTemporaries(FolderContents(folder_)), WithoutTemporaries(before));
            } else {
                EXPECT_EQ(FolderContents(folder_), before) << "a temporary file was left behind";
                if (writer.reports) {
                    EXPECT_EQ(result.status, 1);
                    EXPECT_NE(result.err.find(file.string()), std::string::npos) << result.err;
                } else {
                    EXPECT_EQ(result.status, 0);
                    EXPECT_EQ(result.err, "");
                }
            }
            std::filesystem::remove_all(folder_);
            std::filesystem::create_directory(folder_);
        }
    }
}

TEST_F(FileWriteFault, WithoutFailuresEveryWriterChangesItsFile) {
    // The other tests are only as good as this: each writer really writes when nothing fails.
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.label);
        const std::filesystem::path file = folder_ / writer.name;
        WriteOld(writer, file);
        const ChildResult result = RunWriter(writer, file, 1);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_NE(ReadWhole(file), writer.old);
        EXPECT_EQ(FolderContents(folder_).size(), 1u);
        std::filesystem::remove(file);
    }
}

TEST_F(FileWriteFault, ThePreloadedLibraryOnlyTouchesItsFolder) {
    // The same writer, a file outside the failing folder: it succeeds.
    const std::filesystem::path other = folder_ / "elsewhere";
    const std::filesystem::path failing = folder_ / "failing";
    std::filesystem::create_directories(other);
    std::filesystem::create_directories(failing);
    ChildOptions options;
    options.environment = FaultEnvironment("full", failing);
    const ChildResult result =
        RunChild({TAVROLIN_FAULT_DRIVER, "replace", (other / "x").string(), "new"}, options);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(ReadWhole(other / "x"), "new");
}

TEST_F(FileWriteFault, AMissingFolderIsNotCreatedAndIsReportedAsTheWriterSays) {
    const std::filesystem::path missing = folder_ / "missing";
    for (const Writer& writer : {kWriters[0], kWriters[2]}) {
        SCOPED_TRACE(writer.label);
        const std::filesystem::path file = missing / writer.name;
        const ChildResult result = RunWriter(writer, file, 1);
        EXPECT_EQ(result.status, writer.reports ? 1 : 0);
        EXPECT_EQ(result.err.find(file.string()) != std::string::npos, writer.reports) << result.err;
        EXPECT_FALSE(std::filesystem::exists(missing));
    }
}

TEST_F(FileWriteFault, AModuleWhoseFolderVanishedBeforeTheSaveIsReportedAndNotRecreated) {
    const Writer& writer = kWriters[1];
    const std::filesystem::path project = folder_ / "Project";
    std::filesystem::create_directory(project);
    const std::filesystem::path file = project / writer.name;
    WriteOld(writer, file);
    const ChildResult result =
        RunChild({TAVROLIN_FAULT_DRIVER, "module", file.string(), "' inserted", "vanish"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(file.string()), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(project));
    EXPECT_EQ(ReadWhole(folder_ / "Project.gone" / writer.name), writer.old);
}

std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no line end>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Whether `text` is what some of the writers, one after another, could have left: whole lines,
// each an old line or one a writer adds, none more often than once per writer, the old lines
// still in order. A torn or interleaved write fails this.
bool IsWholeVersion(const std::string& text, const std::string& old, const std::vector<std::string>& alone) {
    std::multiset<std::string> allowed;
    for (const auto& line : CrLfLines(old)) allowed.insert(line);
    std::set<std::string> added;
    for (const auto& version : alone)
        for (const auto& line : CrLfLines(version))
            if (allowed.count(line) == 0) added.insert(line);
    const auto oldLines = CrLfLines(old);
    std::size_t kept = 0;
    std::multiset<std::string> seen;
    for (const auto& line : CrLfLines(text)) {
        seen.insert(line);
        if (kept < oldLines.size() && line == oldLines[kept]) ++kept;
        else if (!added.contains(line) && seen.count(line) > allowed.count(line)) return false;
        if (added.contains(line) && seen.count(line) > 1) return false;
    }
    return text == old || text.ends_with("\r\n");
}

TEST_F(FileWriteFault, ConcurrentWritersLeaveOneWholeVersion) {
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.label);
        const std::filesystem::path file = folder_ / writer.name;
        constexpr int kWriterCount = 8;
        std::vector<std::string> alone;
        for (int i = 0; i < kWriterCount; ++i) {
            WriteOld(writer, file);
            ASSERT_EQ(RunWriter(writer, file, i).status, 0);
            alone.push_back(ReadWhole(file));
        }
        WriteOld(writer, file);
        std::vector<std::thread> threads;
        for (int i = 0; i < kWriterCount; ++i) threads.emplace_back([&, i] { RunWriter(writer, file, i); });
        for (auto& t : threads) t.join();
        const std::string result = ReadWhole(file);
        EXPECT_TRUE(IsWholeVersion(result, writer.old, alone)) << result;
        EXPECT_NE(result, writer.old);
        EXPECT_EQ(FolderContents(folder_).size(), 1u) << "a temporary file was left behind";
        std::filesystem::remove(file);
    }
}

// A writer that refuses its file says so as its behaviour is: the module writers with status 1
// and the reason naming the file, the history silently, the add-in list by returning false.
void ExpectRefused(const Writer& writer, const ChildResult& result, const std::filesystem::path& file,
                   const std::string& reason) {
    if (writer.reports) {
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_NE(result.err.find(file.string()), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(reason), std::string::npos) << result.err;
    } else {
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        if (std::string(writer.label) == "add-in list") {
            EXPECT_EQ(result.out, "0");
        }
    }
}

TEST_F(FileWriteFault, SigtermOrCtrlCDuringASaveLeavesNoTemporaryFile) {
    for (const Writer& writer : kWriters) {
        for (const int signal : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(std::string(writer.label) + ", signal " + std::to_string(signal));
            const std::filesystem::path file = folder_ / writer.name;
            WriteOld(writer, file);
            const auto before = FolderContents(folder_);
            ChildOptions options;
            options.environment = FaultEnvironment("stall-after=7", folder_);
            std::thread watcher;
            options.started = [&](pid_t pid) {
                watcher = std::thread([&, pid] {
                    // Signalled once the save is under way: its temporary file holds 7 bytes.
                    for (int i = 0; i < 1000; ++i) {
                        for (const auto& [name, bytes] : FolderContents(folder_))
                            if (name.starts_with(".") && bytes.size() >= 7) {
                                ::kill(pid, signal);
                                return;
                            }
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    }
                    ::kill(pid, SIGKILL);
                });
            };
            const ChildResult result = RunWriter(writer, file, 1, options);
            watcher.join();
            EXPECT_EQ(result.status, -signal) << result.err;
            EXPECT_EQ(FolderContents(folder_), before) << "a temporary file was left behind";
            std::filesystem::remove(file);
        }
    }
}

TEST_F(FileWriteFault, ASymlinkedFileIsReplacedThroughTheLinkInItsTargetsFolder) {
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.label);
        const std::filesystem::path real = folder_ / "real";
        std::filesystem::create_directory(real);
        WriteOld(writer, real / writer.name);
        const std::filesystem::path link = folder_ / writer.name;
        std::filesystem::create_symlink(std::filesystem::path("real") / writer.name, link);
        const ChildResult result = RunWriter(writer, link, 1);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_NE(ReadWhole(real / writer.name), writer.old);
        EXPECT_EQ(FolderContents(folder_).size(), 2u);
        EXPECT_EQ(FolderContents(real).size(), 1u) << "a temporary file was left behind";
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directory(folder_);
    }
}

TEST_F(FileWriteFault, TheReplacedFileKeepsItsModeOwnerAndGroup) {
    const bool root = ::geteuid() == 0;
    // The set-id and sticky bits too: the writer's own file, so that the user may set them (its
    // group is the user's, so set-group-id stays for a user other than root as well).
    for (const mode_t mode : {0640, 04750, 02750, 01640, 07755}) {
        for (const Writer& writer : kWriters) {
            SCOPED_TRACE(std::string(writer.label) + ", mode " + std::to_string(mode));
            const std::filesystem::path file = folder_ / writer.name;
            WriteOld(writer, file);
            if (root) {
                ASSERT_EQ(::chown(file.c_str(), 4321, 8765), 0);
            }
            ASSERT_EQ(::chmod(file.c_str(), mode), 0);
            struct stat before {};
            ASSERT_EQ(::stat(file.c_str(), &before), 0);
            ASSERT_EQ(before.st_mode & 07777, mode);
            const ChildResult result = RunWriter(writer, file, 1);
            EXPECT_EQ(result.status, 0) << result.err;
            struct stat after {};
            ASSERT_EQ(::stat(file.c_str(), &after), 0);
            EXPECT_NE(ReadWhole(file), writer.old);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_gid, before.st_gid);
            std::filesystem::remove(file);
        }
    }
}

TEST_F(FileWriteFault, ANewFileGetsItsModeFromTheUmask) {
    struct UmaskFor {
        mode_t old;
        explicit UmaskFor(mode_t mask) : old(::umask(mask)) {}
        ~UmaskFor() { ::umask(old); }
    };
    for (const auto& [mask, expected] : {std::pair<mode_t, mode_t>{002, 0664}, {027, 0640}}) {
        const UmaskFor umask(mask);
        // The history and the add-in list are made by their lock, a plain replace by the writer.
        for (const Writer* writer : {&kWriters[0], &kWriters[2], &kWriters[3]}) {
            SCOPED_TRACE(std::string(writer->label) + ", umask " + std::to_string(mask));
            const std::filesystem::path file = folder_ / writer->name;
            const ChildResult result = RunWriter(*writer, file, 1);
            EXPECT_EQ(result.status, 0) << result.err;
            struct stat made {};
            ASSERT_EQ(::stat(file.c_str(), &made), 0);
            EXPECT_EQ(made.st_mode & 07777, expected);
            std::filesystem::remove(file);
        }
    }
}

// Writes that each pass on only a few bytes are continued where they stopped: the file is the
// same as one written in whole writes.
TEST_F(FileWriteFault, ShortWritesAreContinuedWhereTheyStopped) {
    const std::filesystem::path whole = folder_ / "whole";
    const std::filesystem::path shortened = folder_ / "short";
    std::filesystem::create_directories(whole);
    std::filesystem::create_directories(shortened);
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.label);
        WriteOld(writer, whole / writer.name);
        WriteOld(writer, shortened / writer.name);
        EXPECT_EQ(RunWriter(writer, whole / writer.name, 1).status, 0);
        ChildOptions options;
        options.environment = FaultEnvironment("short-writes=3", shortened);
        options.timeoutSeconds = 10;  // a writer that loses its place may write for ever
        const ChildResult result = RunWriter(writer, shortened / writer.name, 1, options);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_NE(ReadWhole(whole / writer.name), writer.old);
        EXPECT_EQ(ReadWhole(shortened / writer.name), ReadWhole(whole / writer.name));
    }
}

// Another program saves the file just before the writer puts its own in place, by a new file
// or in place: its line is never lost, and the writer either keeps its change on top or fails
// as it says (naming the file, or silently). The bare atomic replace checks nothing: it is told
// to write over.
TEST_F(FileWriteFault, ASaveByAnotherProgramJustBeforeTheSwitchIsNeverOverwritten) {
    const std::string racing = "' saved by another program\r\n";
    for (const Writer& writer : std::span(kWriters).subspan(1)) {
        for (const char* race : {"race-save", "race-write"}) {
            SCOPED_TRACE(std::string(writer.label) + ", " + race);
            const std::filesystem::path file = folder_ / writer.name;
            WriteOld(writer, file);
            ChildOptions options;
            options.environment = FaultEnvironment(race, folder_);
            const ChildResult result = RunWriter(writer, file, 1, options);
            const std::string text = ReadWhole(file);
            EXPECT_NE(text.find(racing), std::string::npos) << "the other program's save was lost:\n" << text;
            if (result.status == 0 && writer.reports) {
                EXPECT_NE(text, writer.old + racing) << "the writer's own change is missing";
            } else if (result.status != 0) {
                EXPECT_EQ(result.status, 1);
                if (writer.reports) {
                    EXPECT_NE(result.err.find(file.string()), std::string::npos) << result.err;
                }
            }
            EXPECT_EQ(FolderContents(folder_).size(), 1u) << "a temporary file was left behind";
            std::filesystem::remove(file);
        }
    }
    // A file that must still be missing: the one the other program made first is kept.
    for (const Writer& writer : std::span(kWriters).subspan(2)) {
        SCOPED_TRACE(std::string(writer.label) + ", a new file");
        const std::filesystem::path file = folder_ / writer.name;
        ChildOptions options;
        options.environment = FaultEnvironment("race-save", folder_);
        const ChildResult result = RunWriter(writer, file, 1, options);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(ReadWhole(file).starts_with(racing)) << ReadWhole(file);
        EXPECT_EQ(FolderContents(folder_).size(), 1u) << "a temporary file was left behind";
        std::filesystem::remove(file);
    }
}

// An access list that also lets user 4321 read and write, in the kernel's extended attribute form.
std::string AccessListGrantingAnotherUser() {
    struct Entry {
        std::uint16_t tag, perm;
        std::uint32_t id;
    };
    constexpr std::uint32_t kNoId = 0xFFFFFFFF;
    const Entry entries[] = {{0x01, 6, kNoId}, {0x02, 6, 4321}, {0x04, 4, kNoId}, {0x10, 6, kNoId}, {0x20, 0, kNoId}};
    const std::uint32_t version = 2;
    std::string bytes(reinterpret_cast<const char*>(&version), sizeof version);
    bytes.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return bytes;
}

std::optional<std::string> Attribute(const std::filesystem::path& file, const char* name) {
    std::string value(4096, '\0');
    const ssize_t n = ::getxattr(file.c_str(), name, value.data(), value.size());
    if (n < 0) return std::nullopt;
    value.resize(static_cast<std::size_t>(n));
    return value;
}

TEST_F(FileWriteFault, TheReplacedFileKeepsItsExtendedAttributesAndAccessList) {
    const std::map<std::string, std::string> attributes{{"user.origin", "checked out"},
                                                        {"system.posix_acl_access", AccessListGrantingAnotherUser()}};
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.label);
        const std::filesystem::path file = folder_ / writer.name;
        WriteOld(writer, file);
        for (const auto& [name, value] : attributes) {
            if (::setxattr(file.c_str(), name.c_str(), value.data(), value.size(), 0) != 0)
                GTEST_SKIP() << "the file system takes no " << name << ": " << std::strerror(errno);
        }
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        const ChildResult result = RunWriter(writer, file, 1);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_NE(ReadWhole(file), writer.old);
        for (const auto& [name, value] : attributes) EXPECT_EQ(Attribute(file, name.c_str()), value) << name;
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        std::filesystem::remove(file);
    }
}

TEST_F(FileWriteFault, AFileThatIsNoRegularFileIsNeitherWaitedOnNorReplaced) {
    for (const Writer& writer : kWriters) {
        for (const bool throughLink : {false, true}) {
            SCOPED_TRACE(std::string(writer.label) + (throughLink ? ", through a symlink" : ""));
            const std::filesystem::path fifo = folder_ / (std::string("fifo-") + writer.name);
            ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
            const std::filesystem::path file = throughLink ? folder_ / writer.name : fifo;
            if (throughLink) std::filesystem::create_symlink(fifo.filename(), file);
            ChildOptions options;
            options.timeoutSeconds = 10;
            const ChildResult result = RunWriter(writer, file, 1, options);
            EXPECT_NE(result.status, -SIGALRM) << "the writer waited on the FIFO";
            ExpectRefused(writer, result, file, "not a regular file");
            EXPECT_TRUE(std::filesystem::is_fifo(fifo));
            EXPECT_EQ(FolderContents(folder_).size(), throughLink ? 2u : 1u) << "a temporary file was left behind";
            std::filesystem::remove_all(folder_);
            std::filesystem::create_directory(folder_);
        }
    }
}

TEST_F(FileWriteFault, AFileTheUserMayNotWriteIsRefused) {
    // Run as another user than root where we can, since root may write any file.
    const bool root = ::geteuid() == 0;
    constexpr uid_t kNobody = 65534;
    struct Case {
        const char* name;
        mode_t mode;
        bool ownedByRoot;  // else by the user who runs the writer
    };
    std::vector<Case> cases{{"a read-only file", 0444, false}};
    if (root) cases.push_back({"another user's file in a folder the user may write", 0644, true});
    ASSERT_EQ(::chmod(folder_.c_str(), 0777), 0);
    // The other user may not be able to reach the build folder.
    const testing::ProgramForEveryone driver(TAVROLIN_FAULT_DRIVER);
    ASSERT_FALSE(driver.Path().empty()) << "cannot copy " << TAVROLIN_FAULT_DRIVER << " to a folder everyone may enter";
    if (root) {
        ChildOptions asNobody;
        asNobody.user = kNobody;
        const ChildResult usage = RunChild({driver.Path().string(), "usage"}, asNobody);
        ASSERT_EQ(usage.status, 2) << "the writer does not start as user " << kNobody << ": " << usage.err;
    }
    for (const Writer& writer : kWriters) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(writer.label) + ", " + c.name);
            const std::filesystem::path file = folder_ / writer.name;
            WriteOld(writer, file);
            ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
            if (root && !c.ownedByRoot) {
                ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
            }
            ChildOptions options;
            if (root) options.user = kNobody;
            const ChildResult result = RunWriter(writer, file, 1, options, driver.Path());
            ExpectRefused(writer, result, file, "Permission denied");
            EXPECT_EQ(ReadWhole(file), writer.old);
            EXPECT_EQ(FolderContents(folder_).size(), 1u) << "a temporary file was left behind";
            std::filesystem::remove(file);
        }
    }
}

TEST_F(FileWriteFault, AFileNameAsLongAsTheSystemAllowsIsSaved) {
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.label);
        const std::string extension = std::filesystem::path(writer.name).extension().string();
        const std::filesystem::path file = folder_ / (std::string(255 - extension.size(), 'L') + extension);
        WriteOld(writer, file);
        const ChildResult result = RunWriter(writer, file, 1);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_NE(ReadWhole(file), writer.old);
        EXPECT_EQ(FolderContents(folder_).size(), 1u);
        std::filesystem::remove(file);
    }
}

TEST_F(FileWriteFault, TwentyConcurrentWritersAllKeepTheirChange) {
    // Each process adds its own record or key; every one that reports success must be in the file.
    constexpr int kCount = 20;
    const Writer& history = kWriters[2];
    const Writer& profile = kWriters[3];
    for (const Writer* writer : {&history, &profile}) {
        SCOPED_TRACE(writer->label);
        const std::filesystem::path file = folder_ / writer->name;
        WriteOld(*writer, file);
        std::vector<ChildResult> results(kCount);
        std::vector<std::thread> threads;
        for (int i = 0; i < kCount; ++i)
            threads.emplace_back([&, i] {
                const std::string key = "Key" + std::to_string(i);
                results[i] = writer == &profile
                                 ? RunChild({TAVROLIN_FAULT_DRIVER, "profile", file.string(), "Add-Ins32", key, "1"})
                                 : RunWriter(*writer, file, i);
            });
        for (auto& t : threads) t.join();
        for (const ChildResult& result : results) EXPECT_EQ(result.status, 0) << result.err;
        testing::ExpectEveryChangeKept(*writer, writer == &profile, ReadWhole(file), kCount);
        EXPECT_EQ(FolderContents(folder_).size(), 1u);
        std::filesystem::remove(file);
    }
}

}  // namespace
}  // namespace tavrolin
