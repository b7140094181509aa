#pragma once
// The values of the headless client's command line, and its parser over the option rows that it is handed.

#include "core/Result.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::App
{

struct AppOptions
{
    // Whether this is a development build (the CMake option RUVADI_DEVELOPMENT_BUILD): only such a build has the
    // editor run and its developer login.
    enum class BuildKind
    {
        Development,
        Release,
    };

    // The most frames to run; unset: the client's budget. The run stops 150 frames after the landing.
    std::optional<std::int64_t> Frames;
    double FrameSeconds = 1.0 / 30;  // fixed frame time of the headless clock
    bool FrameSecondsGiven = false;  // --dt was given (a mode with its own frame time keeps it otherwise)
    std::string DataDir;             // preference and cache files; empty: the default folder
    std::string PluginDir;           // folder of libCorvaneLabsPlugin.so; empty: beside the executable
    std::string Login = "developer"; // developer, guest, google, facebook, kidsafe, none; release: guest
    std::string Link;                // --link google|facebook: upgrade the guest after its login; empty: none
    bool Editor = false;             // --editor: the desktop development run (--login developer implies it)
    bool DialogueSample = false;     // --dialogue-sample: the cutscene dialogue boxes alone (no boot, no plug-in)
    bool ChoicesSample = false;      // --choices-sample: the cutscene prompts and choices alone (no boot, no plug-in)
    bool UiSample = false;           // run the engine's UI sample alone (no boot, no plug-in)
    bool AvatarSample = false;       // build and bake the sample avatar alone (no boot, no plug-in)
    bool TileSample = false;         // build the maps kit's tiles around its fix alone (no boot, no plug-in)
    std::string InputFile;           // scripted input to play; empty: none
    std::string CameraImage;         // --camera-image: a still image the device camera shows; empty: none
    std::optional<int> ScreenWidth;  // the screen in pixels; unset: the engine's default
    std::optional<int> ScreenHeight;
    bool Help = false;
    std::string ScreenshotFile;                  // --screenshot: the PNG to write; empty: no picture
    std::optional<std::int64_t> ScreenshotFrame; // --screenshot-frame: the frame; unset: the run's last
    // --screenshot-on: the picture at the end of the frame that printed the first line beginning with this; empty:
    // at --screenshot-frame or the run's last
    std::string ScreenshotOn;
    // --screenshot-after: with --screenshot-on, the frames between that line's frame and the picture's (a screen
    // that fades in, a banner that slides)
    std::int64_t ScreenshotAfter = 0;
    std::string UiDumpFile;      // --ui-dump: what the screen shows, as JSON lines; empty: none
    bool AnimDemo = false;       // the engine alone, playing the animation demo (samples/AnimDemo.h)
    bool AnimEventsDemo = false; // one model's animation events, no login (roads/dev/AnimEventsDemoRoad.h)
    bool ActorDemo = false;      // one idling and fidgeting actor, no login (roads/dev/ActorDemoRoad.h)
    bool TweenDemo = false;      // the engine alone, playing the tween demo (samples/TweenDemo.h)
    bool VfxDemo = false;        // the engine alone, playing the effects demo (samples/VfxDemo.h)
    // --controls-sample: empty, or one of kControlsSamples (the engine alone with the controls sample's screen)
    std::string ControlsSample;
    static constexpr std::array<std::string_view, 9> kControlsSamples = {
        "buttons", "pictures", "lists", "pages", "gestures", "tweens", "stagings", "sequences", "campaign"};
    // --popup-sample: empty, or one of kPopupSamples (once landed, that popup opened on its own for a picture); each
    // word has its row in PopupSampleRows() (roads/dev/PopupSampleRoad.h)
    std::string PopupSample;
    // --tutorial-sample: empty, or a tutorial step's name (once landed, that step started on its own for a picture)
    std::string TutorialSample;
    static constexpr std::array<std::string_view, 15> kPopupSamples = {
        "message",      "prompt",        "prompt-input",    "prompt-warning",  "news-launch",
        "news-full",    "selected-item", "missionstatus",   "storyarchive",    "notice-closer",
        "notice-quest", "rewards",       "character-event", "vault-expansion", "tooltip"};
    // The screens --contact-screen and --crossgame-screen show alone (ContactScreenSample, CrossGameScreenSample).
    static constexpr std::array<std::string_view, 34> kContactScreens = {"intro",
                                                                         "intro-thai",
                                                                         "intro-earlier",
                                                                         "intro-earlier-thai",
                                                                         "permission",
                                                                         "permission-thai",
                                                                         "discoverability",
                                                                         "discoverability-thai",
                                                                         "confirm",
                                                                         "confirm-thai",
                                                                         "message",
                                                                         "message-thai",
                                                                         "toast",
                                                                         "toast-thai",
                                                                         "phone-picker",
                                                                         "phone-picker-thai",
                                                                         "phone-number",
                                                                         "phone-number-thai",
                                                                         "phone-existing",
                                                                         "phone-existing-thai",
                                                                         "phone-code",
                                                                         "phone-code-thai",
                                                                         "phone-confirmation",
                                                                         "phone-confirmation-thai",
                                                                         "full-name",
                                                                         "full-name-thai",
                                                                         "email-invite",
                                                                         "email-invite-thai",
                                                                         "select-method",
                                                                         "select-method-thai",
                                                                         "list",
                                                                         "list-thai",
                                                                         "settings",
                                                                         "settings-thai"};
    static constexpr std::array<std::string_view, 6> kCrossGameScreens = {"toast",        "toast-thai", "message",
                                                                          "message-thai", "confirm",    "confirm-thai"};
    std::string Scenario; // --scenario: empty or one of kScenarios (the fakes' scripts; see Usage)
    static constexpr std::array<std::string_view, 28> kScenarios = {"outage",
                                                                    "logout",
                                                                    "ccs-offline",
                                                                    "ccs-upgrade",
                                                                    "ccs-garbage",
                                                                    "no-prompt",
                                                                    "toast",
                                                                    "level-up",
                                                                    "settings-fail",
                                                                    "store-fail",
                                                                    "recentre",
                                                                    "drive",
                                                                    "base-clock-skew",
                                                                    "start-combat-refused",
                                                                    "start-combat-down",
                                                                    "resolve-down",
                                                                    "heroic-choice-refused",
                                                                    "heroic-choice-down",
                                                                    "social-banned",
                                                                    "first-onboarding",
                                                                    "ua-opt-out",
                                                                    "ar-reject",
                                                                    "gps-lost",
                                                                    "stridelink-declined",
                                                                    "newsfeed-status-9",
                                                                    "newsfeed-channel-3",
                                                                    "under-age",
                                                                    "slow-cinematic"};
    // --play-seconds: once landed, the run goes on for this many game seconds (above 0, at most kMaxPlaySeconds)
    // before its 150 frames; unset: none.
    std::optional<double> PlaySeconds;
    static constexpr double kMaxPlaySeconds = 3600;
    // --map-view: empty, or one of kMapViews (a developer camera on the streamed map: "top" looks straight down on
    // the player, north up, a pixel a metre)
    std::string MapView;
    static constexpr std::array<std::string_view, 1> kMapViews = {"top"};
    // --tap-map-entity: empty, "nearest" or an entity id (a scripted tap on that map entity through the map's camera
    // once every entity's visuals are loaded)
    std::string TapMapEntity;
    // --walk-to: empty, a map entity's id or a point "LAT,LON" in degrees (roads/map/WalkToRoad.h): once landed, the
    // device walks there at a walking pace
    std::string WalkTo;
    // --anim-kit STYLE: empty, or a fighting style's name (the character-select screen's script picks it on the kit
    // popup before go)
    std::string AnimKit;
    // --debug-combat A,B,...: empty, or the friendly heroes of the developer's test fight, started once landed
    // (roads/combat/DebugCombatRoad.h; a development build only)
    std::vector<std::string> DebugCombat;
    // --enemy-preview N: the character-select screen's script taps the enemy overview's card N (0 the first, in the
    // order the overview shows them, at most kMaxEnemyPreview) and, once its information popup shows, closes it
    std::optional<std::int32_t> EnemyPreview;
    static constexpr std::int32_t kMaxEnemyPreview = 99;
    // --loadout A,B: empty, or the two heroes the character-select screen's script puts into the ally slots, with
    // the recommendations switched off
    std::vector<std::string> Loadout;
    // --supply-drop: once a tapped faction base's landing screen is up, its supply drop is pressed once.
    bool SupplyDrop = false;
    // --stridelink-probe: after the landing, the step tracker's bridge is started on the stand-in library and each
    // of its services is tried once, a line each.
    bool StrideLinkProbe = false;
    // --stridelink enable|disable: after the landing, the step tracker is switched on (as the map prompt's Yes) or
    // off (as the settings toggle), a line per dialog and permission; empty for neither.
    std::string StrideLink;
    // --fitness daily|weekly N: after the landing, N daily or weekly fitness reports are fetched and printed.
    struct FitnessAsk
    {
        bool Weekly = false;
        std::int32_t Count = 0;
    };
    std::optional<FitnessAsk> Fitness;
    static constexpr std::int32_t kMaxFitnessReports = 366;
    // --breadcrumbs SECONDS: after the landing, an in-process breadcrumb session of that many game seconds runs
    // while the player walks east; 0 for none.
    std::int32_t BreadcrumbSeconds = 0;
    static constexpr std::int32_t kMaxBreadcrumbSeconds = 3600;
    // --rift-shots LIST: the scripted player of a tapped rift rescue, one entry per shot: "hit" or "miss", each
    // optionally ":SHOT" (a shot configuration id whose button is pressed first); empty for none
    std::vector<std::string> RiftShots;
    // --contribute N: once a tapped construction site's panel is up, N of the first item of its list go to the site
    // (above 0, at most kMaxContribution); unset: none.
    std::optional<std::int32_t> Contribute;
    // --reward-sample STARS: once landed, an encounter's scaled reward of two vault items with that many stars
    // earned plays on the encounter reward screen (roads/economy/RewardSampleRoad.h); 0 to kMaxRewardSampleStars.
    std::optional<std::int32_t> RewardSample;
    static constexpr std::int32_t kMaxRewardSampleStars = 5;
    static constexpr std::int32_t kMaxContribution = 1'000'000;
    // --faction-rooms: empty, or one of kFactionRooms (once a faction base's live object is held, that room panel is
    // shown, for its picture)
    std::string FactionRooms;
    static constexpr std::array<std::string_view, 2> kFactionRooms = {"attacking", "defending"};
    // --room-fight: with --faction-rooms, once the room panel is shown, its first room's start is pressed and each
    // faction-base report of the fight is printed with the server's answer.
    bool RoomFight = false;
    // --map-transition: once every map entity's visuals are loaded, the map's move into an incident (hero "Vexa").
    bool MapTransition = false;
    // --incident ID: empty, or the id of one of the player's incident spawns that the road hands to the incident
    // manager once landed, as a tap on the spawn would (roads/activities/IncidentStartRoad.h)
    std::string Incident;
    // --incident-hero HERO: empty (the overview's leading card goes), or the hero the road picks from the grid
    std::string IncidentHero;
    // --incident-panels: before go, the road opens the overview's hero grid, its consumables and its rewards in turn
    bool IncidentPanels = false;
    // --ring-taps: how the road taps each ring of a ring match: on the target ring, 30 units early, or never
    std::string RingTaps;
    static constexpr std::array<std::string_view, 3> kRingTaps = {"exact", "early", "none"};
    std::string Dump;  // --dump: empty, or roster (the heroes and their figures once every system is up)
    std::string Fight; // --fight: the fight template to build and play once the game has landed; empty: none
    // --combat-stage: the fight whose opening board is staged once the game has landed (CombatStageRoad); empty: none
    std::string CombatStage;
    // --encounter: the encounter to start once the game has landed, with no source; empty: none
    std::string Encounter;
    // --fight-input: how the app plays a fight on the board while the runner listens for the player's command:
    // "taps" (the default) taps the first enemy, "abilities" triggers a charged ability (and taps otherwise),
    // "none" leaves the fight to --input.
    std::string FightInput = "taps";
    static constexpr std::array<std::string_view, 3> kFightInputs = {"taps", "abilities", "none"};

    // --pool-draws SEED N: print the first N draws (0 to kMaxPoolDraws) of the pooled fights' generator and exit.
    struct PoolDraws
    {
        std::int32_t Seed = 0;
        std::int64_t Count = 0;
    };
    // The draws are one line: a million of them is a line of about 11 MB, far beyond any use of the list, and a
    // count past it is a typo rather than a wish to print until killed.
    static constexpr std::int64_t kMaxPoolDraws = 1'000'000;
    std::optional<PoolDraws> PoolDrawsAsked;
    std::optional<std::int32_t> PoolFightSeed; // --pool-fight SEED: fill the faction-base fight once landed
    std::string Quest;          // --quest: the quest giver to add from a spawn, play and claim; empty: none
    std::string SwitchReality;  // --switch-reality: the reality to switch to once landed; empty: none
    std::string RealitySelect;  // --reality-select: the reality to pick on the map's reality select; empty: none
    std::string Cinematic;      // --cinematic: the cinematic to play once landed; empty: none
    bool CutsceneLog = false;   // --cutscene-log: a line for every state change of a cutscene's action
    bool CinematicTaps = false; // --cinematic-taps: tap the screen's centre 20 frames after each tap prompt shows
    // --onboarding: the new player is offered the onboarding queue, whose tutorial taps the run plays.
    bool Onboarding = false;
    std::optional<int> CinematicChoice; // --cinematic-choice K: pick option K of each choice panel 20 frames on
    bool AsInterruption = false;        // --as-interruption: --cinematic's ID is queued as an interruption instead
    // --hour H: the device's local clock starts at H:00 (0 to 23) of its day; unset: the clock's own time.
    std::optional<int> Hour;

    bool SupportFaq = false;    // --support-faq: open the desk's FAQ once the player is logged in
    bool DeleteTicket = false;  // --delete-ticket: then file a development delete-account ticket
    bool DevPanels = false;     // --dev-panels: print one pass of each developer panel once the game is up
    bool DeleteAccount = false; // --delete-account: once landed, ask for the account's deletion
    // --social-calls: empty (none), or kSocialCallModes: once landed, every social client call in order, against the
    // fake social service ("network", the value when none is given) or the offline services ("offline").
    std::string SocialCalls;
    static constexpr std::array<std::string_view, 2> kSocialCallModes = {"network", "offline"};
    std::string DeletePath = "name";   // --delete-path: email, lock, lock-fail or name (how the fake proves the player)
    bool SharedLogin = false;          // --shared-login: "feature.shared_login" on; sign in with another app's token
    bool SharedLoginNewPlayer = false; // --shared-new-player: that token's account has no player here yet
    // --dump-post-fx W H: print the post-processing of a camera of W x H pixels; unset: none
    std::optional<std::pair<int, int>> DumpPostFx;

    std::optional<std::string> Qr;            // --qr: a text to write as a QR code and read back; unset: none
    std::optional<std::int64_t> BackKeyFrame; // --back-key: the frame in which the back key is pressed; unset: none
    // --alias random: the alias prompt's random draw and enter after the landing; unset: no alias road.
    std::optional<std::string> Alias;
    // Player profile
    // --profile hero|edit: once landed, the player profile pushed as the hub's profile button pushes it ("edit":
    // straight into the avatar editor); unset: none.
    std::optional<std::string> Profile;
    static constexpr std::array<std::string_view, 2> kProfileStates = {"hero", "edit"};
    std::optional<std::string> Codename; // --codename NAME: the code-name panel's edit and submit; unset: none
    std::optional<int> Preset;           // --preset N: the preset window's slot N (from 0); unset: none
    bool AvatarEdit = false;             // --avatar-edit: a part, a colour, a slider and the save in the editor
    // Contact import
    // --contact-import [C]: once landed, the contact import as a host starts it, the scripted player choosing C
    // (accept, the default: continue, allow, discoverable on, continue; decline: declines the introduction; deny:
    // refuses the permission); unset: none.
    std::optional<std::string> ContactImport;
    static constexpr std::array<std::string_view, 3> kContactImportChoices = {"accept", "decline", "deny"};
    bool ContactRefresh = false; // --contact-refresh: once landed, one background contact sync if it is due
    // --contact-settings: with --contact-import, the settings screen opened from the list after the invitations,
    // reported, and discoverability turned off there.
    bool ContactSettings = false;
    // Cross-game social
    // --crossgame ENTRY: once landed, one of the cross-game social library's entry screens opened as a host would
    // (roads/contacts/CrossGameRoad.h), a scripted player going through it; empty: none.
    std::string CrossGame;
    static constexpr std::array<std::string_view, 5> kCrossGameEntries = {"own", "settings", "friend", "onboarding",
                                                                          "locale"};
    std::optional<std::string> DeepLink; // --deep-link: the link the app is opened with; unset: a plain start
    // --marketing-link URL: a marketing deep link handed to the marketing library's Android listener; unset: none.
    std::optional<std::string> MarketingLink;
    // --newsfeed-read: the newsfeed article to mark read once the first fetch is in, as the news popup does
    std::optional<std::string> NewsfeedRead;
    // --notification-opened: the local reminder template whose notification "opened" the app.
    std::optional<std::string> NotificationOpened;
    // --inbox: empty (none), or kInboxSteps: once landed, open the inbox through the map's button ("show") and
    // collect its first overflow message ("collect"; "collect-full" with the vault still full: no rewards), or press
    // its news tab ("news").
    std::string Inbox;
    static constexpr std::array<std::string_view, 4> kInboxSteps = {"show", "collect", "collect-full", "news"};
    // --team-up: empty (none), or kTeamUpSteps: once landed, open the map's team-up panel and create a team-up, join
    // the fixture's by its QR code, or join and leave it (roads/social/TeamUpRoad.h).
    std::string TeamUp;
    static constexpr std::array<std::string_view, 3> kTeamUpSteps = {"create", "join", "leave"};
    // --friends: empty (none), or kFriendsSteps: once landed, open the friends list, accept, add by a scanned code
    // and remove ("run"), or stop on the list after the accept ("list") or once the add-friend screen shows ("add").
    std::string Friends;
    static constexpr std::array<std::string_view, 3> kFriendsSteps = {"run", "list", "add"};
    bool DownloadAll = false;    // --download-all: download every content bundle not yet cached, printing progress
    bool DownloadAssets = false; // --download-assets: the settings screen's "Download All Assets", pressed through
    std::string ContentFault;    // --content-fault: empty, stall, error or damaged (the content store, one bundle)
    // --contact-screen NAME: one of the contact import's screens alone for its picture (samples/ContactScreenSample.h);
    // empty: none.
    std::string ContactScreen;
    // --crossgame-screen NAME: one of the cross-game framework's own screens alone for its picture
    // (samples/CrossGameScreenSample.h); empty: none.
    std::string CrossGameScreen;
    // --ar-reveal HERO: the AR hero reveal played headless in a scripted room (samples/ARRevealSample.h); empty: none.
    std::string ARReveal;
    // --ar-upload FILE: the chunked AR upload of FILE to the fake object store (samples/ArUploadRoad.h); empty: none.
    std::string ArUpload;
    // --chunks N: the upload's chunk count (1 to kMaxArUploadChunks).
    std::int32_t ArUploadChunks = 4;
    static constexpr std::int32_t kMaxArUploadChunks = 1000;
    // --ar-room: the scripted room of the AR reveal, one of kARRooms.
    std::string ARRoom = "wall";
    static constexpr std::array<std::string_view, 2> kARRooms = {"wall", "open"};
    // --ar-capable: whether the AR kit's stand-in answers that the device can run an AR session.
    bool ARCapable = true;
    // --test-scene: empty, or one of kTestScenes (a developer test scene built and played on the road)
    std::string TestScene;
    static constexpr std::array<std::string_view, 6> kTestScenes = {"viewer",      "navigation", "cloth",
                                                                    "blendshapes", "vfx",        "presentation"};

    // --text 'KEY|L=VALUE|...': a text to resolve once the text tables are up, with its references in order (each
    // the token type of letter L and its value). Repeatable.
    struct TextAsk
    {
        struct Reference
        {
            char Letter = 'n';
            std::string Value;
        };
        std::string Key;
        std::vector<Reference> References;
    };
    std::vector<TextAsk> Texts;
    std::string Culture; // --culture: the texts' numbers and case rules; empty: the invariant culture
    std::optional<std::int32_t> DeviceLanguage; // --device-language: the engine's language index; none: the host's
    bool TextSample = false;                    // --text-sample: once landed, the text sample's overlay and its lines
    bool ElementDemo = false;   // --element-demo: once landed, the demo controller's elements driven and probed
    bool TutorialBusy = false;  // --tutorial-busy: a tutorial completion is in flight at the click (its gate drops)
    bool CollectKeys = false;   // --collect-keys: once landed, the key panel opened and its free keys collected
    bool OpenKeys = false;      // --open-keys: once landed, the key panel opened and left open
    bool UiBindingDemo = false; // --ui-binding-demo: once landed, the UI sample's bound controls pushed and tapped
    bool ToggleEmail = false;   // --toggle-email: the settings screen's e-mail button tapped once when it shows
    bool TapToast = false;      // --tap-toast: the toast scenario's toast tapped once it has shown a while
    bool SoundLog = false;      // --sound-log: every sound journal entry printed, and the sound summary at the end
    // --music-volume V: once landed, the settings screen opened and its music slider dragged to V of its maximum
    // (0 to 1) and released.
    std::optional<float> MusicVolume;

    // --screens LIST: the screens to open and close once landed, one step at a time, in order.
    struct ScreenStep
    {
        enum class Action
        {
            Push,               // "store": a record kept in the screen history
            PushWithoutHistory, // "store!": a record the next push or pop takes off again
            Pop,                // "pop": back one screen
            Tap,                // "tap:NAME": a tap on the shown object NAME's buttons (a tab, a section button)
        };
        Action Kind = Action::Push;
        std::string ScreenId; // empty for Pop; for Tap, the object's name
        bool operator==(const ScreenStep&) const = default;
    };
    std::vector<ScreenStep> Screens; // empty: none
    // --vault STEPS: once landed, the vault pushed as the hub's bag button does, then the comma-separated steps
    // played on its screens one after the other ("use:Tonic,discard:Credits:20,expand:Currencies"). Empty: none.
    struct VaultStep
    {
        enum class Action
        {
            Use,       // use:ITEM
            Discard,   // discard:ITEM:N
            Briefcase, // briefcase:ITEM
            Expand,    // expand:TYPE
            Heal,      // heal:ITEM
            Beacon,    // beacon:ITEM
        };
        Action Kind = Action::Use;
        std::string Id;         // the item, or the vault type of an expansion
        std::int32_t Count = 0; // the discard's quantity
        bool operator==(const VaultStep&) const = default;
    };
    std::vector<VaultStep> Vault;
    bool VaultRequested = false;
    // --store STEPS: once landed, the store pushed with the main store's feature, then the comma-separated steps
    // played on its screen one after the other: purchases buy:LOC:SLOT[:N] (N, the stepper's quantity, 1 when left
    // out) and info:LOC (the location's info button; Info set, no slot).
    struct StoreStep
    {
        std::string Location;
        std::string Slot;
        std::int32_t Quantity = 1;
        bool Info = false;
        bool operator==(const StoreStep&) const = default;
    };
    std::vector<StoreStep> Store;
    bool StoreRequested = false;
    // --store-catalog: once the store library has its catalogue, one line of it (SKUs, blocked, balances, country).
    bool StoreCatalog = false;
    // --buy-sku LIST: the comma-separated SKU ids bought in turn through the store library ("sku_small,sku_blocked").
    std::vector<std::string> BuySkus;
    // --store-screens STEPS: once landed, the store screens' template loaded, its catalogue printed, then the
    // comma-separated steps played on it: open:SKU (the item's tile), buy (the details page's buy button), tab:NAME
    // (the tab's button), close (the close button).
    struct StoreScreensStep
    {
        enum class Action
        {
            Open,
            Buy,
            Tab,
            Modal, // a modal of the screens' modal service about the SKU, for the record: no store screen opens one
            Close,
        };
        Action Kind = Action::Close;
        std::string Arg; // open, modal: the SKU id; tab: the tab's name
        bool operator==(const StoreScreensStep&) const = default;
    };
    std::vector<StoreScreensStep> StoreScreens;
    bool StoreScreensRequested = false;
    // --quest-tracker STEPS: once landed and no other road step is pending, the quest tracker opened as the hub's
    // missions button does, then the comma-separated steps played on it ("complete:FixtureQuest,claim:FixtureQuest").
    struct QuestTrackerStep
    {
        enum class Action
        {
            Complete, // complete:QUEST (the fake server finishes the quest's task)
            Claim,    // claim:QUEST
            Remove,   // remove:QUEST
            Campaign, // campaign (the campaign tab)
        };
        Action Kind = Action::Complete;
        std::string Id; // the quest; empty for the campaign tab
        bool operator==(const QuestTrackerStep&) const = default;
    };
    std::vector<QuestTrackerStep> QuestTracker;
    bool QuestTrackerRequested = false;
    // --ring-match ID: once landed and no other road step is pending, the ring match ID played on its own over the
    // map with the display (the developer component), its rings tapped when they reach the target ring.
    std::string RingMatch;
    // --missions STEPS: once landed and no other road step is pending, the missions screen opened as an
    // "OPEN_MISSION" link opens it, then the comma-separated steps played on its daily slots, each naming a row by
    // its position from 0 ("start:1:Vexa+Torrin,boost:1:Hourglass,claim:1").
    struct MissionStep
    {
        enum class Action
        {
            Start,   // start:I:HERO+HERO (the details panel's picker, one hero a slot in order, then send)
            Boost,   // boost:I:ITEM (the away mission's consumables button, then the item)
            Claim,   // claim:I (the row's mission button)
            Refresh, // refresh:I (the row's refresh button)
            Pick,    // pick:I (the details panel of the row's away mission, then its first hero slot's picker)
            Away,    // away (the away missions tab)
        };
        Action Kind = Action::Claim;
        std::int32_t Slot = 0;
        std::vector<std::string> Heroes; // start only
        std::string Item;                // boost only
        bool operator==(const MissionStep&) const = default;
    };
    std::vector<MissionStep> Missions;
    bool MissionsRequested = false;
    // --roster-search TEXT: once the roster screen is shown, the text typed into its search bar.
    std::optional<std::string> RosterSearch;
    static constexpr std::size_t kMaxRosterSearchBytes = 40; // the search bar's character limit
    // --roster-tab gear: once the roster screen is shown, its gear tab is pressed. Empty: none.
    std::string RosterTab;
    // --roster-craft: on the gear tab, the first craftable tile tapped and crafted.
    bool RosterCraft = false;
    // --char-info HERO: after the landing, the character info screen opens on that hero as the roster opens it.
    std::optional<std::string> CharInfo;
    // --campaign ID[:N]: the campaign whose summary the road prints, and the number of its next missions it plays.
    std::optional<std::string> Campaign;
    int CampaignMissions = 0;
    static constexpr int kMaxCampaignMissions = 20;
    // --craft ID (with --char-info): the training collectable crafted and equipped on the character info screen.
    std::optional<std::string> Craft;
    static constexpr std::size_t kMaxHeroKeyBytes = 64;
    // --training HERO[:NODE:TIER]: the hero's training nodes printed, and the tier of the node completed; the
    // character info screen opens on the hero (as --char-info HERO) to show the avatar item cards around it.
    struct TrainingRequest
    {
        std::string Hero;
        std::string Node; // empty: no tier is completed
        std::int32_t Tier = 0;
    };
    std::optional<TrainingRequest> Training;
    static constexpr std::int32_t kMaxTrainingTier = 63;

    // The editor run: asked for, or implied by the developer login.
    [[nodiscard]] bool IsEditorRun() const { return Editor || Login == "developer"; }

    // One option of the command line: how it is written, how many values follow it, what it sets from them (or
    // why the values are bad) and its lines of --help. Parse reads only these rows and Usage prints each of them,
    // so an option cannot be taken without being documented. The rows come in groups: the general ones of any run
    // (app/common/GeneralOptions.h), each road area's (roads/<area>/<Area>Options.h) and the samples'; the root
    // assembles them (app/CommandLine.h), as this folder comes before the areas.
    // The arity of an option whose one value may be left out (the next argument is then another option, or none).
    static constexpr int kOptionalValue = -1;
    // Whether an option may be given again. Once for most: a second value would silently replace the first, so
    // which one the run used would be a guess.
    enum class Repetition
    {
        Once,
        Adds, // each time it is given adds its value
    };
    struct Option
    {
        std::string_view Name;   // "--frames"
        std::string_view Alias;  // a short spelling ("-h"); empty: none
        int Arity = 0;           // the values that follow it: 0, 1 or 2; kOptionalValue: one when the next is no option
        std::string_view Values; // the values as --help names them ("N", "W H"); empty for a flag
        std::string_view Missing; // the error when its values are cut off; empty: "NAME needs a value"
        std::string_view Help;    // what it does; a '\n' starts another line of the text
        Core::Result<void> (*Apply)(AppOptions& options, std::span<const std::string_view> values);
        // The road or sample (its row's Name) whose work this option changes or adds to, when that row is asked for
        // by another option or by none; empty: the option asks for its row itself, or is a general one.
        std::string_view Modifies = {};
        Repetition Repeat = Repetition::Once;
        // The options one of which must be given with this one, for it does its work only in theirs (names
        // separated by spaces: "--screenshot --ui-dump"); given without any of them, the command line is refused
        // naming them. Empty: the option works on its own.
        std::string_view Needs = {};
    };
    // The options of one area, under one heading of --help ("general", "map", ..., "samples"), in the order it
    // lists them.
    struct OptionGroup
    {
        std::string_view Heading;
        std::span<const Option> Options;
    };

    [[nodiscard]] static BuildKind ThisBuild();
    // Parses the arguments after the program name against the rows of `groups`. Bad input is an error with the
    // reason, never a crash; so are an option given without any of the options it needs (its row's Needs) and an
    // editor run (--editor, --login developer) in a build that is not a development build.
    [[nodiscard]] static Core::Result<AppOptions>
    Parse(std::span<const std::string_view> args, std::span<const OptionGroup> groups, BuildKind build = ThisBuild());
    // Why this build cannot make the run the options ask for, or nothing when it can.
    [[nodiscard]] std::optional<std::string> RefusalIn(BuildKind build) const;
    // The text of --help: each group's heading and its rows.
    [[nodiscard]] static std::string Usage(std::span<const OptionGroup> groups);
    // A value of the command line as an error quotes it: in quotes, escaped and cut as a log line is (its first 256
    // bytes and its length), so that a value can neither command the terminal nor fill the screen.
    [[nodiscard]] static std::string Quote(std::string_view value);
    // $XDG_DATA_HOME/ruvadi, else $HOME/.local/share/ruvadi, else ./ruvadi-data.
    [[nodiscard]] static std::string DefaultDataDir();
};

} // namespace Ruvadi::App
