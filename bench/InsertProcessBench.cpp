// Whole processes as a user feels them: `tavrolin generate --insert` into class modules of
// 175,000 and 700,000 lines, and `--project/--component` into one module of a 600-module project,
// each run side by side with a plain copy of the same bytes (the physical limit), in one run of
// this program. Prints the median wall time of each, their ratio and the child's peak memory.
//
//   InsertProcessBench [--exe PATH] [--runs N] [--folder DIR]
//
// The copy baseline is `cat SRC > TMP && mv TMP DST` (for the project, `cat` of all its files);
// it does not wait for the disk. Saving a module does (fsync before the rename), so the table also
// shows the copy with an fsync of the copied file (`sync TMP`) for reference.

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

// A class module: the header, a few declarations, then 7-line functions with a comment line each.
std::string ClassModule(const std::string& name, std::size_t lines) {
    std::string text = ClassHeader(name) + "Option Explicit\r\nPrivate m_Count As Long\r\n\r\n";
    for (std::size_t i = 0, shown = 3; shown < lines; ++i, shown += 8) {
        const std::string n = std::to_string(i);
        text += "' Computes value " + n + "\r\nPublic Function F" + n + "(ByVal a As Long) As Long\r\n    Dim x As Long\r\n" +
                "    x = a * " + n + "\r\n    x = x + m_Count\r\n    If x > 0 Then x = x - 1\r\n    F" + n +
                " = x\r\nEnd Function\r\n";
    }
    return text;
}

std::string StdModule(const std::string& name, std::size_t lines) {
    std::string text = ClassModule(name, lines);
    return "Attribute VB_Name = \"" + name + "\"" + text.substr(text.find("\r\nOption Explicit"));
}

std::string FormModule(const std::string& name, std::size_t lines) {
    std::string text = ClassModule(name, lines);
    return "VERSION 5.00\r\nBegin VB.Form " + name + "\r\n   Caption = \"" + name +
           "\"\r\n   Begin VB.CommandButton cmdOK\r\n      Caption = \"OK\"\r\n   End\r\nEnd\r\nAttribute VB_Name = \"" + name +
           "\"" + text.substr(text.find("\r\nAttribute VB_GlobalNameSpace"));
}

struct Project {
    fs::path vbp;
    std::vector<fs::path> files;
    fs::path target;
    std::string targetName;
};

// 600 modules (forms first, as VB writes them, then standard modules and classes), ~29 MB.
Project MakeProject(const fs::path& folder) {
    Project project;
    fs::create_directories(folder);
    project.vbp = folder / "Big.vbp";
    std::string vbp = "Type=Exe\r\n";
    constexpr std::size_t kLines = 2000;
    for (int i = 0; i < 600; ++i) {
        const int kind = i < 100 ? 0 : i < 250 ? 1 : 2;
        const std::string name = (kind == 0 ? "frmForm" : kind == 1 ? "modModule" : "CClass") + std::to_string(i);
        const std::string file = name + (kind == 0 ? ".frm" : kind == 1 ? ".bas" : ".cls");
        WriteFile(folder / file, kind == 0   ? FormModule(name, kLines)
                                 : kind == 1 ? StdModule(name, kLines)
                                             : ClassModule(name, kLines));
        vbp += kind == 0 ? "Form=" + file + "\r\n" : (kind == 1 ? "Module=" : "Class=") + name + "; " + file + "\r\n";
        project.files.push_back(folder / file);
        if (i == 420) {
            project.target = folder / file;
            project.targetName = name;
        }
    }
    vbp += "Startup=\"Sub Main\"\r\nName=\"Big\"\r\n";
    WriteFile(project.vbp, vbp);
    return project;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Row {
    std::string name;
    double megabytes = 0;
    double copy = 0, copySync = 0, insert = 0;
    long peakKb = 0;
};

// `restore` puts the target back before every run, and `sync` then writes everything out, so that
// no run waits for the disk on behalf of the one before; the runs of the three commands alternate.
Row Measure(const std::string& name, double megabytes, int runs, const std::vector<std::string>& copy,
            const std::vector<std::string>& copySync, const std::vector<std::string>& insert,
            const std::vector<std::string>& restore) {
    std::vector<double> copies, syncs, inserts;
    long peak = 0;
    auto prepare = [&] {
        Run(restore);
        Run({"sync"});
    };
    for (int i = 0; i < runs; ++i) {
        prepare();
        copies.push_back(Run(copy).seconds);
        prepare();
        syncs.push_back(Run(copySync).seconds);
        prepare();
        const Sample sample = Run(insert);
        inserts.push_back(sample.seconds);
        peak = std::max(peak, sample.peakKb);
    }
    return {name, megabytes, Median(copies), Median(syncs), Median(inserts), peak};
}

}  // namespace

int main(int argc, char** argv) {
    const tavrolin::bench::ProcessBenchOptions options =
        tavrolin::bench::ParseProcessBenchOptions(argc, argv, 7, "tavrolin-process-bench");
    const std::string exe = options.exe;
    const int runs = options.runs;
    const fs::path folder = options.folder;
    fs::create_directories(folder);

    const long baseKb = Run({exe, "--version"}).peakKb;
    std::vector<Row> rows;
    for (const std::size_t lines : {std::size_t{175000}, std::size_t{700000}}) {
        const fs::path pristine = folder / ("Pristine" + std::to_string(lines) + ".cls");
        const fs::path target = folder / ("Target" + std::to_string(lines) + ".cls");
        const fs::path temp = folder / "copy.tmp";
        WriteFile(pristine, ClassModule("Big", lines));
        const std::string copy = "cat " + Quoted(pristine) + " > " + Quoted(temp);
        rows.push_back(Measure(std::to_string(lines / 1000) + "k-line class", fs::file_size(pristine) / 1e6, runs,
                               Shell(copy + " && mv " + Quoted(temp) + " " + Quoted(target)),
                               Shell(copy + " && sync " + Quoted(temp) + " && mv " + Quoted(temp) + " " + Quoted(target)),
                               {exe, "generate", "--name", "Added", "--type", "Long", "--init", "0", "--description",
                                "An added property", "--insert", target.string(), "--line", std::to_string(lines / 2)},
                               {"cp", pristine.string(), target.string()}));
    }

    const Project project = MakeProject(folder / "project");
    const fs::path pristine = folder / "PristineTarget";
    fs::copy_file(project.target, pristine, fs::copy_options::overwrite_existing);
    std::string all = "cat " + Quoted(project.vbp);
    double projectBytes = static_cast<double>(fs::file_size(project.vbp));
    for (const fs::path& file : project.files) {
        all += " " + Quoted(file);
        projectBytes += static_cast<double>(fs::file_size(file));
    }
    rows.push_back(Measure("600-module project", projectBytes / 1e6, runs, Shell(all + " > /dev/null"),
                           Shell(all + " > " + Quoted(folder / "all.tmp") + " && sync " + Quoted(folder / "all.tmp")),
                           {exe, "generate", "--name", "Owner", "--type", "CClass300", "--kind", "read-only",
                            "--project", project.vbp.string(), "--component", project.targetName},
                           {"cp", pristine.string(), project.target.string()}));

    std::printf("tavrolin: %s, %d runs each, medians; base peak memory (--version) %.1f MB\n\n", exe.c_str(), runs,
                baseKb / 1024.0);
    std::printf("%-20s %8s %9s %14s %12s %7s %10s %12s\n", "case", "MB", "copy ms", "copy+fsync ms", "tavrolin ms",
                "ratio", "peak MB", "peak-base MB");
    for (const Row& row : rows)
        std::printf("%-20s %8.1f %9.1f %14.1f %12.1f %6.2fx %10.1f %12.1f\n", row.name.c_str(), row.megabytes,
                    row.copy * 1e3, row.copySync * 1e3, row.insert * 1e3, row.insert / row.copy, row.peakKb / 1024.0,
                    (row.peakKb - baseKb) / 1024.0);
    std::printf("\ngrowth 175k -> 700k lines: tavrolin %.2fx, copy %.2fx\n", rows[1].insert / rows[0].insert,
                rows[1].copy / rows[0].copy);

    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
