#pragma once
// The scripted tap on a map entity (--tap-map-entity nearest|ID, or a comma-separated list of them, each tapped as
// below once the previous one's work would have ended the step): once landed, with the scene "map" active, and once
// every entity the map holds has its visuals loaded, it touches the screen point of the chosen entity (the nearest to
// the player, or the one of that id) through the map's current camera, the one the map input casts its taps from, as a
// scripted touch (engine/ui/InputScript.h) that goes through the gesture library like a finger's; while a walk
// (--walk-to, WalkToRoad) is under way, not before the chosen entity is on the map and in reach. Its step keeps the
// run going until the map input has sent the entity's interaction (EntityInteraction; MapRoadLines prints it). When
// the map screen then opens the villain spawn overview for that entity (within kOverviewWaitFrames), the script
// presses its go button and, kCloseAfterSeconds of game time later, its close button, each a scripted touch at the
// button's centre, and the step waits until the overview has closed (or ends when go has left it for the encounter,
// "map tap: the overview of ID went to its encounter"). A prompt or popup the map shows meanwhile (kInTheWay: the
// health-and-safety warning as the map opens, StrideLink's, the fixture's character event popups) takes its closing
// button's press first, as a player would close it before going on (`map tap first_btn at (X, Y) at frame F`); once
// the overview has closed the step goes on until nothing is in the way for kClearFrames. It fails when no map camera
// with a map input is there, when no entity of that id is on the map, when the interaction has not come
// kGiveUpAfterFrames after the landing, or when the overview has not closed kGiveUpAfterFrames after it opened.
//
// A tapped POI opens the faction-base landing screen (EvtPoiOpened, within kGiveUpAfterFrames). With --supply-drop
// the script then presses its "faction_interact_btn"; with --contribute N it presses the construction panel's item
// button, the first item row's "btn_select", sets the panel's slider to N as a player's move and presses
// "contribute". kCloseAfterSeconds of game time after the answer (EvtPoiAnswerRoad), and once the base's scripted
// pushes are out (FactionBasePushRoad), it presses the landing screen's
// back button (the construction panel's own for a site) and the step ends once the map shows nothing in the way,
// as after the overview. Without either option the screens stay open and the step ends with their opening (a
// picture then shows them). It fails when the answer has not come kGiveUpAfterFrames after the press. A component
// on a persistent object; main thread only.
//
//     MapTapRoad::Attach(runtime, options);

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "engine/Vector2.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Camera;
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map
{
class IMapEntity;
} // namespace Ruvadi::Map

namespace Ruvadi::App
{

class MapTapRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "tap map entity";
    static constexpr std::string_view kNearest = "nearest";
    static constexpr std::string_view kMapScene = "map";
    static constexpr std::int64_t kGiveUpAfterFrames = 900;
    static constexpr std::int64_t kOverviewWaitFrames = 60;
    static constexpr double kCloseAfterSeconds = 1.0;
    static constexpr std::string_view kOverviewRoot = "VillainSpawnOverview";
    static constexpr std::string_view kLandingRoot = "FactionBaseLanding";
    static constexpr std::string_view kSelectRoot = "FactionSelect";
    static constexpr std::string_view kPromptRoot = "Prompt";
    static constexpr std::string_view kPromptButton = "first_btn";
    // Frames a pressed prompt is given to go before the script looks again.
    static constexpr std::int64_t kPromptSettleFrames = 10;
    // What the script closes when it is in the way, as a player would: a document's root and its closing button
    // (the prompts, the character event popups, the reward overview).
    struct InTheWay
    {
        std::string_view Root;
        std::string_view Button;
    };
    static constexpr InTheWay kInTheWay[] = {{kPromptRoot, kPromptButton},
                                             {"CharacterEventPopup", "CharacterEvent_close"},
                                             {"RewardOverview", "btn_close_reward"}};
    // Once the overview has closed, the frames without anything in the way that end the step (the picture then
    // shows the map).
    static constexpr std::int64_t kClearFrames = 30;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    MapTapRoad() : Road(kStep) {}

    // Whether the entity's visuals are loaded: its object holds an enabled collider on an active object, which the
    // entities get with their visuals, and which a tap needs.
    [[nodiscard]] static bool VisualsLoaded(Map::IMapEntity& entity);
    // Whether the player may act on the entity: its distance band now is NEAR.
    [[nodiscard]] static bool InReach(Map::IMapEntity& entity);
    // The entity the option names among these: the nearest to the player for "nearest", else the one of that id;
    // null when there is none.
    [[nodiscard]] static Map::IMapEntity* Choose(const std::vector<Map::IMapEntity*>& entities,
                                                 std::string_view wanted);
    // The camera the map input casts its taps from: the first active one carrying a map input; null when none does.
    [[nodiscard]] static Engine::Camera* MapCamera(const Engine::Runtime& runtime);
    // The screen point at the centre of the villain spawn overview's shown button of that name; none while it is not
    // shown.
    [[nodiscard]] static std::optional<Engine::Vector2> OverviewButtonPoint(const Engine::Runtime& runtime,
                                                                            std::string_view button);
    // The same for the shown button of that name below an object named root: active, and not under another UI
    // object at its centre (the first hit there is the button or a part of it), so a tap there reaches it.
    [[nodiscard]] static std::optional<Engine::Vector2>
    ShownButtonPoint(const Engine::Runtime& runtime, std::string_view root, std::string_view button);
    // Whether a touch at the point reaches the button: the topmost UI hit is the button or a part of it, or nothing
    // takes touches there.
    [[nodiscard]] static bool TapReaches(const Engine::Runtime& runtime, const Engine::GameObject& button,
                                         Engine::Vector2 point);
    // Whether something of kInTheWay holds a script over the map back: it taps the first shown one's button, as a
    // player would, and holds the script for kPromptSettleFrames after each tap (settlesAt is the caller's, 0 at
    // first).
    static bool CloseInTheWay(Engine::Runtime& runtime, std::int64_t& settlesAt);

    void LateUpdate() override;

protected:
    void OnDestroy() override;

private:
    enum class Wait
    {
        ForLanding,
        ForVisuals,
        ForInteraction,
        ForOverview, // the interaction came: an overview may open
        OverviewOpen,
        GoPressed,
        ForClose,
        Clearing, // the overview closed: what the map shows next is closed too
        // A POI's screens.
        ForPoiScreen, // the interaction came for a POI: its landing screen opens
        PoiOpen,      // the landing screen is up
        PoiItems,     // the construction panel's item list was asked for
        PoiAmount,    // an item row was chosen
        PoiAsked,     // the supply drop or the contribution was pressed
        PoiAnswered,  // its answer came
    };

    void TryTap();
    void Overview();
    void PoiScreens();
    bool PressIn(std::string_view root, std::string_view button);
    void Advance(Wait next);
    // The work of the entity tapped is done: the next of the list is tapped, or the step ends.
    void Done();
    bool Press(std::string_view button);
    bool PromptInTheWay();
    void Tap(std::string_view what, Engine::Vector2 point);
    static void TapAt(Engine::Runtime& runtime, std::string_view what, Engine::Vector2 point);

    std::string m_wanted;
    std::vector<std::string> m_queue; // the entities still to tap after m_wanted, in order
    std::string m_tappedId;
    Wait m_wait = Wait::ForLanding;
    std::int64_t m_landedAt = 0;
    std::int64_t m_waitFrom = 0; // the frame the current wait began
    double m_goPressedAt = 0;    // game time
    std::int64_t m_promptSettlesAt = 0;
    std::int64_t m_quietFrames = 0; // frames without anything in the way, while clearing
    bool m_supplyDrop = false;
    std::optional<std::int32_t> m_contribute;
    double m_answeredAt = 0; // game time
    Core::ChList m_interactions;
};

} // namespace Ruvadi::App
