#pragma once
// The deletion library's templates: "DeleteAccountManager" (the manager with its localization manager, input-event
// service and blocker, a modal parent, and the six screen templates) and the screens themselves. Each screen is a
// layout document of the content folder ("ui/deleteaccount/Intro.layout", ...) read when the screen is made; the
// code adds the fade in and out, the screen component, its localized texts under the keys of the screens' table and
// its buttons bound to the screen's handlers, found by node path. A document that does not read, or lacks a node
// the screen needs, makes an empty object without the screen (one error names the document or the node), so the
// manager does not show it. The app registers the manager's template as addressable content. Main thread.
//
//     content.Register(DeleteAccountTemplates::kAddress, DeleteAccountTemplates::Manager());

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class ObjectTemplate;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::DeleteAccount
{

class DeleteAccountTemplates
{
public:
    static constexpr const char* kAddress = "DeleteAccountManager";
    // The localization table of the deletion's texts, and its languages.
    static constexpr const char* kTableId = "cvx-delete-account";
    // Seconds of each screen's fade in and out.
    static constexpr float kFadeSeconds = 0.25f;
    // The screens are modal: their canvas draws above the login scene's screens and its loading screen.
    static constexpr int kCanvasSortingOrder = 200;

    // The screens' documents, content keys of the runtime's content folder.
    static constexpr const char* kIntroLayout = "ui/deleteaccount/Intro.layout";
    static constexpr const char* kHelpshiftConfirmationLayout = "ui/deleteaccount/HelpshiftConfirmation.layout";
    static constexpr const char* kErrorLayout = "ui/deleteaccount/Error.layout";
    static constexpr const char* kScheduledDeleteLayout = "ui/deleteaccount/ScheduledDelete.layout";
    static constexpr const char* kPhoneAuthLayout = "ui/deleteaccount/PhoneAuth.layout";
    static constexpr const char* kConfirmDeleteLayout = "ui/deleteaccount/ConfirmDelete.layout";

    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> Manager();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> Intro();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> HelpshiftConfirmation();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> Error();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> ScheduledDelete();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> PhoneAuth();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> ConfirmDelete();

    // The first object of that name in the tree under the root (the root included): a screen's buttons are named
    // "Continue", "Back", "Ok", "AppleRevoke", "Contact", "TryAgain", "WhyWeAsk", "Cancel", "Delete", its input
    // "NameInput".
    [[nodiscard]] static Ruvadi::Engine::GameObject* Find(Ruvadi::Engine::GameObject& root, std::string_view name);
};

} // namespace Corvane::Platform::DeleteAccount
