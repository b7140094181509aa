/*
 * Builds the settings scene and attaches view controls to the nodes of its layout document.
 * Register stores a builder under the scene's name; when that builder runs, it makes an inactive
 * root, builds the document beneath it and passes the document to Bind. Bind walks the path tables
 * below, adding a control for each row under an id made from the controller's id and the row's
 * element name, then adds the two animators. The buttons must exist before the step that looks
 * them up to give them their fills. A row whose node is absent does not stop the rest, it only
 * turns Bind's result false.
 */
#include "ui/screens/templates/SettingsView.h"

#include "boot/BuiltInScenes.h"
#include "boot/SceneManager.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/controls/AnimatorUIControl.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/NotifyAnimatorUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/SliderUIControl.h"
#include "ui/framework/controls/UISceneRoot.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/SettingsScreenController.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <array>
#include <memory>
#include <string>

namespace Ruvadi::UI::Screens
{
namespace
{

using Self = SettingsScreenController;
// Goes into the id of each control made here, so the controller's id and the ids of its elements
// cannot drift apart.
constexpr const char* kId = Self::_controllerId;

// One row of the tables: where the node lies in the document, and the element name its control is
// registered under.
struct Bound
{
    // Slash-separated node names, starting at a child of the document's root.
    const char* Path;
    // Equals the last segment of Path in the rows below, but is written out because the id is
    // built from it and not from the node.
    const char* Element;
};

// The array's size is deduced from the rows, so a row can be added without a count to keep in
// step. The two "_fill" rows lie inside the prompt's button nodes, and Bind looks those nodes up
// again.
constexpr std::array kImages{
    Bound{"Settings/settings_img_background", "settings_img_background"},
    Bound{"Settings/settings_img_prompt", "settings_img_prompt"},
    Bound{"Settings/EmailRow/settings_email_btn_image", "settings_email_btn_image"},
    Bound{"Settings/StrideLinkRow/settings_strlk_btn_image", "settings_strlk_btn_image"},
    Bound{"Settings/settings_img_prompt/Panel/settings_img_alert", "settings_img_alert"},
    Bound{"Settings/settings_img_prompt/Panel/Buttons/settings_btn_prompt_yes/settings_btn_prompt_yes_fill",
          "settings_btn_prompt_yes_fill"},
    Bound{"Settings/settings_img_prompt/Panel/Buttons/settings_btn_prompt_no/settings_btn_prompt_no_fill",
          "settings_btn_prompt_no_fill"},
};

// Bind names two of these paths a second time, the e-mail and StrideLink texts, to give them
// riders. A path changed here has to be changed there too: a miss in that loop leaves Bind's
// result as it was.
constexpr std::array kTexts{
    Bound{"Settings/Header/settings_txt_title", "settings_txt_title"},
    Bound{"Settings/settings_img_prompt/Panel/settings_txt_prompt", "settings_txt_prompt"},
    Bound{"Settings/Info/settings_rect_build/settings_txt_build_number", "settings_txt_build_number"},
    Bound{"Settings/EmailRow/settings_txt_email", "settings_txt_email"},
    Bound{"Settings/settings_txt_del_acc", "settings_txt_del_acc"},
    Bound{"Settings/Info/settings_txt_commit_number", "settings_txt_commit_number"},
    Bound{"Settings/Info/settings_rect_version/settings_txt_version_number", "settings_txt_version_number"},
    Bound{"Settings/Info/settings_rect_env/settings_txt_env_number", "settings_txt_env_number"},
    Bound{"Settings/Info/PlayerRow/settings_txt_playerId", "settings_txt_playerId"},
    Bound{"Settings/settings_img_prompt/Panel/settings_popup_header", "settings_popup_header"},
    Bound{"Settings/StrideLinkRow/settings_txt_strlk_btn", "settings_txt_strlk_btn"},
};

// Bind rebuilds the paths of the first two rows from their names to set their target graphics, so
// moving the prompt's buttons in the document touches this table, kImages and that loop.
constexpr std::array kButtons{
    Bound{"Settings/settings_img_prompt/Panel/Buttons/settings_btn_prompt_yes", "settings_btn_prompt_yes"},
    Bound{"Settings/settings_img_prompt/Panel/Buttons/settings_btn_prompt_no", "settings_btn_prompt_no"},
    Bound{"Settings/SupportRow/settings_btn_privacy", "settings_btn_privacy"},
    Bound{"Settings/AccountRow/settings_btn_licences", "settings_btn_licences"},
    Bound{"Settings/SupportRow/settings_btn_termsofservice", "settings_btn_termsofservice"},
    Bound{"Settings/Header/settings_btn_back", "settings_btn_back"},
    Bound{"Settings/ContentRow/settings_btn_unlockcharacters", "settings_btn_unlockcharacters"},
    Bound{"Settings/AccountRow/settings_btn_logout", "settings_btn_logout"},
    Bound{"Settings/ContentRow/settings_btn_download_assets", "settings_btn_download_assets"},
    Bound{"Settings/ContentRow/settings_btn_resetplayer", "settings_btn_resetplayer"},
    Bound{"Settings/AccountRow/settings_btn_delete_acc", "settings_btn_delete_acc"},
    Bound{"Settings/EmailRow/settings_btn_email", "settings_btn_email"},
    Bound{"Settings/SupportRow/settings_btn_helpshiftfaqs", "settings_btn_helpshiftfaqs"},
    Bound{"Settings/StrideLinkRow/settings_btn_enable_strdlnk", "settings_btn_enable_strdlnk"},
};

// The first three nodes are the parents of the environment, version and build texts in kTexts, so
// each of those lines has a control of its own beside the one on its text.
constexpr std::array kRects{
    Bound{"Settings/Info/settings_rect_env", "settings_rect_env"},
    Bound{"Settings/Info/settings_rect_version", "settings_rect_version"},
    Bound{"Settings/Info/settings_rect_build", "settings_rect_build"},
    Bound{"Settings/settings_img_prompt/Panel/rect_loading", "rect_loading"},
};

// These nodes need more than a place in the document: AddSlider also refuses a node that carries
// no engine slider.
constexpr std::array kSliders{
    Bound{"Settings/MusicRow/settings_sldr_music", "settings_sldr_music"},
    Bound{"Settings/SfxRow/settings_sldr_sfx", "settings_sldr_sfx"},
};

// The image control is itself the node's picture: it takes the tint the document gave the node's own image, which
// then draws no more. A node without an image of its own (a holder of other pictures) gets a clear one.
bool AddImage(const PopupDocument& document, const Bound& row)
{
    Engine::GameObject* node = document.Node(row.Path);
    if (node == nullptr)
        return false;
    // Looked up before the control joins the node, because the control is a picture too and the
    // lookup is meant for the one the document placed.
    auto* authored = node->GetComponent<Engine::Image>();
    auto& control = node->AddComponent<Controls::BasicImageUIControl>();
    control.SetId(PopupDocument::ElementId(kId, row.Element));
    control.SetRaycastTarget(false);
    if (authored != nullptr)
    {
        control.SetColor(authored->Color());
        authored->SetEnabled(false);
    }
    else
        control.SetColor(Engine::Color::Clear());
    // A node without a picture of its own still counts as bound; only a missing node is a miss.
    return true;
}

// Hidden until "Visible" is set, shown while it stays set, then the hide, whose end raises the notification.
bool AddAnimator(Engine::GameObject* node, const char* element, const char* notification)
{
    // Bind passes the result of a node lookup straight in, so a missing node arrives here as null.
    if (node == nullptr)
        return false;
    auto& animator = node->AddComponent<Engine::Animator>();
    animator.AddParameter(Self::ANIMATOR_VISIBILITY_PARAM, Engine::AnimatorParameterType::Bool);
    // The conditions below refer to the parameter by this hash, so it must come from the same name
    // the parameter was added under.
    const int visible = Engine::Animator::StringToHash(Self::ANIMATOR_VISIBILITY_PARAM);
    // Hidden and Shown are states to rest in, left only when the parameter changes. Hiding alone
    // takes its length from the view, 0.3 seconds.
    const int hidden = animator.AddState("Hidden", 1.0F, true);
    const int shown = animator.AddState("Shown", 1.0F, true);
    const int hiding = animator.AddState("Hiding", SettingsView::kHideSeconds, false);
    animator.AddTransition(hidden, shown, {{visible, Engine::AnimatorConditionMode::If, 0}});
    animator.AddTransition(shown, hiding, {{visible, Engine::AnimatorConditionMode::IfNot, 0}});
    // Setting the parameter again during or after a hide goes straight back to Shown. No
    // transition returns to Hidden, so after the first hide the animator waits in Hiding.
    animator.AddTransition(hiding, shown, {{visible, Engine::AnimatorConditionMode::If, 0}});
    // Normalized time counts the state's length as 1, so 0.99 of 0.3 seconds raises the
    // notification about 0.297 seconds into the hide, just short of its end.
    animator.AddBehaviour(hiding,
                          std::make_shared<Controls::NotifyAnimatorUIControl>(
                              notification, Controls::AnimatorUIControlNotificationType::NormalizedTime, 0.99F));
    auto& control = node->AddComponent<Controls::AnimatorUIControl>();
    control.SetAnimator(&animator);
    control.SetId(PopupDocument::ElementId(kId, element));
    return true;
}

// Finds the value text through the slider's parent: for "settings_sldr_music" under "MusicRow" it
// asks for "MusicRow_value". A missing parent or text does not change the result, while a missing
// node or engine slider makes it false.
bool AddSlider(const PopupDocument& document, const Bound& row)
{
    Engine::GameObject* node = document.Node(row.Path);
    if (node == nullptr)
        return false;
    // The document places the slider with its fill and its handle; the control drives it.
    if (node->GetComponent<Engine::Slider>() == nullptr)
        return false;
    auto& control = node->AddComponent<Controls::SliderUIControl>();
    // The value beside the bar, so that a full bar reads as a volume.
    if (Engine::GameObject* parent =
            node->GetTransform().Parent() != nullptr ? &node->GetTransform().Parent()->Owner() : nullptr)
        control.SetLabel(Engine::LayoutPaths::Find<Engine::Text>(*parent, parent->Name() + "_value"));
    control.SetId(PopupDocument::ElementId(kId, row.Element));
    return true;
}

void BuildScene(Engine::Runtime& runtime, Engine::Scene& scene)
{
    auto& root = runtime.CreateObject(std::string(SettingsView::kScene) + "Root", &scene);
    // Switched off before anything is added, so the document is built and bound under an inactive
    // root.
    root.SetActive(false);
    root.AddComponent<Framework::UISceneRoot>();
    if (runtime.App().ContentPath.empty()) // the engine's own tests run without a content folder
        return;
    // Bind's result is dropped on purpose: a scene with some nodes missing is still used with the
    // controls that were bound.
    if (Engine::GameObject* document = Boot::BuiltInScenes::BuildDocument(runtime, root, SettingsView::kDocument))
        (void)SettingsView::Bind(*document);
}

} // namespace

void SettingsView::Register(Engine::Runtime& runtime)
{
    // Only stores the builder; no object is made until the scene is asked for. The lambda captures
    // nothing, as the runtime and the scene come in as arguments.
    runtime.RegisterSceneBuilder(std::string(kScene),
                                 [](Engine::Runtime& engine, Engine::Scene& scene) { BuildScene(engine, scene); });
    runtime.Content().RegisterScene(std::string(Boot::SceneManager::SCENE_PREFIX) + std::string(kScene),
                                    std::string(kScene));
}

bool SettingsView::Bind(Engine::GameObject& root)
{
    const PopupDocument document(root, kDocument);
    // Each step below stands to the left of "&& whole". Written the other way round, the first
    // miss would short-circuit the later calls and leave their nodes without controls.
    bool whole = true;
    for (const auto& row : kImages)
        whole = AddImage(document, row) && whole;
    // The two state texts hold text keys: their riders come before their controls, which look for them.
    for (const char* path : {"Settings/EmailRow/settings_txt_email", "Settings/StrideLinkRow/settings_txt_strlk_btn"})
        if (Engine::GameObject* node = document.Node(path);
            node != nullptr && node->GetComponent<Framework::Text::TextRider>() == nullptr)
            node->AddComponent<Framework::Text::TextRider>();
    for (const auto& row : kTexts)
        whole = document.Add<Controls::BasicTextUIControl>(row.Path, kId, row.Element) != nullptr && whole;
    for (const auto& row : kButtons)
        whole = document.AddButton(row.Path, kId, row.Element) != nullptr && whole;
    // The prompt's buttons show through their fills.
    for (const char* fill : {"settings_btn_prompt_yes", "settings_btn_prompt_no"})
    {
        // For the first name this gives ".../Buttons/settings_btn_prompt_yes", and the fill is its
        // child "settings_btn_prompt_yes_fill".
        const std::string path = std::string("Settings/settings_img_prompt/Panel/Buttons/") + fill;
        auto* button = Engine::LayoutPaths::Find<Controls::BasicButtonUIControl>(root, path);
        auto* image = Engine::LayoutPaths::Find<Engine::Image>(root, path + "/" + fill + "_fill");
        // A missing button or fill was already counted by the tables' loops, so here the pair is
        // just skipped.
        if (button != nullptr && image != nullptr)
            button->SetTargetGraphic(image);
    }
    for (const auto& row : kRects)
        whole = document.Add<Controls::RectUIControl>(row.Path, kId, row.Element) != nullptr && whole;
    for (const auto& row : kSliders)
        whole = AddSlider(document, row) && whole;
    whole = AddAnimator(document.Node("Settings"), "settings_animator", Self::kSettingsHide) && whole;
    // The root is a reference and so cannot be missing. With an animator of its own, the prompt
    // can hide while the screen stays shown.
    whole = AddAnimator(&root, "settings_animator_prompt", Self::kPromptHide) && whole;
    return whole;
}

} // namespace Ruvadi::UI::Screens
