/*
 * Builds the object templates for the import's dialogs, toast, onboarding screens and instruction
 * row. Most methods pair a layout key with a binding function that looks nodes up by path, gathers
 * them in the controller's Fields, wires button presses to the controller's methods and hands the
 * lot over in one SetFields call. Binding happens when a template is instantiated, not when the
 * method returns, so a wrong path shows up only then; paths here and in the layout document have
 * to change together. The introduction and permission steps also carry further templates, from
 * which their inner objects are made later.
 */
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
#include "contacts/import/ScreenTemplateKit.h"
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
using Ruvadi::Engine::Runtime;
using TemplatePtr = std::shared_ptr<Ruvadi::Engine::ObjectTemplate>;

} // namespace

// The two-way dialog: its buttons call Confirm and Cancel on the controller, and the back key is
// answered by closing.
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
                                 // The same path as the button above, looked up a second time for
                                 // its Image, so the confirm node has to carry both components.
                                 fields.ConfirmButtonImage =
                                     Ruvadi::Engine::MakeWeakRef(node.Find<Ruvadi::Engine::Image>("Panel/Confirm"));
                                 fields.CancelText = node.Button("Panel/Cancel", "", screen, &S::Cancel);
                                 // Takes no path: the kit finds the panel's height controller
                                 // itself.
                                 fields.DynamicHeightController = node.PanelHeight();
                                 screen.SetFields(std::move(fields));
                                 screen.SetTemplateBackButtonResponse(GuiFrameworkCommon::BackButtonResponse::Close);
                             });
}

// The one-button counterpart of ConfirmModal: ClickClose is the only press wired here, and the
// back-key response is left as the controller has it.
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
                                 fields.DynamicHeightController = node.PanelHeight();
                                 screen.SetFields(std::move(fields));
                             });
}

// Binds through single setters instead of a Fields record. The message is fetched as a bare Text,
// so no localization key is attached to it here, while the close label gets a fixed one.
TemplatePtr AbiScreenTemplates::ErrorToast()
{
    using S = ErrorToastController;
    return ScreenTemplate<S>("AbiErrorToast", kErrorToastLayout,
                             [](Nodes& node, S& screen, GameObject& root)
                             {
                                 screen.SetErrorText(node.Find<Ruvadi::Engine::Text>("Panel/Message"));
                                 screen.SetCloseText(
                                     node.Button("Panel/Close", "abi_generic_close", screen, &S::ClickClose).Get());
                                 // The scheduler sits on the toast's own root, so it is destroyed
                                 // together with the toast that uses it.
                                 screen.SetScheduler(&root.AddComponent<AbiScheduler>());
                                 // The toast keeps its text until closed; a toast does not take the back key.
                                 screen.SetSecondsBeforeDismiss(S::kDefaultSecondsBeforeDismiss);
                             });
}

// The fuller of the two introductions, with a privacy text and a learn-more button. Every text has
// its key fixed here, and the continue and not-now presses go to OnContinue and OnCancel, as on
// the other introduction.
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
            // The learn-more node is bound twice: its label above for the text, and the whole
            // object here, so that the controller can address the button as a unit.
            fields.LearnMoreObject = node.Object("Panel/LearnMore");
            fields.ConfirmButtonText =
                node.Button("Panel/Confirm", "abi_onboarding_generic_continue", screen, &S::OnContinue);
            fields.DeclineButtonText =
                node.Button("Panel/Decline", "abi_onboarding_generic_not_now", screen, &S::OnCancel);
            screen.SetFields(std::move(fields));
        });
}

// The shorter introduction, without privacy text or learn-more button. Its title and description
// fields carry a V1 prefix, but the layout paths are the same Panel/Title and Panel/Description as
// on the new-user screen, and both buttons reuse that screen's keys.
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

// Passes no layout key, unlike the screens above: the kit supplies the root and a content
// transform, and the function only fills the step's fields.
TemplatePtr AbiScreenTemplates::InitialOnboardingStep()
{
    // The step shows nothing of its own: its introduction screen goes into its content, and fades with it.
    return ContainerStepTemplate<Internal::InitialOnboardingStep>(
        "AbiInitialOnboardingStep",
        [](Internal::InitialOnboardingStep& step, GameObject& root, Ruvadi::Engine::Transform& content)
        {
            // Both introductions are handed over as templates, not as objects, so neither exists
            // until the step instantiates one under the content. The designated initializers must
            // keep the order in which Fields declares its members, or this does not compile.
            step.SetFields(
                {.GuiParent = &content,
                 .NewUserTemplate = NewUserInitialOnboarding(),
                 .V1UserTemplate = V1UserInitialOnboarding(),
                 .CanvasGroup = Ruvadi::Engine::MakeWeakRef(root.GetComponent<Ruvadi::Engine::CanvasGroup>())});
        });
}

// The permission screen holds a list that starts as a bare parent node; its rows come from the
// separate instruction template bound below.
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
                                 // The field wants the list's transform, which can only be taken
                                 // from a node that was found; otherwise it keeps its default
                                 // value.
                                 if (auto* list = node.Object("Panel/Instructions"))
                                     fields.InstructionListParent = &list->GetTransform();
                                 // The group on the root covers the whole screen. It is kept as a
                                 // weak reference, the form AbiOnboardingStep::RevealUntilClosed
                                 // takes.
                                 fields.CanvasGroup =
                                     Ruvadi::Engine::MakeWeakRef(root.GetComponent<Ruvadi::Engine::CanvasGroup>());
                                 // One template serves all rows of this step. It is made again for
                                 // each instantiated step, which is cheap, as the row's layout is
                                 // read only when a row is made.
                                 fields.InstructionTemplate = ManualPermissionInstruction();
                                 // Added to the step's own root, so pending work cannot keep a
                                 // scheduler alive past the step.
                                 fields.Scheduler = Ruvadi::Engine::MakeWeakRef(&root.AddComponent<AbiScheduler>());
                                 fields.DynamicHeightController = node.PanelHeight();
                                 screen.SetFields(std::move(fields));
                             });
}

// Spelled out by hand instead of through ScreenTemplate: load, instantiate, look up, check, then
// add the widget. The factory returns a reference and so cannot answer with null; both failure
// paths return a NotShown object in its place.
TemplatePtr AbiScreenTemplates::ManualPermissionInstruction()
{
    return std::make_shared<Ruvadi::Engine::ObjectTemplate>(
        "AbiManualPermissionInstruction",
        [](Runtime& runtime) -> GameObject&
        {
            std::string error;
            // Runs for each row, so three instructions mean three Load calls.
            const auto document =
                Ruvadi::Engine::LayoutContent::Load(runtime, kManualPermissionInstructionLayout, &error);
            if (document == nullptr)
            {
                AbiLog::Error("The manual permission instruction is not shown: {0}", error);
                return NotShown(runtime, "AbiManualPermissionInstruction");
            }
            // From here on the row exists in the runtime and must be either returned or destroyed.
            auto& root = document->Instantiate(runtime);
            Nodes node(root);
            auto* picture = node.Find<Ruvadi::Engine::Image>("Picture");
            const auto label = node.Text("Label", "");
            // Has to follow both lookups, since it reports on what they found.
            if (!node.Complete())
            {
                // Without this the half-bound row would stay in the runtime beside its substitute.
                runtime.Destroy(root);
                return NotShown(runtime, "AbiManualPermissionInstruction");
            }
            // Added last, so only a fully bound row carries the widget; its absence is how an
            // owner can tell a failed row.
            root.AddComponent<ManualPermissionInstructionWidget>().SetFields(picture, label.Get());
            return root;
        });
}

// The discoverability screen: fixed keys throughout, with a toggle between the description and the
// two buttons' handlers.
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
            // This text and the toggle are both children of ToggleRow, so renaming or moving that
            // row in the layout breaks both paths.
            fields.ToggleDescText = node.Text("Panel/ToggleRow/Description", "abi_discoverability_toggle_description");
            // Bound without a handler, unlike the buttons: setting and reading the toggle's state
            // is left to the controller.
            fields.DiscoverableToggle =
                Ruvadi::Engine::MakeWeakRef(node.Find<Ruvadi::Engine::Toggle>("Panel/ToggleRow/Discoverable"));
            fields.ToggleNoteText = node.Text("Panel/ToggleNote", "abi_discoverability_toggle_note");
            fields.ConfirmButtonText =
                node.Button("Panel/Confirm", "abi_onboarding_generic_continue", screen, &S::OnContinue);
            fields.DeclineButtonText =
                node.Button("Panel/Decline", "abi_onboarding_generic_not_now", screen, &S::OnCancel);
            fields.CanvasGroup = Ruvadi::Engine::MakeWeakRef(root.GetComponent<Ruvadi::Engine::CanvasGroup>());
            fields.DynamicHeightController = node.PanelHeight();
            screen.SetFields(std::move(fields));
        });
}

} // namespace Corvane::Platform::AddressBookImport::Internal
