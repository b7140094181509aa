/*
 * Builds the templates of the toast and the two modals, and the shared parts an entry screen adds
 * to its root. Each template's lambda runs once the document is built and its controller added,
 * and hands the controller its labels, button handlers and back-key response. For the shared parts
 * the order is AddTo while the screen is being bound, then Register, then Initialize with the same
 * locator. EntryScreenParts holds weak references, so its methods check or pass on what may be
 * gone.
 */
#include "contacts/crossgame/CrossGameScreenTemplates.h"

#include "contacts/common/AbiScheduler.h"
#include "contacts/crossgame/ConfirmModalController.h"
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/CrossGameSocialConstants.h"
#include "contacts/crossgame/ErrorControllerManager.h"
#include "contacts/crossgame/ErrorToastController.h"
#include "contacts/crossgame/ILocalizationManager.h"
#include "contacts/crossgame/LocalizationManager.h"
#include "contacts/crossgame/LocalizedText.h"
#include "contacts/crossgame/MessageModalController.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "login/gui/InputBlockingManager.h"

#include <string>

namespace Corvane::Platform::CrossGameSocial::Internal
{

namespace
{
using Ruvadi::Engine::GameObject;
using TemplatePtr = std::shared_ptr<Ruvadi::Engine::ObjectTemplate>;

// Lets a controller's fields refer to components of the tree without owning them.
template <typename T> Ruvadi::Engine::WeakRef<T> Weak(T* component)
{
    return Ruvadi::Engine::MakeWeakRef(component);
}

// A child of the parent stretched over it, outside the parent's layout.
GameObject& StretchedChild(GameObject& parent, const char* name)
{
    auto& child = parent.GetRuntime().CreateObject(name);
    (void)child.GetTransform().SetParent(&parent.GetTransform());
    // Anchors from 0 to 1 on both axes with a zero size delta give the child its parent's full
    // size: a 400 by 300 parent gets a 400 by 300 child.
    auto& rect = child.AddComponent<Ruvadi::Engine::RectTransform>();
    (void)rect.SetAnchors({0, 0}, {1, 1});
    (void)rect.SetSizeDelta({0, 0});
    // Without this, a layout on the parent would give the child a slot among the screen's content
    // and move that content.
    child.AddComponent<Ruvadi::Engine::LayoutElement>().SetIgnoreLayout(true);
    return child;
}
} // namespace

TemplatePtr CrossGameScreenTemplates::ErrorToast()
{
    using S = ErrorToastController;
    return ScreenTemplate<S>("CvxErrorToast", std::string(kErrorToastLayout),
                             [](ScreenNodes& node, S& screen, GameObject& root)
                             {
                                 screen.SetErrorText(node.Text("Panel/Message", ""));
                                 screen.SetCloseText(node.Button("Panel/Close", CrossGameSocialConstants::GenericOkKey,
                                                                 screen, &S::ClickClose));
                                 // The scheduler sits on the toast's own root, so it lives and
                                 // dies with the toast it times.
                                 screen.SetScheduler(&root.AddComponent<Scheduler>());
                                 screen.SetSecondsBeforeDismiss(S::kDefaultSecondsBeforeDismiss);
                                 // The back key dismisses the toast before it reaches the screen below.
                                 screen.SetTemplateBackButtonResponse(BackButtonResponse::Close);
                             });
}

TemplatePtr CrossGameScreenTemplates::MessageModal()
{
    using S = MessageModalController;
    return ScreenTemplate<S>("CvxMessageModal", std::string(kMessageModalLayout),
                             [](ScreenNodes& node, S& screen, GameObject&)
                             {
                                 // Labels are collected first and handed over in one SetFields
                                 // call, so the controller gets the whole set at once.
                                 S::Fields fields;
                                 fields.TitleText = Weak(node.Text("Panel/Title", ""));
                                 fields.MessageText = Weak(node.Text("Panel/Message", ""));
                                 fields.CloseText = Weak(node.Button(
                                     "Panel/Close", CrossGameSocialConstants::GenericOkKey, screen, &S::ClickClose));
                                 screen.SetFields(std::move(fields));
                                 // This modal answers the back key with Action, where the toast
                                 // and the confirm modal use Close.
                                 screen.SetTemplateBackButtonResponse(BackButtonResponse::Action);
                             });
}

TemplatePtr CrossGameScreenTemplates::ConfirmModal()
{
    using S = ConfirmModalController;
    return ScreenTemplate<S>(
        "CvxConfirmModal", std::string(kConfirmModalLayout),
        [](ScreenNodes& node, S& screen, GameObject&)
        {
            S::Fields fields;
            fields.TitleText = Weak(node.Text("Panel/Title", ""));
            fields.DescriptionText = Weak(node.Text("Panel/Description", ""));
            fields.ConfirmText =
                Weak(node.Button("Panel/Confirm", CrossGameSocialConstants::GenericOkKey, screen, &S::Confirm));
            // Looks up the same node as the confirm button above, so "Panel/Confirm" in the
            // document needs both a button and an image, besides its "Label" child with a text.
            fields.ConfirmButtonImage = Weak(node.Find<Ruvadi::Engine::Image>("Panel/Confirm"));
            fields.CancelText =
                Weak(node.Button("Panel/Cancel", CrossGameSocialConstants::GenericCancelKey, screen, &S::Cancel));
            screen.SetFields(std::move(fields));
            screen.SetTemplateBackButtonResponse(BackButtonResponse::Close);
        });
}

EntryScreenParts EntryScreenParts::AddTo(GameObject& root)
{
    EntryScreenParts parts;
    // The creation order is the stacking order: modals first, then errors, then the framework
    // object. Reordering these blocks would change which of them covers the others.
    auto& modals = StretchedChild(root, "Modals");
    parts.ModalParent = &modals;

    auto& errors = StretchedChild(root, "Errors");
    auto& errorManager = errors.AddComponent<ErrorControllerManager>();
    // Only the template is made here; the toast's document is loaded when the template is built,
    // so a broken toast document does not stop the entry screen from being made.
    errorManager.SetToastTemplate(CrossGameScreenTemplates::ErrorToast());
    parts.Errors = Weak(&errorManager);

    auto& framework = StretchedChild(root, "Framework");
    auto& blocking = framework.AddComponent<GuiFrameworkCommon::InputBlockingManager>();
    auto& input = framework.AddComponent<GuiFrameworkCommon::InputEventService>();
    // Links the service to the blocking manager that BlockerCount later reads back through it.
    input.SetInputBlockingManager(&blocking);
    parts.InputEvents = Weak(&input);
    auto& localization = framework.AddComponent<LocalizationManager>();
    // The table and the languages are set here so that they are in place before Initialize runs on
    // the manager.
    localization.SetTableId(std::string(CrossGameScreenTemplates::kTableId));
    localization.SetSupportedLanguages({"english", "thai"});
    parts.Localization = Weak(&localization);
    return parts;
}

// Run this before Initialize, which passes the same locator to the localization and error
// managers: what they look up there has to be registered by then.
void EntryScreenParts::Register(ServiceLocator& locator) const
{
    locator.AddInstance<GuiFrameworkCommon::InputEventService>(InputEvents.Get());
    // Registered under the interface, so lookups have to ask for ILocalizationManager; a lookup of
    // the concrete LocalizationManager would not find this entry.
    locator.AddInstance<ILocalizationManager>(static_cast<ILocalizationManager*>(Localization.Get()));
    locator.AddInstance<ErrorControllerManager>(Errors.Get());
}

// Each part is tested by itself, so one that has been destroyed is skipped and the others are
// still initialised. The localization manager comes before the error manager.
void EntryScreenParts::Initialize(ServiceLocator& locator, Ruvadi::Engine::Transform& blockerParent) const
{
    if (auto* input = InputEvents.Get())
        input->Initialize(&blockerParent, nullptr);
    if (auto* localization = Localization.Get())
        localization->Initialize(locator);
    if (auto* errors = Errors.Get())
        errors->Initialize(&locator);
}

// Gives null once the "Modals" object has been destroyed, so callers have to check before
// parenting a modal to it.
Ruvadi::Engine::Transform* EntryScreenParts::ModalParentTransform() const
{
    GameObject* modals = ModalParent.Get();
    return modals != nullptr ? &modals->GetTransform() : nullptr;
}

// Also gives 0 when the service has no blocking manager, so 0 does not prove that the input parts
// still exist.
int EntryScreenParts::BlockerCount() const
{
    const auto* input = InputEvents.Get();
    const auto* manager = input != nullptr ? input->GetInputBlockingManager() : nullptr;
    return manager != nullptr ? manager->BlockingCount() : 0;
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
