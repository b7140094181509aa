/*
 * Runs the developer's test fight with the chosen heroes and waits for it to end. After the
 * landing LateUpdate waits for the combat visuals manager, StartFight hands the heroes to the
 * debug menu, and the unload event of the combat scene sets m_finished, which a later frame turns
 * into the end of the step. Builds without the development menu fail at the start with a line
 * saying so.
 */
#include "roads/combat/DebugCombatRoad.h"

#include "app/common/AppLog.h"
#include "combat/presentation/api/CombatEvents.h"
#include "combat/presentation/api/ICombatVisualsManager.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

#if RUVADI_DEVELOPMENT_BUILD
#include "combat/presentation/ui/CombatDebugMenu.h"
#endif

namespace Ruvadi::App
{
namespace
{

using Combat::Presentation::ICombatVisualsManager;

constexpr const char* kObjectName = "[debug combat]";

// Joins with ", ", so the ids a and b give "a, b". Only the development branch of StartFight calls
// it, hence maybe_unused for other builds.
[[maybe_unused]] std::string Joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const auto& item : items)
        text += (text.empty() ? "" : ", ") + item;
    return text;
}

} // namespace

DebugCombatRoad::DebugCombatRoad() : Road(kStep) {}

DebugCombatRoad::~DebugCombatRoad() = default;

void DebugCombatRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (options.DebugCombat.empty())
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<DebugCombatRoad>();
    road.m_heroes = options.DebugCombat;
}

// The unload handler writes to this component, so it must not outlive it.
void DebugCombatRoad::OnDestroy()
{
    m_subscriptions.Dispose();
}

void DebugCombatRoad::FailWithLine(const std::string& why)
{
    FinishWithLine(Ruvadi::Core::Format("debug combat: {0}", why));
}

void DebugCombatRoad::LateUpdate()
{
    if (Finished() || !Landed())
        return;
    const std::int64_t frame = GetRuntime().FrameCount();
    // A negative value means the wait has not begun. The clock therefore starts on the first frame
    // after the landing, not when the road is attached.
    if (m_waitFrom < 0)
        m_waitFrom = frame;
    switch (m_step)
    {
    case Step::ForReady:
    {
        const auto* visuals = Ruvadi::Core::Singleton<ICombatVisualsManager>::Get(); // none in a boot without fights
        if (visuals == nullptr)
            return FailWithLine("not started: no combat visuals manager");
        if (!visuals->IsReady() && frame - m_waitFrom <= kReadyWithinFrames)
            return;
        // Not ready by now: the menu says so ("Not Ready") and starts nothing.
        StartFight();
        return;
    }
    case Step::ForFinish:
        // Tested before the time limit, so a fight that ends on the very frame the limit passes
        // still counts as finished.
        if (m_finished)
        {
            AppLog().Info("debug combat: finished, nothing reported");
            Finish();
        }
        else if (frame - m_waitFrom > kFinishWithinFrames)
            FailWithLine(Ruvadi::Core::Format("not finished within {0} frames", kFinishWithinFrames));
        return;
    }
}

void DebugCombatRoad::StartFight()
{
#if RUVADI_DEVELOPMENT_BUILD
    using Combat::Presentation::CombatDebugMenu;
    auto& menu = Owner().AddComponent<CombatDebugMenu>();
    // The heroes have to be set before StartDebugCombat is called, and so does the subscription
    // below, so that an unload during the start is seen.
    menu.FriendlyCharacters = m_heroes;
    m_subscriptions.Move(Ruvadi::Core::StaticCh<Combat::Presentation::UnLoadCombatVisualsScene>::Subscribe(
        [this](const Combat::Presentation::UnLoadCombatVisualsScene&) { m_finished = true; }));
    menu.StartDebugCombat();
    // Get: a menu that could not start the fight leaves no visuals manager, which the line below reports
    const auto* visuals = Ruvadi::Core::Singleton<ICombatVisualsManager>::Get();
    if (visuals == nullptr || !visuals->HasActiveCombat() || visuals->Runner() == nullptr)
        return FailWithLine("not started");
    AppLog().Info("debug combat: {0} with [{1}]", CombatDebugMenu::DEBUG_COMBAT_ID, Joined(m_heroes));
    m_step = Step::ForFinish;
    // Restarts the clock, so the time spent waiting for the manager does not count against the
    // fight.
    m_waitFrom = GetRuntime().FrameCount();
#else
    FailWithLine("not started: a build without the developer's combat menu");
#endif
}

} // namespace Ruvadi::App
