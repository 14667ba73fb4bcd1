#pragma once

#include "core/PropertyRequest.h"
#include "dialog/FieldRequest.h"
#include "dialog/HeadlessDialog.h"
#include "history/HistoryStore.h"
#include "platform/vbhost/FileCodeModule.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavrolin::lsp {

// A code action before its edit: what to Insert and where the caret stands.
struct ActionCandidate {
    std::u16string Title;
    std::string Kind;            // the protocol's code action kind
    PropertyRequest Request;     // validated
    std::int32_t FileLine = 1;   // the caret's file line, from 1
};

// "Encapsulate m_X as property X" for each variable that the module-level variable statement on
// `fileLine` declares, when its property name is valid and not yet a member of the module. The
// variable stays as the module declares and initialises it: no statement is added for it. A
// property of a user-defined type has the scope UserTypePropertyScope gives it.
std::vector<ActionCandidate> EncapsulateCandidates(vbhost::FileCodeModule& module, std::int32_t fileLine,
                                                   const std::vector<std::u16string>& objectTypes,
                                                   const UserTypeSource& userTypes);

// "Add remembered property NAME" for each of the names, recalled as the dialog recalls them;
// a record the dialog would refuse is left out.
std::vector<ActionCandidate> RememberedCandidates(const HistoryStore& history, const std::vector<std::u16string>& names,
                                                  std::int32_t fileLine, const std::vector<std::u16string>& objectTypes,
                                                  const UserTypeSource& userTypes);

}  // namespace tavrolin::lsp
