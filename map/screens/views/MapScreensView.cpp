#include "map/screens/views/MapScreensView.h"

#include "boot/BuiltInScenes.h"
#include "core/LogGroup.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/AnimatorUIControl.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/ModelStandInUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/NotifyAnimatorUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/framework/text/TextRider.h"

#include <memory>
#include <string>

namespace Ruvadi::Map::Screens
{
namespace
{

namespace Controls = UI::Controls;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.map_screens_view", Core::LogLevel::Warning);
    return s_log;
}

// One document of the map's screens: finds its nodes by path and puts the controls of one controller on them.
class Document
{
public:
    Document(Engine::GameObject& root, std::string_view key, std::string_view controllerId)
        : m_root(root), m_key(key), m_controllerId(controllerId)
    {
    }

    [[nodiscard]] Engine::GameObject& Root() const { return m_root; }

    // The node at the path from the root ("." the root), or null with an error naming the document.
    [[nodiscard]] Engine::GameObject* Node(std::string_view path) const
    {
        if (path == ".")
            return &m_root;
        Engine::GameObject* node = Engine::LayoutPaths::FindObject(m_root, path);
        if (node == nullptr)
            Log().Error("{0}: the document has no node {1}", m_key, path);
        return node;
    }

    // A control on the node at the path, bound to the element of the node's name.
    template <typename Control> Control* Add(std::string_view path) const
    {
        Engine::GameObject* node = Node(path);
        if (node == nullptr)
            return nullptr;
        auto& control = node->AddComponent<Control>();
        control.SetId(std::string(m_controllerId) + "." + node->Name());
        return &control;
    }

    // A button whose press shows on its own image; its label may come as a text key, which a rider resolves.
    void Button(std::string_view path) const
    {
        if (Engine::GameObject* node = Node(path))
            if (Engine::Transform* label = node->GetTransform().Find("Label")) // the hub's labels are its own
                label->Owner().AddComponent<UI::Framework::Text::TextRider>();
        if (auto* button = Add<Controls::BasicButtonUIControl>(path))
            button->SetTargetGraphic(button->Owner().GetComponent<Engine::Image>());
    }

    // A text that its controller fills with text keys, or with texts it resolved: a rider resolves the keys and
    // shows any other text as it stands.
    void KeyText(std::string_view path) const
    {
        if (Engine::GameObject* node = Node(path))
            node->AddComponent<UI::Framework::Text::TextRider>();
        Add<Controls::BasicTextUIControl>(path);
    }

private:
    Engine::GameObject& m_root;
    std::string_view m_key;
    std::string_view m_controllerId;
};

Engine::GameObject* Build(Engine::Runtime& runtime, Engine::GameObject& canvas, std::string_view key)
{
    return Boot::BuiltInScenes::BuildDocument(runtime, canvas, key);
}

void BindMapScreen(const Document& screen)
{
    for (const char* rect : {"map_rect_parent", "map_rect_parent/rect_team_up", "map_rect_parent/exit_modal_rect",
                             "map_rect_parent/TopBar/Row2/map_btn_compass/compass_rect"})
        screen.Add<Controls::RectUIControl>(rect);
    for (const char* button :
         {"map_rect_parent/TopBar/Row1/map_btn_inbox", "map_rect_parent/TopBar/Row1/map_btn_settings",
          "map_rect_parent/TopBar/Row1/map_btn_switch_map", "map_rect_parent/TopBar/Row2/map_btn_teamup",
          "map_rect_parent/TopBar/Row2/map_btn_keys", "map_rect_parent/TopBar/Row2/map_btn_compass",
          "map_rect_parent/rect_team_up/Panel/btn_teamup_close",
          "map_rect_parent/exit_modal_rect/Panel/Buttons/close_exit_modal",
          "map_rect_parent/exit_modal_rect/Panel/Buttons/confirm_exit_modal"})
        screen.Button(button);
}

void BindHub(const Document& hub)
{
    const std::string parent = "hub_parent_rect";
    const std::string profile = parent + "/hub_playerprofile_rect";
    const std::string buttons = parent + "/Buttons";
    hub.Add<Controls::RectUIControl>(parent);
    hub.Add<Controls::RectUIControl>(profile);
    hub.Add<Controls::BasicTextUIControl>(profile + "/LevelBadge/hub_playerlevel_txt");
    hub.Add<Controls::BasicImageUIControl>(profile + "/Progress/Bar/hub_levelfill_img");
    // The shortcuts' labels and pictures stay as the document draws them: the hub never changes them.
    for (const char* button :
         {"hub_playerprofile_btn", "hub_bag_btn", "hub_store_btn", "hub_allies_btn", "hub_missions_btn"})
        hub.Button(buttons + "/" + button);
    for (const char* badge : {"hub_playerprofile_btn/hub_profile_badge_rect", "hub_allies_btn/hub_allies_badge_rect",
                              "hub_missions_btn/hub_missions_badge_rect"})
        hub.Add<Controls::RectUIControl>(buttons + "/" + badge);
}

// Steps the overview's transition on game time each frame while the overview is up: the map runs no animation step
// of its own.
class TransitionStep final : public Engine::Component
{
public:
    void Update() override
    {
        if (auto* animator = Owner().GetComponent<Engine::Animator>();
            animator != nullptr && animator->IsActiveAndEnabled())
            animator->Advance(GetRuntime().DeltaTime());
    }
};

// "Show" plays the opening and "Hide" the closing, each raising its notification when its clip has ended.
void AddTransitionAnimator(Engine::GameObject& root)
{
    auto& animator = root.AddComponent<Engine::Animator>();
    animator.AddParameter(MapScreensView::kShowTrigger, Engine::AnimatorParameterType::Trigger);
    animator.AddParameter(MapScreensView::kHideTrigger, Engine::AnimatorParameterType::Trigger);
    const int show = Engine::Animator::StringToHash(MapScreensView::kShowTrigger);
    const int hide = Engine::Animator::StringToHash(MapScreensView::kHideTrigger);
    const int closed = animator.AddState("Closed", 1.0F, true);
    const int opening = animator.AddState("Opening", MapScreensView::kTransitionSeconds, false);
    const int closing = animator.AddState("Closing", MapScreensView::kTransitionSeconds, false);
    for (const int from : {closed, opening, closing})
    {
        animator.AddTransition(from, opening, {{show, Engine::AnimatorConditionMode::If, 0}});
        animator.AddTransition(from, closing, {{hide, Engine::AnimatorConditionMode::If, 0}});
    }
    animator.AddBehaviour(opening, std::make_shared<Controls::NotifyAnimatorUIControl>(
                                       std::string(MapScreensView::kOpenedNotification),
                                       Controls::AnimatorUIControlNotificationType::NormalizedTime, 1.0F));
    animator.AddBehaviour(closing, std::make_shared<Controls::NotifyAnimatorUIControl>(
                                       std::string(MapScreensView::kHiddenNotification),
                                       Controls::AnimatorUIControlNotificationType::NormalizedTime, 1.0F));
    root.AddComponent<TransitionStep>();
}

// One reward of the preview: the reward overview's row document, its controls named by element only (the list gives
// them the row's ids).
std::shared_ptr<const Engine::ObjectTemplate> RewardRow(Engine::Runtime& runtime)
{
    std::string error;
    std::shared_ptr<const Engine::ObjectTemplate> document =
        Engine::LayoutContent::Load(runtime, MapScreensView::kRewardRowDocument, &error);
    if (document == nullptr)
    {
        Log().Error("{0}: the overview's reward preview shows no rows", error);
        return nullptr;
    }
    return std::make_shared<Engine::ObjectTemplate>(
        "VillainSpawnRewardRow",
        [document](Engine::Runtime& engine) -> Engine::GameObject&
        {
            Engine::GameObject& row = document->Instantiate(engine);
            row.AddComponent<Controls::RectUIControl>().SetId("rect_parent");
            const auto named = [&row](const char* name) -> Engine::GameObject*
            {
                return Engine::LayoutPaths::FindObject(row, name);
            };
            if (Engine::GameObject* image = named("img_reward"))
                image->AddComponent<Controls::BasicImageUIControl>().SetId("img_reward");
            if (Engine::GameObject* name = named("txt_name"))
            {
                name->AddComponent<UI::Framework::Text::TextRider>(); // the item's name comes as a text key
                name->AddComponent<Controls::BasicTextUIControl>().SetId("txt_name");
            }
            if (Engine::GameObject* quantity = named("txt_quantity"))
                quantity->AddComponent<Controls::BasicTextUIControl>().SetId("txt_quantity");
            auto& animator = row.AddComponent<Engine::Animator>();
            animator.AddState("Shown", 1.0F, true);
            row.AddComponent<Controls::AnimatorUIControl>().SetId("item_animator");
            auto& button = row.AddComponent<Controls::BasicButtonUIControl>();
            button.SetTargetGraphic(row.GetComponent<Engine::Image>());
            button.SetId("btn");
            return row;
        });
}

void BindOverview(const Document& overview)
{
    const std::string parent = "rect_parent";
    const std::string main = parent + "/rect_main";
    const std::string faceoff = main + "/Faceoff";
    const std::string preview = parent + "/rect_reward_preview";
    for (const std::string& rect :
         {parent, main, main + "/rect_quest_details", preview, faceoff + "/rect_environment_bg"})
        overview.Add<Controls::RectUIControl>(rect);
    overview.KeyText(main + "/txt_enemy_name");
    overview.KeyText(main + "/txt_enemy_level");
    overview.KeyText(main + "/Location/txt_pou_title");
    overview.KeyText(main + "/Crime/txt_crime_type");
    overview.Add<Controls::BasicTextUIControl>(main + "/img_cost_parent/txt_cost");
    overview.KeyText(main + "/rect_quest_details/txt_quest_details");
    overview.KeyText(main + "/Rewards/txt_header_rewards");
    for (const std::string& image : {main + "/img_cost_parent", main + "/img_cost_parent/img_cost_currency",
                                     main + "/rect_quest_details/img_quest_details", main + "/Location/img_pou_icon",
                                     main + "/Crime/icon_crime_type", faceoff + "/img_pou_poi"})
        overview.Add<Controls::BasicImageUIControl>(image);
    for (const std::string& button : {main + "/Buttons/btn_go", main + "/Buttons/btn_close",
                                      main + "/btn_quest_giver_details", main + "/Rewards/btn_reward_preview"})
        overview.Button(button);
    overview.Add<Controls::ModelStandInUIControl>(faceoff + "/model_avatar");
    overview.Add<Controls::ModelStandInUIControl>(faceoff + "/model_enemy");
    if (auto* list = overview.Add<Controls::NonScrollingListUIControl>(preview + "/Panel/list_reward_preview"))
    {
        list->SetSubControllerPrefix("sub_");
        list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(), nullptr);
        list->SetLayoutItem(RewardRow(overview.Root().GetRuntime()));
    }
    AddTransitionAnimator(overview.Root());
    if (auto* animator = overview.Add<Controls::AnimatorUIControl>("."))
        animator->SetId(std::string(MapScreensView::kOverviewController) + ".transition_animator");
}

} // namespace

void MapScreensView::BuildOverMap(Engine::Runtime& runtime, Engine::GameObject& canvas)
{
    if (Engine::GameObject* screen = Build(runtime, canvas, kMapScreenDocument))
        BindMapScreen(Document(*screen, kMapScreenDocument, kMapController));
    if (Engine::GameObject* hub = Build(runtime, canvas, kHubDocument))
    {
        BindHub(Document(*hub, kHubDocument, kHubController));
        // The map screen holds the hub too (it never changes it): its rect is the hub's whole document.
        hub->AddComponent<Controls::RectUIControl>().SetId(std::string(kMapController) + ".hub_parent_rect");
    }
}

void MapScreensView::BuildModals(Engine::Runtime& runtime, Engine::GameObject& canvas)
{
    // The map screen's own modals go over whatever was built after its document (the hub, the key panel).
    for (const char* modal : {"map_rect_parent/rect_team_up", "map_rect_parent/exit_modal_rect"})
        if (Engine::GameObject* node =
                Engine::LayoutPaths::FindObject(canvas, std::string(kMapScreenRoot) + "/" + modal))
            (void)node->GetTransform().SetParent(&canvas.GetTransform());
    if (Engine::GameObject* overview = Build(runtime, canvas, kOverviewDocument))
        BindOverview(Document(*overview, kOverviewDocument, kOverviewController));
    if (Engine::GameObject* spinner = Build(runtime, canvas, kSpinnerDocument))
        Document(*spinner, kSpinnerDocument, kSpinnerController).Add<Controls::RectUIControl>("rect_loading");
}

} // namespace Ruvadi::Map::Screens
