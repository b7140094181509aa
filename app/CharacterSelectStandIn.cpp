/*
 * Confirms a character selection without a screen, driven by three combat events and the frame
 * count. The start event stores a callback, the scene event stamps the frame, and Update passes
 * the current frame to Step, which confirms once both are present. A selection is cleared before
 * it is confirmed, so it runs at most once.
 */
#include "app/CharacterSelectStandIn.h"

#include "app/AppLog.h"
#include "combat/presentation/api/EncounterEvents.h"
#include "combat/presentation/api/ICombatVisualsManager.h"
#include "combat/presentation/encounters/CharacterDataHelper.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "state/api/IRosterManager.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::App
{

using namespace Combat::Presentation;

void CharacterSelectStandIn::Create()
{
    auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // none: a boot test without an engine
    if (runtime != nullptr)
        runtime->CreateObject("[character select]", &runtime->PersistentScene()).AddComponent<CharacterSelectStandIn>();
}

void CharacterSelectStandIn::Listen()
{
    // Dropping the earlier subscriptions first keeps a second call from handling each event twice.
    m_subscriptions.Dispose();
    m_subscriptions = Core::StaticCh<EvtStartCombatCharacterSelect>::Subscribe(
        [this](const EvtStartCombatCharacterSelect& evt)
        {
            m_onSelected = evt.OnCharactersSelected;
            // A load frame left from an earlier selection must not confirm this one.
            m_loadedAtFrame.reset();
        });
    m_subscriptions.Move(Core::StaticCh<EvtCombatCharacterSelectSceneLoaded>::Subscribe(
        [this](const EvtCombatCharacterSelectSceneLoaded&)
        {
            if (m_onSelected)
                m_loadedAtFrame = GetRuntime().FrameCount();
        }));
    m_subscriptions.Move(Core::StaticCh<EvtCombatCharacterSelectCanceled>::Subscribe(
        [this](const EvtCombatCharacterSelectCanceled&)
        {
            m_onSelected = nullptr;
            m_loadedAtFrame.reset();
        }));
}

void CharacterSelectStandIn::Update()
{
    Step(GetRuntime().FrameCount());
}

void CharacterSelectStandIn::Step(std::int64_t frame)
{
    // Loaded in frame 120, the selection is still held in Step(120) and confirmed in Step(121).
    if (!m_onSelected || !m_loadedAtFrame || frame <= *m_loadedAtFrame)
        return;
    // Taken first: the callback may start the next selection.
    auto onSelected = std::exchange(m_onSelected, nullptr);
    m_loadedAtFrame.reset();
    auto* visuals = Core::Singleton<ICombatVisualsManager>::Get(); // none: no fight was prepared to choose for
    if (visuals == nullptr)
    {
        AppLog().Error("character select: no combat visuals manager, the line-up is not confirmed");
        return;
    }
    // The line-up goes in before the callback runs, so whatever the callback starts finds it set.
    visuals->SetSelectedCharacters(CharacterDataHelper::GetAllCharacterData(true));
    onSelected();
}

void CharacterSelectStandIn::OnDestroy()
{
    m_subscriptions.Dispose();
}

} // namespace Ruvadi::App
