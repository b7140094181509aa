#include "login/deleteaccount/DeleteAccountTemplates.h"

#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "login/deleteaccount/ConfirmDeleteGuiController.h"
#include "login/deleteaccount/DeleteAccountErrorGuiController.h"
#include "login/deleteaccount/DeleteAccountIntroGuiController.h"
#include "login/deleteaccount/DeleteAccountManager.h"
#include "login/deleteaccount/HelpshiftConfirmationGuiController.h"
#include "login/deleteaccount/PhoneAuthGuiController.h"
#include "login/deleteaccount/ScheduledDeleteGuiController.h"
#include "login/gui/AlphaTransition.h"
#include "login/gui/InputBlockingManager.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "login/gui/LocalizedText.h"

#include <functional>
#include <string>

namespace Corvane::Platform::DeleteAccount
{
namespace
{

using Ruvadi::Engine::GameObject;
using Ruvadi::Engine::Runtime;
using Ruvadi::Engine::WeakRef;
namespace Gui = GuiFrameworkCommon;

// The languages the deletion's table has files for.
const std::vector<std::string> kLanguages = {"English", "Thai", "Dutch"};

GameObject& Child(Runtime& runtime, GameObject& parent, const std::string& name)
{
    auto& object = runtime.CreateObject(name);
    (void)object.GetTransform().SetParent(&parent.GetTransform());
    auto& rect = object.AddComponent<Ruvadi::Engine::RectTransform>();
    (void)rect.SetAnchors({0, 0}, {1, 1});
    (void)rect.SetSizeDelta({0, 0});
    return object;
}

// A text element under the parent whose content is the key's localized text.
WeakRef<Gui::LocalizedText> Localized(Runtime& runtime, GameObject& parent, const std::string& name, const char* key)
{
    auto& object = Child(runtime, parent, name);
    auto& text = object.AddComponent<Ruvadi::Engine::Text>();
    auto& localized = object.AddComponent<Gui::LocalizedText>();
    localized.SetTextObject(&text);
    localized.SetTemplateKey(key);
    return Ruvadi::Engine::MakeWeakRef(&localized);
}

// A button with a localized label; a press calls the handler on the screen while it lives.
template <typename TScreen>
Ruvadi::Engine::Button& ButtonOf(Runtime& runtime, GameObject& parent, TScreen& screen, const std::string& name,
                                 const char* key, WeakRef<Gui::LocalizedText>& label, void (TScreen::*handler)())
{
    auto& object = Child(runtime, parent, name);
    auto& button = object.AddComponent<Ruvadi::Engine::Button>();
    label = Localized(runtime, object, name + "Label", key);
    button.OnClick().AddListener(
        [self = Ruvadi::Engine::MakeWeakRef(&screen), handler]
        {
            if (auto* live = self.Get())
                (live->*handler)();
        });
    return button;
}

// A screen's root: a UI object that fades in and out, with the screen component on it.
template <typename TScreen> TScreen& ScreenRoot(Runtime& runtime, GameObject*& root, const char* name)
{
    root = &runtime.CreateObject(name);
    auto& rect = root->AddComponent<Ruvadi::Engine::RectTransform>();
    (void)rect.SetAnchors({0, 0}, {1, 1});
    auto& group = root->AddComponent<Ruvadi::Engine::CanvasGroup>();
    for (const auto type : {Gui::GuiTransitionType::IN, Gui::GuiTransitionType::OUT})
    {
        auto& fade = root->AddComponent<Gui::AlphaTransition>();
        fade.SetTargetCanvasGroup(&group);
        fade.SetType(type);
        fade.SetDuration(DeleteAccountTemplates::kFadeSeconds);
        fade.SetStartAlpha(type == Gui::GuiTransitionType::IN ? 0.0f : 1.0f);
        fade.SetEndAlpha(type == Gui::GuiTransitionType::IN ? 1.0f : 0.0f);
    }
    return root->AddComponent<TScreen>();
}

template <typename TScreen, typename Build>
std::shared_ptr<Ruvadi::Engine::ObjectTemplate> ScreenTemplate(const char* name, Build build)
{
    return std::make_shared<Ruvadi::Engine::ObjectTemplate>(name,
                                                            [name, build](Runtime& runtime) -> GameObject&
                                                            {
                                                                GameObject* root = nullptr;
                                                                auto& screen = ScreenRoot<TScreen>(runtime, root, name);
                                                                build(runtime, *root, screen);
                                                                return *root;
                                                            });
}

} // namespace

std::shared_ptr<Ruvadi::Engine::ObjectTemplate> DeleteAccountTemplates::Intro()
{
    using S = DeleteAccountIntroGuiController;
    return ScreenTemplate<S>(
        "DeleteAccountIntro",
        [](Runtime& runtime, GameObject& root, S& screen)
        {
            screen.deleteAccountIntroTitle = Localized(runtime, root, "Title", "delete_account_intro_title");
            screen.deleteAccountIntroDescription = Localized(runtime, root, "Description", "delete_account_intro_desc");
            screen.appLogoParent = &Child(runtime, root, "Logo");
            screen.codename =
                Ruvadi::Engine::MakeWeakRef(&Child(runtime, root, "Codename").AddComponent<Ruvadi::Engine::Text>());
            ButtonOf(runtime, root, screen, "Continue", "delete_account_button_continue",
                     screen.deleteAccountIntroButtonContinue, &S::OnContinue);
            ButtonOf(runtime, root, screen, "Back", "delete_account_button_back", screen.deleteAccountIntroButtonBack,
                     &S::OnBack);
        });
}

std::shared_ptr<Ruvadi::Engine::ObjectTemplate> DeleteAccountTemplates::HelpshiftConfirmation()
{
    using S = HelpshiftConfirmationGuiController;
    return ScreenTemplate<S>("HelpshiftConfirmation",
                             [](Runtime& runtime, GameObject& root, S& screen)
                             {
                                 screen.helpshiftConfirmationTitle =
                                     Localized(runtime, root, "Title", "delete_account_helpshift_verify_title");
                                 screen.helpshiftConfirmationDescription =
                                     Localized(runtime, root, "Description", "delete_account_helpshift_verify_desc");
                                 screen.helpshiftConfirmationNote =
                                     Localized(runtime, root, "Note", "delete_account_helpshift_verify_note");
                                 ButtonOf(runtime, root, screen, "Ok", "delete_account_button_ok",
                                          screen.helpshiftConfirmationButtonOk, &S::OnContinue);
                                 auto& revoke =
                                     ButtonOf(runtime, root, screen, "AppleRevoke", "delete_account_apple_revoke_help",
                                              screen.helpshiftConfirmationRevokeButton, &S::OnAppleRevokeClicked);
                                 screen.helpshiftAppleRevokeButtonObject = Ruvadi::Engine::MakeWeakRef(&revoke);
                             });
}

std::shared_ptr<Ruvadi::Engine::ObjectTemplate> DeleteAccountTemplates::Error()
{
    using S = DeleteAccountErrorGuiController;
    return ScreenTemplate<S>("DeleteAccountError",
                             [](Runtime& runtime, GameObject& root, S& screen)
                             {
                                 screen.deleteAccountErrorTitle =
                                     Localized(runtime, root, "Title", "delete_account_error_generic_title");
                                 screen.deleteAccountErrorDescription =
                                     Localized(runtime, root, "Description", "delete_account_error_generic_desc");
                                 ButtonOf(runtime, root, screen, "Contact", "delete_account_button_contact_corvane",
                                          screen.deleteAccountErrorButtonContact, &S::OnContactSupport);
                                 ButtonOf(runtime, root, screen, "TryAgain", "delete_account_button_try_again",
                                          screen.deleteAccountErrorButtonTryAgain, &S::OnTryAgainLater);
                             });
}

std::shared_ptr<Ruvadi::Engine::ObjectTemplate> DeleteAccountTemplates::ScheduledDelete()
{
    using S = ScheduledDeleteGuiController;
    return ScreenTemplate<S>(
        "ScheduledDelete",
        [](Runtime& runtime, GameObject& root, S& screen)
        {
            screen.scheduledDeleteTitle = Localized(runtime, root, "Title", "delete_account_scheduled_title");
            screen.scheduledDeleteDescription =
                Localized(runtime, root, "Description", "delete_account_scheduled_desc");
            ButtonOf(runtime, root, screen, "Ok", "delete_account_button_ok", screen.scheduledDeleteButtonOk, &S::OnOK);
        });
}

std::shared_ptr<Ruvadi::Engine::ObjectTemplate> DeleteAccountTemplates::PhoneAuth()
{
    using S = PhoneAuthGuiController;
    return ScreenTemplate<S>("PhoneAuth",
                             [](Runtime& runtime, GameObject& root, S& screen)
                             {
                                 screen.phoneAuthTitle =
                                     Localized(runtime, root, "Title", "delete_account_device_lock_title");
                                 screen.phoneAuthDescription =
                                     Localized(runtime, root, "Description", "delete_account_device_lock_desc");
                                 ButtonOf(runtime, root, screen, "WhyWeAsk", "delete_account_device_lock_help",
                                          screen.phoneAuthLink, &S::OnWhyWeAskThis);
                                 ButtonOf(runtime, root, screen, "Continue", "delete_account_button_continue",
                                          screen.phoneAuthButtonContinue, &S::OnContinue);
                                 ButtonOf(runtime, root, screen, "Cancel", "delete_account_button_cancel",
                                          screen.phoneAuthButtonCancel, &S::OnCancel);
                             });
}

std::shared_ptr<Ruvadi::Engine::ObjectTemplate> DeleteAccountTemplates::ConfirmDelete()
{
    using S = ConfirmDeleteGuiController;
    return ScreenTemplate<S>(
        "ConfirmDelete",
        [](Runtime& runtime, GameObject& root, S& screen)
        {
            screen.confirmDeleteTitle =
                Localized(runtime, root, "Title", "delete_account_confirm_account_deletion_title");
            screen.confirmDeletePrompt =
                Localized(runtime, root, "Prompt", "delete_account_confirm_account_deletion_prompt");
            screen.confirmDeleteTypeName =
                Localized(runtime, root, "TypeName", "delete_account_confirm_account_deletion_username");
            screen.confirmDeleteTypeNameTextObject =
                Ruvadi::Engine::MakeWeakRef(screen.confirmDeleteTypeName.Get()->GetText());
            screen.confirmDeleteIncorrect =
                Localized(runtime, root, "Incorrect", "delete_account_confirm_account_deletion_error");
            screen.confirmDeleteIncorrectTextObject =
                Ruvadi::Engine::MakeWeakRef(screen.confirmDeleteIncorrect.Get()->GetText());
            auto& inputObject = Child(runtime, root, "NameInput");
            auto& input = inputObject.AddComponent<Ruvadi::Engine::InputField>();
            input.SetTextComponent(&Child(runtime, inputObject, "Text").AddComponent<Ruvadi::Engine::Text>());
            screen.nameInputObject = Ruvadi::Engine::MakeWeakRef(&input);
            auto& remove = ButtonOf(runtime, root, screen, "Delete", "delete_account_confirm_account_delete_button",
                                    screen.confirmDeleteButtonDelete, &S::OnDelete);
            screen.deleteButtonObject = Ruvadi::Engine::MakeWeakRef(&remove);
            ButtonOf(runtime, root, screen, "Cancel", "delete_account_button_cancel", screen.confirmDeleteButtonCancel,
                     &S::OnCancel);
        });
}

Ruvadi::Engine::GameObject* DeleteAccountTemplates::Find(GameObject& root, std::string_view name)
{
    if (root.Name() == name)
        return &root;
    for (auto* child : root.GetTransform().Children())
        if (auto* found = Find(child->Owner(), name))
            return found;
    return nullptr;
}

std::shared_ptr<Ruvadi::Engine::ObjectTemplate> DeleteAccountTemplates::Manager()
{
    return std::make_shared<Ruvadi::Engine::ObjectTemplate>(
        kAddress,
        [](Runtime& runtime) -> GameObject&
        {
            auto& root = runtime.CreateObject(kAddress);
            root.AddComponent<Ruvadi::Engine::RectTransform>();
            root.AddComponent<Ruvadi::Engine::Canvas>();
            auto& texts = root.AddComponent<Gui::LocalizationManager>();
            texts.SetTableId(kTableId);
            texts.SetSupportedLanguages(kLanguages);
            auto& blocking = root.AddComponent<Gui::InputBlockingManager>();
            auto& input = root.AddComponent<Gui::InputEventService>();
            input.SetInputBlockingManager(&blocking);
            auto& modals = Child(runtime, root, "Modals");
            auto& blockers = Child(runtime, root, "Blockers");
            input.Initialize(&blockers.GetTransform(), nullptr);
            auto& manager = root.AddComponent<DeleteAccountManager>();
            manager.localizationManager = Ruvadi::Engine::MakeWeakRef(&texts);
            manager.inputEventService = Ruvadi::Engine::MakeWeakRef(&input);
            manager.modalParent = &modals;
            manager.introPrefab = Intro();
            manager.helpshiftConfirmationPrefab = HelpshiftConfirmation();
            manager.errorPrefab = Error();
            manager.scheduledDeletePrefab = ScheduledDelete();
            manager.phoneAuthPrefab = PhoneAuth();
            manager.confirmDeletePrefab = ConfirmDelete();
            return root;
        });
}

} // namespace Corvane::Platform::DeleteAccount
