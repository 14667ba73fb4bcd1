#pragma once

#include <string>

namespace tavrolin {

// The system clipboard as Copy uses it. Failures throw VbError.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void Clear() = 0;
    virtual void SetText(const std::u16string& text) = 0;
};

}  // namespace tavrolin
