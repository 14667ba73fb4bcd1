#pragma once

#include "platform/os/FileBytes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tavrolin {

// The bytes of the history files that records were read from (Windows-1252 text): a record read
// from a file is a span of them, its line without the line end. Bytes attached later join the
// end, so that the spans taken before keep their offsets. Copies share the bytes.
class RecordBytes {
public:
    // Keeps `bytes` after those kept already and returns the view of them among the joined ones.
    std::string_view Attach(FileBytes bytes);
    void Reset() noexcept { bytes_.reset(); }

    bool Empty() const noexcept { return !bytes_; }
    std::string_view View() const noexcept { return bytes_ ? bytes_->View() : std::string_view(); }
    std::string_view Span(std::uint64_t at, std::uint32_t length) const noexcept {
        return bytes_->View().substr(at, length);
    }
    // Where `line`, a view of these bytes, begins, and whether CR LF follows it.
    std::uint64_t OffsetOf(std::string_view line) const noexcept {
        return static_cast<std::uint64_t>(line.data() - bytes_->data());
    }
    bool CrLfAfter(std::string_view line) const noexcept;

    // False when the file was cut short under its mapping (see FileBytes): the spans then read
    // as zeros.
    bool Intact() const noexcept { return !bytes_ || bytes_->Intact(); }
    // The bytes read; nothing when none were.
    const FileBytes* Source() const noexcept { return bytes_.get(); }

private:
    std::shared_ptr<const FileBytes> bytes_;
};

// Hands lines on to `write` as the history file holds them, each followed by CR LF: a span of the
// record bytes as the bytes it was read as, and a run of spans that stood together there, each
// followed by CR LF, as one piece.
class RecordLineWriter {
public:
    RecordLineWriter(const RecordBytes& bytes, const std::function<void(std::string_view)>& write)
        : text_(bytes.View()), write_(write) {}

    // The span at `at` of the record bytes; `crLf` when CR LF follows it there.
    void Span(std::uint64_t at, std::uint32_t length, bool crLf);
    // A line of text, encoded in Windows-1252.
    void Text(std::u16string_view line);
    // Hands on the run still held; call once after the last line.
    void Finish() { Flush(); }

private:
    void Flush();

    std::string_view text_;
    const std::function<void(std::string_view)>& write_;
    // The run of bytes not yet handed on.
    std::size_t runStart_ = 0;
    std::size_t runEnd_ = 0;
    std::string encoded_;
};

}  // namespace tavrolin
