#pragma once
// The framework's own templates and the parts every entry screen carries.
// - The error toast, the message modal and the confirm modal, each from its layout document under
//   "ui/crossgame/" (the app's content folder).
// - EntryScreenParts: what an entry screen's template adds to its root beside its own layout (the input-event
//   service with its counted blocker, the localization manager of the "cvx-cross-game-social" table, the error-toast
//   manager, and the parent of its modals, above the content), and the wiring its Initialize does with them.
// Main thread only.
//
//     // in the screen's template bind:
//     screen.SetParts(EntryScreenParts::AddTo(root));
//     // in the screen's Initialize, after the registry is made:
//     m_parts.Register(registry.Locator());
//     m_parts.Initialize(registry.Locator(), Owner().GetTransform()); // the blocker covers this screen
//     InitializeFrom(registry.Locator());

#include "contacts/common/ServiceLocator.h"
#include "engine/ObjectRef.h"
#include "engine/WeakRef.h"
#include "login/gui/InputEventService.h"

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class ObjectTemplate;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::CrossGameSocial::Internal
{

class ErrorControllerManager;
class LocalizationManager;

struct CrossGameScreenTemplates
{
    CrossGameScreenTemplates() = delete;

    static constexpr std::string_view kTableId = "cvx-cross-game-social";
    static constexpr std::string_view kErrorToastLayout = "ui/crossgame/CvxErrorToast.layout";
    static constexpr std::string_view kMessageModalLayout = "ui/crossgame/CvxMessageModal.layout";
    static constexpr std::string_view kConfirmModalLayout = "ui/crossgame/CvxConfirmModal.layout";

    // Roots carry ErrorToastController (with its Scheduler), MessageModalController, ConfirmModalController.
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> ErrorToast();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> MessageModal();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> ConfirmModal();
};

// The framework parts of one entry screen (weak: they live on the screen's own objects).
struct EntryScreenParts
{
    Ruvadi::Engine::WeakRef<GuiFrameworkCommon::InputEventService> InputEvents;
    Ruvadi::Engine::WeakRef<LocalizationManager> Localization;
    Ruvadi::Engine::WeakRef<ErrorControllerManager> Errors;
    // Modals are made here: a stretched child above the screen's content (the toasts and the blocker come above it).
    Ruvadi::Engine::ObjectRef ModalParent;

    // Adds the parts as stretched children of the root that its layout ignores: "Modals", "Errors" (the manager,
    // with the error toast's template), and "Framework" (the input-event service with its blocking manager and the
    // localization manager of kTableId in English and Thai).
    [[nodiscard]] static EntryScreenParts AddTo(Ruvadi::Engine::GameObject& root);

    // Registers InputEventService, ILocalizationManager and ErrorControllerManager (those that live).
    void Register(ServiceLocator& locator) const;
    // Initialises the input-event service with the blocker parent (the screen's root), the localization manager and
    // the error manager with the registry.
    void Initialize(ServiceLocator& locator, Ruvadi::Engine::Transform& blockerParent) const;
    [[nodiscard]] Ruvadi::Engine::Transform* ModalParentTransform() const;
    // The blocker count of the input-event service (0 when it has gone).
    [[nodiscard]] int BlockerCount() const;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
