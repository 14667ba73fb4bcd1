/*
 * Puts a started Qt session behind the WindowSession interface, so callers reach windows,
 * clipboard and message loop without naming Qt; a session that cannot start comes back as null.
 */
#include "app/WindowSession.h"

#include "platform/qt/QtSession.h"

namespace tavrolin {
namespace {

class QtWindowSession : public WindowSession {
public:
    explicit QtWindowSession(std::unique_ptr<qt::QtSession> session) : session_(std::move(session)) {}
    forms::WindowSystem& Windows() override { return session_->Windows; }
    Clipboard& SystemClipboard() override { return session_->Clipboard; }
    bool AnyFormShown() const override { return !session_->Windows.ShownForms().empty(); }
    void RunWhileFormsShown() override { session_->Windows.RunWhileFormsShown(); }

private:
    // Owns what Windows() and SystemClipboard() refer to, so those references must not outlive
    // this object.
    std::unique_ptr<qt::QtSession> session_;
};

}  // namespace

std::unique_ptr<WindowSession> StartWindowSession(int& argc, char** argv) {
    std::unique_ptr<qt::QtSession> session = qt::StartQtSession(argc, argv);
    if (!session) return nullptr;
    return std::make_unique<QtWindowSession>(std::move(session));
}

}  // namespace tavrolin
