#pragma once

#include "base/AnsiCodePage.h"
#include "platform/os/Files.h"

#include <filesystem>
#include <functional>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace tavrolin {

// Cuts Windows-1252 text that arrives in blocks into decoded lines handed to `take`
// (void(std::u16string&&)); a line may span blocks, and so may a CR LF.
template <typename Take>
class AnsiLineSplitter {
public:
    explicit AnsiLineSplitter(Take take) : take_(take) {}

    void Feed(std::string_view block) {
        std::size_t start = 0;
        if (afterCr_ && !block.empty()) {
            if (block.front() == '\n') start = 1;
            afterCr_ = false;
        }
        while (start < block.size()) {
            const std::size_t cr = block.find('\r', start);
            if (cr == std::string_view::npos) {
                partial_.append(block.substr(start));
                return;
            }
            const std::string_view piece = block.substr(start, cr - start);
            if (partial_.empty()) {
                take_(DecodeAnsi(piece));
            } else {
                partial_.append(piece);
                take_(DecodeAnsi(partial_));
                partial_.clear();
            }
            start = cr + 1;
            if (start == block.size())
                afterCr_ = true;
            else if (block[start] == '\n')
                ++start;
        }
    }

    // The last line, when it has no terminator.
    void Finish() {
        if (!partial_.empty()) take_(DecodeAnsi(partial_));
        partial_.clear();
    }

private:
    Take take_;
    std::string partial_;
    bool afterCr_ = false;
};

// The file's bytes handed to `take` block by block, and optionally its stamp as opened. Only a
// regular file is read (see OpenRegularFile). Throws VbError naming the file and the reason;
// the blocks before a failed read have been handed on.
void ReadFileBlocks(const std::filesystem::path& path, const std::function<void(std::string_view)>& take,
                    FileStamp* stamp = nullptr);

// ReadAnsiLines without the indirect call per line.
template <typename Take>
void ForEachAnsiLine(const std::filesystem::path& path, Take&& take, FileStamp* stamp = nullptr) {
    AnsiLineSplitter<Take&> splitter(take);
    ReadFileBlocks(path, [&splitter](std::string_view block) { splitter.Feed(block); }, stamp);
    splitter.Finish();
}

// Windows-1252 text as lines: CR LF or a lone CR ends a line, a lone LF stays inside its line,
// and a last line without a terminator counts. Empty lines are kept.
std::vector<std::u16string> SplitAnsiLines(std::string_view bytes);

// The file's lines as SplitAnsiLines gives them. Throws VbError naming the file and the reason.
std::vector<std::u16string> ReadAnsiLines(const std::filesystem::path& path);

// The same lines handed one by one to `take`, reading the file block by block. Throws VbError
// naming the file and the reason; the lines before a failed read have been handed on.
void ReadAnsiLines(const std::filesystem::path& path, const std::function<void(std::u16string&&)>& take);

// Every line followed by CR LF, in Windows-1252 ('?' for a character it cannot hold).
template <std::ranges::input_range Lines>
std::string JoinAnsiLines(const Lines& lines) {
    std::string bytes;
    for (const std::u16string& line : lines) {
        AppendAnsi(bytes, line);
        bytes += "\r\n";
    }
    return bytes;
}

// Replaces the file with JoinAnsiLines(lines) atomically, encoding block by block: on failure
// the old file stays whole. With `expected`, refuses with the changed-on-disk error when the
// file is no longer as read. Returns the stamp of the new file. Throws VbError naming the file
// and the reason.
template <std::ranges::input_range Lines>
FileStamp WriteAnsiLines(const std::filesystem::path& path, const Lines& lines, const FileStamp* expected = nullptr) {
    constexpr std::size_t kBlock = 1 << 16;
    AtomicFileWriter writer(path);
    if (expected) writer.RequireUnchanged(*expected);
    std::string block;
    block.reserve(kBlock + 512);
    for (const std::u16string& line : lines) {
        AppendAnsi(block, line);
        block += "\r\n";
        if (block.size() >= kBlock) {
            writer.Write(block);
            block.clear();
        }
    }
    writer.Write(block);
    return writer.Commit();
}

}  // namespace tavrolin
