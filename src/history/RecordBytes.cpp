#include "history/RecordBytes.h"

#include "base/AnsiCodePage.h"

namespace tavrolin {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

std::string_view RecordBytes::Attach(FileBytes bytes) {
    if (!bytes_) {
        bytes_ = std::make_shared<const FileBytes>(std::move(bytes));
        return bytes_->View();
    }
    // The spans already taken keep their places in the joined bytes.
    std::string joined;
    joined.reserve(bytes_->size() + bytes.size());
    joined += bytes_->View();
    joined += bytes.View();
    const std::size_t offset = bytes_->size();
    bytes_ = std::make_shared<const FileBytes>(std::move(joined));
    return bytes_->View().substr(offset);
}

bool RecordBytes::CrLfAfter(std::string_view line) const noexcept {
    return bytes_->View().substr(OffsetOf(line) + line.size(), kLineEnd.size()) == kLineEnd;
}

void RecordLineWriter::Span(std::uint64_t at, std::uint32_t length, bool crLf) {
    if (!crLf) {
        Flush();
        write_(text_.substr(at, length));
        write_(kLineEnd);
        return;
    }
    if (runEnd_ != at) {
        Flush();
        runStart_ = at;
    }
    runEnd_ = at + length + kLineEnd.size();
}

void RecordLineWriter::Text(std::u16string_view line) {
    Flush();
    encoded_.clear();
    AppendAnsi(encoded_, line);
    encoded_ += kLineEnd;
    write_(encoded_);
}

void RecordLineWriter::Flush() {
    if (runEnd_ > runStart_) write_(text_.substr(runStart_, runEnd_ - runStart_));
    runStart_ = runEnd_;
}

}  // namespace tavrolin
