/*
 * Plays the character select screen by script and prints what the screen reports. Combat events
 * start, advance and cancel a wait state; LateUpdate polls that state, looks up the next button or
 * kit entry on the screen and taps it through a played input script. The observer callbacks print
 * their lines, and the one for the start checks also keeps the result that later decides between
 * go and back. The order is scene, checks, an optional kit pick, then leaving; the step registered
 * with RoadSteps stays pending until the wait is idle again.
 */
#include "app/CharacterSelectRoad.h"

#include "app/AppLog.h"
#include "app/EncounterRoadLines.h"
#include "app/MapTapRoad.h"
#include "app/RoadSteps.h"
#include "combat/presentation/api/EncounterEvents.h"
#include "core/Format.h"
#include "core/StaticCh.h"
#include "core/constants/FightingStyleType.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <utility>

namespace Ruvadi::App
{

using Combat::Presentation::LoadoutRoad;

namespace
{

std::string Joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const auto& item : items)
    {
        if (!text.empty())
            text += ", ";
        text += item;
    }
    return text;
}

} // namespace

void CharacterSelectRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    auto& road =
        runtime.CreateObject("[character select]", &runtime.PersistentScene()).AddComponent<CharacterSelectRoad>();
    // The style's numeric value later serves as a child index into the kit list, so the list's
    // entries have to stand in the order of the enum. An empty or unknown name sets no index, and
    // the selection then goes from the checks straight to leaving.
    if (!options.AnimKit.empty())
        if (const auto style = Core::Constants::FightingStyleTypeFromName(options.AnimKit))
            road.m_animKit = static_cast<std::size_t>(*style);
    LoadoutRoad::SetObserver(&road);
    // A selection under way keeps the run going until go (or back) is pressed.
    runtime.Extension<RoadSteps>().Add(std::string(kStep), [&road] { return road.m_wait != Wait::Idle; });
}

void CharacterSelectRoad::Start()
{
    namespace P = Combat::Presentation;
    m_subscriptions = Core::StaticCh<P::EvtStartCombatCharacterSelect>::Subscribe(
        [this](const P::EvtStartCombatCharacterSelect&) { Advance(Wait::ForScene); });
    m_subscriptions.Move(Core::StaticCh<P::EvtCombatCharacterSelectSceneLoaded>::Subscribe(
        [this](const P::EvtCombatCharacterSelectSceneLoaded&)
        {
            // A scene that loads while no selection waits for it changes nothing; only the start
            // event sets ForScene.
            if (m_wait == Wait::ForScene)
                Advance(Wait::ForChecks);
        }));
    m_subscriptions.Move(Core::StaticCh<P::EvtCombatCharacterSelectCanceled>::Subscribe(
        [this](const P::EvtCombatCharacterSelectCanceled&) { Advance(Wait::Idle); }));
}

void CharacterSelectRoad::OnDestroy()
{
    m_subscriptions.Dispose();
    // Another observer may have been set since Attach, so only this object's own registration is
    // taken back. Without this the player side would keep a pointer to a destroyed component.
    if (LoadoutRoad::Observer() == this)
        LoadoutRoad::SetObserver(nullptr);
}

void CharacterSelectRoad::Print(const std::string& line) const
{
    if (m_print)
        m_print(line);
    else
        AppLog().Info("{0}", line);
}

// Each change of state also restarts the frame count, so the give-up limit applies to one wait at
// a time and not to the selection as a whole.
void CharacterSelectRoad::Advance(Wait next)
{
    m_wait = next;
    m_waitFrom = GetRuntime().FrameCount();
}

std::string CharacterSelectRoad::ChecksLine(const StartCombatChecks& checks)
{
    return Core::Format("start combat screen: cost {0}, allies {1}, health {2}, go {3}",
                        checks.CostItems.empty() ? std::string("Free") : Joined(checks.CostItems),
                        checks.AlliesOk ? "ok" : "over limit", checks.HealthOk ? "ok" : "low",
                        checks.GoEnabled ? "enabled" : "disabled");
}

void CharacterSelectRoad::OnLoadoutShown(const std::vector<std::string>& heroes, bool recommended)
{
    Print(Core::Format("character select: {0} [{1}]", recommended ? "recommended" : "loadout", Joined(heroes)));
}

void CharacterSelectRoad::OnEnemyOverview(std::int32_t waves, std::int32_t enemies)
{
    Print(Core::Format("enemy overview: {0} waves, {1} enemies", waves, enemies));
}

void CharacterSelectRoad::OnDifficulty(std::string_view grade)
{
    Print(Core::Format("difficulty: {0}", grade));
}

void CharacterSelectRoad::OnLoadoutSlotConfirmed(std::int32_t slot, std::string_view hero, std::string_view status)
{
    Print(Core::Format("loadout slot {0} -> {1}: {2}", slot, hero, status));
}

void CharacterSelectRoad::OnStartCombatChecks(const StartCombatChecks& checks)
{
    m_checks = checks;
    Print(ChecksLine(checks));
}

void CharacterSelectRoad::OnAnimKitPicked(std::string_view style)
{
    Print(Core::Format("anim kit: {0}", style));
}

void CharacterSelectRoad::OnAvatarFightingStyle(std::string_view combatProtoId, std::string_view style)
{
    Print(Core::Format("combat {0}: avatar fighting style {1}", EncounterRoadLines::CombatTemplateId(combatProtoId),
                       style));
}

// The first active object named kKitList decides. Too few children, an inactive entry, one without
// a RectTransform or one that a tap would not reach gives no point, and LateUpdate asks again in a
// later frame.
std::optional<Engine::Vector2> CharacterSelectRoad::KitEntryPoint(std::size_t index) const
{
    for (Engine::GameObject* object : GetRuntime().AllObjects())
    {
        if (object->IsDestroyed() || object->Name() != kKitList || !object->ActiveInHierarchy())
            continue;
        const auto& children = object->GetTransform().Children();
        if (index >= children.size())
            return std::nullopt;
        Engine::GameObject& entry = children[index]->Owner();
        const auto* rect = entry.GetComponent<Engine::RectTransform>();
        if (rect == nullptr || !entry.ActiveInHierarchy())
            return std::nullopt;
        const auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 are diagonally opposite, so their mean is the centre: (100, 200) and
        // (300, 260) give (200, 230).
        const Engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        if (!MapTapRoad::TapReaches(GetRuntime(), entry, centre))
            return std::nullopt;
        return centre;
    }
    return std::nullopt;
}

// The tap is scheduled for the next frame, and LateUpdate then rests until m_settlesAt so the
// screen can react before the next lookup. Called in frame 500, it taps in 501 and the script goes
// on no earlier than 500 + kSettleFrames.
void CharacterSelectRoad::Tap(Engine::Vector2 point)
{
    auto& runtime = GetRuntime();
    runtime.Extension<Engine::InputState>().Play(Engine::InputScript().Tap(runtime.FrameCount() + 1, point));
    m_settlesAt = runtime.FrameCount() + kSettleFrames;
}

void CharacterSelectRoad::LateUpdate()
{
    // Waiting for the scene has no limit here; the give-up count matters from ForChecks on.
    if (m_wait == Wait::Idle || m_wait == Wait::ForScene)
        return;
    auto& runtime = GetRuntime();
    const std::int64_t frame = runtime.FrameCount();
    if (frame < m_settlesAt)
        return;
    if (frame - m_waitFrom > kGiveUpAfterFrames)
    {
        runtime.Extension<RoadSteps>().Fail(
            kStep, Core::Format("the screen script gave up waiting after {0} frames", kGiveUpAfterFrames));
        Advance(Wait::Idle);
        return;
    }
    switch (m_wait)
    {
    case Wait::ForChecks:
        // The checks are kept when they are reported, so it does not matter whether they came
        // before or after the scene event.
        if (m_checks)
            Advance(m_animKit ? Wait::KitButton : Wait::Leave);
        return;
    case Wait::KitButton:
        if (const auto point = MapTapRoad::ShownButtonPoint(runtime, kScreenRoot, kKitButton))
        {
            Tap(*point);
            Advance(Wait::KitEntry);
        }
        return;
    case Wait::KitEntry:
        if (const auto point = KitEntryPoint(*m_animKit))
        {
            Tap(*point);
            Advance(Wait::Leave);
        }
        return;
    case Wait::Leave:
    {
        // Decided at the moment of leaving, from the latest report, as each new one replaces
        // m_checks. A disabled go button means leaving by back, which still completes the step.
        const bool go = m_checks && m_checks->GoEnabled;
        const std::string_view button = go ? kGoButton : kBackButton;
        if (const auto point = MapTapRoad::ShownButtonPoint(runtime, kScreenRoot, button))
        {
            Print(Core::Format("start combat screen: {0} at screen ({1}, {2})", go ? "go" : "back",
                               static_cast<int>(std::lround(point->x)), static_cast<int>(std::lround(point->y))));
            Tap(*point);
            // The next opening's checks are its own.
            m_checks.reset();
            Advance(Wait::Idle);
        }
        return;
    }
    case Wait::Idle:
    case Wait::ForScene:
        return;
    }
}

} // namespace Ruvadi::App
