#pragma once
// The views of the map's screens: their layout documents (ui/map/*.layout) built under the map scene's canvas, with a
// view control on each node that shows one of the screens' elements, bound to "<controller id>.<element id>" (the
// node's name is the element's id). The scene root of the map registers the controls, so the controllers' elements
// drive them from then on. Main thread only.
//
//     MapScreensView::BuildOverMap(runtime, canvas);   // the top bar, its panels and the hub, over the map
//     KeyPanelView::Build(runtime, canvas);            // whatever else lies over them
//     MapScreensView::BuildModals(runtime, canvas);    // the map screen's modals, the villain spawn overview, the
//                                                      // faction-base screens and the loading spinner on top
//
// The loading spinner's "rect_loading" covers the screen while it shows, its picture (kSpinnerPicture) turning.
//
// The map screen's team-up panel and leave-the-game modal ("rect_team_up", "exit_modal_rect") are its document's, but
// BuildModals moves them to the end of the canvas, so that they cover the hub and whatever else lies over the map.
// The overview's "transition_animator" is an animator on the overview's root: the trigger "Show" plays the opening
// (kTransitionSeconds) and raises the notification "crime-opened" at its end, the trigger "Hide" plays the closing
// and raises "crime-hide" at its end; "Show" during the closing opens it again.
//
// The faction-base screens lie over the overview, in this order: the landing screen (its "poi_animator" on its root,
// the same transition raising "poi-opened" and "poi-hide", with the bools "Loading", "SuppliesAvailable",
// "ShopAvailable", "Friendly" and "Disabled"; "Friendly" shows the defend button, else the attack button), the
// construction panel ("faction_select": its item rows "fbs_list_items.fbs_item_sub_<i>", its slider
// "contribute_slider" with the amount chosen shown beside it, its countdown "contribution_end_timer"), and one rooms
// document built twice, for the attacking panel and then the defending one (rows "fbr_list_rooms.fbr_sub_<i>", each
// with its enemy cards "<row>.list_enemies.fbr_sub_enemy_<n>" and its wave pips
// "<row>.list_wave_count.fbr_sub_wave_<n>"). Each starts closed: its controller opens it.
//
// The overview's faceoff ("model_avatar", "model_enemy", "camera_avatar", "camera_enemy") stands on a stage of its
// own (kFaceoffStage): the avatar's and the enemy's model controls build them there, and each camera element turns
// on a camera in front of its model whose live picture the "View" raw image under the element's node shows; the
// node is shown while its camera renders into it.

#include "engine/Vector3.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class ObjectTemplate;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Screens
{

class MapScreensView
{
public:
    static constexpr std::string_view kMapScreenDocument = "ui/map/MapScreen.layout";
    static constexpr std::string_view kMapScreenRoot = "MapScreen"; // the document's root, as the document names it
    static constexpr std::string_view kHubDocument = "ui/map/UniversalHub.layout";
    static constexpr std::string_view kOverviewDocument = "ui/map/VillainSpawnOverview.layout";
    static constexpr std::string_view kSpinnerDocument = "ui/map/LoadingSpinner.layout";
    // The spinner's picture, which turns clockwise while the spinner shows.
    static constexpr std::string_view kSpinnerPicture = "rect_loading/Panel/Spinner";
    static constexpr float kSpinnerDegreesPerSecond = 180.0f;
    // The row of each reward in the overview's preview list.
    static constexpr std::string_view kRewardRowDocument = "ui/popups/RewardOverviewRow.layout";
    static constexpr std::string_view kLandingDocument = "ui/map/FactionBaseLanding.layout";
    static constexpr std::string_view kSelectDocument = "ui/map/FactionSelect.layout";
    static constexpr std::string_view kItemRowDocument = "ui/map/FactionSelectItemRow.layout";
    static constexpr std::string_view kRoomsDocument = "ui/map/FactionBaseRooms.layout";
    static constexpr std::string_view kRoomRowDocument = "ui/map/FactionBaseRoomRow.layout";
    static constexpr std::string_view kEnemyRowDocument = "ui/map/FactionBaseEnemyRow.layout";
    // The roots of the two room panels, both built from kRoomsDocument.
    static constexpr std::string_view kAttackingRoomsRoot = "FactionBaseAttackingRooms";
    static constexpr std::string_view kDefendingRoomsRoot = "FactionBaseDefendingRooms";

    static constexpr std::string_view kMapController = "Map_Controller";
    static constexpr std::string_view kHubController = "Hub_Controller";
    static constexpr std::string_view kOverviewController = "VillainSpawnOverview_Controller";
    static constexpr std::string_view kSpinnerController = "LoadingSpinner_Controller";
    static constexpr std::string_view kLandingController = "faction_landing_controller";
    static constexpr std::string_view kSelectController = "faction_select";
    static constexpr std::string_view kAttackingRoomsController = "Faction_Base_Attacking_Room_Controller";
    static constexpr std::string_view kDefendingRoomsController = "Faction_Base_Defending_Room_Controller";
    // The rows' prefixes of the lists (the controllers name their rows with them).
    static constexpr std::string_view kItemRowPrefix = "fbs_item_sub_";
    static constexpr std::string_view kRoomRowPrefix = "fbr_sub_";
    static constexpr std::string_view kEnemyRowPrefix = "fbr_sub_enemy_";
    static constexpr std::string_view kWavePipPrefix = "fbr_sub_wave_";

    static constexpr std::string_view kShowTrigger = "Show";
    static constexpr std::string_view kHideTrigger = "Hide";
    static constexpr std::string_view kOpenedNotification = "crime-opened";
    static constexpr std::string_view kHiddenNotification = "crime-hide";
    static constexpr std::string_view kPoiOpenedNotification = "poi-opened";
    static constexpr std::string_view kPoiHiddenNotification = "poi-hide";
    static constexpr std::string_view kLoadingBool = "Loading";
    static constexpr std::string_view kSuppliesAvailableBool = "SuppliesAvailable";
    static constexpr std::string_view kShopAvailableBool = "ShopAvailable";
    static constexpr std::string_view kFriendlyBool = "Friendly";
    static constexpr std::string_view kDisabledBool = "Disabled";
    static constexpr float kTransitionSeconds = 0.25F;
    // The overview's faceoff stage (BuildModals): the player's avatar and the enemy, each with its camera, far below
    // the world; the two sides stand kFaceoffSideSpacing apart, so neither camera sees the other side.
    static constexpr std::string_view kFaceoffStage = "VillainSpawnOverviewStage";
    static constexpr Engine::Vector3 kFaceoffStagePosition{0.0F, -21000.0F, 0.0F};
    static constexpr float kFaceoffSideSpacing = 20.0F;
    // Each camera in front of its model, looking at it: a figure 1.8 m tall fills most of the picture's height.
    static constexpr Engine::Vector3 kFaceoffCameraPosition{0.0F, 0.95F, -4.2F};
    static constexpr float kFaceoffCameraFieldOfView = 30.0F;
    static constexpr std::int32_t kFaceoffTextureWidth = 480;
    static constexpr std::int32_t kFaceoffTextureHeight = 360;
    static constexpr const char* kFaceoffLayer = "Character_Secondary";

    // The map screen's document, then the hub's, under the canvas. A document that does not build is left out with
    // its error logged, and the map goes on without it; so is a node the binder looks for and does not find.
    static void BuildOverMap(Engine::Runtime& runtime, Engine::GameObject& canvas);
    // The map screen's modals moved last, then the villain spawn overview's document, the faction-base screens' and
    // the spinner's, under the canvas (the same rule).
    static void BuildModals(Engine::Runtime& runtime, Engine::GameObject& canvas);

    // What the other modals over the map build theirs with (the map activities' screens): the transition animator on
    // a modal's root ("Show" plays the opening and raises opened at its end, "Hide" the closing and raises hidden, each
    // kTransitionSeconds, stepped on game time), and the template of one reward row of a reward preview list (the
    // reward overview's row, its controls named by element; null, the error logged, when the document does not load).
    static void AddTransitionAnimator(Engine::GameObject& root, std::string_view opened, std::string_view hidden);
    [[nodiscard]] static std::shared_ptr<const Engine::ObjectTemplate> RewardRowTemplate(Engine::Runtime& runtime);
};

} // namespace Ruvadi::Map::Screens
