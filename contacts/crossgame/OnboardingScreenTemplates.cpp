/*
 * Supplies the object templates for the onboarding screens and their pages, rows, dots and
 * pictures. Most pair a layout key with a binding function that looks up nodes by path, gives
 * texts their keys, connects buttons to controller methods and hands the parts to the controller.
 * Templates nest: a screen passes page, dot or picture templates on to components that use them
 * later. The node paths and the layout documents have to agree, so renaming a node means changing
 * both. Parts behind a null check are optional, and their setter is skipped when the node is
 * absent.
 */
#include "contacts/crossgame/OnboardingScreenTemplates.h"

#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/CrossGameScreenTemplates.h"
#include "contacts/crossgame/CrossGameSocialConstants.h"
#include "contacts/crossgame/CrossGameSocialLog.h"
#include "contacts/crossgame/GuiFramework.h"
#include "contacts/crossgame/LocalizedText.h"
#include "contacts/crossgame/MultipleDisplayGuiController.h"
#include "contacts/crossgame/OnboardingContent.h"
#include "contacts/crossgame/OnboardingGuiControllers.h"
#include "contacts/crossgame/OnboardingWidgets.h"
#include "contacts/crossgame/SelectedTabIndicator.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

using Ruvadi::Engine::GameObject;
using TemplatePtr = std::shared_ptr<Ruvadi::Engine::ObjectTemplate>;

// The consent question's nodes under `at` ("" for a page root, "Content/Panel/Toggle" in the standalone screen).
void BindToggle(ScreenNodes& node, OnlineToggleOnboardingGuiController& toggle, const std::string& at)
{
    // Avoids a leading slash for a page root: "" with "Title" gives "Title", while
    // "Content/Panel/Toggle" gives "Content/Panel/Toggle/Title". It captures `at` by reference and
    // is used only inside this call.
    const auto path = [&at](const char* name)
    {
        return at.empty() ? std::string(name) : at + "/" + name;
    };
    OnlineToggleOnboardingGuiController::Texts texts;
    texts.Title = node.Text(path("Title"), "online_toggle_onboarding_title");
    texts.Description = node.Text(path("Description"), "online_toggle_onboarding_description");
    texts.Privacy = node.Text(path("Privacy"), "online_toggle_onboarding_privacy");
    // Both answers go to the toggle controller itself, so this binding works the same inside a
    // paged screen and in the standalone one.
    texts.ConfirmButton = node.Button(path("Confirm"), "online_toggle_onboarding_confirm", toggle,
                                      &OnlineToggleOnboardingGuiController::OnConfirmToggle);
    texts.DeclineButton = node.Button(path("Decline"), "online_toggle_onboarding_decline", toggle,
                                      &OnlineToggleOnboardingGuiController::OnDeclineToggle);
    toggle.SetTexts(texts);
    // Without a Picture node the container stays unset, though the default picture template is
    // still handed over.
    if (auto* picture = node.Object(path("Picture")))
        toggle.SetPictureContainer(&picture->GetTransform());
    toggle.SetDefaultPicture(OnboardingScreenTemplates::Picture(OnboardingScreenTemplates::kOnlineTogglePictureLayout));
}

// A page: its fades play for next and for back alike.
void BindPage(MultipleDisplayItem& page, GameObject& root)
{
    MultipleDisplayItem::TransitionList in;
    MultipleDisplayItem::TransitionList out;
    // Anything that is not an IN transition counts as an out transition. The lists hold weak
    // references, so the page does not keep the transition components alive.
    for (auto* transition : root.GetComponents<GuiTransition>())
        (transition->Type() == GuiTransitionType::IN ? in : out).push_back(Ruvadi::Engine::MakeWeakRef(transition));
    page.SetTransitionsInForNext(in);
    page.SetTransitionsInForBack(in);
    page.SetTransitionsOutForNext(out);
    page.SetTransitionsOutForBack(out);
    page.SetCanvasGroup(root.GetComponent<Ruvadi::Engine::CanvasGroup>());
}

} // namespace

// Builds nothing yet: the layout is loaded when the template's function is run with a runtime. The
// key is copied into a string because the caller's view may have ended by then.
TemplatePtr OnboardingScreenTemplates::Picture(std::string_view layoutKey)
{
    return std::make_shared<Ruvadi::Engine::ObjectTemplate>(
        "CvxOnboardingPicture",
        [layoutKey = std::string(layoutKey)](Ruvadi::Engine::Runtime& runtime) -> GameObject&
        {
            GameObject* root = BuildScreenDocument(runtime, "onboarding picture", layoutKey);
            // The function must return a reference, so a document that could not be built is
            // replaced by the ScreenNotShown object rather than passing a null on.
            return root != nullptr ? *root : ScreenNotShown(runtime, "CvxOnboardingPicture");
        });
}

TemplatePtr OnboardingScreenTemplates::FeatureWidget(const OnboardingFeatureWidgetContent& content)
{
    using S = OnboardingFeatureWidget;
    // The content is captured by value, so the template stays usable after the caller's row data
    // is gone.
    return ScreenTemplate<S>("CvxOnboardingFeatureWidget", std::string(kFeatureWidgetLayout),
                             [content](ScreenNodes& node, S& widget, GameObject&)
                             {
                                 widget.SetTexts(node.Text("Texts/Title", content.TitleKey),
                                                 node.Text("Texts/Description", content.DescriptionKey));
                                 if (auto* picture = node.Object("Picture"))
                                     widget.SetFeatureImageParent(&picture->GetTransform());
                                 // An empty Picture selects kDefaultFeaturePictureLayout; any
                                 // other value is used as the layout key itself. The view into
                                 // content is safe to pass because Picture copies the key.
                                 widget.SetDefaultPicture(Picture(content.Picture.empty()
                                                                      ? kDefaultFeaturePictureLayout
                                                                      : std::string_view(content.Picture)));
                             });
}

TemplatePtr OnboardingScreenTemplates::InitialOnboarding()
{
    using S = InitialOnboardingGuiController;
    // Binding runs when an instance is built, so the onboarding info is read anew for each screen
    // and not once for the template.
    return ScreenTemplate<S>(
        "CvxInitialOnboarding", std::string(kInitialOnboardingLayout),
        [](ScreenNodes& node, S& screen, GameObject& root)
        {
            screen.SetParts(EntryScreenParts::AddTo(root));
            screen.SetGuiParent(node.Object("Content"));
            S::Fields fields;
            // The top title's key is set by the screen (first introduction or update).
            fields.TopTitleText = node.Text("Content/Panel/TopTitle", "");
            fields.RolloutTextParent = node.Object("Content/Panel/Rollout");
            fields.RolloutText = node.Text("Content/Panel/Rollout/Label", "updates_onboarding_rollout");
            // When the layout has no Features node, FeatureWidgetParent keeps its initial value
            // from Fields.
            if (auto* features = node.Object("Content/Panel/Features"))
                fields.FeatureWidgetParent = &features->GetTransform();
            fields.BottomTitleText = node.Text("Content/Panel/BottomTitle", "initial_onboarding_bottom_title");
            fields.ContinueButtonText =
                node.Button("Content/Panel/Continue", "initial_onboarding_continue", screen, &S::CompleteOnboarding);
            screen.SetFields(fields);
            // The reader reports trouble through this string, and the result and the message are
            // passed on together, so the screen decides how to handle a failed read. This comes
            // after SetFields, when the screen already has its texts and parents.
            std::string error;
            auto info = OnboardingContent::ReadInitialOnboardingInfo(root.GetRuntime(), &error);
            screen.SetOnboardingScreenInfo(std::move(info), std::move(error));
        });
}

TemplatePtr OnboardingScreenTemplates::OnlineStatusPage()
{
    // The root carries two components: the page item handles transitions and moving on, and the
    // status controller added below handles texts and picture.
    return ScreenTemplate<MultipleDisplayItem>(
        "CvxOnlineStatusOnboardingPage", std::string(kOnlineStatusPageLayout),
        [](ScreenNodes& node, MultipleDisplayItem& page, GameObject& root)
        {
            BindPage(page, root);
            auto& status = root.AddComponent<OnlineStatusOnboardingGuiController>();
            // Continue is bound to the page's OnNext and not to the status controller, since this
            // page asks nothing and just leads to the next one.
            status.SetTexts(
                node.Text("Title", "online_status_onboarding_title"),
                node.Text("Description", "online_status_onboarding_description"),
                node.Button("Continue", "online_status_onboarding_continue", page, &MultipleDisplayItem::OnNext));
            if (auto* picture = node.Object("Picture"))
                status.SetPictureContainer(&picture->GetTransform());
            status.SetDefaultPicture(Picture(kOnlineStatusPictureLayout));
        });
}

TemplatePtr OnboardingScreenTemplates::OnlineTogglePage()
{
    // Shares BindToggle with the standalone screen. The empty path is right here because the
    // consent nodes sit directly under the page root.
    return ScreenTemplate<MultipleDisplayItem>(
        "CvxOnlineToggleOnboardingPage", std::string(kOnlineTogglePageLayout),
        [](ScreenNodes& node, MultipleDisplayItem& page, GameObject& root)
        {
            BindPage(page, root);
            BindToggle(node, root.AddComponent<OnlineToggleOnboardingGuiController>(), "");
        });
}

TemplatePtr OnboardingScreenTemplates::ProgressDot()
{
    // The dot's image is on the root itself, so no child nodes are looked up. The two colors are
    // what distinguish its two states.
    return ScreenTemplate<ToggleableImage>(
        "CvxOnboardingProgressDot", std::string(kProgressDotLayout),
        [](ScreenNodes&, ToggleableImage& dot, GameObject& root)
        {
            dot.SetCurrentImage(root.GetComponent<Ruvadi::Engine::Image>());
            dot.SetColors(CrossGameSocialConstants::DefaultBlueColor, Ruvadi::Engine::Color{0.45f, 0.5f, 0.6f, 1.0f});
        });
}

TemplatePtr OnboardingScreenTemplates::OnlineOnboarding()
{
    using S = OnlineOnboardingGuiController;
    return ScreenTemplate<S>("CvxOnlineOnboarding", std::string(kOnlineOnboardingLayout),
                             [](ScreenNodes& node, S& screen, GameObject& root)
                             {
                                 screen.SetParts(EntryScreenParts::AddTo(root));
                                 screen.SetGuiParent(node.Object("Content"));
                                 if (auto* area = node.Object("Content/Panel/Pages"))
                                 {
                                     // The page controller is added to the very node that also
                                     // becomes the parent of its pages. It gets templates rather
                                     // than finished pages, with the status page listed before the
                                     // consent question.
                                     auto& pages = area->AddComponent<MultipleDisplayGuiController>();
                                     pages.SetPageTemplates({OnlineStatusPage(), OnlineTogglePage()});
                                     pages.SetDisplayItemParent(&area->GetTransform());
                                     screen.SetOnboardingScreens(&pages);
                                 }
                                 // Two components share this node: the tab indicator holds the dot
                                 // template and the parent for the dots, and the progress
                                 // indicator drives it through a pointer. The screen knows only
                                 // the latter, so the tab indicator has to be set on it first.
                                 if (auto* dots = node.Object("Content/Panel/Progress"))
                                 {
                                     auto& indicator = dots->AddComponent<SelectedTabIndicator>();
                                     indicator.SetToggleableImageTemplate(ProgressDot());
                                     indicator.SetProgressImagesParent(&dots->GetTransform());
                                     auto& progress = dots->AddComponent<OnboardingProgressIndicator>();
                                     progress.SetIndicator(&indicator);
                                     screen.SetProgressIndicator(&progress);
                                 }
                                 // Reads the online onboarding's own info, a different record from
                                 // the first introduction's; an error message again travels with
                                 // the result.
                                 std::string error;
                                 auto info = OnboardingContent::ReadOnlineOnboardingInfo(root.GetRuntime(), &error);
                                 screen.SetOnboardingInfo(std::move(info), std::move(error));
                             });
}

TemplatePtr OnboardingScreenTemplates::StandaloneOnlineToggle()
{
    using S = StandaloneOnlineToggleGuiController;
    // Shows the consent question without pages, progress dots or an info read. The toggle
    // controller is added to a node inside the panel, and the screen gets a pointer to it.
    return ScreenTemplate<S>("CvxStandaloneOnlineToggle", std::string(kStandaloneOnlineToggleLayout),
                             [](ScreenNodes& node, S& screen, GameObject& root)
                             {
                                 screen.SetParts(EntryScreenParts::AddTo(root));
                                 screen.SetGuiParent(node.Object("Content"));
                                 if (auto* at = node.Object("Content/Panel/Toggle"))
                                 {
                                     auto& toggle = at->AddComponent<OnlineToggleOnboardingGuiController>();
                                     // The prefix must name the same node the controller was just
                                     // added to, because the texts, buttons and picture are looked
                                     // up below it. Binding comes before the screen receives the
                                     // toggle, so it is handed over with its texts set.
                                     BindToggle(node, toggle, "Content/Panel/Toggle");
                                     screen.SetOnlineToggleComponent(&toggle);
                                 }
                             });
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
