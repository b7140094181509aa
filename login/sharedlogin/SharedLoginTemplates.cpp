#include "login/sharedlogin/SharedLoginTemplates.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "login/gui/AlphaTransition.h"
#include "login/gui/InputBlockingManager.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "login/gui/LocalizedText.h"
#include "login/sharedlogin/SharedLoginConfirmController.h"
#include "login/sharedlogin/SharedLoginLog.h"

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
// The screen the documents are laid out for, in reference units.
constexpr Ruvadi::Engine::Vector2 kReferenceScreen{1080, 2340};

// A text of the document whose content becomes the key's localized text (the screen sets the arguments).
Gui::LocalizedText& Localized(Ruvadi::Engine::Text& text, const char* key)
{
    auto& localized = text.Owner().AddComponent<Gui::LocalizedText>();
    localized.SetTextObject(&text);
    localized.SetTemplateKey(key);
    return localized;
}

// A press of the button calls the handler on the screen while it lives.
void Bind(Ruvadi::Engine::Button& button, SharedLoginConfirmController& screen,
          void (SharedLoginConfirmController::*handler)())
{
    button.OnClick().AddListener(
        [self = Ruvadi::Engine::MakeWeakRef(&screen), handler]
        {
            if (auto* live = self.Get())
                (live->*handler)();
        });
}

// The parts of a built screen by their node paths; missing ones are null (each logged by LayoutPaths).
struct Nodes
{
    explicit Nodes(const GameObject& root)
        : Group(Find<Ruvadi::Engine::CanvasGroup>(root, "")),
          Title(Find<Ruvadi::Engine::Text>(root, SharedLoginTemplates::kTitlePath)),
          Description(Find<Ruvadi::Engine::Text>(root, SharedLoginTemplates::kDescriptionPath)),
          Credentials(Ruvadi::Engine::LayoutPaths::FindObject(root, SharedLoginTemplates::kCredentialsPath)),
          ProviderImage(Find<Ruvadi::Engine::Image>(root, SharedLoginTemplates::kProviderImagePath)),
          CredentialsText(Find<Ruvadi::Engine::Text>(root, SharedLoginTemplates::kCredentialsTextPath)),
          Confirm(Find<Ruvadi::Engine::Button>(root, SharedLoginTemplates::kConfirmPath)),
          ConfirmLabel(Find<Ruvadi::Engine::Text>(root, SharedLoginTemplates::kConfirmLabelPath)),
          Decline(Find<Ruvadi::Engine::Button>(root, SharedLoginTemplates::kDeclinePath)),
          DeclineLabel(Find<Ruvadi::Engine::Text>(root, SharedLoginTemplates::kDeclineLabelPath)),
          PrivacyLink(Find<Ruvadi::Engine::Button>(root, SharedLoginTemplates::kPrivacyLinkPath)),
          PrivacyLinkLabel(Find<Ruvadi::Engine::Text>(root, SharedLoginTemplates::kPrivacyLinkLabelPath))
    {
    }

    [[nodiscard]] bool Complete() const
    {
        return Group != nullptr && Title != nullptr && Description != nullptr && Credentials != nullptr &&
               ProviderImage != nullptr && CredentialsText != nullptr && Confirm != nullptr &&
               ConfirmLabel != nullptr && Decline != nullptr && DeclineLabel != nullptr && PrivacyLink != nullptr &&
               PrivacyLinkLabel != nullptr;
    }

    template <typename T> static T* Find(const GameObject& root, std::string_view path)
    {
        return Ruvadi::Engine::LayoutPaths::Find<T>(root, path);
    }

    Ruvadi::Engine::CanvasGroup* Group;
    Ruvadi::Engine::Text* Title;
    Ruvadi::Engine::Text* Description;
    GameObject* Credentials;
    Ruvadi::Engine::Image* ProviderImage;
    Ruvadi::Engine::Text* CredentialsText;
    Ruvadi::Engine::Button* Confirm;
    Ruvadi::Engine::Text* ConfirmLabel;
    Ruvadi::Engine::Button* Decline;
    Ruvadi::Engine::Text* DeclineLabel;
    Ruvadi::Engine::Button* PrivacyLink;
    Ruvadi::Engine::Text* PrivacyLinkLabel;
};

// The screen's document built under the parent, or null (logged) when it does not load or is not this screen.
GameObject* BuildLayout(GameObject& parent, const char* name)
{
    auto& runtime = parent.GetRuntime();
    const std::string key = SharedLoginTemplates::LayoutKey(name);
    std::string error;
    const auto layout = Ruvadi::Engine::LayoutContent::Load(runtime, key, &error);
    if (layout == nullptr)
    {
        SharedLoginLog::Error("The shared login screen {0} is not shown: {1}", name, error);
        return nullptr;
    }
    auto& root = layout->Instantiate(runtime, &parent.GetTransform()); // in the parent's scene
    if (root.Name() == name)
        return &root;
    SharedLoginLog::Error("The shared login screen {0} is not shown: the root of {1} is '{2}'", name, key, root.Name());
    runtime.Destroy(root);
    return nullptr;
}

template <typename TScreen> ConfirmScreenTemplate ScreenTemplate(const char* name, const char* titleKey)
{
    return [name, titleKey](GameObject& parent) -> std::shared_ptr<ISharedLoginConfirmScreen>
    {
        auto* root = BuildLayout(parent, name);
        if (root == nullptr)
            return nullptr;
        const Nodes nodes(*root);
        if (!nodes.Complete())
        {
            root->GetRuntime().Destroy(*root);
            return nullptr;
        }
        // The controller gathers the fades on its object when it is added, so they come first.
        for (const auto type : {Gui::GuiTransitionType::IN, Gui::GuiTransitionType::OUT})
        {
            auto& fade = root->AddComponent<Gui::AlphaTransition>();
            fade.SetTargetCanvasGroup(nodes.Group);
            fade.SetType(type);
            fade.SetDuration(SharedLoginTemplates::kFadeSeconds);
            fade.SetStartAlpha(type == Gui::GuiTransitionType::IN ? 0.0f : 1.0f);
            fade.SetEndAlpha(type == Gui::GuiTransitionType::IN ? 1.0f : 0.0f);
        }
        auto& screen = root->AddComponent<TScreen>();
        SharedLoginConfirmController::Parts parts;
        parts.AppInfoList = SharedLoginTemplates::AppInfo();
        parts.AuthProviderInfoList = SharedLoginTemplates::ProviderInfo();
        parts.TitleText = &Localized(*nodes.Title, titleKey);
        parts.DescriptionText = &Localized(*nodes.Description, "");
        parts.CredentialsParent = nodes.Credentials;
        parts.ProviderImage = nodes.ProviderImage;
        parts.CredentialsText = nodes.CredentialsText;
        parts.ConfirmText = &Localized(*nodes.ConfirmLabel, SharedLoginTemplates::kConfirmKey);
        parts.DeclineText = &Localized(*nodes.DeclineLabel, SharedLoginTemplates::kDeclineKey);
        parts.PrivacyLinkText = &Localized(*nodes.PrivacyLinkLabel, SharedLoginTemplates::kPrivacyLinkTextKey);
        Bind(*nodes.Confirm, screen, &SharedLoginConfirmController::Confirm);
        Bind(*nodes.Decline, screen, &SharedLoginConfirmController::Decline);
        Bind(*nodes.PrivacyLink, screen, &SharedLoginConfirmController::ClickPrivacyLink);
        screen.SetParts(std::move(parts));
        return root->GetComponentShared<TScreen>();
    };
}

} // namespace

std::string SharedLoginTemplates::LayoutKey(std::string_view screenName)
{
    return "ui/sharedlogin/" + std::string(screenName) + ".layout";
}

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
    canvas.AddComponent<Ruvadi::Engine::Canvas>().SetSortingOrder(kCanvasSortingOrder);
    auto& scaler = canvas.AddComponent<Ruvadi::Engine::CanvasScaler>();
    scaler.SetScaleMode(Ruvadi::Engine::ScaleMode::ScaleWithScreenSize);
    (void)scaler.SetReferenceResolution(kReferenceScreen);
    scaler.SetScreenMatchMode(Ruvadi::Engine::ScreenMatchMode::Expand);
    canvas.AddComponent<Ruvadi::Engine::GraphicRaycaster>();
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
