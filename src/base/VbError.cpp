#include "base/VbError.h"

#include "base/Utf8.h"

#include <string>
#include <utility>

namespace tavrolin {

VbError::VbError(std::int32_t number, std::u16string description)
    : number_(number), description_(std::move(description)), what_(ToUtf8(description_)) {}

VbError ControlArrayElementError(std::int32_t index) {
    return VbError(vberr::ControlArrayElementMissing,
                   u"Control array element '" + FromUtf8(std::to_string(index)) + u"' doesn't exist");
}

}  // namespace tavrolin
