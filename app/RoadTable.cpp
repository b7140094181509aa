#include "app/RoadTable.h"

#include "app/common/AppOptions.h"
#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "roads/activities/CinematicRoad.h"
#include "roads/activities/IncidentStartRoad.h"
#include "roads/activities/QuestRoad.h"
#include "roads/activities/QuestTrackerRoad.h"
#include "roads/activities/RiftRescueRoad.h"
#include "roads/activities/RingMatchRoad.h"
#include "roads/base/IRoadHost.h"
#include "roads/base/IScenarioServer.h"
#include "roads/combat/CharInfoRoad.h"
#include "roads/combat/CharacterSelectRoad.h"
#include "roads/combat/CombatFightRoad.h"
#include "roads/combat/CombatStageRoad.h"
#include "roads/combat/EncounterRoadLines.h"
#include "roads/combat/EncounterStartRoad.h"
#include "roads/combat/FightRoad.h"
#include "roads/combat/RosterRoad.h"
#include "roads/contacts/ContactImportRoad.h"
#include "roads/contacts/CrossGameRoad.h"
#include "roads/dev/ActorDemoRoad.h"
#include "roads/dev/AnimEventsDemoRoad.h"
#include "roads/dev/DevPanelsRoad.h"
#include "roads/dev/ElementDemoRoad.h"
#include "roads/dev/PopupSampleRoad.h"
#include "roads/dev/ScreensRoad.h"
#include "roads/dev/TestSceneRoad.h"
#include "roads/dev/TextRoad.h"
#include "roads/dev/TextSampleRoad.h"
#include "roads/dev/UiBindingDemoRoad.h"
#include "roads/device/MarketingLinkRoad.h"
#include "roads/device/NewsfeedRoad.h"
#include "roads/device/SoundRoad.h"
#include "roads/device/StrideLinkProbeRoad.h"
#include "roads/device/StrideLinkRoad.h"
#include "roads/device/TelemetryFakeRoad.h"
#include "roads/device/UARoad.h"
#include "roads/economy/CraftRoad.h"
#include "roads/economy/PoolRoad.h"
#include "roads/economy/RewardSampleRoad.h"
#include "roads/economy/StoreLibraryRoad.h"
#include "roads/economy/StoreRoad.h"
#include "roads/economy/StoreScreensRoad.h"
#include "roads/economy/VaultRoad.h"
#include "roads/login/AliasRoad.h"
#include "roads/login/DeepLinkRoad.h"
#include "roads/login/DeleteAccountRoad.h"
#include "roads/login/DownloadAllRoad.h"
#include "roads/login/OnboardingRoad.h"
#include "roads/login/PreloginRoad.h"
#include "roads/login/QrRoad.h"
#include "roads/login/SharedLoginRoad.h"
#include "roads/login/SupportDeskRoad.h"
#include "roads/map/DriveRoad.h"
#include "roads/map/FactionBasePushRoad.h"
#include "roads/map/FactionRoomsRoad.h"
#include "roads/map/KeyPanelRoad.h"
#include "roads/map/MapLocationView.h"
#include "roads/map/MapTapRoad.h"
#include "roads/map/MapTransitionRoad.h"
#include "roads/map/MapViewRoad.h"
#include "roads/map/PlaySecondsRoad.h"
#include "roads/map/RealityRoad.h"
#include "roads/map/RealitySelectRoad.h"
#include "roads/map/RecentreRoad.h"
#include "roads/map/SpeedRoadLines.h"
#include "roads/progression/CampaignRoad.h"
#include "roads/progression/MissionsRoad.h"
#include "roads/progression/ProgressionRoadLines.h"
#include "roads/progression/TrainingRoad.h"
#include "roads/progression/TutorialRoadLines.h"
#include "roads/progression/TutorialSampleRoad.h"
#include "roads/social/FriendsRoad.h"
#include "roads/social/InboxRoad.h"
#include "roads/social/NotificationsRoad.h"
#include "roads/social/ProfileRoad.h"
#include "roads/social/SocialCallsRoad.h"
#include "roads/social/TeamUpRoad.h"
#include "roads/social/ToastRoad.h"
#include "ui/framework/manager/UIManager.h"

#include <string>
#include <vector>

namespace Ruvadi::App
{

namespace
{

// The server side's walk of the device fix (the fake backend's), for the recentre scenario; the services outlive
// the roads.
RecentreRoad::Walk ServerWalk(IScenarioServer& scenario)
{
    RecentreRoad::Walk walk;
    walk.Start = [&scenario](double northMetres, double stepMetres)
    {
        scenario.StartLocationWalk(northMetres, stepMetres, 0.0);
    };
    walk.Done = [&scenario]
    {
        return scenario.LocationWalkDone();
    };
    return walk;
}

DriveRoad::Device ServerDrive(IScenarioServer& scenario)
{
    DriveRoad::Device device;
    device.Start = [&scenario](double northMetres, double stepMetres, double stepEverySeconds)
    {
        scenario.StartLocationWalk(northMetres, stepMetres, stepEverySeconds);
    };
    device.Done = [&scenario]
    {
        return scenario.LocationWalkDone();
    };
    device.Heading = [&scenario](double headingDeg, double timestampS)
    {
        scenario.SetCompassHeading(headingDeg, timestampS);
    };
    return device;
}

} // namespace

std::vector<RoadRow> RoadTable()
{
    using Engine::Runtime;
    return {
        {"SupportDeskRoad", "--support-faq", SupportDeskRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             SupportDeskRoad::Attach(runtime, options, &services.Scenario());
         }},
        {"PoolRoad", "--pool-fight", PoolRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             PoolRoad::Attach(runtime, options);
         }},
        {"QuestRoad", "--quest", QuestRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             QuestRoad::Attach(runtime, options, &services.Scenario());
         }},
        {"MissionsRoad", "--missions", MissionsRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             MissionsRoad::Attach(runtime, options);
         }},
        {"StoreScreensRoad", "--store-screens", StoreScreensRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             StoreScreensRoad::Attach(runtime, options);
         }},
        {"QuestTrackerRoad", "--quest-tracker", QuestTrackerRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             QuestTrackerRoad::Attach(runtime, options, &services.Scenario());
         }},
        {"RingMatchRoad", "--ring-match", RingMatchRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             RingMatchRoad::Attach(runtime, options);
         }},
        {"RealityRoad", "--switch-reality", RealityRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             RealityRoad::Attach(runtime, options);
         }},
        {"InboxRoad", "--inbox", InboxRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             InboxRoad::Attach(runtime, options);
         }},
        {"TeamUpRoad", "--team-up", TeamUpRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             TeamUpRoad::Attach(runtime, options);
         }},
        {"FriendsRoad", "--friends", FriendsRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             FriendsRoad::Attach(runtime, options);
         }},
        {"RealitySelectRoad", "--reality-select", RealitySelectRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             RealitySelectRoad::Attach(runtime, options);
         }},
        {"FightRoad", "--fight", FightRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             FightRoad::Attach(runtime, options);
         }},
        {"CombatStageRoad", "--combat-stage", CombatStageRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             CombatStageRoad::Attach(runtime, options);
         }},
        {"CombatFightRoad", "", "",
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             CombatFightRoad::Attach(runtime, options);
         }},
        {"CharacterSelectRoad", "", "",
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             CharacterSelectRoad::Attach(runtime, options);
         }},
        {"EncounterRoadLines", "", "",
         [](Runtime& runtime, const AppOptions&, IRoadHost&)
         {
             EncounterRoadLines::Attach(runtime);
         }},
        {"ProgressionRoadLines", "", "",
         [](Runtime& runtime, const AppOptions&, IRoadHost&)
         {
             ProgressionRoadLines::Attach(runtime);
         }},
        {"TutorialRoadLines", "", "",
         [](Runtime& runtime, const AppOptions&, IRoadHost&)
         {
             TutorialRoadLines::Attach(runtime);
         }},
        // After the tutorial lines: it hands their hooks on.
        {"OnboardingRoad", "--onboarding", OnboardingRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             OnboardingRoad::Attach(runtime, options);
         }},
        {"EncounterStartRoad", "--encounter", EncounterStartRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             EncounterStartRoad::Attach(runtime, options);
         }},
        {"AliasRoad", "--alias", AliasRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             AliasRoad::Attach(runtime, options);
         }},
        // Every run: the profile picture's line comes when the screens come up.
        {"ProfileRoad", "", ProfileRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             ProfileRoad::Attach(runtime, options);
         }},
        {"ContactImportRoad", "--contact-import", ContactImportRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             ContactImportRoad::Attach(runtime, options);
         }},
        {"CrossGameRoad", "--crossgame", CrossGameRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             CrossGameRoad::Attach(runtime, options);
         }},
        {"MarketingLinkRoad", "--marketing-link", MarketingLinkRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             MarketingLinkRoad::Attach(runtime, options);
         }},
        {"UARoad", "", "",
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             UARoad::Attach(runtime, options, &services.Scenario());
         }},
        {"DeepLinkRoad", "--deep-link", DeepLinkRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             DeepLinkRoad::Attach(runtime, options);
         }},
        {"StrideLinkRoad", "--stridelink", StrideLinkRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             StrideLinkRoad::Attach(runtime, options, &services.Scenario());
         }},
        {"StrideLinkProbeRoad", "--stridelink-probe", StrideLinkProbeRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             StrideLinkProbeRoad::Attach(runtime, options, &services.Scenario());
         }},
        {"NotificationsRoad", "", "",
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             NotificationsRoad::Attach(runtime, options);
         }},
        {"NewsfeedRoad", "--newsfeed-read", NewsfeedRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             NewsfeedRoad::Attach(runtime, options);
         }},
        {"QrRoad", "--qr", QrRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             QrRoad::Attach(runtime, options);
         }},
        {"PreloginRoad", "", PreloginRoad::kStep,
         [](Runtime& runtime, const AppOptions&, IRoadHost&)
         {
             PreloginRoad::Attach(runtime);
         }},
        {"TelemetryFakeRoad", "", "",
         [](Runtime& runtime, const AppOptions&, IRoadHost& services)
         {
             TelemetryFakeRoad::Attach(runtime, &services.Scenario());
         }},
        {"DownloadAllRoad", "--download-all", DownloadAllRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             DownloadAllRoad::Attach(runtime, options);
         }},
        {"DevPanelsRoad", "--dev-panels", DevPanelsRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             DevPanelsRoad::Attach(runtime, options);
         }},
        {"TestSceneRoad", "--test-scene", TestSceneRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             TestSceneRoad::Attach(runtime, options);
         }},
        {"AnimEventsDemoRoad", "--anim-events-demo", AnimEventsDemoRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             AnimEventsDemoRoad::Attach(runtime, options);
         }},
        {"ActorDemoRoad", "--actor-demo", ActorDemoRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             ActorDemoRoad::Attach(runtime, options);
         }},
        {"SocialCallsRoad", "--social-calls", SocialCallsRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             SocialCallsRoad::Attach(runtime, options);
         }},
        {"DeleteAccountRoad", "--delete-account", DeleteAccountRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             DeleteAccountRoad::Attach(runtime, options, {&services.Scenario(), services.PhoneAuthFake()});
         }},
        // Its table lines print on every run; the option gives it its step.
        {"TextRoad", "--text", TextRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             TextRoad::Attach(runtime, options);
         }},
        {"TextSampleRoad", "--text-sample", TextSampleRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             TextSampleRoad::Attach(runtime, options);
         }},
        // Its panel line prints on every run; the option collects the keys.
        {"KeyPanelRoad", "--collect-keys", KeyPanelRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             KeyPanelRoad::Attach(runtime, options);
         }},
        {"VaultRoad", "--vault", VaultRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             VaultRoad::Attach(runtime, options);
         }},
        {"StoreRoad", "--store", StoreRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             StoreRoad::Attach(runtime, options);
         }},
        // The catalogue line (--store-catalog) and the purchases (--buy-sku) of the store library.
        {"StoreLibraryRoad", "--buy-sku", StoreLibraryRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             StoreLibraryRoad::Attach(runtime, options);
         }},
        // Its lines print on every run; the toast scenario gives it its pacing step.
        {"ToastRoad", "--scenario", ToastRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             ToastRoad::Attach(runtime, options);
         }},
        // The fake backend walks the device fix; the road waits for the walk and the tiles it brings.
        {"RecentreRoad", "--scenario", RecentreRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             RecentreRoad::Attach(runtime, options, ServerWalk(services.Scenario()));
         }},
        // The map's own camera once landed; under the developer view when one is asked for.
        {"MapLocationView", "", "",
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             MapLocationView::Attach(runtime, options);
         }},
        {"SpeedRoadLines", "", "",
         [](Runtime& runtime, const AppOptions&, IRoadHost&)
         {
             SpeedRoadLines::Attach(runtime);
         }},
        // The fake backend drives the device; the road waits for the drive.
        {"DriveRoad", "--scenario", DriveRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             DriveRoad::Attach(runtime, options, ServerDrive(services.Scenario()));
         }},
        {"MapViewRoad", "--map-view", MapViewRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             MapViewRoad::Attach(runtime, options);
         }},
        {"MapTapRoad", "--tap-map-entity", MapTapRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             MapTapRoad::Attach(runtime, options);
         }},
        {"FactionBasePushRoad", "", FactionBasePushRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             FactionBasePushRoad::Attach(runtime, options, &services.Scenario());
         }},
        {"FactionRoomsRoad", "--faction-rooms", FactionRoomsRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             FactionRoomsRoad::Attach(runtime, options, &services.Scenario());
         }},
        {"CinematicRoad", "--cinematic", CinematicRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             CinematicRoad::Attach(runtime, options);
         }},
        {"MapTransitionRoad", "--map-transition", MapTransitionRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             MapTransitionRoad::Attach(runtime, options);
         }},
        {"IncidentStartRoad", "--incident", IncidentStartRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             IncidentStartRoad::Attach(runtime, options, &services.Scenario());
         }},
        {"PlaySecondsRoad", "--play-seconds", PlaySecondsRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             PlaySecondsRoad::Attach(runtime, options);
         }},
        {"UiBindingDemoRoad", "--ui-binding-demo", UiBindingDemoRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             UiBindingDemoRoad::Attach(runtime, options);
         }},
        // Also keeps a tutorial completion in flight for --tutorial-busy.
        {"ElementDemoRoad", "--element-demo", ElementDemoRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             ElementDemoRoad::Attach(runtime, options);
         }},
        {"TutorialSampleRoad", "--tutorial-sample", TutorialSampleRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             TutorialSampleRoad::Attach(runtime, options);
         }},
        {"PopupSampleRoad", "--popup-sample", PopupSampleRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             PopupSampleRoad::Attach(runtime, options);
         }},
        {"RewardSampleRoad", "--reward-sample", RewardSampleRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             RewardSampleRoad::Attach(runtime, options);
         }},
        // Its controllers line prints on every run; the option gives it its step.
        {"ScreensRoad", "--screens", ScreensRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             // The stack and the controllers are the concrete UI manager's: its interface shows neither.
             ScreensRoad::Attach(
                 runtime, options,
                 []
                 {
                     const auto* ui = Core::Singleton<UI::Framework::UIManager>::Get();
                     return ui != nullptr ? ui->ScreenIds() : std::vector<std::string>{};
                 },
                 []
                 {
                     const auto* ui = Core::Singleton<UI::Framework::UIManager>::Get();
                     return ui != nullptr ? ui->Registries().ControllerCount() : std::size_t{0};
                 });
         }},
        // Its lines print whenever the roster shows; --screens roster, the search or the gear tab gives it its step.
        {"RosterRoad", "--roster-search", RosterRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             RosterRoad::Attach(runtime, options);
         }},
        // With --char-info: the character info screen on a hero and its line once its models are ready.
        {"CharInfoRoad", "--char-info", CharInfoRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             CharInfoRoad::Attach(runtime, options);
         }},
        {"CraftRoad", "--craft", CraftRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             CraftRoad::Attach(runtime, options);
         }},
        // With --training: the hero's training nodes and avatar item cards, and a tier completed.
        {"TrainingRoad", "--training", TrainingRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             TrainingRoad::Attach(runtime, options);
         }},
        // With --campaign: the campaign's summary, its next missions played, the summary again.
        {"CampaignRoad", "--campaign", CampaignRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             CampaignRoad::Attach(runtime, options);
         }},
        // The vibration line at boot on every run; the journal's lines with --sound-log; the music slider's drag.
        {"SoundRoad", "--music-volume", SoundRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             SoundRoad::Attach(runtime, options);
         }},
        // The rift rescue's lines on every run; with --rift-shots, the scripted player of a tapped rift rescue.
        {"RiftRescueRoad", "--rift-shots", RiftRescueRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             RiftRescueRoad::Attach(runtime, options);
         }},
        {"SharedLoginRoad", "--shared-login", SharedLoginRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             SharedLoginRoad::Attach(runtime, options, services.SharedLoginFake());
         }},
    };
}

} // namespace Ruvadi::App
