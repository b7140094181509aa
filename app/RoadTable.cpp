#include "app/RoadTable.h"

#include "app/ActorDemoRoad.h"
#include "app/AliasRoad.h"
#include "app/AnimEventsDemoRoad.h"
#include "app/AppOptions.h"
#include "app/CampaignRoad.h"
#include "app/CharInfoRoad.h"
#include "app/CharacterSelectRoad.h"
#include "app/CinematicRoad.h"
#include "app/CombatFightRoad.h"
#include "app/CombatStageRoad.h"
#include "app/ContactImportRoad.h"
#include "app/CraftRoad.h"
#include "app/CrossGameRoad.h"
#include "app/DeepLinkRoad.h"
#include "app/DeleteAccountRoad.h"
#include "app/DevPanelsRoad.h"
#include "app/DownloadAllRoad.h"
#include "app/DriveRoad.h"
#include "app/ElementDemoRoad.h"
#include "app/EncounterRoadLines.h"
#include "app/EncounterStartRoad.h"
#include "app/FactionBasePushRoad.h"
#include "app/FactionRoomsRoad.h"
#include "app/FightRoad.h"
#include "app/FriendsRoad.h"
#include "app/IScenarioServer.h"
#include "app/InboxRoad.h"
#include "app/IncidentRoad.h"
#include "app/KeyPanelRoad.h"
#include "app/LoginServices.h"
#include "app/MapLocationView.h"
#include "app/MapTapRoad.h"
#include "app/MapTransitionRoad.h"
#include "app/MapViewRoad.h"
#include "app/MarketingLinkRoad.h"
#include "app/MissionsRoad.h"
#include "app/NewsfeedRoad.h"
#include "app/NotificationsRoad.h"
#include "app/OnboardingRoad.h"
#include "app/PlaySecondsRoad.h"
#include "app/PoolRoad.h"
#include "app/PopupSampleRoad.h"
#include "app/PreloginRoad.h"
#include "app/ProfileRoad.h"
#include "app/ProgressionRoadLines.h"
#include "app/QrRoad.h"
#include "app/QuestRoad.h"
#include "app/QuestTrackerRoad.h"
#include "app/RealityRoad.h"
#include "app/RealitySelectRoad.h"
#include "app/RecentreRoad.h"
#include "app/RewardSampleRoad.h"
#include "app/RiftRescueRoad.h"
#include "app/RingMatchRoad.h"
#include "app/RosterRoad.h"
#include "app/ScreensRoad.h"
#include "app/Services.h"
#include "app/SharedLoginRoad.h"
#include "app/SocialCallsRoad.h"
#include "app/SoundRoad.h"
#include "app/SpeedRoadLines.h"
#include "app/StoreLibraryRoad.h"
#include "app/StoreRoad.h"
#include "app/StoreScreensRoad.h"
#include "app/StrideLinkProbeRoad.h"
#include "app/StrideLinkRoad.h"
#include "app/SupportDeskRoad.h"
#include "app/TeamUpRoad.h"
#include "app/TelemetryFakeRoad.h"
#include "app/TestSceneRoad.h"
#include "app/TextRoad.h"
#include "app/TextSampleRoad.h"
#include "app/ToastRoad.h"
#include "app/TrainingRoad.h"
#include "app/TutorialRoadLines.h"
#include "app/TutorialSampleRoad.h"
#include "app/UARoad.h"
#include "app/UiBindingDemoRoad.h"
#include "app/VaultRoad.h"
#include "core/Singleton.h"
#include "engine/Runtime.h"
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
         [](Runtime& runtime, const AppOptions& options, Services& services)
         {
             SupportDeskRoad::Attach(runtime, options, &services.Scenario());
         }},
        {"PoolRoad", "--pool-fight", PoolRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             PoolRoad::Attach(runtime, options);
         }},
        {"QuestRoad", "--quest", QuestRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services& services)
         {
             QuestRoad::Attach(runtime, options, &services.Scenario());
         }},
        {"MissionsRoad", "--missions", MissionsRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             MissionsRoad::Attach(runtime, options);
         }},
        {"StoreScreensRoad", "--store-screens", StoreScreensRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             StoreScreensRoad::Attach(runtime, options);
         }},
        {"QuestTrackerRoad", "--quest-tracker", QuestTrackerRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services& services)
         {
             QuestTrackerRoad::Attach(runtime, options, &services.Scenario());
         }},
        {"RingMatchRoad", "--ring-match", RingMatchRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             RingMatchRoad::Attach(runtime, options);
         }},
        {"RealityRoad", "--switch-reality", RealityRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             RealityRoad::Attach(runtime, options);
         }},
        {"InboxRoad", "--inbox", InboxRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             InboxRoad::Attach(runtime, options);
         }},
        {"TeamUpRoad", "--team-up", TeamUpRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             TeamUpRoad::Attach(runtime, options);
         }},
        {"FriendsRoad", "--friends", FriendsRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             FriendsRoad::Attach(runtime, options);
         }},
        {"RealitySelectRoad", "--reality-select", RealitySelectRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             RealitySelectRoad::Attach(runtime, options);
         }},
        {"FightRoad", "--fight", FightRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             FightRoad::Attach(runtime, options);
         }},
        {"CombatStageRoad", "--combat-stage", CombatStageRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             CombatStageRoad::Attach(runtime, options);
         }},
        {"CombatFightRoad", "", "",
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             CombatFightRoad::Attach(runtime, options);
         }},
        {"CharacterSelectRoad", "", "",
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             CharacterSelectRoad::Attach(runtime, options);
         }},
        {"EncounterRoadLines", "", "",
         [](Runtime& runtime, const AppOptions&, Services&)
         {
             EncounterRoadLines::Attach(runtime);
         }},
        {"ProgressionRoadLines", "", "",
         [](Runtime& runtime, const AppOptions&, Services&)
         {
             ProgressionRoadLines::Attach(runtime);
         }},
        {"TutorialRoadLines", "", "",
         [](Runtime& runtime, const AppOptions&, Services&)
         {
             TutorialRoadLines::Attach(runtime);
         }},
        // After the tutorial lines: it hands their hooks on.
        {"OnboardingRoad", "--onboarding", OnboardingRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             OnboardingRoad::Attach(runtime, options);
         }},
        {"EncounterStartRoad", "--encounter", EncounterStartRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             EncounterStartRoad::Attach(runtime, options);
         }},
        {"AliasRoad", "--alias", AliasRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             AliasRoad::Attach(runtime, options);
         }},
        // Every run: the profile picture's line comes when the screens come up.
        {"ProfileRoad", "", ProfileRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             ProfileRoad::Attach(runtime, options);
         }},
        {"ContactImportRoad", "--contact-import", ContactImportRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             ContactImportRoad::Attach(runtime, options);
         }},
        {"CrossGameRoad", "--crossgame", CrossGameRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             CrossGameRoad::Attach(runtime, options);
         }},
        {"MarketingLinkRoad", "--marketing-link", MarketingLinkRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             MarketingLinkRoad::Attach(runtime, options);
         }},
        {"UARoad", "", "",
         [](Runtime& runtime, const AppOptions& options, Services& services)
         {
             UARoad::Attach(runtime, options, services);
         }},
        {"DeepLinkRoad", "--deep-link", DeepLinkRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             DeepLinkRoad::Attach(runtime, options);
         }},
        {"StrideLinkRoad", "--stridelink", StrideLinkRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services& services)
         {
             StrideLinkRoad::Attach(runtime, options, &services.Scenario());
         }},
        {"StrideLinkProbeRoad", "--stridelink-probe", StrideLinkProbeRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services& services)
         {
             StrideLinkProbeRoad::Attach(runtime, options, &services.Scenario());
         }},
        {"NotificationsRoad", "", "",
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             NotificationsRoad::Attach(runtime, options);
         }},
        {"NewsfeedRoad", "--newsfeed-read", NewsfeedRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             NewsfeedRoad::Attach(runtime, options);
         }},
        {"QrRoad", "--qr", QrRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             QrRoad::Attach(runtime, options);
         }},
        {"PreloginRoad", "", PreloginRoad::kStep,
         [](Runtime& runtime, const AppOptions&, Services&)
         {
             PreloginRoad::Attach(runtime);
         }},
        {"TelemetryFakeRoad", "", "",
         [](Runtime& runtime, const AppOptions&, Services& services)
         {
             TelemetryFakeRoad::Attach(runtime, &services.Scenario());
         }},
        {"DownloadAllRoad", "--download-all", DownloadAllRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             DownloadAllRoad::Attach(runtime, options);
         }},
        {"DevPanelsRoad", "--dev-panels", DevPanelsRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             DevPanelsRoad::Attach(runtime, options);
         }},
        {"TestSceneRoad", "--test-scene", TestSceneRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             TestSceneRoad::Attach(runtime, options);
         }},
        {"AnimEventsDemoRoad", "--anim-events-demo", AnimEventsDemoRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             AnimEventsDemoRoad::Attach(runtime, options);
         }},
        {"ActorDemoRoad", "--actor-demo", ActorDemoRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             ActorDemoRoad::Attach(runtime, options);
         }},
        {"SocialCallsRoad", "--social-calls", SocialCallsRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             SocialCallsRoad::Attach(runtime, options);
         }},
        {"DeleteAccountRoad", "--delete-account", DeleteAccountRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services& services)
         {
             DeleteAccountRoad::Attach(runtime, options, {&services.Scenario(), services.Login().PhoneAuthApi()});
         }},
        // Its table lines print on every run; the option gives it its step.
        {"TextRoad", "--text", TextRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             TextRoad::Attach(runtime, options);
         }},
        {"TextSampleRoad", "--text-sample", TextSampleRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             TextSampleRoad::Attach(runtime, options);
         }},
        // Its panel line prints on every run; the option collects the keys.
        {"KeyPanelRoad", "--collect-keys", KeyPanelRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             KeyPanelRoad::Attach(runtime, options);
         }},
        {"VaultRoad", "--vault", VaultRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             VaultRoad::Attach(runtime, options);
         }},
        {"StoreRoad", "--store", StoreRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             StoreRoad::Attach(runtime, options);
         }},
        // The catalogue line (--store-catalog) and the purchases (--buy-sku) of the store library.
        {"StoreLibraryRoad", "--buy-sku", StoreLibraryRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             StoreLibraryRoad::Attach(runtime, options);
         }},
        // Its lines print on every run; the toast scenario gives it its pacing step.
        {"ToastRoad", "--scenario", ToastRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             ToastRoad::Attach(runtime, options);
         }},
        // The fake backend walks the device fix; the road waits for the walk and the tiles it brings.
        {"RecentreRoad", "--scenario", RecentreRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services& services)
         {
             RecentreRoad::Attach(runtime, options, ServerWalk(services.Scenario()));
         }},
        // The map's own camera once landed; under the developer view when one is asked for.
        {"MapLocationView", "", "",
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             MapLocationView::Attach(runtime, options);
         }},
        {"SpeedRoadLines", "", "",
         [](Runtime& runtime, const AppOptions&, Services&)
         {
             SpeedRoadLines::Attach(runtime);
         }},
        // The fake backend drives the device; the road waits for the drive.
        {"DriveRoad", "--scenario", DriveRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services& services)
         {
             DriveRoad::Attach(runtime, options, ServerDrive(services.Scenario()));
         }},
        {"MapViewRoad", "--map-view", MapViewRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             MapViewRoad::Attach(runtime, options);
         }},
        {"MapTapRoad", "--tap-map-entity", MapTapRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             MapTapRoad::Attach(runtime, options);
         }},
        {"FactionBasePushRoad", "", FactionBasePushRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services& services)
         {
             FactionBasePushRoad::Attach(runtime, options, &services.Scenario());
         }},
        {"FactionRoomsRoad", "--faction-rooms", FactionRoomsRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services& services)
         {
             FactionRoomsRoad::Attach(runtime, options, &services.Scenario());
         }},
        {"CinematicRoad", "--cinematic", CinematicRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             CinematicRoad::Attach(runtime, options);
         }},
        {"MapTransitionRoad", "--map-transition", MapTransitionRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             MapTransitionRoad::Attach(runtime, options);
         }},
        {"IncidentRoad", "--incident", IncidentRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services& services)
         {
             IncidentRoad::Attach(runtime, options, &services.Scenario());
         }},
        {"PlaySecondsRoad", "--play-seconds", PlaySecondsRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             PlaySecondsRoad::Attach(runtime, options);
         }},
        {"UiBindingDemoRoad", "--ui-binding-demo", UiBindingDemoRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             UiBindingDemoRoad::Attach(runtime, options);
         }},
        // Also keeps a tutorial completion in flight for --tutorial-busy.
        {"ElementDemoRoad", "--element-demo", ElementDemoRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             ElementDemoRoad::Attach(runtime, options);
         }},
        {"TutorialSampleRoad", "--tutorial-sample", TutorialSampleRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             TutorialSampleRoad::Attach(runtime, options);
         }},
        {"PopupSampleRoad", "--popup-sample", PopupSampleRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             PopupSampleRoad::Attach(runtime, options);
         }},
        {"RewardSampleRoad", "--reward-sample", RewardSampleRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             RewardSampleRoad::Attach(runtime, options);
         }},
        // Its controllers line prints on every run; the option gives it its step.
        {"ScreensRoad", "--screens", ScreensRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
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
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             RosterRoad::Attach(runtime, options);
         }},
        // With --char-info: the character info screen on a hero and its line once its models are ready.
        {"CharInfoRoad", "--char-info", CharInfoRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             CharInfoRoad::Attach(runtime, options);
         }},
        {"CraftRoad", "--craft", CraftRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             CraftRoad::Attach(runtime, options);
         }},
        // With --training: the hero's training nodes and avatar item cards, and a tier completed.
        {"TrainingRoad", "--training", TrainingRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             TrainingRoad::Attach(runtime, options);
         }},
        // With --campaign: the campaign's summary, its next missions played, the summary again.
        {"CampaignRoad", "--campaign", CampaignRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             CampaignRoad::Attach(runtime, options);
         }},
        // The vibration line at boot on every run; the journal's lines with --sound-log; the music slider's drag.
        {"SoundRoad", "--music-volume", SoundRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             SoundRoad::Attach(runtime, options);
         }},
        // The rift rescue's lines on every run; with --rift-shots, the scripted player of a tapped rift rescue.
        {"RiftRescueRoad", "--rift-shots", RiftRescueRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services&)
         {
             RiftRescueRoad::Attach(runtime, options);
         }},
        {"SharedLoginRoad", "--shared-login", SharedLoginRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, Services& services)
         {
             SharedLoginRoad::Attach(runtime, options, services.Login().SharedLoginApi());
         }},
    };
}

} // namespace Ruvadi::App
