/*
 * Checks the generate command at two levels. Tests in the GenerateCommand suite call the command
 * in-process and compare its status, output text and error text. Those in the GenerateProgram
 * suite start the real executable through RunProgram, which covers the exit code and the bytes
 * that reach standard output. Expected text comes from the shared worked examples, turned into
 * bytes by CopyBytes, so both levels are held to the same result.
 */
#include "../core/WorkedExamples.h"
#include "GenerateRun.h"
#include "app/Commands.h"
#include "core/ClipboardText.h"
#include "base/Utf8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace tavrolin {
namespace {

using examples::WorkedExample;

using Result = testing::GenerateResult;
using testing::Generate;

// Joins the three expected parts of an example with ClipboardText, then encodes them as UTF-8,
// because the command's output is compared as bytes while the examples hold UTF-16 text.
std::string CopyBytes(const WorkedExample& example) {
    const auto& e = example.Expected;
    return ToUtf8(ClipboardText(e.DeclarationText, e.InitText, e.ProcedureText));
}

TEST(GenerateCommand, PrintsTheWorkedExamplesByteForByte) {
    struct Case {
        std::vector<std::string> Args;
        WorkedExample Example;
    };
    // The last case uses the --option=value spelling, the others pass the value as a separate
    // argument, so both forms must parse. The second description holds a bare line feed although
    // the output is compared byte for byte.
    const Case cases[] = {
        {{"--name", "Count", "--init", "0", "--type", "Long"}, examples::CountExample()},
        {{"--name", "Value", "--args", "ByVal Index As Long", "--var", "m_Values", "--type", "Variant", "--object",
          "1", "--kind", "write-once", "--scope", "public", "--description", "Value at a position\nof the list"},
         examples::ValueExample()},
        {{"--name=Items", "--type=Collection", "--kind=read-only"}, examples::ItemsExample()},
    };
    for (const Case& c : cases) {
        const Result run = Generate(c.Args);
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Out, CopyBytes(c.Example));
        EXPECT_EQ(run.Err, "");
    }
}

TEST(GenerateCommand, RefusedInputGivesTheDialogMessageAndStatus2) {
    struct Case {
        std::vector<std::string> Args;
        std::string Message;
    };
    // An empty argument is a given value, not a missing one: --name "" reaches the name check and
    // is refused there, while leaving --name out is a usage error tested below.
    const Case cases[] = {
        {{"--name", ""}, "Insert a valid property name\n"},
        {{"--name", "1a"}, "Insert a valid property name\n"},
        {{"--name", "A", "--var", "1x"}, "Insert a valid variable name\n"},
        {{"--name", "A", "--type", "ADODB.Recordset"}, "Insert a valid data type\n"},
        {{"--name", "A", "--type", ""}, "Insert a valid data type\n"},
    };
    for (const Case& c : cases) {
        const Result run = Generate(c.Args);
        EXPECT_EQ(run.Status, 2) << c.Message;
        EXPECT_EQ(run.Err, c.Message);
        EXPECT_EQ(run.Out, "");
    }
}

TEST(GenerateCommand, UsageErrorsNameTheProblemAndGiveStatus2) {
    struct Case {
        std::vector<std::string> Args;
        std::string Says;
    };
    // Unlike refused values, these fail with the command's own prefix and the usage text. "\xff"
    // can never occur in valid UTF-8, and an empty --object is reported with empty quotes rather
    // than read as 0.
    const Case cases[] = {
        {{"--name", "A", "--bogus"}, "unknown option '--bogus'"},
        {{"--name"}, "--name needs an argument"},
        {{"--name", "A", "--init", "1\n2"}, "the argument of --init must be one line"},
        {{"--name", "A\rB"}, "the argument of --name must be one line"},
        {{"--name", "A", "--kind", "sometimes"}, "--kind takes read-write, read-only, write-only, write-once or 0 to 3"},
        {{"--name", "A", "--scope", "4"}, "--scope takes default, public, friend, private or 0 to 3"},
        {{"--name", "A", "--object", "3"}, "--object takes 0 to 2, not '3'"},
        {{"--name", "A", "--object", ""}, "--object takes 0 to 2, not ''"},
        {{"--name", "A", "--default=1"}, "--default takes no argument"},
        {{"--name", "A", "Count"}, "unexpected argument 'Count'"},
        {{"--type", "Long"}, "--name NAME is required"},
        {{"--name", "A\xff"}, "the argument of --name is not valid UTF-8"},
    };
    for (const Case& c : cases) {
        const Result run = Generate(c.Args);
        EXPECT_EQ(run.Status, 2) << c.Says;
        // A search instead of an equality check, since the usage text follows the message in the
        // same stream.
        EXPECT_NE(run.Err.find("tavrolin generate: " + c.Says), std::string::npos) << run.Err;
        EXPECT_NE(run.Err.find("--description TEXT"), std::string::npos) << "usage follows the message";
        EXPECT_EQ(run.Out, "");
    }
}

TEST(GenerateCommand, HelpPrintsTheOptions) {
    const Result run = Generate({"--help"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_NE(run.Out.find("--kind read-write|read-only|write-only|write-once"), std::string::npos);
}

TEST(GenerateCommand, DescriptionLineBreaksOfAnyKindBecomeCrLf) {
    // The CRLF form is checked against literal text first. Without that anchor the two comparisons
    // after it would also pass if all three spellings gave the same wrong output.
    const std::string expected = Generate({"--name", "A", "--description", "one\r\ntwo"}).Out;
    EXPECT_NE(expected.find("' one\r\n' two\r\n"), std::string::npos);
    EXPECT_EQ(Generate({"--name", "A", "--description", "one\ntwo"}).Out, expected);
    EXPECT_EQ(Generate({"--name", "A", "--description", "one\rtwo"}).Out, expected);
}

TEST(GenerateCommand, ExplicitOptionsOverrideTheDefaults) {
    // The data-type rule would check the object box for Collection; --object 0 clears it after.
    const Result run = Generate({"--name", "List", "--var", "", "--type", "Collection", "--object", "0", "--scope",
                                 "friend", "--kind", "2"});
    EXPECT_EQ(run.Status, 0);
    // Kind 2 is write-only, so there is no Get. The empty --var leaves out the member variable,
    // and object state 0 gives a Let where an object type would otherwise get a Set.
    EXPECT_EQ(run.Out, ToUtf8(examples::CrLfLines({u"", u"' The List property", u"",
                                                  u"Friend Property Let List(ByVal newValue As Collection)",
                                                  u"End Property", u""})));
}

TEST(GenerateCommand, AFailedWriteIsAFailure) {
    std::ostringstream out, err;
    // With badbit set every insertion into the stream fails, which stands in for a broken standard
    // output without needing a real device.
    out.setstate(std::ios::badbit);
    EXPECT_EQ(RunGenerate({"--name", "A"}, out, err), 1);
    EXPECT_EQ(err.str(), "Cannot write to standard output\n\n[ErrorCode = 75]\n");
}

// Runs the program with stdout and stderr captured in files.
Result RunProgram(const std::vector<std::string>& args, const char* stdoutPath = nullptr) {
    // mkstemp writes the chosen name over the X's, so these must be writable arrays. The final
    // names are needed again for unlink.
    char outName[] = "/tmp/tavrolin-out-XXXXXX";
    char errName[] = "/tmp/tavrolin-err-XXXXXX";
    // A given path is opened without O_CREAT and so must already exist. It is write-only, which is
    // why its content is never read back below.
    const int outFd = stdoutPath ? open(stdoutPath, O_WRONLY) : mkstemp(outName);
    const int errFd = mkstemp(errName);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(outFd, 1);
        dup2(errFd, 2);
        std::vector<char*> argv{const_cast<char*>(TAVROLIN_EXE)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the argument list by this null pointer.
        argv.push_back(nullptr);
        execv(TAVROLIN_EXE, argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and stdio buffers inherited
        // from the test process, which would otherwise run or be flushed twice. 127 is the shell's
        // status for a command that cannot be run.
        _exit(127);
    }
    int status = 0;
    // Waiting comes before reading, so the files hold everything the child wrote.
    waitpid(pid, &status, 0);
    auto slurp = [](int fd) {
        std::string text;
        char buffer[4096];
        // The child's descriptors share their file offset with the parent's, so after its writes
        // the offset stands at the end. Without the seek the read would return nothing.
        lseek(fd, 0, SEEK_SET);
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
        close(fd);
        return text;
    };
    // A child ended by a signal has no exit status and is given as -1, which matches no expected
    // status.
    Result result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, stdoutPath ? "" : slurp(outFd), slurp(errFd)};
    // slurp has already closed outFd when it read the file, so it is closed here only in the
    // redirected case, where there is also no temporary file to unlink.
    if (stdoutPath)
        close(outFd);
    else
        unlink(outName);
    unlink(errName);
    return result;
}

TEST(GenerateProgram, WritesTheBytesToStandardOutput) {
    const Result run = RunProgram({"generate", "--name", "Count", "--init", "0", "--type", "Long"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, CopyBytes(examples::CountExample()));
}

// On Linux every write to /dev/full fails with "no space left", so the error must travel from the
// real stream to the exit status.
TEST(GenerateProgram, AFullDiskIsReportedWithStatus1) {
    const Result run = RunProgram({"generate", "--name", "Count"}, "/dev/full");
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "Cannot write to standard output\n\n[ErrorCode = 75]\n");
}

}  // namespace
}  // namespace tavrolin
