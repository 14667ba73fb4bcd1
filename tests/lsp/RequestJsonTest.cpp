#include "base/VbError.h"
#include "dialog/HeadlessDialog.h"
#include "lsp/RequestJson.h"

#include <gtest/gtest.h>

namespace tavrolin::lsp {
namespace {

// Kinds and scopes by their words, by number and by the number's text, as `generate` takes them.
TEST(RequestJson, KindAndScopeAreTakenByTheirWordsAndNumbers) {
    const struct {
        nlohmann::json kind, scope;
        PropertyKind expectedKind;
        Scope expectedScope;
    } cases[] = {
        {"read-write", "default", PropertyKind::ReadWrite, Scope::PublicDefault},
        {"read-only", "public", PropertyKind::ReadOnly, Scope::PublicExplicit},
        {"write-only", "friend", PropertyKind::WriteOnly, Scope::Friend},
        {"write-once", "private", PropertyKind::WriteOnceReadMany, Scope::Private},
        {2, 1, PropertyKind::WriteOnly, Scope::PublicExplicit},
        {"3", "2", PropertyKind::WriteOnceReadMany, Scope::Friend},
    };
    HeadlessDialog inputs({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.dump() + " " + c.scope.dump());
        EnterDialogFields({{"name", "Count"}, {"kind", c.kind}, {"scope", c.scope}}, inputs);
        EXPECT_EQ(inputs.CurrentRequest().Kind, c.expectedKind);
        EXPECT_EQ(inputs.CurrentRequest().Scope, c.expectedScope);
    }
    EXPECT_THROW(EnterDialogFields({{"kind", "Read-Write"}}, inputs), VbError);
    EXPECT_THROW(EnterDialogFields({{"scope", "global"}}, inputs), VbError);
}

}  // namespace
}  // namespace tavrolin::lsp
