#include "app/BootTable.h"

#include "activities/heroicchoice/HeroicChoiceManager.h"
#include "activities/incident/IncidentManager.h"
#include "activities/riftrescue/RiftRescueGameplayContent.h"
#include "activities/riftrescue/RiftRescueManager.h"
#include "animation/actor/BasicAnimatedActorFactory.h"
#include "animation/effects/CharacterTransformVisibility.h"
#include "animation/playback/AnimationComponentsFactory.h"
#include "animation/playback/CharacterParamsLoader.h"
#include "app/ControllerTable.h"
#include "app/CorvaneLogServiceManager.h"
#include "boot/AuthManager.h"
#include "boot/BootSequenceManager.h"
#include "boot/ClientConfigManager.h"
#include "boot/DeepLinkManager.h"
#include "boot/EnvironmentManager.h"
#include "boot/GameSettingsManager.h"
#include "boot/LocationManager.h"
#include "boot/MirrinInit.h"
#include "boot/SceneManager.h"
#include "boot/content/AddressablesManager.h"
#include "boot/content/AssetLoader.h"
#include "boot/content/DownloadTracker.h"
#include "boot/login/AppsFlyerManager.h"
#include "boot/login/HelpshiftManager.h"
#include "boot/login/LoginScenes.h"
#include "boot/services/InputListenerManager.h"
#include "boot/services/PoolingManager.h"
#include "boot/services/QRCodeManager.h"
#include "boot/services/RuntimeTagManager.h"
#include "cinematics/CutscenePlayer.h"
#include "cinematics/audio/SoundEngineAudioManager.h"
#include "cinematics/haptics/HapticsManager.h"
#include "combat/presentation/CombatPresentationPartsFactory.h"
#include "combat/presentation/encounters/CombatAdapter.h"
#include "combat/presentation/encounters/CombatDifficultyMeter.h"
#include "combat/presentation/encounters/CombatVisualsManager.h"
#include "combat/presentation/encounters/EncounterHelperService.h"
#include "combat/presentation/encounters/EncounterManager.h"
#include "combat/presentation/runner/CombatRunner.h"
#include "core/LogGroup.h"
#include "core/LogPersistenceManager.h"
#include "core/SystemManager.h"
#include "core/TimeTriggerManager.h"
#include "core/UpdateManager.h"
#include "device/marketing/NewsfeedManager.h"
#include "device/marketing/UAWrapperFactory.h"
#include "device/stridelink/StrideLinkManager.h"
#include "economy/packopening/PackOpeningCutscenes.h"
#include "economy/packopening/PackOpeningManager.h"
#include "economy/rewards/AllowanceManager.h"
#include "economy/rewards/BriefcaseManager.h"
#include "economy/rewards/RewardHelper.h"
#include "economy/store/ShopManager.h"
#include "economy/store/StoreManager.h"
#include "economy/vault/BeaconHelper.h"
#include "login/game/AccountDeletionManager.h"
#include "login/game/SharedLoginTokenProviderManager.h"
#include "map/ar/ARBuiltInAssets.h"
#include "map/ar/ARManager.h"
#include "map/ar/MeshManager.h"
#include "map/avatar/MapAvatarManager.h"
#include "map/avatar/SpeedManager.h"
#include "map/avatar/TeamUpMapAvatarManager.h"
#include "map/cameras/CameraManager.h"
#include "map/entities/LocalMapEntityManager.h"
#include "map/entities/PoiSubscriptionManager.h"
#include "map/tiles/GameEntityListener.h"
#include "map/tiles/MapManager.h"
#include "platform/network/SasUpdateListener.h"
#include "progression/campaign/CampaignManager.h"
#include "progression/experiencequeue/PlayerExperienceQueueManager.h"
#include "progression/training/AvatarCollectableSubController.h"
#include "progression/training/TrainingManager.h"
#include "progression/tutorial/TutorialManager.h"
#include "roads/login/SupportDeskRoad.h"
#include "roads/social/ToastRoad.h"
#include "social/friends/FriendsManager.h"
#include "social/notifications/FirebaseManager.h"
#include "social/notifications/NetworkLogManager.h"
#include "social/notifications/NotificationManager.h"
#include "social/teamup/TeamUpManager.h"
#include "standin/AvatarAppContent.h"
#include "standin/AvatarHelperServices.h"
#include "standin/CinematicContent.h"
#include "standin/CombatContent.h"
#include "standin/CombatCostView.h"
#include "standin/ContactImportContent.h"
#include "standin/LoadingScreenBar.h"
#include "standin/MapActorModels.h"
#include "standin/MapTileBuilderTemplate.h"
#include "standin/RigTypeData.h"
#include "standin/SoundContent.h"
#include "standin/StandInScenes.h"
#include "standin/TextStyles.h"
#include "state/AbilityLoadoutManager.h"
#include "state/AltRealitiesManager.h"
#include "state/ClockManager.h"
#include "state/ConsumableManager.h"
#include "state/EventSystemManager.h"
#include "state/FactionManager.h"
#include "state/GmtManager.h"
#include "state/InventoryManager.h"
#include "state/KeyManager.h"
#include "state/MessageManager.h"
#include "state/PlayerManager.h"
#include "state/QuestGiverManager.h"
#include "state/RosterManager.h"
#include "state/SettingsManager.h"
#include "state/SysCapManager.h"
#include "state/VaultManager.h"
#include "state/rules/ConditionalManager.h"
#include "state/rules/InterruptManager.h"
#include "state/rules/NumExpressionManager.h"
#include "state/rules/TriggerManager.h"
#include "state/rules/ValueCurveManager.h"
#include "telemetry/manager/PreloginTelemetryManager.h"
#include "telemetry/manager/TelemetryManager.h"
#include "ui/framework/text/FontManager.h"
#include "ui/framework/text/TextManager.h"
#include "ui/screens/BadgeDisplayManager.h"
#include "ui/screens/CommunicationManager.h"
#include "ui/screens/MapInteractionNoticeManager.h"
#include "ui/screens/PopupManager.h"
#include "ui/screens/SharedScreenPartsFactory.h"
#include "ui/screens/ToastManager.h"
#include "ui/screens/TooltipManager.h"

namespace Ruvadi::App
{
namespace
{

// Rows of one priority run in the order of their names, and the systems they create start in the order they were
// registered, which the road shows. The rows that run before the state managers keep their order in six steps just
// below the default priority (step 1 first), whatever their names.
constexpr std::int32_t BeforeDefault(std::int32_t step)
{
    return Core::ExecOnBoot::Default - 7 + step;
}

} // namespace

std::vector<Core::BootMethod> BootTable()
{
    using Core::BootMethod;
    using Core::ExecOnBoot;
    using Core::SlotNames;
    // Written in the order the rows run: by priority, then by "<type full name>:<method>" as BootManager compares
    // the two. A row has the game's name for its method unless that name would move it; then it keeps the name of
    // where its class lives. BootTableTest holds the rows to this order, to their names and to docs/Boot.md.
    // After its function, a row lists the slots the function fills (and then those that what it made fills later,
    // at run time), as the slot journal names them: BootTableSlotsTest holds each row to what it filled in a boot.
    return {
        BootMethod{"Ruvadi.Core.LogGroup", "RegisterLogHandler", -1, &Core::LogGroup::RegisterLogHandler},
        BootMethod{"Ruvadi.Core.SystemManager", "Create", 0, &Core::SystemManager::Create,
                   SlotNames<"Ruvadi::Core::ISystemManager">},
        BootMethod{"Ruvadi.Core.UpdateManager", "Create", 0, &Core::UpdateManager::Create,
                   SlotNames<"Ruvadi::Core::IUpdateManager">},
        // The black camera under every other, so the screen always has one: right after the frame loop.
        BootMethod{"Ruvadi.Core.FallBackCamera", "Create", 1, &Map::Cameras::FallBackCamera::Create},
        // Before every manager of the default priority.
        BootMethod{"Ruvadi.Manager.MirrinInit", "Create", 3, &Boot::MirrinInit::Create,
                   SlotNames<"Ruvadi::Boot::IMirrinInit">},
        // The user-acquisition wrappers' factory over the recording attribution SDK (this machine has none).
        BootMethod{"Corvane.Platform.Marketing.Ua.UAWrapperFactory", "Create", ExecOnBoot::First,
                   &Corvane::Platform::Marketing::Ua::UAWrapperFactory::Create,
                   SlotNames<"Corvane::Platform::Marketing::Ua::IUAWrapperFactory">},
        BootMethod{"Ruvadi.Allowance.AllowanceManager", "Create", ExecOnBoot::First,
                   &Economy::Rewards::AllowanceManager::Create, SlotNames<"Ruvadi::Economy::IAllowanceManager">},
        // Installed, not a system: the animation library's components for the map's avatars, before any is made.
        BootMethod{"Ruvadi.Animation.Components", "Create", ExecOnBoot::First,
                   &Animation::Playback::AnimationComponentsFactory::Create,
                   SlotNames<"Ruvadi::Animation::IAnimationComponents">},
        // Installed, not a system: the effects library's character dissolve for the map's avatars, before any is made.
        BootMethod{"Ruvadi.Animation.VisibilityTransforms", "Create", ExecOnBoot::First,
                   &Animation::Effects::CharacterTransformVisibilityMaker::Create,
                   SlotNames<"Ruvadi::Animation::ICharacterTransformVisibilityFactory">},
        BootMethod{"Ruvadi.Briefcase.BriefcaseManager", "Create", ExecOnBoot::First,
                   &Economy::Rewards::BriefcaseManager::Create,
                   SlotNames<"Ruvadi::Economy::Rewards::IBriefcaseManager">},
        // Installed, not a system: the combat presentation's faction-base room fight and enemy card for the
        // faction-base screens of the map, before the UI manager makes them.
        BootMethod{"Ruvadi.Combat.PresentationParts", "Create", ExecOnBoot::First,
                   &Combat::Presentation::CombatPresentationPartsFactory::Create,
                   SlotNames<"Ruvadi::Combat::Presentation::ICombatPresentationParts">},
        // The vibration service, before the default-priority managers whose animation events pulse it.
        BootMethod{"Ruvadi.Haptics.HapticsManager", "Create", ExecOnBoot::First,
                   &Cinematics::Haptics::HapticsManager::Create,
                   SlotNames<"Ruvadi::Cinematics::Haptics::IHapticsManager">},
        // The device-side map entities, after "gmt_manager" and "map_manager" (by dependency).
        BootMethod{"Ruvadi.Map.LocalMapEntityManager", "Create", ExecOnBoot::First,
                   &Map::Entities::LocalMapEntityManager::Create, SlotNames<"Ruvadi::Map::ILocalMapEntityManager">},
        // Registered before every system with dependencies, so the others keep their start order; installed before
        // the UI manager, which hands it the popup templates' camera helpers.
        BootMethod{"Ruvadi.Popup.PopupManager", "Create", ExecOnBoot::First, &UI::Screens::PopupManager::Create,
                   SlotNames<"Ruvadi::UI::Framework::IPopupManager">},
        // Installed, not a system: the avatar collectable cards that the character information screen and the gear
        // tab place.
        BootMethod{"Ruvadi.Progression.Training.AvatarCollectableCardFactory", "Create", ExecOnBoot::First,
                   &Progression::Training::AvatarCollectableCardFactory::Create,
                   SlotNames<"Ruvadi::Progression::IAvatarCollectableCardFactory">},
        // Installed, not a system: the training tier panels' cost views (the store's simple cost view).
        BootMethod{"Ruvadi.Progression.Training.CostViews", "Create", ExecOnBoot::First,
                   &CombatCostView::CreateTrainingCostViews, SlotNames<"Ruvadi::Progression::ICostViewFactory">},
        // Registered before the others, so that the system manager's start order keeps every other system's place
        // (it starts these after them).
        BootMethod{"Ruvadi.Scripts.Key.KeyManager", "Create", ExecOnBoot::First, &State::KeyManager::Create,
                   SlotNames<"Ruvadi::State::IKeyManager">},
        // The trigger bus and its interruption queue, installed, not systems; the queue comes just before the bus.
        BootMethod{"Ruvadi.Triggers.Interruption.InterruptManager", "Create", ExecOnBoot::First,
                   &State::Rules::InterruptManager::Create, SlotNames<"Ruvadi::State::Rules::IInterruptManager">},
        BootMethod{"Ruvadi.Triggers.TriggerManager", "Create", ExecOnBoot::First, &State::Rules::TriggerManager::Create,
                   SlotNames<"Ruvadi::State::Rules::ITriggerManager">},
        // After "ui_manager"; installed before the screens that register their badge displays.
        BootMethod{"Ruvadi.UI.BadgeDisplayManager", "Create", ExecOnBoot::First,
                   &UI::Screens::BadgeDisplayManager::Create, SlotNames<"Ruvadi::UI::Screens::IBadgeDisplayManager">},
        // Registered before every system that has dependencies, so that its own late start (after the templates,
        // the screens and the login) leaves the start order of the others as it was.
        BootMethod{"Ruvadi.UI.DeepLinkManager", "Create", ExecOnBoot::First, &Boot::DeepLinkManager::Create,
                   SlotNames<"Ruvadi::Boot::IDeepLinkManager">},
        // Without dependencies; registered before the systems that have some, so that their start order stays.
        BootMethod{"Ruvadi.UI.MapInteractionNoticeManager", "Create", ExecOnBoot::First,
                   &UI::Screens::MapInteractionNoticeManager::Create,
                   SlotNames<"Ruvadi::UI::Screens::IMapInteractionNoticeManager">},
        // Installed, not a system: the shared screens' badge rects, reward rows and reward images for the screens
        // of earlier folders (the map's hub and villain spawn overview), before the UI manager makes them.
        BootMethod{"Ruvadi.UI.SharedScreenParts", "Create", ExecOnBoot::First,
                   &UI::Screens::SharedScreenPartsFactory::Create,
                   SlotNames<"Ruvadi::UI::Screens::ISharedScreenParts">},
        BootMethod{"Ruvadi.UI.ToastManager", "Create", ExecOnBoot::First, &UI::Screens::ToastManager::Create,
                   SlotNames<"Ruvadi::UI::Screens::IToastManager">},
        // After "ui_manager"; nothing waits for it.
        BootMethod{"Ruvadi.UI.TooltipManager", "Create", ExecOnBoot::First, &UI::Screens::TooltipManager::Create,
                   SlotNames<"Ruvadi::UI::Screens::ITooltipManager">},
        BootMethod{"Ruvadi.Addressables.AddressablesManager", "Create", BeforeDefault(1),
                   &Boot::Content::AddressablesManager::Create,
                   SlotNames<"Ruvadi::Boot::Content::IAddressablesManager">},
        // The basic animated actors the map's entities hold, made by the animation library; and the map characters'
        // templates they load, until the content delivers the characters' models.
        BootMethod{"Ruvadi.Animation.Actor.BasicAnimatedActorFactory", "Create", BeforeDefault(1),
                   &Animation::Actor::BasicAnimatedActorFactory::Create,
                   SlotNames<"Ruvadi::Animation::IBasicAnimatedActorFactory">},
        // The app's cinematic content: the cutscene kinds its descriptions name, the environment scenes and the
        // content folder's cutscene descriptions.
        BootMethod{"Ruvadi.App.CinematicContent", "Register", BeforeDefault(1), &RegisterCinematicContentOnBoot,
                   SlotNames<"Ruvadi::Cinematics::ICutsceneKinds">},
        // The fights' shared content, which "combat_visuals_manager" loads: the crime-type cinematics and the
        // animation kits.
        BootMethod{"Ruvadi.App.CombatContent", "Register", BeforeDefault(1), &RegisterCombatContentOnBoot},
        BootMethod{"Ruvadi.App.MapActorModels", "Register", BeforeDefault(1), &MapActorModels::Register},
        // The map's tile builder template, which the map manager loads as content.
        BootMethod{"Ruvadi.App.MapTileBuilderTemplate", "Register", BeforeDefault(1),
                   &RegisterMapTileBuilderTemplateOnBoot},
        // The rig data, which "character_params_loader" loads as content.
        BootMethod{"Ruvadi.App.RigTypeData", "Register", BeforeDefault(1), &RegisterRigTypeDataOnBoot},
        BootMethod{"Ruvadi.App.SoundContent", "Register", BeforeDefault(1), &RegisterSoundContentOnBoot},
        // The game's scenes and popup templates no subsystem builds yet, registered before the first scene loads.
        BootMethod{"Ruvadi.App.StandInScenes", "Register", BeforeDefault(1), &StandInScenes::RegisterOnBoot},
        // The support desk, on the desk SDK's recorder: this machine has no desk SDK.
        BootMethod{"Ruvadi.App.SupportDeskRoad", "InstallSdk", BeforeDefault(1), &SupportDeskRoad::InstallSdk,
                   SlotNames<"Corvane::Crm::Helpshift::IHelpshiftSdk">},
        // The toasts' configuration is in-code content; the toasts controller loads it when the UI starts.
        BootMethod{"Ruvadi.App.ToastRoad", "RegisterContent", BeforeDefault(1), &ToastRoad::RegisterContent},
        // The audio system over the sound engine's stand-in, and the app's banks and initializer template it starts
        // from.
        BootMethod{"Ruvadi.Audio.SoundEngine.SoundEngineAudioManager", "Create", BeforeDefault(1),
                   &Cinematics::Audio::SoundEngineAudioManager::Create,
                   SlotNames<"Ruvadi::Cinematics::Audio::IAudioManager">},
        // The alias names with their word lists, and the combat bots' random looks.
        BootMethod{"Ruvadi.Avatar2.AvatarHelpers", "Create", BeforeDefault(1), &AvatarHelperServices::Create,
                   SlotNames<"Ruvadi::Avatar::IAliasNameGenerator", "Ruvadi::Combat::Core::IRandomAvatarSource">},
        // The avatar system "AvatarManager2" with its road lines, the avatar content, and the map avatar template and
        // the fallback heroes as content.
        BootMethod{"Ruvadi.Avatar2.AvatarManager", "Create", BeforeDefault(1), &AvatarAppContent::Create,
                   SlotNames<"Ruvadi::Avatar::IAvatarManager", "Ruvadi::Avatar::IAvatarManagerDev",
                             "Ruvadi::Avatar::IAvatarHelper", "Ruvadi::Avatar::IAvatarSettings">},
        // The screens of the boot and login scenes, added to the built-in scenes before the first one loads.
        BootMethod{"Ruvadi.Boot.Login.LoginScenes", "Register", BeforeDefault(1),
                   &Boot::Login::LoginScenes::RegisterOnBoot},
        // The cutscene player behind Cutscene::Play (after the stand-in, which it replaces) and the registry of the
        // actor and action kinds that cutscene descriptions name.
        BootMethod{"Ruvadi.Cinematics.CutscenePlayback", "Create", BeforeDefault(1),
                   &Cinematics::CutscenePlayback::Create, SlotNames<"Ruvadi::Cinematics::ICutscenePlayback">},
        // The fights' difficulty meter: the enemies' share of the strength against the player's line-up.
        BootMethod{"Ruvadi.Combat.Presentation.CombatDifficultyMeter", "Create", BeforeDefault(1),
                   &Combat::Presentation::CombatDifficultyMeter::Create,
                   SlotNames<"Ruvadi::Combat::Presentation::IDifficultyMeter">},
        // The combat runner: every fight the visuals manager starts is played on the board.
        BootMethod{"Ruvadi.Combat.Presentation.CombatRunnerFactory", "Create", BeforeDefault(1),
                   &Combat::Presentation::CombatRunnerFactory::Create,
                   SlotNames<"Ruvadi::Combat::Presentation::ICombatRunnerFactory">},
        // The encounter template lookups that the map asks of the combat presentation.
        BootMethod{"Ruvadi.Combat.Presentation.EncounterHelperService", "Create", BeforeDefault(1),
                   &Combat::Presentation::EncounterHelperService::Create,
                   SlotNames<"Ruvadi::Combat::Presentation::IEncounterHelper">},
        BootMethod{"Ruvadi.Core.AssetLoader", "Create", BeforeDefault(2), &Boot::Content::AssetLoader::Create,
                   SlotNames<"Ruvadi::Boot::Content::IAssetLoader">},
        BootMethod{"Ruvadi.Core.AuthManager", "Create", BeforeDefault(3), &Boot::AuthManager::Create,
                   SlotNames<"Ruvadi::Boot::IAuthManager">},
        BootMethod{"Ruvadi.Core.ClientConfigManager", "Create", BeforeDefault(3), &Boot::ClientConfigManager::Create,
                   SlotNames<"Ruvadi::Boot::IClientConfigService">},
        BootMethod{"Ruvadi.Core.DownloadTracker", "Create", BeforeDefault(3), &Boot::Content::DownloadTracker::Create,
                   SlotNames<"Ruvadi::Boot::Content::IDownloadTracker">},
        BootMethod{"Ruvadi.Core.EnvironmentManager", "Create", BeforeDefault(3), &Boot::EnvironmentManager::Create,
                   SlotNames<"Ruvadi::Core::IEnvironment">},
        BootMethod{"Ruvadi.Core.GameSettingsManager", "Create", BeforeDefault(3), &Boot::GameSettingsManager::Create,
                   SlotNames<"Ruvadi::Boot::IGameSettingsManager">},
        BootMethod{"Ruvadi.Core.LocationManager", "Create", BeforeDefault(3), &Boot::LocationManager::Create,
                   SlotNames<"Ruvadi::Boot::ILocationManager">},
        // The log upload: the run's Info lines and above, in signed batches to the game server's logging path.
        BootMethod{"Ruvadi.Core.LogPersistenceManager", "Create", BeforeDefault(3), &Core::LogPersistenceManager::Create,
                   SlotNames<"Ruvadi::Core::ILogPersistenceManager">},
        BootMethod{"Ruvadi.Core.SceneManager", "Create", BeforeDefault(3), &Boot::SceneManager::Create,
                   SlotNames<"Ruvadi::Boot::ISceneManager">},
        BootMethod{"Ruvadi.Core.TimeTriggerManager", "Create", BeforeDefault(3), &Core::TimeTriggerManager::Create,
                   SlotNames<"Ruvadi::Core::ITimerTriggerManager">},
        BootMethod{"Ruvadi.InputManager.InputListenerManager", "Create", BeforeDefault(3),
                   &Boot::Services::InputListenerManager::Create,
                   SlotNames<"Ruvadi::Boot::Services::IInputListenerManager">},
        BootMethod{"Ruvadi.Manager.AccountDeletionManager", "Create", BeforeDefault(3),
                   &Login::Game::AccountDeletionManager::Create, SlotNames<"Ruvadi::Login::IAccountDeletionManager">},
        BootMethod{"Ruvadi.Manager.AppsFlyerManager", "Create", BeforeDefault(4),
                   &Boot::Login::AppsFlyerManager::Create, SlotNames<"Ruvadi::Boot::Login::IAppsFlyerManager">},
        BootMethod{"Ruvadi.Manager.BootSequenceManager", "Create", BeforeDefault(5), &Boot::BootSequenceManager::Create,
                   SlotNames<"Ruvadi::Boot::IBootSequenceManager">},
        BootMethod{"Ruvadi.Manager.ConditionalManager", "Create", BeforeDefault(5),
                   &State::Rules::ConditionalManager::Create, SlotNames<"Ruvadi::State::IConditionalManager">},
        BootMethod{"Ruvadi.Manager.NumExpressionManager", "Create", BeforeDefault(5),
                   &State::Rules::NumExpressionManager::Create,
                   SlotNames<"Ruvadi::State::Rules::INumExpressionManager">},
        BootMethod{"Ruvadi.Manager.PoolingManager", "Create", BeforeDefault(6), &Boot::Services::PoolingManager::Create,
                   SlotNames<"Ruvadi::Boot::Services::IPoolingManager">},
        BootMethod{"Ruvadi.Manager.SharedLoginTokenProviderManager", "Create", BeforeDefault(6),
                   &Login::Game::SharedLoginTokenProviderManager::Create,
                   SlotNames<"Corvane::Platform::Auth::ISharedLoginTokenProviderManager">},
        BootMethod{"Ruvadi.Manager.Telemetry.PreloginTelemetryManager", "Create", BeforeDefault(6),
                   &Telemetry::PreloginTelemetryManager::Create,
                   SlotNames<"Ruvadi::Telemetry::IRuvadiPreloginTelemetry">},
        BootMethod{
            "Ruvadi.Manager.Telemetry.TelemetryManager", "Create", BeforeDefault(6),
            &Telemetry::TelemetryManager::Create,
            SlotNames<"Ruvadi::Telemetry::IRuvadiTelemetry", "Corvane::Platform::Analytics::Telemetry::IUaIdService">},
        // Installed, not a system: resolves the heroic choices.
        BootMethod{"Ruvadi.Activities.HeroicChoice.HeroicChoiceManager", "Create", ExecOnBoot::Default,
                   &Activities::HeroicChoice::HeroicChoiceManager::Create,
                   SlotNames<"Ruvadi::Activities::IHeroicChoiceManager">},
        // The bridge to the fight's simulation with its core-event pump: "combat_adapter", no dependencies.
        BootMethod{"Ruvadi.Combat.Visuals.CombatAdapter", "Create", ExecOnBoot::Default,
                   &Combat::Presentation::CombatAdapter::Create,
                   SlotNames<"Ruvadi::Combat::Presentation::ICombatAdapter">},
        // The fight being prepared or played: "combat_visuals_manager", after "gmt_manager" and "asset_loader".
        BootMethod{"Ruvadi.Combat.Visuals.CombatVisualsManager", "Create", ExecOnBoot::Default,
                   &Combat::Presentation::CombatVisualsManager::Create,
                   SlotNames<"Ruvadi::Combat::Presentation::ICombatVisualsManager">},
        // "encounter_manager", after "gmt_manager", "ui_manager" and "roster_manager".
        BootMethod{"Ruvadi.EncounterSystem.EncounterManager", "Create", ExecOnBoot::Default,
                   &Combat::Presentation::EncounterManager::Create,
                   SlotNames<"Ruvadi::Combat::Presentation::IEncounterManager">},
        // "incident_manager": the incident runner, its templates and its answer to the map transition's preload.
        BootMethod{"Ruvadi.Incident.IncidentManager", "Create", ExecOnBoot::Default,
                   &Activities::Incident::IncidentManager::Create, SlotNames<"Ruvadi::Activities::IIncidentManager">},
        // The local reminders ("notifications_manager", after "inventory_manager"), scheduled at every start.
        BootMethod{"Ruvadi.LocalNotifications.NotificationManager", "Create", ExecOnBoot::Default,
                   &Social::Notifications::NotificationManager::Create,
                   SlotNames<"Ruvadi::Social::Notifications::INotificationManager">},
        // The contact import's wrapper "address_book_import_wrapper" with its managers' templates, as content a host
        // places in the landing's scene.
        BootMethod{"Ruvadi.Manager.AbiWrapper", "Register", ExecOnBoot::Default, &ContactImportContent::RegisterOnBoot},
        // The marketing newsfeed ("newsfeed_manager"), which enables the marketing library once the player is
        // logged in, and the facade's mark-read for the news popup. The library's run state is filled later, when the
        // system starts (a restart of the systems makes a new one).
        BootMethod{"Ruvadi.Manager.NewsfeedManager", "Create", ExecOnBoot::Default,
                   &Device::Marketing::NewsfeedManager::Create,
                   SlotNames<"Ruvadi::Device::INewsfeedManager", "Ruvadi::Device::IPlexoWrapper">,
                   SlotNames<"Corvane::Platform::Marketing::Notifications::IPlexoRunState">},
        // The slot store, which starts the store library's facade and is up once that has initialised.
        BootMethod{"Ruvadi.Manager.ShopManager", "Create", ExecOnBoot::Default, &Economy::Store::ShopManager::Create,
                   SlotNames<"Ruvadi::State::IShopManager">},
        // The store's artwork by image id, for the store library's screens.
        BootMethod{"Ruvadi.Manager.StoreManager", "Create", ExecOnBoot::Default, &Economy::Store::StoreManager::Create,
                   SlotNames<"Ruvadi::State::IStoreManager">},
        // The step tracker's game system ("stride_link_manager"): the tracker provider with the map prompt's and the
        // settings toggle's three operations.
        BootMethod{"Ruvadi.Manager.StrideLinkManager", "Create", ExecOnBoot::Default,
                   &Device::StrideLink::StrideLinkManager::Create, SlotNames<"Ruvadi::Device::IStrideLinkManager">},
        // The AR camera's and the ground plane's assets built into the application.
        BootMethod{"Ruvadi.Map.AR.ARBuiltInAssets", "Register", ExecOnBoot::Default,
                   &Map::AR::ARBuiltInAssets::RegisterOnBoot},
        // Installed, not a system: the AR session's manager (AR is never possible on this client; the callers that
        // reach the AR steps directly use it).
        BootMethod{"Ruvadi.Map.AR.ARManager", "Create", ExecOnBoot::Default, &Map::AR::ARManager::Create,
                   SlotNames<"Ruvadi::Map::IARManager">},
        // The AR room scan's meshes: "mesh_manager", no dependencies.
        BootMethod{"Ruvadi.Map.AR.MeshManager", "Create", ExecOnBoot::Default, &Map::AR::MeshManager::Create,
                   SlotNames<"Ruvadi::Map::IMeshManager">},
        // The player's map avatar: "MapAvatarManager", after "AvatarManager2".
        BootMethod{"Ruvadi.Map.Avatar.MapAvatarManager", "Create", ExecOnBoot::Default,
                   &Map::Avatar::MapAvatarManager::Create, SlotNames<"Ruvadi::Map::IMapAvatarManager">},
        // The team-mates' map avatars: "team_up_map_avatar_manager", after "AvatarManager2".
        BootMethod{"Ruvadi.Map.Avatar.TeamUpMapAvatarManager", "Create", ExecOnBoot::Default,
                   &Map::Avatar::TeamUpMapAvatarManager::Create, SlotNames<"Ruvadi::Map::ITeamUpMapAvatarManager">},
        // The virtual cameras: "camera_manager", no dependencies.
        BootMethod{"Ruvadi.Map.Cameras.CameraManager", "Create", ExecOnBoot::Default,
                   &Map::Cameras::CameraManager::Create, SlotNames<"Ruvadi::Map::ICameraManager">},
        // The map's door to the plug-in's live entity stream, after "gmt_manager" and before the map manager that
        // uses it. At the default priority it registers just after the template manager's row, where it leaves
        // the start order of the other systems as it was.
        BootMethod{"Ruvadi.Map.GameEntityListener", "Create", ExecOnBoot::Default,
                   &Map::Tiles::GameEntityListener::Create, SlotNames<"Ruvadi::Map::IGameEntityListener">},
        // The street map, after "game_entity_listener", "addressables_manager", "mirrin_manager" and "auth_manager".
        // At the default priority it registers just after the entity listener, by name.
        BootMethod{"Ruvadi.Map.MapManager", "Create", ExecOnBoot::Default, &Map::Tiles::MapManager::Create,
                   SlotNames<"Ruvadi::Map::IMapManager">},
        // Installed, not a system: the live updates of the POIs on the map; its send slots run from the first frame.
        BootMethod{"Ruvadi.Map.PoiSubscriptionManager", "Create", ExecOnBoot::Default,
                   &Map::Entities::PoiSubscriptionManager::Create, SlotNames<"Ruvadi::Map::IPoiSubscriptionManager">},
        // Installed, not a system: the driving warning, sampling once the map screen has opened.
        BootMethod{"Ruvadi.Map.SpeedManager", "Create", ExecOnBoot::Default, &Map::Avatar::SpeedManager::Create,
                   SlotNames<"Ruvadi::Map::Avatar::SpeedManager">},
        // Published log lines as non-fatal crash reports ("network_log_manager", after "auth_manager").
        BootMethod{"Ruvadi.Network.NetworkLogManager", "Create", ExecOnBoot::Default,
                   &Social::Notifications::NetworkLogManager::Create,
                   SlotNames<"Ruvadi::Social::Notifications::NetworkLogManager">},
        BootMethod{"Ruvadi.Network.SasUpdateListener", "Create", ExecOnBoot::Default,
                   &Platform::Network::SasUpdateListener::Create,
                   SlotNames<"Ruvadi::Platform::Network::ISasUpdateListener">},
        // The hero reveal that a beacon opening plays.
        BootMethod{"Ruvadi.PackOpening.PackOpeningCutscenes", "Create", ExecOnBoot::Default,
                   &Economy::PackOpening::PackOpeningCutscenes::Create,
                   SlotNames<"Ruvadi::Economy::Vault::IPackOpeningCutscenes">},
        // The AR hero reveal's entry point ("packopening_manager"): the AR scene's sequence runner registers here.
        BootMethod{"Ruvadi.PackOpening.PackOpeningManager", "Create", ExecOnBoot::Default,
                   &Economy::PackOpening::PackOpeningManager::Create,
                   SlotNames<"Ruvadi::Economy::PackOpening::IPackOpeningManager">},
        // The campaigns: subscribed before the first templates and inventory arrive after a login.
        BootMethod{"Ruvadi.Progression.Campaign.CampaignManager", "Create", ExecOnBoot::Default,
                   &Progression::Campaign::CampaignManager::Create, SlotNames<"Ruvadi::Progression::ICampaignManager">},
        // The player experience queues: the first run after a login, and the queues that triggers start.
        BootMethod{"Ruvadi.Progression.ExperienceQueue.PlayerExperienceQueueManager", "Create", ExecOnBoot::Default,
                   &Progression::ExperienceQueue::PlayerExperienceQueueManager::Create,
                   SlotNames<"Ruvadi::Progression::IPlayerExperienceQueueManager">},
        // "training_mgr" (after "gmt_manager"): the training trees from the node tier templates and the tiers'
        // completion on the game server, for the gear and character screens' cards.
        BootMethod{"Ruvadi.Progression.Training.TrainingManager", "Create", ExecOnBoot::Default,
                   &Progression::Training::TrainingManager::Create, SlotNames<"Ruvadi::Progression::ITrainingManager">},
        BootMethod{"Ruvadi.QR.QRCodeManager", "Create", ExecOnBoot::Default, &Boot::Services::QRCodeManager::Create,
                   SlotNames<"Ruvadi::Boot::Services::IQRCodeManager">},
        // The reward lookup and the beacon opening that the screens of earlier folders reach through economy/api.
        BootMethod{"Ruvadi.Reward.RewardHelper", "Create", ExecOnBoot::Default, &Economy::Rewards::RewardHelper::Create,
                   SlotNames<"Ruvadi::Economy::IRewardHelper">},
        // The rift rescue's scene "RiftRescueGameplay", registered before the first scene loads.
        BootMethod{"Ruvadi.RiftRescue.RiftRescueGameplayContent", "Register", ExecOnBoot::Default,
                   &Activities::RiftRescue::RiftRescueGameplayContent::RegisterOnBoot},
        // The rift rescues: a run from its start event to its resolve.
        BootMethod{"Ruvadi.RiftRescue.RiftRescueManager", "Create", ExecOnBoot::Default,
                   &Activities::RiftRescue::RiftRescueManager::Create,
                   SlotNames<"Ruvadi::Activities::RiftRescue::IRiftRescueManager">},
        BootMethod{"Ruvadi.RuntimeTag.RuntimeTagManager", "Create", ExecOnBoot::Default,
                   &Boot::Services::RuntimeTagManager::Create, SlotNames<"Ruvadi::Boot::Services::IRuntimeTagManager">},
        // The push token's registration after each login that is not a guest's ("firebase_manager").
        BootMethod{"Ruvadi.RuvadiFirebase.FirebaseManager", "Create", ExecOnBoot::Default,
                   &Social::Notifications::FirebaseManager::Create,
                   SlotNames<"Ruvadi::Social::Notifications::IFirebaseManager">},
        BootMethod{"Ruvadi.RuvadiHelpshift.HelpshiftManager", "Create", ExecOnBoot::Default,
                   &Boot::Login::HelpshiftManager::Create, SlotNames<"Ruvadi::Boot::Login::IHelpshiftManager">},
        BootMethod{"Ruvadi.Scripts.Core.CorvaneLogServiceManager", "Create", ExecOnBoot::Default,
                   &CorvaneLogServiceManager::Create},
        // Installs nothing: it offers no service, so the system manager keeps it; it tells its fonts as it comes up.
        BootMethod{"Ruvadi.Scripts.UI.FontManager", "Create", ExecOnBoot::Default,
                   &UI::Framework::Text::FontManager::Create},
        // The friends system ("friends_manager"): the friends cache, the cap and the invite flows of the screens.
        BootMethod{"Ruvadi.Social.Friends.FriendsManager", "Create", ExecOnBoot::Default,
                   &Social::Friends::FriendsManager::Create, SlotNames<"Ruvadi::Social::Friends::IFriendsManager">},
        BootMethod{"Ruvadi.State.AbilityLoadoutManager", "Create", ExecOnBoot::Default,
                   &State::AbilityLoadoutManager::Create, SlotNames<"Ruvadi::State::IAbilityLoadoutManager">},
        BootMethod{"Ruvadi.State.AltRealitiesManager", "Create", ExecOnBoot::Default,
                   &State::AltRealitiesManager::Create, SlotNames<"Ruvadi::State::IAltRealitiesManager">},
        BootMethod{"Ruvadi.State.ClockManager", "Create", ExecOnBoot::Default, &State::ClockManager::Create,
                   SlotNames<"Ruvadi::State::IClockManager">},
        BootMethod{"Ruvadi.State.ConsumableManager", "Create", ExecOnBoot::Default, &State::ConsumableManager::Create,
                   SlotNames<"Ruvadi::State::IConsumableManager">},
        BootMethod{"Ruvadi.State.EventSystemManager", "Create", ExecOnBoot::Default, &State::EventSystemManager::Create,
                   SlotNames<"Ruvadi::State::IEventSystemManager">},
        BootMethod{"Ruvadi.State.FactionManager", "Create", ExecOnBoot::Default, &State::FactionManager::Create,
                   SlotNames<"Ruvadi::State::IFactionManager">},
        BootMethod{"Ruvadi.State.GmtManager", "Create", ExecOnBoot::Default, &State::GmtManager::Create,
                   SlotNames<"Ruvadi::State::IGmtManager">},
        // Also makes "inventorydata_manager".
        BootMethod{"Ruvadi.State.InventoryManager", "Create", ExecOnBoot::Default, &State::InventoryManager::Create,
                   SlotNames<"Ruvadi::State::IInventoryManager">},
        BootMethod{"Ruvadi.State.MessageManager", "Create", ExecOnBoot::Default, &State::MessageManager::Create,
                   SlotNames<"Ruvadi::State::IMessageManager">},
        BootMethod{"Ruvadi.State.PlayerManager", "Create", ExecOnBoot::Default, &State::PlayerManager::Create,
                   SlotNames<"Ruvadi::State::IPlayerManager">},
        BootMethod{"Ruvadi.State.QuestGiverManager", "Create", ExecOnBoot::Default, &State::QuestGiverManager::Create,
                   SlotNames<"Ruvadi::State::IQuestGiverManager">},
        BootMethod{"Ruvadi.State.RosterManager", "Create", ExecOnBoot::Default, &State::RosterManager::Create,
                   SlotNames<"Ruvadi::State::IRosterManager">},
        // Installed, not a system: evaluates the templates' value curves.
        BootMethod{"Ruvadi.State.Rules.ValueCurveManager", "Create", ExecOnBoot::Default,
                   &State::Rules::ValueCurveManager::Create, SlotNames<"Ruvadi::State::Rules::IValueCurveManager">},
        BootMethod{"Ruvadi.State.SettingsManager", "Create", ExecOnBoot::Default, &State::SettingsManager::Create,
                   SlotNames<"Ruvadi::State::ISettingsManager">},
        // Installed, not a system: nothing reads the device capabilities yet.
        BootMethod{"Ruvadi.State.SysCapManager", "Create", ExecOnBoot::Default, &State::SysCapManager::Create,
                   SlotNames<"Ruvadi::State::ISysCapManager">},
        // Installed, not a system: queries over the vault.
        BootMethod{"Ruvadi.State.VaultManager", "Create", ExecOnBoot::Default, &State::VaultManager::Create,
                   SlotNames<"Ruvadi::State::IVaultManager">},
        // The team-up calls ("team_up_manager"): the rejoin at start-up, and the team-mates' map avatars from the
        // server's pushes and the first inventory.
        BootMethod{"Ruvadi.TeamUp.TeamUpManager", "Create", ExecOnBoot::Default, &Social::TeamUp::TeamUpManager::Create,
                   SlotNames<"Ruvadi::Social::TeamUp::ITeamUpManager">},
        // "tutorial_manager", after "gmt_manager" and "ui_manager".
        BootMethod{"Ruvadi.Tutorial.TutorialManager", "Create", ExecOnBoot::Default,
                   &Progression::Tutorial::TutorialManager::Create, SlotNames<"Ruvadi::Progression::ITutorialManager">},
        // Installed, not a system: what the map's pacing shows next.
        BootMethod{"Ruvadi.UI.CommunicationManager", "Create", ExecOnBoot::Default,
                   &UI::Screens::CommunicationManager::Create, SlotNames<"Ruvadi::UI::Screens::ICommunicationManager">},
        BootMethod{"Ruvadi.UI.Text.TextManager", "Create", ExecOnBoot::Default,
                   &UI::Framework::Text::TextManager::Create, SlotNames<"Ruvadi::UI::Framework::ITextManager">},
        // Over the app's controller table.
        BootMethod{
            "Ruvadi.UI.UIManager", "Create", ExecOnBoot::Default, &ControllerTable::CreateUIManager,
            SlotNames<"Ruvadi::Combat::Presentation::ICombatCostViewFactory", "Ruvadi::UI::Framework::IElementRegistry",
                      "Ruvadi::UI::Framework::IUIElementProtoIndex", "Ruvadi::UI::Framework::IUIManager">},
        BootMethod{"Ruvadi.Vault.BeaconHelper", "Create", ExecOnBoot::Default, &Economy::Vault::BeaconHelper::Create,
                   SlotNames<"Ruvadi::Economy::IBeaconOpener">},
        // The rig data's loader: "character_params_loader", after "addressables_manager". Registered after every
        // other system, so that the others keep their start order. Installs nothing: the system manager keeps it.
        BootMethod{"CharacterParamsLoader", "Create", ExecOnBoot::Default + 1,
                   &Animation::Playback::CharacterParamsLoader::Create},
        // After the managers, the scene manager's among them, which adds the loading screen's document the bar goes
        // on; still before the first scene loads.
        BootMethod{"Ruvadi.App.LoadingScreenBar", "Register", ExecOnBoot::Default + 1,
                   &LoadingScreenBar::RegisterOnBoot},
        // After the managers: nothing draws a text during the boot.
        BootMethod{"Ruvadi.App.TextStyles", "Apply", ExecOnBoot::Default + 1, &TextStyles::Apply},
    };
}

} // namespace Ruvadi::App
