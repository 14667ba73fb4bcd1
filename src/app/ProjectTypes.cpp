/*
 * Copies the project's class names at once, but asks for the user-defined types on each call,
 * through an object the returned function keeps alive.
 */
#include "app/ProjectTypes.h"

#include "dialog/UserTypeNames.h"

#include <memory>

namespace tavrolin {

ProjectTypes TypesOf(vbhost::Host& host) {
    ProjectTypes types;
    if (const auto project = host.Project()) types.Objects = project->ClassNames();
    auto userTypes = std::make_shared<UserTypeNames>();
    userTypes->Reset(host.Vbe());
    types.UserTypes = [userTypes] { return userTypes->Names(); };
    return types;
}

}  // namespace tavrolin
