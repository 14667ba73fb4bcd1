#include "core/VbError.h"

#include "platform/os/Utf8.h"

#include <utility>

namespace tavrolin {

VbError::VbError(std::int32_t number, std::u16string description)
    : number_(number), description_(std::move(description)), what_(ToUtf8(description_)) {}

}  // namespace tavrolin
