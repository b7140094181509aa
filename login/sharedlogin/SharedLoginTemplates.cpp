#include "login/sharedlogin/SharedLoginTemplates.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "login/gui/AlphaTransition.h"
#include "login/gui/InputBlockingManager.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "login/gui/LocalizedText.h"
#include "login/sharedlogin/SharedLoginConfirmController.h"

#include <string>
#include <vector>

namespace Corvane::Platform::SharedLogin
{
namespace
{

using Ruvadi::Engine::GameObject;
namespace Gui = GuiFrameworkCommon;

// The languages the table has files for.
const std::vector<std::string> kLanguages = {"English", "Thai"};

GameObject& Child(GameObject& parent, const std::string& name)
{
    auto& object = parent.GetRuntime().CreateObject(name, parent.GetScene());
    (void)object.GetTransform().SetParent(&parent.GetTransform());
    auto& rect = object.AddComponent<Ruvadi::Engine::RectTransform>();
    (void)rect.SetAnchors({0, 0}, {1, 1});
    (void)rect.SetSizeDelta({0, 0});
    return object;
}

// A text element under the parent whose content is the key's localized text (the screen sets the arguments).
Gui::LocalizedText* Localized(GameObject& parent, const std::string& name, const char* key)
{
    auto& object = Child(parent, name);
    auto& text = object.AddComponent<Ruvadi::Engine::Text>();
    auto& localized = object.AddComponent<Gui::LocalizedText>();
    localized.SetTextObject(&text);
    localized.SetTemplateKey(key);
    return &localized;
}

// A button with a localized label; a press calls the handler on the screen while it lives.
Gui::LocalizedText* ButtonOf(GameObject& parent, SharedLoginConfirmController& screen, const std::string& name,
                             const char* key, void (SharedLoginConfirmController::*handler)())
{
    auto& object = Child(parent, name);
    auto& button = object.AddComponent<Ruvadi::Engine::Button>();
    auto* label = Localized(object, name + "Label", key);
    button.OnClick().AddListener(
        [self = Ruvadi::Engine::MakeWeakRef(&screen), handler]
        {
            if (auto* live = self.Get())
                (live->*handler)();
        });
    return label;
}

template <typename TScreen> ConfirmScreenTemplate ScreenTemplate(const char* name, const char* titleKey)
{
    return [name, titleKey](GameObject& parent) -> std::shared_ptr<ISharedLoginConfirmScreen>
    {
        auto& root = Child(parent, name);
        auto& group = root.AddComponent<Ruvadi::Engine::CanvasGroup>();
        for (const auto type : {Gui::GuiTransitionType::IN, Gui::GuiTransitionType::OUT})
        {
            auto& fade = root.AddComponent<Gui::AlphaTransition>();
            fade.SetTargetCanvasGroup(&group);
            fade.SetType(type);
            fade.SetDuration(SharedLoginTemplates::kFadeSeconds);
            fade.SetStartAlpha(type == Gui::GuiTransitionType::IN ? 0.0f : 1.0f);
            fade.SetEndAlpha(type == Gui::GuiTransitionType::IN ? 1.0f : 0.0f);
        }
        auto& screen = root.AddComponent<TScreen>();
        SharedLoginConfirmController::Parts parts;
        parts.AppInfoList = SharedLoginTemplates::AppInfo();
        parts.AuthProviderInfoList = SharedLoginTemplates::ProviderInfo();
        parts.TitleText = Localized(root, "Title", titleKey);
        parts.DescriptionText = Localized(root, "Description", "");
        auto& credentials = Child(root, "Credentials");
        parts.CredentialsParent = &credentials;
        parts.ProviderImage = &Child(credentials, "ProviderImage").AddComponent<Ruvadi::Engine::Image>();
        parts.CredentialsText = &Child(credentials, "CredentialsText").AddComponent<Ruvadi::Engine::Text>();
        parts.ConfirmText = ButtonOf(root, screen, "Confirm", SharedLoginTemplates::kConfirmKey,
                                     &SharedLoginConfirmController::Confirm);
        parts.DeclineText = ButtonOf(root, screen, "Decline", SharedLoginTemplates::kDeclineKey,
                                     &SharedLoginConfirmController::Decline);
        parts.PrivacyLinkText = ButtonOf(root, screen, "PrivacyLink", SharedLoginTemplates::kPrivacyLinkTextKey,
                                         &SharedLoginConfirmController::ClickPrivacyLink);
        screen.SetParts(std::move(parts));
        return root.GetComponentShared<TScreen>();
    };
}

} // namespace

SharedLoginAppInfoList SharedLoginTemplates::AppInfo()
{
    return {{{"valorgrid", "game_title_ruvadi"}, {"fixture-other-app", "game_title_fixture_other_app"}}};
}

SLAuthProviderInfoList SharedLoginTemplates::ProviderInfo()
{
    return {{{"google", "provider_name_google", nullptr, {0.26f, 0.52f, 0.96f, 1.f}},
             {"facebook", "provider_name_facebook", nullptr, {0.23f, 0.35f, 0.6f, 1.f}},
             {"apple", "provider_name_apple", nullptr, {0.f, 0.f, 0.f, 1.f}},
             {"super_awesome", "provider_name_kids", nullptr, {0.95f, 0.6f, 0.1f, 1.f}},
             {"guest_login_token", "provider_name_guest", nullptr, {0.5f, 0.5f, 0.5f, 1.f}}}};
}

ConfirmScreenTemplate SharedLoginTemplates::ConfirmUseCredentials()
{
    return ScreenTemplate<ConfirmUseCredentialsController>(kConfirmUseCredentials, kReturningPlayerTitleKey);
}

ConfirmScreenTemplate SharedLoginTemplates::ConfirmNewPlayer()
{
    return ScreenTemplate<ConfirmNewPlayerController>(kConfirmNewPlayer, kNewPlayerTitleKey);
}

SharedLoginTemplates::ConsumerUi SharedLoginTemplates::Consumer(GameObject& parent,
                                                                Mirrin::Tasks::IAsyncTaskQueue* queue)
{
    auto& canvas = parent.GetRuntime().CreateObject(kCanvasName, parent.GetScene());
    (void)canvas.GetTransform().SetParent(&parent.GetTransform());
    canvas.AddComponent<Ruvadi::Engine::RectTransform>();
    canvas.AddComponent<Ruvadi::Engine::Canvas>();
    auto& texts = canvas.AddComponent<Gui::LocalizationManager>();
    texts.SetTableId(kTableId);
    texts.SetSupportedLanguages(kLanguages);
    auto& blocking = canvas.AddComponent<Gui::InputBlockingManager>();
    auto& input = canvas.AddComponent<Gui::InputEventService>();
    input.SetInputBlockingManager(&blocking);

    ConsumerUi ui;
    ui.Canvas = &canvas;
    ui.Manager.ConfirmUseCredentials = ConfirmUseCredentials();
    ui.Manager.ConfirmNewPlayer = ConfirmNewPlayer();
    ui.Manager.Queue = queue;
    ui.Manager.ParentInputEventService = &input;
    ui.Manager.LocalizationManager = &texts;
    return ui;
}

} // namespace Corvane::Platform::SharedLogin
