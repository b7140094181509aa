/*
 * Builds the reward overview and binds it to its controller's elements. Register leaves a factory
 * in the runtime's content that runs the shared PopupTemplates::Build over this table, so the
 * canvas is set up and its animators stepped as for the popups. Bind then puts an animator on the
 * document's root, adds controls to the authored nodes, gives the reward list its row template and
 * creates extra nodes for the tweens, which are not looked up in the layout. The list names the
 * controls of its rows; the others get their full ids here.
 */
#include "ui/screens/templates/RewardOverviewView.h"

#include "core/LogGroup.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/AnimatorUIControl.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/NotifyAnimatorUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/tweens/CanvasGroupFadeTween.h"
#include "ui/controls/tweens/SeriesTweensUIControl.h"
#include "ui/controls/tweens/WaitForTimeTweenSequence.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/RewardOverviewController.h"
#include "ui/screens/templates/EncounterRewardView.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <array>
#include <memory>
#include <string>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace Tweens = Controls::Tweens;

constexpr const char* kId = RewardOverviewController::ControllerId;
constexpr const char* kPanel = "rect_parent/rect_reward_parent";
// Begins with the same path as kPanel, written out again: if the panel moves in the layout, change
// both.
constexpr const char* kList = "rect_parent/rect_reward_parent/sub_non_main_reward/sub_reward_list/list_rewards";

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.reward_overview_view", Core::LogLevel::Error);
    return s_log;
}

constexpr std::array<PopupTemplates::Row, 2> kRows{{
    {RewardOverviewView::kTemplate, RewardOverviewView::kDocument, &RewardOverviewView::Bind},
    // After the overview: the encounter reward screen of scaled and heroic rewards draws over it.
    {RewardOverviewView::kTemplate, EncounterRewardView::kDocument, &EncounterRewardView::Bind},
}};

// Hidden until "Visibility" is set, shown while it stays set, then the hide, whose end raises "rewards-hide".
void AddOverlayAnimator(const PopupDocument& popup)
{
    // The animator sits on the root itself, not on a node found by path, so it exists even when
    // parts of the layout are absent.
    Engine::GameObject& node = popup.Root();
    auto& animator = node.AddComponent<Engine::Animator>();
    animator.AddParameter(RewardOverviewController::kVisibility, Engine::AnimatorParameterType::Bool);
    const int visible = Engine::Animator::StringToHash(RewardOverviewController::kVisibility);
    const int hidden = animator.AddState("Hidden", 1.0F, true);
    const int shown = animator.AddState("Shown", 1.0F, true);
    const int hiding = animator.AddState("Hiding", RewardOverviewView::kHideSeconds, false);
    animator.AddTransition(hidden, shown, {{visible, Engine::AnimatorConditionMode::If, 0}});
    // As with the news article, Hiding is entered from Shown alone and has no way back to Hidden.
    // The first clearing without an earlier show raises nothing, and after a hide the animator
    // rests in Hiding until the parameter is set again.
    animator.AddTransition(shown, hiding, {{visible, Engine::AnimatorConditionMode::IfNot, 0}});
    animator.AddTransition(hiding, shown, {{visible, Engine::AnimatorConditionMode::If, 0}});
    // Raised at 0.99 of the hide's length, so kHideSeconds also sets how long the controller waits
    // for the notification.
    animator.AddBehaviour(hiding, std::make_shared<Controls::NotifyAnimatorUIControl>(
                                      RewardOverviewController::kRewardsHide,
                                      Controls::AnimatorUIControlNotificationType::NormalizedTime, 0.99F));
    node.AddComponent<Controls::AnimatorUIControl>().SetId(PopupDocument::ElementId(kId, "reward_animator"));
}

// A tween element's view on its own node under the document's root; with a fade it fades the reward panel in,
// without one it plays an empty step and reports its end in the next frame.
void AddTween(const PopupDocument& popup, const std::string& element, Engine::CanvasGroup* fadeTarget)
{
    // Every tween element gets a node of its own, named like the element with its dot, so the six
    // series and their sequences stay apart from each other and from the controls of the layout.
    Engine::GameObject& root = popup.Root();
    Engine::GameObject& node = root.GetRuntime().CreateObject(element, root.GetScene());
    node.AddComponent<Engine::RectTransform>();
    (void)node.GetTransform().SetParent(&root.GetTransform());
    auto& series = node.AddComponent<Tweens::SeriesTweensUIControl>();
    if (fadeTarget != nullptr)
    {
        auto& fade = node.AddComponent<Tweens::CanvasGroupFadeTween>();
        // The three reveal tweens are given the same group, so whichever one is started, it is the
        // same panel that fades in.
        fade.canvasGroup = fadeTarget;
        fade.fadeIn = true;
        fade.fadeDuration = RewardOverviewView::kRevealSeconds;
        series.SetTweenSequences({&fade});
    }
    else
    {
        // No time is set, so the sequence keeps its default. The element has to exist all the same
        // for its controller to start it and hear of its end.
        auto& wait = node.AddComponent<Tweens::WaitForTimeTweenSequence>();
        series.SetTweenSequences({&wait});
    }
    // The element already holds a dot: "sub_reward_tween.tween_simple" becomes the controller's
    // id, a dot and that whole text.
    series.SetId(PopupDocument::ElementId(kId, element));
}

// Adds no rider, unlike the helper of the same name in PopupViews.cpp: the controller must set
// these texts ready to show.
void AddText(const PopupDocument& popup, const std::string& path, const std::string& element)
{
    popup.Add<Controls::BasicTextUIControl>(path, kId, element);
}

// A row's "Visibility": shown while set, hidden once cleared; nothing waits for either.
void AddRowAnimator(Engine::GameObject& row)
{
    auto& animator = row.AddComponent<Engine::Animator>();
    animator.AddParameter(RewardOverviewController::kVisibility, Engine::AnimatorParameterType::Bool);
    const int visible = Engine::Animator::StringToHash(RewardOverviewController::kVisibility);
    const int hidden = animator.AddState("Hidden", 1.0F, true);
    const int shown = animator.AddState("Shown", 1.0F, true);
    animator.AddTransition(hidden, shown, {{visible, Engine::AnimatorConditionMode::If, 0}});
    // Back to Hidden directly, with no hiding state and no behaviour between, so a row sends no
    // notification when it goes.
    animator.AddTransition(shown, hidden, {{visible, Engine::AnimatorConditionMode::IfNot, 0}});
}

// One reward row: its document with the controls named by element only; the list gives them the row's ids.
std::shared_ptr<const Engine::ObjectTemplate> RowTemplate(Engine::Runtime& runtime)
{
    std::string error;
    auto made = Engine::LayoutContent::Bound(
        runtime, RewardOverviewView::kRowDocument,
        [](Engine::GameObject& row)
        {
            // Wraps the row so that lookups log under the row document's key and pictures take
            // over their authored image, as in a whole popup.
            const PopupDocument rowDocument(row, RewardOverviewView::kRowDocument);
            // Add joins two empty parts into the id ".", and this replaces it with the bare
            // element name. The names must stay without the controller's id, since the list puts
            // the row's own part in front. A null control, from an absent node, is passed over.
            const auto named = [](auto* control, const char* element)
            {
                if (control != nullptr)
                    control->SetId(element);
            };
            // The rect, the animator control and the button belong to the row's root, so they are
            // added to it directly and need no path.
            named(&row.AddComponent<Controls::RectUIControl>(), "rect_parent");
            named(rowDocument.Add<Controls::BasicImageUIControl>("img_reward", "", ""), "img_reward");
            if (Engine::GameObject* name = rowDocument.Node("txt_name"))
                name->AddComponent<Framework::Text::TextRider>(); // the item's name arrives as a text key
            named(rowDocument.Add<Controls::BasicTextUIControl>("txt_name", "", ""), "txt_name");
            named(rowDocument.Add<Controls::BasicTextUIControl>("txt_quantity", "", ""), "txt_quantity");
            // Puts the animator on the row before the control that shows it.
            AddRowAnimator(row);
            named(&row.AddComponent<Controls::AnimatorUIControl>(), "item_animator");
            auto& button = row.AddComponent<Controls::BasicButtonUIControl>();
            // The row's own image is the button's target graphic, so the whole row reacts as one
            // button.
            button.SetTargetGraphic(row.GetComponent<Engine::Image>());
            named(&button, "btn");
        },
        &error);
    // The null is logged and returned as it is; the caller hands it on to the list, and the rest
    // of the overview is still bound.
    if (made == nullptr)
        Log().Error("{0}: the reward list shows no rows", error);
    return made;
}

} // namespace

// The factory captures nothing and reads the constant table, so nothing has to be kept alive for
// it. The template is registered apart from the popup and prompt templates, under its own key.
void RewardOverviewView::Register(Engine::Runtime& runtime)
{
    runtime.Content().Register(std::string(kTemplate),
                               [](Engine::Runtime& engine) -> Engine::GameObject&
                               { return PopupTemplates::Build(engine, kTemplate, kRows); });
}

// Most controls are named by hand because path and id differ: "sub_main_reward/img_reward" under
// the panel is bound as "sub_main_reward.img_reward", with dots where the controller's parts nest.
// Both must match, the path with the layout and the id with the controller.
void RewardOverviewView::Bind(PopupDocument& popup)
{
    const std::string panel = kPanel;
    AddOverlayAnimator(popup);
    popup.Add<Controls::RectUIControl>("input_blocker", kId, "input_blocker");
    popup.Add<Controls::RectUIControl>("rect_parent", kId, "rect_parent");
    popup.Add<Controls::RectUIControl>(panel, kId, "rect_reward_parent");
    popup.Add<Controls::RectUIControl>(panel + "/rect_fail", kId, "rect_fail");
    popup.Add<Controls::RectUIControl>(panel + "/rect_star_list", kId, "rect_star_list");
    popup.Add<Controls::RectUIControl>(panel + "/rect_simple_reward_result", kId, "rect_simple_reward_result");
    popup.Add<Controls::RectUIControl>(panel + "/rect_scaled_reward_result", kId, "rect_scaled_reward_result");
    AddText(popup, panel + "/rect_scaled_reward_result/txt_scaled_reward_result", "txt_scaled_reward_result");
    popup.Add<Controls::RectUIControl>(panel + "/heroic_rect_parent", kId, "heroic_rect_parent");
    popup.AddButton(panel + "/btn_close_reward", kId, "btn_close_reward");

    const std::string main = panel + "/sub_main_reward";
    popup.Add<Controls::RectUIControl>(main, kId, "sub_main_reward.rect_parent");
    popup.Add<Controls::BasicImageUIControl>(main + "/img_reward", kId, "sub_main_reward.img_reward");
    AddText(popup, main + "/txt_reward_name", "sub_main_reward.txt_reward_name");
    AddText(popup, main + "/txt_reward_quantity", "sub_main_reward.txt_reward_quantity");
    // The bar lies under the main reward in the document, but its ids start at
    // "sub_shard_progress_bar", without "sub_main_reward" in front.
    const std::string bar = main + "/sub_shard_progress_bar";
    popup.Add<Controls::RectUIControl>(bar, kId, "sub_shard_progress_bar.rect_progress_bar");
    AddText(popup, bar + "/txt_progress_bar_quantity", "sub_shard_progress_bar.txt_progress_bar_quantity");
    AddText(popup, bar + "/txt_progress_bar_level", "sub_shard_progress_bar.txt_progress_bar_level");

    popup.Add<Controls::RectUIControl>(panel + "/sub_non_main_reward", kId, "sub_non_main_reward.rect_parent");
    // Here too the id is flatter than the path: the list's elements start at "sub_reward_list",
    // not at "sub_non_main_reward".
    popup.Add<Controls::RectUIControl>(panel + "/sub_non_main_reward/sub_reward_list", kId,
                                       "sub_reward_list.rect_parent");
    // Without the list's node the row document is not loaded at all.
    if (auto* list = popup.Add<Controls::NonScrollingListUIControl>(kList, kId, "sub_reward_list.list_rewards"))
    {
        list->SetSubControllerPrefix("sub_");
        // The list's own rect is its content.
        list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(), nullptr);
        // The row template is made once for each overview built, not once for each row.
        list->SetLayoutItem(RowTemplate(popup.Root().GetRuntime()));
    }

    const std::string beacon = "rect_parent/sub_beacon_reward";
    popup.Add<Controls::RectUIControl>(beacon, kId, "sub_beacon_reward.rect_parent");
    popup.Add<Controls::BasicImageUIControl>(beacon + "/img_beacon", kId, "sub_beacon_reward.img_beacon");
    AddText(popup, beacon + "/txt_beacon_name", "sub_beacon_reward.txt_beacon_name");
    AddText(popup, beacon + "/txt_beacon_sub_name", "sub_beacon_reward.txt_beacon_sub_name");
    popup.AddButton(beacon + "/btn_open_now", kId, "sub_beacon_reward.btn_open_now");
    popup.AddButton(beacon + "/btn_open_later", kId, "sub_beacon_reward.btn_open_later");

    Engine::GameObject* panelNode = popup.Node(panel);
    // Null when the panel's node or its canvas group is absent. AddTween then gives the three
    // reveal tweens the empty step, so they still report their end, just without a fade.
    Engine::CanvasGroup* fade = panelNode != nullptr ? panelNode->GetComponent<Engine::CanvasGroup>() : nullptr;
    AddTween(popup, "sub_reward_tween.tween_simple", fade);
    AddTween(popup, "sub_reward_tween.tween_heroic", fade);
    AddTween(popup, "sub_reward_tween.tween_scaled", fade);
    // These three have nothing to fade, so null is passed on purpose and each ends at once.
    AddTween(popup, "sub_reward_tween.tween_main_quantity_increment", nullptr);
    AddTween(popup, "sub_reward_tween.tween_progress_bar_fill", nullptr);
    AddTween(popup, "sub_non_main_reward.tween_position", nullptr);
}

} // namespace Ruvadi::UI::Screens
