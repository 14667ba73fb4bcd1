// Whole processes of `tavrolin generate --project P --component C` into one class of generated
// projects of 5,000, 20,000 and 32,000 small classes, beside a `cat` of the files the insert must
// read (the .vbp and the class) and that `cat` with an fsync of its copy, as a module's save has.
// Prints the median wall time of each, the ratio to the plain `cat`, the growth from 5,000 to
// 20,000 classes (4x the classes) and the child's peak memory.
//
//   ProjectScaleBench [--exe PATH] [--runs N] [--folder DIR]

#include "ModuleText.h"
#include "ProcessRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using tavrolin::bench::ClassHeader;
using tavrolin::bench::Quoted;
using tavrolin::bench::Run;
using tavrolin::bench::Sample;
using tavrolin::bench::Shell;
using tavrolin::bench::WriteFile;

std::string ClassModule(const std::string& name) {
    return ClassHeader(name) +
           "Option Explicit\r\n"
           "Private m_Count As Long\r\n\r\nPublic Function Total(ByVal a As Long) As Long\r\n"
           "    Total = a + m_Count\r\nEnd Function\r\n";
}

struct Project {
    fs::path vbp, target, pristine;
    std::string targetName;
};

// `classes` classes, each in its own file, listed with their names as VB writes them.
Project MakeProject(const fs::path& folder, int classes) {
    fs::create_directories(folder);
    Project project;
    project.vbp = folder / "Big.vbp";
    std::string vbp = "Type=Exe\r\n";
    for (int i = 0; i < classes; ++i) {
        const std::string name = "CClass" + std::to_string(i);
        WriteFile(folder / (name + ".cls"), ClassModule(name));
        vbp += "Class=" + name + "; " + name + ".cls\r\n";
    }
    vbp += "Name=\"Big\"\r\n";
    WriteFile(project.vbp, vbp);
    project.targetName = "CClass" + std::to_string(classes / 2);
    project.target = folder / (project.targetName + ".cls");
    project.pristine = folder / "Pristine";
    fs::copy_file(project.target, project.pristine, fs::copy_options::overwrite_existing);
    return project;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Row {
    int classes = 0;
    double cat = 0, catSync = 0, insert = 0;
    long peakKb = 0;
};

// The target is put back and everything synced before every run; the three commands take turns.
Row Measure(const std::string& exe, const Project& project, int classes, int runs) {
    const fs::path copy = project.vbp.parent_path() / "copy.tmp";
    const std::string cat = "cat " + Quoted(project.vbp) + " " + Quoted(project.target);
    const auto catOnly = Shell(cat + " > /dev/null");
    const auto catSync = Shell(cat + " > " + Quoted(copy) + " && sync " + Quoted(copy));
    // The type is one of the project's classes, so that the class list is built and looked up.
    const std::vector<std::string> insert = {exe, "generate", "--name", "Owner", "--type", "CClass7",
                                             "--kind", "read-only", "--project", project.vbp.string(),
                                             "--component", project.targetName};
    const auto prepare = [&] {
        Run({"cp", project.pristine.string(), project.target.string()});
        Run({"sync"});
    };
    std::vector<double> cats, syncs, inserts;
    long peak = 0;
    for (int i = 0; i < runs; ++i) {
        prepare();
        cats.push_back(Run(catOnly).seconds);
        prepare();
        syncs.push_back(Run(catSync).seconds);
        prepare();
        const Sample sample = Run(insert);
        inserts.push_back(sample.seconds);
        peak = std::max(peak, sample.peakKb);
    }
    return {classes, Median(cats), Median(syncs), Median(inserts), peak};
}

}  // namespace

int main(int argc, char** argv) {
    const tavrolin::bench::ProcessBenchOptions options =
        tavrolin::bench::ParseProcessBenchOptions(argc, argv, 9, "tavrolin-project-scale");
    const std::string exe = options.exe;
    const int runs = options.runs;
    const fs::path folder = options.folder;

    std::vector<Row> rows;
    for (const int classes : {5000, 20000, 32000}) {
        const Project project = MakeProject(folder / std::to_string(classes), classes);
        rows.push_back(Measure(exe, project, classes, runs));
    }

    std::printf("tavrolin: %s, %d runs each, medians\n\n", exe.c_str(), runs);
    std::printf("%-10s %8s %13s %12s %11s %16s %9s\n", "classes", "cat ms", "cat+fsync ms", "tavrolin ms",
                "/ cat", "/ cat+fsync", "peak MB");
    for (const Row& row : rows)
        std::printf("%-10d %8.1f %13.1f %12.1f %10.2fx %15.2fx %9.1f\n", row.classes, row.cat * 1e3,
                    row.catSync * 1e3, row.insert * 1e3, row.insert / row.cat, row.insert / row.catSync,
                    row.peakKb / 1024.0);
    std::printf("\ngrowth 5,000 -> 20,000 classes (4x): tavrolin %.2fx\n", rows[1].insert / rows[0].insert);

    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
