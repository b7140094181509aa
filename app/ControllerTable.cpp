/*
 * Gathers the registration rows of the app's screen controllers into one constant table and
 * creates the UI manager from it. Each controller's header supplies its own row, and this code
 * only fixes which rows are present and in what order. A development build appends the sandbox
 * rows after the common ones; other builds use the common rows unchanged. Rows gives a view of the
 * finished table, and CreateUIManager installs the cost view before passing that view on. To add a
 * controller, include its header and put its row in the list, inside the development condition if
 * it belongs to the sandbox.
 */
#include "app/ControllerTable.h"

#include "activities/altrealities/AltRealitiesSelectController.h"
#include "activities/heroicchoice/HeroicChoiceController.h"
#include "activities/incident/ui/IncidentOverviewController.h"
#include "activities/questgiver/QuestGiverController.h"
#include "activities/riftrescue/ui/RiftRescueController.h"
#include "activities/riftrescue/ui/RiftRescueEntityController.h"
#include "avatar/ui/CharacterController.h"
#include "avatar/ui/CharacterInfoScreenController.h"
#include "combat/presentation/ui/CombatDifficultySliderScreenController.h"
#include "combat/presentation/ui/CombatLoadoutRecommendationsScreenController.h"
#include "combat/presentation/ui/CombatLoadoutSelectionScreenController.h"
#include "combat/presentation/ui/CombatSceneController.h"
#include "combat/presentation/ui/CombatViewLoadoutScreenController.h"
#include "combat/presentation/ui/ConsumablesScreenSonctoller.h"
#include "combat/presentation/ui/EncounterRewardController.h"
#include "combat/presentation/ui/EnemyOverviewScreenController.h"
#include "combat/presentation/ui/PlayerAvatarScreenController.h"
#include "combat/presentation/ui/StartCombatScreenController.h"
#include "economy/store/StoreController.h"
#include "economy/vault/ConsumablesController.h"
#include "economy/vault/VaultController.h"
#include "economy/vault/VaultOverflowPopupController.h"
#include "map/screens/FactionBaseLandingScreenController.h"
#include "map/screens/FactionBaseRoomControllers.h"
#include "map/screens/FactionBaseSelectFactionController.h"
#include "map/screens/LoadingSpinnerController.h"
#include "map/screens/MapScreenController.h"
#include "map/screens/UniversalHubController.h"
#include "map/screens/VillainSpawnOverviewController.h"
#include "progression/missions/AwayMissionDetailsController.h"
#include "progression/missions/DailyMissionScreenController.h"
#include "progression/missions/MissionScreenController.h"
#include "progression/questtracker/QuestTrackerController.h"
#include "progression/training/TrainingController.h"
#include "progression/tutorial/TutorialController.h"
#include "social/friends/AddFriendScreenController.h"
#include "social/friends/FriendsListScreenController.h"
#include "social/inbox/InboxController.h"
#include "social/profile/HeroProfileController.h"
#include "social/profile/PlayerProfileAliasController.h"
#include "social/profile/PlayerProfileAvatarController.h"
#include "social/profile/PlayerProfileCodenameController.h"
#include "social/profile/PlayerProfilePresetController.h"
#include "social/profile/PlayerProfileScreenController.h"
#include "social/profile/ProfilePictureController.h"
#include "social/teamup/TeamUpScreenController.h"
#include "standin/CombatCostView.h"
#include "standin/ElementDemoController.h"
#include "standin/UiSampleController.h"
#include "ui/framework/manager/UIManager.h"
#include "ui/screens/CharacterEventPopupController.h"
#include "ui/screens/ErrorController.h"
#include "ui/screens/GeneralFunctionalityScreenController.h"
#include "ui/screens/GenericPlayerMessagePopupController.h"
#include "ui/screens/KeyScreenController.h"
#include "ui/screens/MapInteractionNoticeController.h"
#include "ui/screens/NewsPopupController.h"
#include "ui/screens/PlaceholderScreenControllers.h"
#include "ui/screens/PromptScreenController.h"
#include "ui/screens/RewardOverviewController.h"
#include "ui/screens/RosterGearTabController.h"
#include "ui/screens/RosterScreenController.h"
#include "ui/screens/SelectedItemPopupController.h"
#include "ui/screens/SettingsScreenController.h"
#include "ui/screens/ToastsController.h"
#include "ui/screens/TooltipsController.h"

#if RUVADI_DEVELOPMENT_BUILD
#include "ui/screens/sandbox/ReshapeImageTestScreenController.h"
#include "ui/screens/sandbox/SandboxController.h"
#include "ui/screens/sandbox/TEST_CHAR_CONTROLLER.h"
#endif

#include <algorithm>
#include <array>

namespace Ruvadi::App
{
namespace
{

// The app's developer controllers, then the features'.
constexpr std::array kRows{kElementDemoControllerRow,
                           kUiSampleControllerRow,
                           UI::Screens::kKeyScreenControllerRow,
                           UI::Screens::kPromptScreenControllerRow,
                           UI::Screens::kGenericPlayerMessagePopupControllerRow,
                           UI::Screens::kNewsPopupControllerRow,
                           UI::Screens::kSelectedItemPopupControllerRow,
                           UI::Screens::kMissionStatusScreenControllerRow,
                           UI::Screens::kStoryArchiveScreenControllerRow,
                           UI::Screens::kMapInteractionNoticeControllerRow,
                           UI::Screens::kToastsControllerRow,
                           UI::Screens::kErrorControllerRow,
                           UI::Screens::kGeneralFunctionalityScreenControllerRow,
                           UI::Screens::kRewardOverviewControllerRow,
                           Combat::Presentation::kEncounterRewardControllerRow,
                           UI::Screens::kCharacterEventPopupControllerRow,
                           UI::Screens::kTooltipsControllerRow,
                           UI::Screens::kRosterGearTabControllerRow,
                           UI::Screens::kSettingsScreenControllerRow,
                           Social::Profile::kPlayerProfileScreenControllerRow,
                           Social::Profile::kHeroProfileControllerRow,
                           Social::Profile::kPlayerProfileAliasControllerRow,
                           Social::Profile::kPlayerProfileAvatarControllerRow,
                           Social::Profile::kPlayerProfileCodenameControllerRow,
                           Social::Profile::kPlayerProfilePresetControllerRow,
                           Social::Profile::kProfilePictureControllerRow,
                           UI::Screens::kRosterScreenControllerRow,
                           Avatar::UI::kCharacterControllerRow,
                           Avatar::UI::kCharacterInfoScreenControllerRow,
                           Combat::Presentation::kCombatLoadoutSelectionScreenControllerRow,
                           Combat::Presentation::kCombatLoadoutRecommendationsScreenControllerRow,
                           Combat::Presentation::kEnemyOverviewScreenControllerRow,
                           Combat::Presentation::kCombatDifficultySliderScreenControllerRow,
                           Combat::Presentation::kStartCombatScreenControllerRow,
                           Combat::Presentation::kCombatViewLoadoutScreenControllerRow,
                           Combat::Presentation::kPlayerAvatarScreenControllerRow,
                           Map::Screens::kMapScreenControllerRow,
                           Social::TeamUp::kTeamUpScreenControllerRow,
                           Map::Screens::kUniversalHubControllerRow,
                           Map::Screens::kVillainSpawnOverviewControllerRow,
                           Map::Screens::kFactionBaseLandingScreenControllerRow,
                           Map::Screens::kFactionBaseSelectFactionControllerRow,
                           Map::Screens::kFactionBaseAttackingRoomControllerRow,
                           Map::Screens::kFactionBaseDefendingRoomControllerRow,
                           Map::Screens::kLoadingSpinnerControllerRow,
                           Activities::QuestGiver::kQuestGiverControllerRow,
                           Activities::HeroicChoice::kHeroicChoiceControllerRow,
                           Progression::Tutorial::kTutorialControllerRow,
                           Progression::QuestTracker::kQuestTrackerControllerRow,
                           Progression::Missions::kMissionScreenControllerRow,
                           Progression::Missions::kDailyMissionScreenControllerRow,
                           Progression::Missions::kAwayMissionDetailsControllerRow,
                           Progression::Training::kTrainingControllerRow,
                           Economy::Vault::kConsumablesControllerRow,
                           Economy::Vault::kVaultControllerRow,
                           Economy::Vault::kVaultOverflowPopupControllerRow,
                           Social::Inbox::kInboxControllerRow,
                           Social::Friends::kFriendsListScreenControllerRow,
                           Social::Friends::kAddFriendScreenControllerRow,
                           Economy::Store::kStoreControllerRow,
                           Combat::Presentation::kCombatSceneControllerRow,
                           Combat::Presentation::kConsumablesScreenSonctollerRow,
                           Activities::AltRealities::kAltRealitiesSelectControllerRow,
                           Activities::Incident::kIncidentOverviewControllerRow,
                           Activities::RiftRescue::UI::kRiftRescueEntityControllerRow,
                           Activities::RiftRescue::UI::kRiftRescueControllerRow};

#if RUVADI_DEVELOPMENT_BUILD
// The developer sandbox's screens exist in development builds only, after all the others.
constexpr std::array kDeveloperRows{UI::Screens::Sandbox::kSandboxControllerRow,
                                    UI::Screens::Sandbox::kReshapeImageTestScreenControllerRow,
                                    UI::Screens::Sandbox::kTestCharControllerRow};

// Builds the development table at compile time. Both source arrays are constants whose sizes are
// part of their types, so the result's size follows from them and needs no edit when a row is
// added or removed. With the present lists that is 66 common rows plus 3 developer rows, 69 in
// all. The function exists only under the development condition, because the sandbox headers and
// kDeveloperRows are themselves compiled only there.
constexpr auto Joined()
{
    // The braces give every element a value before the copies overwrite it, so the element type
    // must be default constructible in a constant expression. The size is the exact sum of the two
    // lists, which leaves no blank row at the end for a reader of the table to trip over.
    std::array<UI::Framework::ControllerRegistrar, kRows.size() + kDeveloperRows.size()> rows{};
    // The inner copy runs first and returns the position just past the last row it wrote, and the
    // outer copy starts there. With 66 common rows, they fill indexes 0 to 65 and the developer
    // rows land on 66 to 68. The common rows therefore keep the same indexes in both kinds of
    // build. Swapping the two sources would shift every common row by three.
    std::copy(kDeveloperRows.begin(), kDeveloperRows.end(), std::copy(kRows.begin(), kRows.end(), rows.begin()));
    return rows;
}
// Being constexpr, the joined table is computed by the compiler and has static storage, so no
// start-up code has to run before Rows can be called, even from another file's static initializer.
constexpr auto kTable = Joined();
#else
// Without the sandbox there is nothing to join, so the table is a plain copy of the common rows.
// It keeps the name kTable so that Rows needs no condition of its own. The row type must be
// ControllerRegistrar itself here, since a span cannot convert elements.
constexpr auto kTable = kRows;
#endif

} // namespace

// The span neither owns nor copies the rows. It points into a constant with static storage, so it
// stays valid for the whole run and a caller may keep it. The rows are const through it, and its
// length is that of the table in the current build, so callers should use its size and not a fixed
// number.
std::span<const UI::Framework::ControllerRegistrar> ControllerTable::Rows()
{
    return kTable;
}

// Creates the manager from the full table, with the one hook that must be in place beforehand.
// Call this instead of creating the manager directly, or the cost view is not installed by this
// route and the start-combat screen has no store view to show its price through.
void ControllerTable::CreateUIManager()
{
    // The start-combat screen shows its price through the store's cost view.
    CombatCostView::Install();
    // Comes after the install so that no screen the manager brings up can ask for the cost view
    // too early. The rows passed here outlive the manager, because the table is never destroyed
    // before static storage ends.
    UI::Framework::UIManager::Create(Rows());
}

} // namespace Ruvadi::App
