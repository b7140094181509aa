#include "map/screens/views/MapScreensView.h"

#include "animation/api/BAA_IdleFidgetConfig.h"
#include "avatar/ui/AvatarModelUIControl.h"
#include "avatar/ui/CharacterModelUIControl.h"
#include "boot/BuiltInScenes.h"
#include "core/LogGroup.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/ObjectRef.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/WeakRef.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "ui/controls/AnimatorUIControl.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/CameraUIControl.h"
#include "ui/controls/CountDownTimerUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/NotifyAnimatorUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/SliderUIControl.h"
#include "ui/controls/UILoadingSpinner.h"
#include "ui/framework/text/TextRider.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

    // An image control that takes over the node's own image.
    void Image(std::string_view path) const
    {
        if (auto* image = Add<Controls::BasicImageUIControl>(path))
            image->TakeOverAuthoredImage();
    }

    // A button whose press shows on its own image; its label may come as a text key, which a rider resolves.
    Controls::BasicButtonUIControl* Button(std::string_view path) const
    {
        if (Engine::GameObject* node = Node(path))
            if (Engine::Transform* label = node->GetTransform().Find("Label")) // the hub's labels are its own
                label->Owner().AddComponent<UI::Framework::Text::TextRider>();
        auto* button = Add<Controls::BasicButtonUIControl>(path);
        if (button != nullptr)
        {
            auto* image = button->Owner().GetComponent<Engine::Image>();
            button->SetTargetGraphic(image);
            // The picture that turns grey while the element asks for it (a confirm button out of reach).
            if (image != nullptr)
                button->SetTargetImages({image});
        }
        return button;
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

// The tint of a disabled map button: darker, and opaque.
constexpr Engine::Color kDisabledMapButtonTint{0.6f, 0.6f, 0.6f, 1.0f};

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
        if (auto* control = screen.Button(button); control != nullptr)
        {
            // The map's buttons are disabled while an overlay is up: they darken but stay opaque, since a
            // see-through button over the map's light streets would leave its white label unreadable.
            Engine::ColorBlock colours = control->Colors();
            colours.DisabledColor = kDisabledMapButtonTint;
            control->SetColors(colours);
        }
}

void BindHub(const Document& hub)
{
    const std::string parent = "hub_parent_rect";
    const std::string profile = parent + "/hub_playerprofile_rect";
    const std::string buttons = parent + "/Buttons";
    hub.Add<Controls::RectUIControl>(parent);
    hub.Add<Controls::RectUIControl>(profile);
    hub.Add<Controls::BasicTextUIControl>(profile + "/LevelBadge/hub_playerlevel_txt");
    // The bar the document draws, filled by the element: a control of its own would cover it with a whole picture.
    hub.Image(profile + "/Progress/Bar/hub_levelfill_img");
    // The shortcuts' labels and pictures stay as the document draws them: the hub never changes them.
    for (const char* button :
         {"hub_playerprofile_btn", "hub_bag_btn", "hub_store_btn", "hub_allies_btn", "hub_missions_btn"})
        hub.Button(buttons + "/" + button);
    for (const char* badge : {"hub_playerprofile_btn/hub_profile_badge_rect", "hub_allies_btn/hub_allies_badge_rect",
                              "hub_missions_btn/hub_missions_badge_rect"})
        hub.Add<Controls::RectUIControl>(buttons + "/" + badge);
}

// Steps a modal's transition on game time each frame while the modal is up: the map runs no animation step of its
// own.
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

// The landing screen's buttons follow its animator's bools: a friendly base is defended, any other attacked, so only
// that button shows; the store shows by "ShopAvailable". Whether a shown button takes presses stays its control's
// ("Disabled" and the distance gate reach it through its element).
class LandingButtonsByBools final : public Engine::Component
{
public:
    void Set(Engine::GameObject* attack, Engine::GameObject* defend, Engine::GameObject* store)
    {
        m_attack = attack;
        m_defend = defend;
        m_store = store;
    }
    void LateUpdate() override
    {
        const auto* animator = Owner().GetComponent<Engine::Animator>();
        if (animator == nullptr)
            return;
        const auto read = [animator](std::string_view name)
        {
            return animator->GetBool(Engine::Animator::StringToHash(name)).value_or(false);
        };
        const bool friendly = read(MapScreensView::kFriendlyBool);
        Show(m_attack, !friendly);
        Show(m_defend, friendly);
        Show(m_store, read(MapScreensView::kShopAvailableBool));
    }

private:
    static void Show(const Engine::ObjectRef& ref, bool shown)
    {
        if (Engine::GameObject* node = ref.Get(); node != nullptr && node->ActiveSelf() != shown)
            node->SetActive(shown);
    }

    Engine::ObjectRef m_attack;
    Engine::ObjectRef m_defend;
    Engine::ObjectRef m_store;
};

// "Show" plays the opening and "Hide" the closing, each raising its notification when its clip has ended; the bools
// are there for the controller to set.
void AddTransitionAnimator(Engine::GameObject& root, std::string_view opened, std::string_view hidden,
                           const std::vector<std::string_view>& bools = {})
{
    auto& animator = root.AddComponent<Engine::Animator>();
    animator.AddParameter(MapScreensView::kShowTrigger, Engine::AnimatorParameterType::Trigger);
    animator.AddParameter(MapScreensView::kHideTrigger, Engine::AnimatorParameterType::Trigger);
    for (const std::string_view name : bools)
        animator.AddParameter(name, Engine::AnimatorParameterType::Bool);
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
    animator.AddBehaviour(opening,
                          std::make_shared<Controls::NotifyAnimatorUIControl>(
                              std::string(opened), Controls::AnimatorUIControlNotificationType::NormalizedTime, 1.0F));
    animator.AddBehaviour(closing,
                          std::make_shared<Controls::NotifyAnimatorUIControl>(
                              std::string(hidden), Controls::AnimatorUIControlNotificationType::NormalizedTime, 1.0F));
    root.AddComponent<TransitionStep>();
}

// One reward of the preview: the reward overview's row document, its controls named by element only (the list gives
// them the row's ids).
std::shared_ptr<const Engine::ObjectTemplate> RewardRow(Engine::Runtime& runtime)
{
    std::string error;
    auto made = Engine::LayoutContent::Bound(
        runtime, MapScreensView::kRewardRowDocument,
        [](Engine::GameObject& row)
        {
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
        },
        &error);
    if (made == nullptr)
        Log().Error("{0}: the overview's reward preview shows no rows", error);
    return made;
}

// While a camera of the faceoff is on and renders into its live texture, the view that shows that texture is shown
// and the camera draws; otherwise both are off: a camera without its texture would draw its stage over the whole
// screen, under the interface, and a view without it would show its plain colour.
class FaceoffDisplay final : public Engine::Component
{
public:
    void Follow(Engine::Camera& camera, Engine::RawImage& view)
    {
        m_pairs.push_back({Engine::MakeWeakRef(&camera), Engine::MakeWeakRef(&view)});
    }
    void LateUpdate() override
    {
        for (const auto& [cameraRef, viewRef] : m_pairs)
        {
            Engine::Camera* camera = cameraRef.Get();
            Engine::RawImage* view = viewRef.Get();
            if (camera == nullptr || view == nullptr)
                continue;
            const bool live = camera->Owner().ActiveSelf() && camera->TargetTexture() != nullptr &&
                              view->GetRenderTexture() == camera->TargetTexture().get();
            if (camera->Enabled() != live)
                camera->SetEnabled(live);
            // The view's node is the camera element's place in the document: shown with the live picture.
            if (Engine::Transform* place = view->Owner().GetTransform().Parent();
                place != nullptr && place->Owner().ActiveSelf() != live)
                place->Owner().SetActive(live);
        }
    }

private:
    std::vector<std::pair<Engine::WeakRef<Engine::Camera>, Engine::WeakRef<Engine::RawImage>>> m_pairs;
};

// One side of the faceoff on the overview's stage: the model's place, and the camera in front of it that renders it
// into the view of the camera element's node.
Engine::GameObject& FaceoffSide(Engine::Runtime& runtime, Engine::GameObject& stage, const char* name, float x)
{
    auto& side = runtime.CreateObject(name, stage.GetScene());
    side.GetTransform().SetParent(&stage.GetTransform());
    side.GetTransform().LocalPosition = Engine::Vector3{x, 0.0F, 0.0F};
    return side;
}

void BindFaceoffCamera(const Document& overview, const std::string& faceoff, Engine::GameObject& side,
                       const char* element, FaceoffDisplay& display)
{
    Engine::GameObject* place = overview.Node(faceoff + "/" + element);
    Engine::GameObject* viewNode = place != nullptr ? Engine::LayoutPaths::FindObject(*place, "View") : nullptr;
    auto* view = viewNode != nullptr ? viewNode->GetComponent<Engine::RawImage>() : nullptr;
    if (view == nullptr)
    {
        Log().Error("{0}: {1} has no View to show its camera in", MapScreensView::kOverviewDocument, element);
        return;
    }
    Engine::Runtime& runtime = side.GetRuntime();
    auto& object = runtime.CreateObject(element, side.GetScene());
    object.GetTransform().SetParent(&side.GetTransform());
    object.GetTransform().LocalPosition = MapScreensView::kFaceoffCameraPosition;
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.FieldOfView = MapScreensView::kFaceoffCameraFieldOfView;
    camera.NearClipPlane = 0.1F;
    // Short of the other side, which stands kFaceoffSideSpacing away.
    camera.FarClipPlane = MapScreensView::kFaceoffSideSpacing;
    camera.CullingMask = ~Engine::LayerMask::GetMask({"UI"});
    // Clear to nothing: the environment's background, or the place's photo, shows behind the model.
    camera.ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera.BackgroundColor = Engine::Color(0.0F, 0.0F, 0.0F, 0.0F);
    camera.SetEnabled(false);
    // Inactive until the element turns the camera on.
    object.SetActive(false);
    auto& control = object.AddComponent<Controls::CameraUIControl>();
    control.SetId(std::string(MapScreensView::kOverviewController) + "." + element);
    control.SetTextureSize(MapScreensView::kFaceoffTextureWidth, MapScreensView::kFaceoffTextureHeight);
    control.SetRenderTextureTarget(view);
    display.Follow(camera, *view);
}

// The faceoff: the player's avatar and the enemy on a stage of their own below the world, where no map camera looks,
// each with a camera whose picture the document's camera element shows ("camera_avatar", "camera_enemy"); the
// models' elements ("model_avatar", "model_enemy") build them there.
void BindFaceoff(const Document& overview, const std::string& faceoff)
{
    Engine::GameObject* faceoffNode = overview.Node(faceoff);
    if (faceoffNode == nullptr)
        return;
    Engine::Runtime& runtime = overview.Root().GetRuntime();
    auto& stage = runtime.CreateObject(std::string(MapScreensView::kFaceoffStage), overview.Root().GetScene());
    stage.GetTransform().LocalPosition = MapScreensView::kFaceoffStagePosition;
    const float half = MapScreensView::kFaceoffSideSpacing / 2.0F;
    auto& avatarSide = FaceoffSide(runtime, stage, "AvatarSide", -half);
    auto& enemySide = FaceoffSide(runtime, stage, "EnemySide", half);
    const std::string controller(MapScreensView::kOverviewController);

    auto& avatar = avatarSide.AddComponent<Avatar::UI::AvatarModelUIControl>();
    avatar.SetId(controller + ".model_avatar");
    avatar._modelParent = &avatarSide.GetTransform();
    avatar._layerOverride = MapScreensView::kFaceoffLayer;
    auto& enemy = enemySide.AddComponent<Avatar::UI::CharacterModelUIControl>();
    enemy.SetId(controller + ".model_enemy");
    enemy._modelParent = &enemySide.GetTransform();
    enemy._layerOverride = MapScreensView::kFaceoffLayer;
    // The enemy idles in the roster's idle and never fidgets.
    auto idles = std::make_shared<Animation::BAA_IdleFidgetConfig>("VillainSpawnOverviewIdleFidgetConfig");
    idles->_idleWeightings = {{Animation::BAA_IdleFidgetConfig::AnimState::Roster_Idle, 1}};
    idles->_chanceOfFidgetAfterIdle = 0.0F;
    enemy._idleFidgetConfig = std::move(idles);

    auto& display = faceoffNode->AddComponent<FaceoffDisplay>();
    BindFaceoffCamera(overview, faceoff, avatarSide, "camera_avatar", display);
    BindFaceoffCamera(overview, faceoff, enemySide, "camera_enemy", display);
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
    BindFaceoff(overview, faceoff);
    if (auto* list = overview.Add<Controls::NonScrollingListUIControl>(preview + "/Panel/list_reward_preview"))
    {
        list->SetSubControllerPrefix("sub_");
        list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(), nullptr);
        list->SetLayoutItem(RewardRow(overview.Root().GetRuntime()));
    }
    AddTransitionAnimator(overview.Root(), MapScreensView::kOpenedNotification, MapScreensView::kHiddenNotification);
    if (auto* animator = overview.Add<Controls::AnimatorUIControl>("."))
        animator->SetId(std::string(MapScreensView::kOverviewController) + ".transition_animator");
}

// A row document of the faction-base screens, its controls named by element only (the list gives them the row's
// ids). `bind` puts the controls on the instantiated row.
std::shared_ptr<const Engine::ObjectTemplate> RowTemplate(Engine::Runtime& runtime, std::string_view key,
                                                          std::function<void(Engine::GameObject&)> bind)
{
    std::string error;
    auto row = Engine::LayoutContent::Bound(runtime, key, std::move(bind), &error);
    if (row == nullptr)
        Log().Error("{0}: the list shows no rows", error);
    return row;
}

// The row's node of that name, at any depth (a row's element ids are its nodes' names); null without one.
Engine::GameObject* Named(Engine::GameObject& row, std::string_view name)
{
    return Engine::LayoutContent::FindNamed(row, name);
}

// The control of that type on the row's node of that name, bound to the element of the name; null without the node.
template <typename Control> Control* RowControl(Engine::GameObject& row, const char* name)
{
    Engine::GameObject* node = name == std::string_view(".") ? &row : Named(row, name);
    if (node == nullptr)
    {
        Log().Error("{0}: the row has no node {1}", row.Name(), name);
        return nullptr;
    }
    auto& control = node->AddComponent<Control>();
    control.SetId(name == std::string_view(".") ? std::string() : std::string(name));
    return &control;
}

void RowButton(Engine::GameObject& row, const char* name, const char* id = nullptr)
{
    if (auto* button = RowControl<Controls::BasicButtonUIControl>(row, name))
    {
        button->SetTargetGraphic(button->Owner().GetComponent<Engine::Image>());
        if (id != nullptr)
            button->SetId(id);
    }
}

void RowKeyText(Engine::GameObject& row, const char* name)
{
    if (Engine::GameObject* node = Named(row, name))
        node->AddComponent<UI::Framework::Text::TextRider>();
    RowControl<Controls::BasicTextUIControl>(row, name);
}

// A list of rows under its own node, each row from the template.
void List(const Document& document, std::string_view path, std::string_view prefix,
          std::shared_ptr<const Engine::ObjectTemplate> row)
{
    if (auto* list = document.Add<Controls::NonScrollingListUIControl>(path))
    {
        list->SetSubControllerPrefix(std::string(prefix));
        list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(), nullptr);
        list->SetLayoutItem(std::move(row));
    }
}

void BindLanding(const Document& landing)
{
    const std::string root = "faction_base_root";
    const std::string panel = root + "/Panel";
    landing.Add<Controls::RectUIControl>(root);
    landing.Add<Controls::RectUIControl>(panel + "/quest_giver_details_rect");
    for (const std::string& image :
         {panel + "/Photo/poi_image", panel + "/Screens/poi_friendly_screen", panel + "/Screens/poi_enemy_screen",
          panel + "/Factions/poi_friendly_faction_icon", panel + "/Factions/poi_enemy_faction_icon",
          panel + "/Health/HealthBar/health_fill", panel + "/Supply/SupplyBar/supply_drop_bar",
          panel + "/quest_giver_details_rect/quest_giver_details_img"})
        landing.Image(image);
    for (const std::string& text :
         {panel + "/poi_name", panel + "/Factions/poi_faction_label", panel + "/Health/HealthRow/health_text",
          panel + "/Supply/SupplyRow/poi_supply_cooldown_label",
          panel + "/quest_giver_details_rect/quest_giver_details_txt"})
        landing.KeyText(text);
    for (const std::string& button :
         {panel + "/Supply/faction_interact_btn", panel + "/Fights/faction_attack", panel + "/Fights/faction_defend",
          panel + "/More/faction_store_btn", panel + "/More/quest_giver_details_btn", panel + "/Back/back_button"})
        landing.Button(button);
    AddTransitionAnimator(
        landing.Root(), MapScreensView::kPoiOpenedNotification, MapScreensView::kPoiHiddenNotification,
        {MapScreensView::kLoadingBool, MapScreensView::kSuppliesAvailableBool, MapScreensView::kShopAvailableBool,
         MapScreensView::kFriendlyBool, MapScreensView::kDisabledBool});
    landing.Root().AddComponent<LandingButtonsByBools>().Set(landing.Node(panel + "/Fights/faction_attack"),
                                                             landing.Node(panel + "/Fights/faction_defend"),
                                                             landing.Node(panel + "/More/faction_store_btn"));
    if (auto* animator = landing.Add<Controls::AnimatorUIControl>("."))
        animator->SetId(std::string(MapScreensView::kLandingController) + ".poi_animator");
}

// One item the player holds of a faction's contribution list.
std::shared_ptr<const Engine::ObjectTemplate> ItemRow(Engine::Runtime& runtime)
{
    return RowTemplate(runtime, MapScreensView::kItemRowDocument,
                       [](Engine::GameObject& row)
                       {
                           RowKeyText(row, "txt_item_name"); // the item's name comes as a text key
                           RowControl<Controls::BasicTextUIControl>(row, "txt_item_quantity");
                           RowButton(row, "btn_select");
                       });
}

// The construction panel's back button is the view's own: it lies over the landing screen, whose back button closes
// them both, so it presses that one.
class PressesAnother final : public Engine::Component
{
public:
    void Set(Engine::GameObject* target) { m_target = target; }
    void Awake() override
    {
        if (auto* button = Owner().GetComponent<Engine::Button>())
            button->OnClick().AddListener(
                [this]
                {
                    if (Engine::GameObject* target = m_target.Get())
                        if (auto* pressed = target->GetComponent<Engine::Button>())
                            pressed->Press();
                });
    }

private:
    Engine::ObjectRef m_target;
};

void BindSelect(const Document& select, Engine::GameObject* landingBack)
{
    const std::string parent = "faction_select";
    const std::string panel = parent + "/Panel";
    const std::string contribution = panel + "/contribution_parent_rect";
    const std::string items = parent + "/item_parent_rect";
    for (const std::string& rect : {parent, contribution, items})
        select.Add<Controls::RectUIControl>(rect);
    for (const std::string& image : {panel + "/Total/total_contribution_bar/total_contribution_bar_fill",
                                     panel + "/Factions/contribute_select_faction_1/contribute_faction_icon_1",
                                     panel + "/Factions/contribute_select_faction_2/contribute_faction_icon_2"})
        select.Image(image);
    for (const std::string& text :
         {panel + "/Factions/contribute_select_faction_1/Texts/contribute_faction_text_1",
          panel + "/Factions/contribute_select_faction_2/Texts/contribute_faction_text_2",
          panel + "/Total/TotalRow/total_contribution_text", contribution + "/poi_contribute_to_faction",
          contribution + "/item_select_button/item_select_button_text", panel + "/Countdown/poi_time_left_label"})
        select.KeyText(text);
    for (const std::string& text :
         {panel + "/Factions/contribute_select_faction_1/Texts/contribution_value_faction_1",
          panel + "/Factions/contribute_select_faction_2/Texts/contribution_value_faction_2",
          panel + "/LevelRow/total_contribution_faction_level_text", contribution + "/Amounts/contribute_max_amount",
          contribution + "/Amounts/contribute_current_selection"})
        select.Add<Controls::BasicTextUIControl>(text);
    for (const std::string& button :
         {panel + "/Factions/contribute_select_faction_1", panel + "/Factions/contribute_select_faction_2",
          contribution + "/item_select_button", contribution + "/contribute"})
        select.Button(button);
    select.Add<Controls::CountDownTimerUIControl>(panel + "/Countdown/contribution_end_timer");
    if (Engine::GameObject* node = select.Node(contribution + "/contribute_slider"))
    {
        auto& slider = node->AddComponent<Engine::Slider>();
        slider.SetWholeNumbers(true);
        slider.SetFillRect(Engine::LayoutPaths::Find<Engine::RectTransform>(*node, "FillArea/Fill"));
        auto& control = node->AddComponent<Controls::SliderUIControl>();
        control.SetId(std::string(MapScreensView::kSelectController) + ".contribute_slider");
    }
    List(select, items + "/Panel/fbs_list_items", MapScreensView::kItemRowPrefix, ItemRow(select.Root().GetRuntime()));
    if (Engine::GameObject* back = select.Node(panel + "/Back/site_back_button"))
    {
        auto& button = back->AddComponent<Engine::Button>();
        button.SetTargetGraphic(back->GetComponent<Engine::Image>());
        back->AddComponent<PressesAnother>().Set(landingBack);
    }
}

// One enemy of a room's fight: its card, the whole card its click area.
std::shared_ptr<const Engine::ObjectTemplate> EnemyRow(Engine::Runtime& runtime)
{
    return RowTemplate(
        runtime, MapScreensView::kEnemyRowDocument,
        [](Engine::GameObject& row)
        {
            for (const char* image : {"img_portrait", "img_faction", "img_shield_fill", "img_health_fill", "img_x"})
                if (auto* control = RowControl<Controls::BasicImageUIControl>(row, image))
                    control->TakeOverAuthoredImage();
            RowControl<Controls::BasicTextUIControl>(row, "txt_level");
            RowButton(row, ".", "btn_clickarea");
        });
}

// One wave pip of a room (the rooms bind an empty pip list; a pip is one small image).
std::shared_ptr<const Engine::ObjectTemplate> WavePip()
{
    return std::make_shared<Engine::ObjectTemplate>("FactionBaseWavePip",
                                                    [](Engine::Runtime& engine) -> Engine::GameObject&
                                                    {
                                                        Engine::GameObject& pip = engine.CreateObject("img_pip");
                                                        auto& rect = pip.AddComponent<Engine::RectTransform>();
                                                        (void)rect.SetSizeDelta({24, 24});
                                                        pip.AddComponent<Engine::Image>().SetRaycastTarget(false);
                                                        pip.AddComponent<Controls::BasicImageUIControl>().SetId(
                                                            "img_pip");
                                                        return pip;
                                                    });
}

// One room of a floor: its figures, its start button, its enemies and its wave pips.
std::shared_ptr<const Engine::ObjectTemplate> RoomRow(Engine::Runtime& runtime)
{
    auto enemy = EnemyRow(runtime);
    auto pip = WavePip();
    return RowTemplate(runtime, MapScreensView::kRoomRowDocument,
                       [enemy, pip](Engine::GameObject& row)
                       {
                           for (const char* text : {"txt_room_name", "txt_room_wave_info"})
                               RowKeyText(row, text);
                           for (const char* text : {"txt_room_level", "txt_room_damage"})
                               RowControl<Controls::BasicTextUIControl>(row, text);
                           RowButton(row, "btn_start");
                           const std::pair<const char*, std::string_view> lists[] = {
                               {"list_enemies", MapScreensView::kEnemyRowPrefix},
                               {"list_wave_count", MapScreensView::kWavePipPrefix}};
                           for (const auto& [name, prefix] : lists)
                               if (auto* list = RowControl<Controls::NonScrollingListUIControl>(row, name))
                               {
                                   list->SetSubControllerPrefix(std::string(prefix));
                                   list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(), nullptr);
                                   list->SetLayoutItem(name == std::string_view("list_enemies") ? enemy : pip);
                               }
                       });
}

void BindRooms(const Document& rooms)
{
    const std::string parent = "fbr_rect_parent";
    const std::string panel = parent + "/Panel";
    rooms.Add<Controls::RectUIControl>(parent);
    for (const std::string& image :
         {panel + "/Header/fbr_img_base_icon", panel + "/Health/HealthBar/fbr_img_health_fill"})
        rooms.Image(image);
    for (const std::string& text : {panel + "/Header/Names/fbr_txt_poi_name", panel + "/Header/Names/fbr_txt_base_name",
                                    panel + "/Health/fbr_txt_health"})
        rooms.KeyText(text);
    rooms.Button(panel + "/Back/fbr_btn_back");
    List(rooms, panel + "/fbr_list_rooms", MapScreensView::kRoomRowPrefix, RoomRow(rooms.Root().GetRuntime()));
}

} // namespace

void MapScreensView::AddTransitionAnimator(Engine::GameObject& root, std::string_view opened, std::string_view hidden)
{
    Screens::AddTransitionAnimator(root, opened, hidden);
}

std::shared_ptr<const Engine::ObjectTemplate> MapScreensView::RewardRowTemplate(Engine::Runtime& runtime)
{
    return RewardRow(runtime);
}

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
    Engine::GameObject* landingBack = nullptr;
    if (Engine::GameObject* landing = Build(runtime, canvas, kLandingDocument))
    {
        BindLanding(Document(*landing, kLandingDocument, kLandingController));
        landingBack = Engine::LayoutPaths::FindObject(*landing, "faction_base_root/Panel/Back/back_button");
    }
    if (Engine::GameObject* select = Build(runtime, canvas, kSelectDocument))
        BindSelect(Document(*select, kSelectDocument, kSelectController), landingBack);
    // One document for both room panels, each root renamed after its panel.
    const std::pair<std::string_view, std::string_view> panels[] = {{kAttackingRoomsController, kAttackingRoomsRoot},
                                                                    {kDefendingRoomsController, kDefendingRoomsRoot}};
    for (const auto& [controller, root] : panels)
        if (Engine::GameObject* rooms = Build(runtime, canvas, kRoomsDocument))
        {
            rooms->SetName(std::string(root));
            BindRooms(Document(*rooms, kRoomsDocument, controller));
        }
    if (Engine::GameObject* spinner = Build(runtime, canvas, kSpinnerDocument))
    {
        const Document loading(*spinner, kSpinnerDocument, kSpinnerController);
        loading.Add<Controls::RectUIControl>("rect_loading");
        // Its picture turns whenever the rect is shown (a component of an inactive node is not updated).
        if (Engine::GameObject* picture = loading.Node(kSpinnerPicture))
            picture->AddComponent<Controls::UILoadingSpinner>().SetSpeed(kSpinnerDegreesPerSecond);
    }
}

} // namespace Ruvadi::Map::Screens
