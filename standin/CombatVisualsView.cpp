#include "standin/CombatVisualsView.h"

#include "animation/effects/CameraFacing.h"
#include "boot/BuiltInScenes.h"
#include "combat/presentation/api/ICombatVisualsManager.h"
#include "combat/presentation/encounters/CombatVisualsSettings.h"
#include "combat/presentation/runner/CombatRunner.h"
#include "combat/presentation/ui/ActionBarSubController.h"
#include "combat/presentation/ui/AttackButtonSubControllers.h"
#include "combat/presentation/ui/CombatFloatingTemplates.h"
#include "combat/presentation/ui/CombatSceneElementIds.h"
#include "combat/presentation/ui/CombatVisualsUIControl.h"
#include "combat/presentation/ui/ConsumablesScreenSonctoller.h"
#include "combat/presentation/ui/ICombatHudObserver.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "engine/tween/IStateBehaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "standin/ActiveOnEnter.h"
#include "standin/AnimatorsStep.h"
#include "standin/CombatImageTakeOver.h"
#include "ui/controls/AnimatorUIControl.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/NotifyAnimatorUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/tweens/SeriesTweensUIControl.h"
#include "ui/controls/tweens/WaitForTimeTweenSequence.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <array>
#include <memory>
#include <string>

namespace Ruvadi::App
{
namespace
{

namespace C = UI::Controls;
using Ids = Combat::Presentation::CombatSceneIds;
using UI::Screens::PopupDocument;

constexpr const char* kHud = "Hud";
constexpr const char* kCombatUi = "Hud/combat_ui";

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.combat_visuals_view", Core::LogLevel::Error);
    return s_log;
}

std::string Controller()
{
    return std::string(Ids::kController);
}

std::string Under(std::string_view parent, std::string_view path)
{
    std::string full(parent);
    full += '/';
    full += path;
    return full;
}

// An image control on an authored node: it draws the node's picture in place of the document's own image.
C::BasicImageUIControl* AddImage(const PopupDocument& document, std::string_view path, std::string_view controllerId,
                                 std::string_view element)
{
    auto* image = document.Add<C::BasicImageUIControl>(path, controllerId, element);
    if (image != nullptr)
        TakeOverCombatImage(*image);
    return image;
}

std::string Element(std::string_view owner, std::string_view suffix)
{
    std::string id(owner);
    id += '.';
    id += suffix;
    return id;
}

// A state's look: entering it sets the group's alpha and whether it takes touches.
class GroupOnEnter final : public Engine::IStateBehaviour
{
public:
    GroupOnEnter(Engine::CanvasGroup& group, float alpha) : m_group(Engine::MakeWeakRef(&group)), m_alpha(alpha) {}
    void OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&) override
    {
        if (Engine::CanvasGroup* group = m_group.Get())
        {
            (void)group->SetAlpha(m_alpha);
            group->SetInteractable(m_alpha > 0.0f);
            group->SetBlocksRaycasts(m_alpha > 0.0f);
        }
    }
    void OnStateUpdate(Engine::Animator&, const Engine::AnimatorStateInfo&) override {}
    void OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&) override {}

private:
    Engine::WeakRef<Engine::CanvasGroup> m_group;
    float m_alpha;
};

// An animator with a bool "Show": "Shown" while set, "Hidden" once cleared, each lasting the transition and then
// holding; the behaviours give each state its look, and the notifications (when named) fire at each state's end.
Engine::Animator& AddShowAnimator(Engine::GameObject& node, std::shared_ptr<Engine::IStateBehaviour> shown,
                                  std::shared_ptr<Engine::IStateBehaviour> hidden, bool startShown,
                                  std::string_view shownNotification, std::string_view hiddenNotification,
                                  std::string_view parameter = Ids::kShowParameter)
{
    auto& animator = node.AddComponent<Engine::Animator>();
    animator.AddParameter(parameter, Engine::AnimatorParameterType::Bool);
    const int show = Engine::Animator::StringToHash(parameter);
    const float seconds = CombatVisualsView::kTransitionSeconds;
    // The first state added is the one the animator starts in.
    const int first = animator.AddState(startShown ? "Shown" : "Hidden", seconds, false);
    const int second = animator.AddState(startShown ? "Hidden" : "Shown", seconds, false);
    const int shownState = startShown ? first : second;
    const int hiddenState = startShown ? second : first;
    animator.AddTransition(shownState, hiddenState, {{show, Engine::AnimatorConditionMode::IfNot, 0}});
    animator.AddTransition(hiddenState, shownState, {{show, Engine::AnimatorConditionMode::If, 0}});
    animator.AddBehaviour(shownState, std::move(shown));
    animator.AddBehaviour(hiddenState, std::move(hidden));
    const auto notify = [&animator](int state, std::string_view id)
    {
        if (!id.empty())
            animator.AddBehaviour(state,
                                  std::make_shared<C::NotifyAnimatorUIControl>(
                                      std::string(id), C::AnimatorUIControlNotificationType::NormalizedTime, 0.99F));
    };
    notify(shownState, shownNotification);
    notify(hiddenState, hiddenNotification);
    return animator;
}

// A row document as the rows' template, its controls named by element only: the list gives them the rows' ids.
std::shared_ptr<const Engine::ObjectTemplate> RowTemplate(Engine::Runtime& runtime, const char* documentKey,
                                                          void (*bind)(Engine::GameObject& row))
{
    std::string error;
    std::shared_ptr<const Engine::ObjectTemplate> document = Engine::LayoutContent::Load(runtime, documentKey, &error);
    if (document == nullptr)
    {
        Log().Error("{0}: the list shows no rows", error);
        return nullptr;
    }
    return std::make_shared<Engine::ObjectTemplate>(documentKey,
                                                    [document, bind](Engine::Runtime& engine) -> Engine::GameObject&
                                                    {
                                                        Engine::GameObject& row = document->Instantiate(engine);
                                                        bind(row);
                                                        return row;
                                                    });
}

// A spent action-point bar dims: "Deactivate" fades it over the transition, "ImmediateInactive" at once.
void BindApBar(Engine::GameObject& row)
{
    auto* group = row.GetComponent<Engine::CanvasGroup>();
    auto& animator = row.AddComponent<Engine::Animator>();
    for (const char* trigger : {Combat::Presentation::ActionBarSubController::ParamSetInactive,
                                Combat::Presentation::ActionBarSubController::ParamSetInactiveImmediate})
        animator.AddParameter(trigger, Engine::AnimatorParameterType::Trigger);
    const int active = animator.AddState("Active", 1.0f, true);
    const int deactivating = animator.AddState("Deactivate", CombatVisualsView::kTransitionSeconds, false);
    const int inactive = animator.AddState("ImmediateInactive", 1.0f, true);
    animator.AddTransition(
        active, deactivating,
        {{Engine::Animator::StringToHash(Combat::Presentation::ActionBarSubController::ParamSetInactive),
          Engine::AnimatorConditionMode::If, 0}});
    animator.AddTransition(
        active, inactive,
        {{Engine::Animator::StringToHash(Combat::Presentation::ActionBarSubController::ParamSetInactiveImmediate),
          Engine::AnimatorConditionMode::If, 0}});
    if (group != nullptr)
    {
        animator.AddBehaviour(deactivating, std::make_shared<GroupOnEnter>(*group, CombatVisualsView::kSpentBarAlpha));
        animator.AddBehaviour(inactive, std::make_shared<GroupOnEnter>(*group, CombatVisualsView::kSpentBarAlpha));
    }
    row.AddComponent<C::AnimatorUIControl>().SetId("apMeterAnimator");
}

void BindProcIcon(Engine::GameObject& row)
{
    const PopupDocument icon(row, CombatVisualsView::kProcIconDocument);
    for (const char* image : {"img_icon_buff_bg", "img_icon_debuff_bg", "img_icon", "img_divider"})
        if (auto* control = AddImage(icon, image, "", ""))
            control->SetId(image);
    if (auto* control = icon.Add<C::BasicTextUIControl>("txt_duration", "", ""))
        control->SetId("txt_duration");
}

void BindList(Engine::Runtime& runtime, const PopupDocument& screen, std::string_view path, std::string_view element,
              const char* prefix, const char* rowDocument, void (*bindRow)(Engine::GameObject&))
{
    auto* list = screen.Add<C::NonScrollingListUIControl>(path, Ids::kController, element);
    if (list == nullptr)
        return;
    list->SetSubControllerPrefix(prefix);
    list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(), nullptr);
    list->SetLayoutItem(RowTemplate(runtime, rowDocument, bindRow));
}

// One HUD button's document built into its placeholder, its controls bound to "<button>.<suffix>"; the basic
// attacks carry their "button_animator" and a label, the ability buttons their description's "desc_animator".
void BindButton(Engine::Runtime& runtime, const PopupDocument& screen, std::string_view button, std::string_view label)
{
    Engine::GameObject* node = screen.Node(Under(kCombatUi, button));
    Engine::GameObject* built =
        node != nullptr ? Boot::BuiltInScenes::BuildDocument(runtime, *node, CombatVisualsView::kButtonDocument)
                        : nullptr;
    if (built == nullptr)
        return;
    const PopupDocument document(*built, CombatVisualsView::kButtonDocument);
    const std::string controller = Controller();
    const auto id = [button](std::string_view suffix)
    {
        return Element(button, suffix);
    };
    document.Add<C::RectUIControl>("rect_swap_parent", controller, id("rect_swap_parent"));
    AddImage(document, "rect_swap_parent/img_portrait_bg_fill", controller, id("img_portrait_bg_fill"));
    document.Add<C::RectUIControl>("rect_swap_parent/rect_ability_fill_parent", controller,
                                   id("rect_ability_fill_parent"));
    AddImage(document, "rect_swap_parent/rect_ability_fill_parent/img_ability_fill", controller,
             id("img_ability_fill"));
    document.Add<C::RectUIControl>("rect_swap_parent/rect_ability_parent", controller, id("rect_ability_parent"));
    document.AddButton("rect_swap_parent/btn_ability1_portrait", controller, id("btn_ability1_portrait"));
    Engine::GameObject* description = document.Node("desc_rect");
    // The ranged button shows its weapon's picture in the corner where an ability shows its icon; the melee button
    // has none. Nothing of the fight names the weapon, so the ranged button's corner element ("img_ability1_portrait",
    // never driven) has no view: the template's weapon shows in its place.
    if (!label.empty())
    {
        // A basic attack shows its attack's picture over its label where an ability shows its icon.
        for (const char* abilityIcon : {"rect_swap_parent/img_char_portrait", "rect_swap_parent/img_ability1_portrait"})
            if (Engine::GameObject* portrait = document.Node(abilityIcon))
                portrait->SetActive(false);
        if (Engine::GameObject* weapon = document.Node("rect_swap_parent/img_attack_weapon"))
            weapon->SetActive(button == Ids::kRangedButton);
        const char* picture =
            button == Ids::kRangedButton ? "rect_swap_parent/img_attack_ranged" : "rect_swap_parent/img_attack_melee";
        if (Engine::GameObject* attack = document.Node(picture))
            attack->SetActive(true);
        if (auto* text = document.Node("rect_swap_parent/Label"))
            if (auto* shown = text->GetComponent<Engine::Text>())
                shown->SetText(std::string(label));
        if (description != nullptr)
            description->SetActive(false);
        // The attack that suits the targeted enemy ("HasBonus") shows the button's bonus mark; the other hides it.
        if (Engine::GameObject* mark = document.Node("rect_swap_parent/boosted_rect"))
        {
            mark->SetActive(false);
            AddShowAnimator(*built, std::make_shared<ActiveOnEnter>(*mark, true),
                            std::make_shared<ActiveOnEnter>(*mark, false), false, {}, {},
                            Combat::Presentation::AttackButtonSubController::BONUS_PARAM);
        }
        built->AddComponent<C::AnimatorUIControl>().SetId(PopupDocument::ElementId(controller, id("button_animator")));
        return;
    }
    AddImage(document, "rect_swap_parent/img_char_portrait", controller, id("img_char_portrait"));
    AddImage(document, "rect_swap_parent/img_ability1_portrait", controller, id("img_ability1_portrait"));
    document.Add<C::RectUIControl>("rect_swap_parent/boosted_rect", controller, id("boosted_rect"));
    document.Add<C::RectUIControl>("desc_rect", controller, id("desc_rect"));
    document.Add<C::BasicTextUIControl>("desc_rect/desc_name", controller, id("desc_name"));
    document.Add<C::BasicTextUIControl>("desc_rect/desc_details", controller, id("desc_details"));
    if (description != nullptr)
    {
        // Hidden until the button is held; a button on the screen's right half opens it towards the left.
        description->SetActive(false);
        const auto* place = node->GetComponent<Engine::RectTransform>();
        auto* panel = description->GetComponent<Engine::RectTransform>();
        // The buttons' row is placed from the screen's centre.
        if (place != nullptr && panel != nullptr && place->AnchoredPosition().x > 0.0f)
        {
            (void)panel->SetAnchorMin({1.0f, 1.0f});
            (void)panel->SetAnchorMax({1.0f, 1.0f});
            (void)panel->SetPivot({1.0f, 0.0f});
        }
        AddShowAnimator(*built, std::make_shared<ActiveOnEnter>(*description, true),
                        std::make_shared<ActiveOnEnter>(*description, false), false, {}, {});
        built->AddComponent<C::AnimatorUIControl>().SetId(PopupDocument::ElementId(controller, id("desc_animator")));
    }
}

void BindTopAndBanners(const PopupDocument& screen)
{
    const std::string controller = Controller();
    screen.AddButton("Hud/btn_fastforward_press", controller, Ids::kBtnFastForwardPress);
    screen.Add<C::RectUIControl>("Hud/turn_parent_rect", controller, Ids::kTurnParentRect);
    screen.Add<C::BasicTextUIControl>("Hud/turn_parent_rect/turn_txt", controller, Ids::kTurnTxt);
    screen.Add<C::RectUIControl>("Hud/waveinfo_rect_parent", controller, Ids::kWaveInfoRectParent);
    screen.Add<C::BasicTextUIControl>("Hud/waveinfo_rect_parent/waveinfo_wave_count", controller,
                                      Ids::kWaveInfoWaveCount);
    screen.Add<C::RectUIControl>("Hud/combo_parent_rect", controller, Ids::kComboParentRect);
    screen.Add<C::BasicTextUIControl>("Hud/combo_parent_rect/combo_count_txt", controller, Ids::kComboCountTxt);
    screen.Add<C::BasicTextUIControl>("Hud/combo_parent_rect/combo_damage_percent", controller,
                                      Ids::kComboDamagePercent);
    // The combo popup's tween: a held step whose end the element hears in the next frame.
    if (Engine::GameObject* combo = screen.Node("Hud/combo_parent_rect"))
    {
        auto& series = combo->AddComponent<C::Tweens::SeriesTweensUIControl>();
        auto& wait = combo->AddComponent<C::Tweens::WaitForTimeTweenSequence>();
        series.SetTweenSequences({&wait});
        series.SetId(PopupDocument::ElementId(controller, Ids::kTweenComboPopup));
    }
}

// The heal button belongs to the consumables screen's controller: it opens the consumables popup for the player's
// health over the fight.
void BindConsumables(const PopupDocument& screen)
{
    screen.AddButton(Under(kCombatUi, "btn_consumables"),
                     Combat::Presentation::ConsumablesScreenSonctoller::CONTROLLER_ID, "btn_consumables");
}

void BindPause(const PopupDocument& screen)
{
    const std::string controller = Controller();
    const std::string parent = "Hud/pause_menu_parent";
    screen.Add<C::RectUIControl>(parent, controller, Ids::kPauseMenuParent);
    screen.AddButton(Under(parent, "btn_pause_press"), controller, Ids::kBtnPausePress);
    const std::string panel = Under(parent, "pause_panel/panel");
    screen.Add<C::BasicTextUIControl>(Under(panel, "pause_menu_wave_count"), controller, Ids::kPauseMenuWaveCount);
    screen.Add<C::BasicTextUIControl>(Under(panel, "pause_menu_ff_scale"), controller, Ids::kPauseMenuFfScale);
    screen.AddButton(Under(panel, "btn_pause_panel_continue"), controller, Ids::kBtnPausePanelContinue);
    screen.AddButton(Under(panel, "btn_pause_panel_quit"), controller, Ids::kBtnPausePanelQuit);
    Engine::GameObject* parentNode = screen.Node(parent);
    Engine::GameObject* panelNode = screen.Node(Under(parent, "pause_panel"));
    if (parentNode == nullptr || panelNode == nullptr)
        return;
    panelNode->SetActive(false);
    AddShowAnimator(*parentNode, std::make_shared<ActiveOnEnter>(*panelNode, true),
                    std::make_shared<ActiveOnEnter>(*panelNode, false), false, {}, {});
    parentNode->AddComponent<C::AnimatorUIControl>().SetId(PopupDocument::ElementId(controller, Ids::kPauseAnimator));
}

void BindCombatInterface(Engine::Runtime& runtime, const PopupDocument& screen)
{
    const std::string controller = Controller();
    const std::string swap = Under(kCombatUi, "rect_swap_parent");
    screen.Add<C::RectUIControl>(swap, controller, Ids::kRectSwapParent);
    struct SwitchSide
    {
        std::string_view Button, Portrait, Shield, Health, Arrow, ArrowNode;
    };
    const std::array sides{SwitchSide{Ids::kBtnPosSwitchLeft, Ids::kImgSwitchPortraitLeft, Ids::kLeftShieldFill,
                                      Ids::kLeftHealthFill, Ids::kLeftArrow, "left_rect_left_arrow"},
                           SwitchSide{Ids::kBtnPosSwitchRight, Ids::kImgSwitchPortraitRight, Ids::kRightShieldFill,
                                      Ids::kRightHealthFill, Ids::kRightArrow, "right_rect_right_arrow"}};
    for (const SwitchSide& side : sides)
    {
        const std::string button = Under(swap, side.Button);
        screen.AddButton(button, controller, side.Button);
        for (const std::string_view image : {side.Portrait, side.Shield, side.Health})
            AddImage(screen, Under(button, image), controller, image);
        screen.Add<C::RectUIControl>(Under(button, side.ArrowNode), controller, side.Arrow);
    }
    BindList(runtime, screen, Under(kCombatUi, "proc_list"), Ids::kProcList, "proc_",
             CombatVisualsView::kProcIconDocument, &BindProcIcon);
    BindList(runtime, screen, Under(kCombatUi, "rect_ap/meter_ap"), Ids::kMeterAp, "bar_",
             CombatVisualsView::kApBarDocument, &BindApBar);
    AddImage(screen, Under(kCombatUi, "rect_ap/ap_bar/img_ap_fill"), controller, Ids::kImgApFill);
    screen.Add<C::BasicTextUIControl>(Under(kCombatUi, "rect_ap/text_ap_value"), controller, Ids::kTextApValue);
    const std::string friendly = Under(kCombatUi, "friendly_health_rect");
    screen.Add<C::RectUIControl>(friendly, controller, Ids::kFriendlyHealthRect);
    AddImage(screen, Under(friendly, "health_bar/friendly_health_red_fill"), controller, Ids::kFriendlyHealthRedFill);
    AddImage(screen, Under(friendly, "health_bar/friendly_health_fill"), controller, Ids::kFriendlyHealthFill);
    AddImage(screen, Under(friendly, "shield_bar/friendly_shield_red_fill"), controller, Ids::kFriendlyShieldRedFill);
    AddImage(screen, Under(friendly, "shield_bar/friendly_shield_fill"), controller, Ids::kFriendlyShieldFill);
    screen.Add<C::BasicTextUIControl>(Under(friendly, "txt_health_value"), controller, Ids::kTxtHealthValue);
    screen.Add<C::BasicTextUIControl>(Under(friendly, "txt_shield_value"), controller, Ids::kTxtShieldValue);

    BindButton(runtime, screen, Ids::AbilityButtonId(Ids::kAbility01ButtonPrefix, 0), {});
    BindButton(runtime, screen, Ids::AbilityButtonId(Ids::kAbility02ButtonPrefix, 0), {});
    BindButton(runtime, screen, Ids::kMeleeButton, "Melee");
    BindButton(runtime, screen, Ids::kRangedButton, "Ranged");
    BindButton(runtime, screen, Ids::AbilityButtonId(Ids::kAbility01ButtonPrefix, 1), {});
    BindButton(runtime, screen, Ids::AbilityButtonId(Ids::kAbility02ButtonPrefix, 1), {});

    Engine::GameObject* combatUi = screen.Node(kCombatUi);
    auto* group = combatUi != nullptr ? combatUi->GetComponent<Engine::CanvasGroup>() : nullptr;
    if (group == nullptr)
        return;
    Engine::Animator& animator = AddShowAnimator(*combatUi, std::make_shared<GroupOnEnter>(*group, 1.0f),
                                                 std::make_shared<GroupOnEnter>(*group, 0.0f), true,
                                                 Ids::kShowCombatUiComplete, Ids::kHideCombatUiComplete);
    // The controller clears the animator's boolean parameter of id 22 when it is made: this one (its name hashes
    // to 22), which nothing else reads.
    animator.AddParameter(CombatVisualsView::kParameter22, Engine::AnimatorParameterType::Bool);
    combatUi->AddComponent<C::AnimatorUIControl>().SetId(PopupDocument::ElementId(controller, Ids::kCombatUiAnimator));
}

// A floating copy is a world canvas: the fight's camera draws it, whichever camera the engine calls its main one,
// and it faces that camera.
void DrawWithFightCamera(Engine::GameObject& copy)
{
    auto* visuals = Core::Singleton<Combat::Presentation::ICombatVisualsManager>::Get(); // Get: none without fights
    const auto* runner =
        visuals != nullptr ? dynamic_cast<const Combat::Presentation::CombatRunner*>(visuals->Runner()) : nullptr;
    const auto* settings = runner != nullptr ? runner->CombatSettings() : nullptr;
    Engine::GameObject* rig = settings != nullptr ? settings->CombatMainCamera : nullptr;
    auto* camera = rig != nullptr ? rig->GetComponentInChildren<Engine::Camera>(Engine::IncludeInactive::No) : nullptr;
    if (camera == nullptr)
        return;
    const std::shared_ptr<Engine::Camera> shared = camera->Owner().GetComponentShared<Engine::Camera>();
    for (Engine::Canvas* canvas : copy.GetComponentsInChildren<Engine::Canvas>(Engine::IncludeInactive::Yes))
        if (canvas->IsRootCanvas() || canvas->RenderMode() == Engine::RenderMode::WorldSpace)
            canvas->SetWorldCamera(shared);
    // The bars turn with the fighter they hang on: each frame they face the fight's camera again, front on (a canvas
    // shows its face along its forward axis, so that axis points away from the camera), or a fighter turned towards
    // its foe would show its bars from behind, mirrored.
    auto& facing = copy.AddComponent<Animation::Effects::Billboard>();
    facing._lookAway = true;
    facing.SetCamera(camera);
}

// The floating bars: copied over each combatant as it spawns, each copy told to the road's HUD hook.
void AddFloatingBars(Engine::Runtime& runtime, Engine::GameObject& document)
{
    std::string error;
    // Each fighter's procs in its floating bars, in the screen's proc icons.
    const auto procRow = RowTemplate(runtime, CombatVisualsView::kProcIconDocument, &BindProcIcon);
    auto enemy = Combat::Presentation::CombatFloatingTemplates::Make(
        runtime, Combat::Presentation::CombatFloatingTemplates::kEnemyDocument, &error, procRow);
    if (enemy == nullptr)
        Log().Error("{0}: enemies get no floating bars", error);
    auto player = Combat::Presentation::CombatFloatingTemplates::Make(
        runtime, Combat::Presentation::CombatFloatingTemplates::kPlayerDocument, &error, procRow);
    if (player == nullptr)
        Log().Error("{0}: the player gets no floating bars", error);
    auto& floating = document.AddComponent<Combat::Presentation::CombatVisualsUIControl>();
    floating.SetId(PopupDocument::ElementId(Ids::kController, Ids::kEnemyController));
    floating.SetTemplates(std::move(enemy), std::move(player));
    floating.SetOffsets(CombatVisualsView::kEnemyBarsOffset, CombatVisualsView::kPlayerBarsOffset);
    floating.SetScale(CombatVisualsView::kBarsScale);
    floating.SetOnPlaced(
        [](std::int32_t actorId, std::string_view actorName, Engine::GameObject& copy)
        {
            DrawWithFightCamera(copy);
            if (Combat::Presentation::ICombatHudObserver* road = Combat::Presentation::CombatHudRoad::Observer())
                road->OnBarsPlaced(actorName, actorId);
        });
}

} // namespace

Engine::GameObject* CombatVisualsView::Build(Engine::Runtime& runtime, Engine::GameObject& document)
{
    const PopupDocument screen(document, kDocument);
    if (screen.Node(kHud) == nullptr)
        return &document;
    BindTopAndBanners(screen);
    BindCombatInterface(runtime, screen);
    BindPause(screen);
    BindConsumables(screen);
    AddFloatingBars(runtime, document);
    // The buttons' bonus marks and descriptions, the pause panel, the interface's fades and the action-point bars
    // are animator states.
    document.AddComponent<AnimatorsStep>();
    return &document;
}

} // namespace Ruvadi::App
