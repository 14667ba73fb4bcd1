#include "core/ModuleQueries.h"

#include "base/VbError.h"

namespace tavrolin {

bool HasProcedure(vbide::CodeModule& module, const std::u16string& name, vbide::vbext_ProcKind kind) {
    try {
        module.ProcBodyLine(name, kind);
        return true;
    } catch (const VbError& error) {
        if (error.Number() == vberr::SubOrFunctionNotDefined) return false;
        throw;
    }
}

bool IsModuleVariableDeclared(vbide::CodeModule& module, const std::u16string& name) {
    if (name.empty()) return false;
    std::shared_ptr<vbide::Member> member;
    try {
        member = module.Members()->Item(name);
    } catch (const VbError& error) {
        if (error.Number() == vberr::SubscriptOutOfRange) return false;
        throw;
    }
    return member && member->Type() == vbide::vbext_mt_Variable;
}

}  // namespace tavrolin
