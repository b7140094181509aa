#include "contacts/import/AbiScreenTemplates.h"

#include "contacts/common/AbiScheduler.h"
#include "contacts/import/AbiLog.h"
#include "contacts/import/ConfirmModalController.h"
#include "contacts/import/DiscoverabilityOnboardingStep.h"
#include "contacts/import/ErrorToastController.h"
#include "contacts/import/InitialOnboardingGuiControllers.h"
#include "contacts/import/InitialOnboardingStep.h"
#include "contacts/import/ManualPermissionInstructionWidget.h"
#include "contacts/import/MessageModalController.h"
#include "contacts/import/PermissionOnboardingStep.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "login/gui/AlphaTransition.h"
#include "login/gui/LocalizedText.h"

#include <string>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

using GuiFrameworkCommon::LocalizedText;
using Ruvadi::Engine::GameObject;
using Ruvadi::Engine::LayoutPaths;
using Ruvadi::Engine::Runtime;
using Ruvadi::Engine::WeakRef;
using TemplatePtr = std::shared_ptr<Ruvadi::Engine::ObjectTemplate>;

// The fields of a built document by node path from its root. The first missing node ends the binding (LayoutPaths
// names the document and the path in its error), so a damaged document gives one error and no screen.
class Nodes
{
public:
    explicit Nodes(GameObject& root) : m_root(root) {}

    [[nodiscard]] bool Complete() const { return m_complete; }

    GameObject* Object(std::string_view path)
    {
        if (!m_complete)
            return nullptr;
        GameObject* found = LayoutPaths::FindObject(m_root, path);
        m_complete = found != nullptr;
        return found;
    }
    template <typename T> T* Find(std::string_view path)
    {
        if (!m_complete)
            return nullptr;
        T* found = LayoutPaths::Find<T>(m_root, path);
        m_complete = found != nullptr;
        return found;
    }
    // The text at the path, localized by the key (set on the template).
    WeakRef<LocalizedText> Text(std::string_view path, const char* key)
    {
        auto* text = Find<Ruvadi::Engine::Text>(path);
        if (text == nullptr)
            return {};
        auto& localized = text->Owner().AddComponent<LocalizedText>();
        localized.SetTextObject(text);
        localized.SetTemplateKey(key);
        return Ruvadi::Engine::MakeWeakRef(&localized);
    }
    // The button at the path calls the handler while the screen lives; its "PATH/Label" shows the key's text.
    template <typename TScreen>
    WeakRef<LocalizedText> Button(std::string_view path, const char* key, TScreen& screen, void (TScreen::*handler)())
    {
        auto* button = Find<Ruvadi::Engine::Button>(path);
        if (button == nullptr)
            return {};
        button->OnClick().AddListener(
            [self = Ruvadi::Engine::MakeWeakRef(&screen), handler]
            {
                if (auto* live = self.Get())
                    (live->*handler)();
            });
        return Text(std::string(path) + "/Label", key);
    }

private:
    GameObject& m_root;
    bool m_complete = true;
};

// The root's canvas group with a fade in and a fade out, then the controller.
template <typename TScreen> TScreen& AddScreen(GameObject& root)
{
    auto& group = root.GetComponent<Ruvadi::Engine::CanvasGroup>() != nullptr
                      ? *root.GetComponent<Ruvadi::Engine::CanvasGroup>()
                      : root.AddComponent<Ruvadi::Engine::CanvasGroup>();
    for (const auto type : {GuiFrameworkCommon::GuiTransitionType::IN, GuiFrameworkCommon::GuiTransitionType::OUT})
    {
        auto& fade = root.AddComponent<GuiFrameworkCommon::AlphaTransition>();
        fade.SetTargetCanvasGroup(&group);
        fade.SetType(type);
        fade.SetDuration(AbiScreenTemplates::kFadeSeconds);
        fade.SetStartAlpha(type == GuiFrameworkCommon::GuiTransitionType::IN ? 0.0f : 1.0f);
        fade.SetEndAlpha(type == GuiFrameworkCommon::GuiTransitionType::IN ? 1.0f : 0.0f);
    }
    return root.AddComponent<TScreen>();
}

GameObject& NotShown(Runtime& runtime, const char* name)
{
    auto& object = runtime.CreateObject(name);
    object.AddComponent<Ruvadi::Engine::RectTransform>();
    object.SetActive(false);
    return object;
}

template <typename TScreen, typename Bind>
TemplatePtr ScreenTemplate(const char* name, std::string_view layout, Bind bind)
{
    return std::make_shared<Ruvadi::Engine::ObjectTemplate>(
        name,
        [name, layout = std::string(layout), bind](Runtime& runtime) -> GameObject&
        {
            std::string error;
            const auto document = Ruvadi::Engine::LayoutContent::Load(runtime, layout, &error);
            if (document == nullptr)
            {
                AbiLog::Error("The {0} screen is not shown: {1}", name, error);
                return NotShown(runtime, name);
            }
            auto& root = document->Instantiate(runtime);
            auto& screen = AddScreen<TScreen>(root);
            Nodes nodes(root);
            bind(nodes, screen, root);
            if (nodes.Complete())
                return root;
            AbiLog::Error("The {0} screen is not shown: its document lacks a node", name);
            runtime.Destroy(root);
            return NotShown(runtime, name);
        });
}

} // namespace

TemplatePtr AbiScreenTemplates::ConfirmModal()
{
    using S = ConfirmModalController;
    return ScreenTemplate<S>("AbiConfirmModal", kConfirmModalLayout,
                             [](Nodes& node, S& screen, GameObject&)
                             {
                                 S::Fields fields;
                                 fields.TitleText = node.Text("Panel/Title", "");
                                 fields.DescriptionPadding = node.Object("Panel/DescriptionPadding");
                                 fields.DescriptionText = node.Text("Panel/Description", "");
                                 fields.ConfirmText = node.Button("Panel/Confirm", "", screen, &S::Confirm);
                                 fields.ConfirmButtonImage =
                                     Ruvadi::Engine::MakeWeakRef(node.Find<Ruvadi::Engine::Image>("Panel/Confirm"));
                                 fields.CancelText = node.Button("Panel/Cancel", "", screen, &S::Cancel);
                                 screen.SetFields(std::move(fields));
                                 screen.SetTemplateBackButtonResponse(GuiFrameworkCommon::BackButtonResponse::Close);
                             });
}

TemplatePtr AbiScreenTemplates::MessageModal()
{
    using S = MessageModalController;
    return ScreenTemplate<S>("AbiMessageModal", kMessageModalLayout,
                             [](Nodes& node, S& screen, GameObject&)
                             {
                                 S::Fields fields;
                                 fields.TitleText = node.Text("Panel/Title", "");
                                 fields.MessageText = node.Text("Panel/Message", "");
                                 fields.CloseText = node.Button("Panel/Close", "", screen, &S::ClickClose);
                                 screen.SetFields(std::move(fields));
                             });
}

TemplatePtr AbiScreenTemplates::ErrorToast()
{
    using S = ErrorToastController;
    return ScreenTemplate<S>("AbiErrorToast", kErrorToastLayout,
                             [](Nodes& node, S& screen, GameObject& root)
                             {
                                 screen.SetErrorText(node.Find<Ruvadi::Engine::Text>("Panel/Message"));
                                 screen.SetCloseText(
                                     node.Button("Panel/Close", "abi_generic_close", screen, &S::ClickClose).Get());
                                 screen.SetScheduler(&root.AddComponent<AbiScheduler>());
                                 // The toast keeps its text until closed; a toast does not take the back key.
                                 screen.SetSecondsBeforeDismiss(S::kDefaultSecondsBeforeDismiss);
                             });
}

TemplatePtr AbiScreenTemplates::NewUserInitialOnboarding()
{
    using S = NewUserInitialOnboardingGuiController;
    return ScreenTemplate<S>(
        "AbiNewUserInitialOnboarding", kNewUserInitialOnboardingLayout,
        [](Nodes& node, S& screen, GameObject&)
        {
            S::Fields fields;
            fields.TitleText = node.Text("Panel/Title", "abi_onboarding_intro_title");
            fields.DescriptionText = node.Text("Panel/Description", "abi_onboarding_intro_description");
            fields.PrivacyText = node.Text("Panel/Privacy", "abi_onboarding_intro_privacy");
            fields.LearnMoreText =
                node.Button("Panel/LearnMore", "abi_onboarding_learn_more", screen, &S::OnClickLearnMore);
            fields.LearnMoreObject = node.Object("Panel/LearnMore");
            fields.ConfirmButtonText =
                node.Button("Panel/Confirm", "abi_onboarding_generic_continue", screen, &S::OnContinue);
            fields.DeclineButtonText =
                node.Button("Panel/Decline", "abi_onboarding_generic_not_now", screen, &S::OnCancel);
            screen.SetFields(std::move(fields));
        });
}

TemplatePtr AbiScreenTemplates::V1UserInitialOnboarding()
{
    using S = V1UserInitialOnboardingGuiController;
    return ScreenTemplate<S>(
        "AbiV1UserInitialOnboarding", kV1UserInitialOnboardingLayout,
        [](Nodes& node, S& screen, GameObject&)
        {
            S::Fields fields;
            fields.V1TitleText = node.Text("Panel/Title", "abi_onboarding_v1_title");
            fields.V1DescriptionText = node.Text("Panel/Description", "abi_onboarding_v1_description");
            fields.ConfirmButtonText =
                node.Button("Panel/Confirm", "abi_onboarding_generic_continue", screen, &S::OnContinue);
            fields.DeclineButtonText =
                node.Button("Panel/Decline", "abi_onboarding_generic_not_now", screen, &S::OnCancel);
            screen.SetFields(std::move(fields));
        });
}

TemplatePtr AbiScreenTemplates::InitialOnboardingStep()
{
    // The step shows nothing of its own: its introduction screen goes into its content, and fades with it.
    return std::make_shared<Ruvadi::Engine::ObjectTemplate>(
        "AbiInitialOnboardingStep",
        [](Runtime& runtime) -> GameObject&
        {
            auto& root = runtime.CreateObject("AbiInitialOnboardingStep");
            auto& rect = root.AddComponent<Ruvadi::Engine::RectTransform>();
            (void)rect.SetAnchors({0, 0}, {1, 1});
            (void)rect.SetSizeDelta({0, 0});
            auto& content = runtime.CreateObject("Content");
            (void)content.GetTransform().SetParent(&root.GetTransform());
            auto& contentRect = content.AddComponent<Ruvadi::Engine::RectTransform>();
            (void)contentRect.SetAnchors({0, 0}, {1, 1});
            (void)contentRect.SetSizeDelta({0, 0});
            auto& step = AddScreen<Internal::InitialOnboardingStep>(root);
            step.SetFields(
                {.GuiParent = &content.GetTransform(),
                 .NewUserTemplate = NewUserInitialOnboarding(),
                 .V1UserTemplate = V1UserInitialOnboarding(),
                 .CanvasGroup = Ruvadi::Engine::MakeWeakRef(root.GetComponent<Ruvadi::Engine::CanvasGroup>())});
            return root;
        });
}

TemplatePtr AbiScreenTemplates::PermissionOnboardingStep()
{
    using S = Internal::PermissionOnboardingStep;
    return ScreenTemplate<S>("AbiPermissionOnboarding", kPermissionOnboardingLayout,
                             [](Nodes& node, S& screen, GameObject& root)
                             {
                                 S::Fields fields;
                                 fields.TitleText = node.Text("Panel/Title", "");
                                 fields.DescriptionText = node.Text("Panel/Description", "");
                                 fields.ConfirmButtonText = node.Button(
                                     "Panel/Confirm", "abi_permission_manual_open_settings", screen, &S::Confirm);
                                 fields.DeclineButtonText =
                                     node.Button("Panel/Decline", "abi_onboarding_generic_not_now", screen, &S::Cancel);
                                 if (auto* list = node.Object("Panel/Instructions"))
                                     fields.InstructionListParent = &list->GetTransform();
                                 fields.CanvasGroup =
                                     Ruvadi::Engine::MakeWeakRef(root.GetComponent<Ruvadi::Engine::CanvasGroup>());
                                 fields.InstructionTemplate = ManualPermissionInstruction();
                                 fields.Scheduler = Ruvadi::Engine::MakeWeakRef(&root.AddComponent<AbiScheduler>());
                                 screen.SetFields(std::move(fields));
                             });
}

TemplatePtr AbiScreenTemplates::ManualPermissionInstruction()
{
    return std::make_shared<Ruvadi::Engine::ObjectTemplate>(
        "AbiManualPermissionInstruction",
        [](Runtime& runtime) -> GameObject&
        {
            std::string error;
            const auto document =
                Ruvadi::Engine::LayoutContent::Load(runtime, kManualPermissionInstructionLayout, &error);
            if (document == nullptr)
            {
                AbiLog::Error("The manual permission instruction is not shown: {0}", error);
                return NotShown(runtime, "AbiManualPermissionInstruction");
            }
            auto& root = document->Instantiate(runtime);
            Nodes node(root);
            auto* picture = node.Find<Ruvadi::Engine::Image>("Picture");
            const auto label = node.Text("Label", "");
            if (!node.Complete())
            {
                runtime.Destroy(root);
                return NotShown(runtime, "AbiManualPermissionInstruction");
            }
            root.AddComponent<ManualPermissionInstructionWidget>().SetFields(picture, label.Get());
            return root;
        });
}

TemplatePtr AbiScreenTemplates::DiscoverabilityOnboardingStep()
{
    using S = Internal::DiscoverabilityOnboardingStep;
    return ScreenTemplate<S>(
        "AbiDiscoverabilityOnboarding", kDiscoverabilityOnboardingLayout,
        [](Nodes& node, S& screen, GameObject& root)
        {
            S::Fields fields;
            fields.TitleText = node.Text("Panel/Title", "abi_discoverability_title");
            fields.DescriptionText = node.Text("Panel/Description", "abi_discoverability_description");
            fields.LearnMoreText =
                node.Button("Panel/LearnMore", "abi_onboarding_learn_more", screen, &S::OnClickLearnMore);
            fields.LearnMoreObject = node.Object("Panel/LearnMore");
            fields.ToggleDescText = node.Text("Panel/ToggleRow/Description", "abi_discoverability_toggle_description");
            fields.DiscoverableToggle =
                Ruvadi::Engine::MakeWeakRef(node.Find<Ruvadi::Engine::Toggle>("Panel/ToggleRow/Discoverable"));
            fields.ToggleNoteText = node.Text("Panel/ToggleNote", "abi_discoverability_toggle_note");
            fields.ConfirmButtonText =
                node.Button("Panel/Confirm", "abi_onboarding_generic_continue", screen, &S::OnContinue);
            fields.DeclineButtonText =
                node.Button("Panel/Decline", "abi_onboarding_generic_not_now", screen, &S::OnCancel);
            fields.CanvasGroup = Ruvadi::Engine::MakeWeakRef(root.GetComponent<Ruvadi::Engine::CanvasGroup>());
            screen.SetFields(std::move(fields));
        });
}

} // namespace Corvane::Platform::AddressBookImport::Internal
