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
    m_subscriptions.Dispose();
    m_subscriptions = Core::StaticCh<EvtStartCombatCharacterSelect>::Subscribe(
        [this](const EvtStartCombatCharacterSelect& evt)
        {
            m_onSelected = evt.OnCharactersSelected;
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
    PickAllies();
    visuals->SetSelectedCharacters(CharacterDataHelper::GetAllCharacterData(true));
    onSelected();
}

void CharacterSelectStandIn::PickAllies()
{
    const auto* roster = Core::Singleton<State::IRosterManager>::Get(); // none: the slots stay as they are
    if (roster == nullptr)
        return;
    const auto lineUp = CharacterDataHelper::GetAllCharacterData(false);
    std::vector<std::string> placed;
    for (const auto& character : lineUp)
        if (character != nullptr)
            placed.push_back(character->ToString());
    // The player's picks: the saved loadout's hero of each empty slot, else the next unlocked hero not yet placed.
    const auto saved = roster->GetCharactersInLoadout();
    auto unlocked = roster->GetUnlockedCharacterKeysSet(true);
    for (int slot = 0; slot < CharacterDataHelper::ALLY_COUNT; ++slot)
    {
        const auto index = static_cast<std::size_t>(slot) + 1;
        if (index < lineUp.size() && lineUp[index] != nullptr)
            continue;
        std::string pick;
        if (const auto found = saved.find(slot);
            found != saved.end() && std::find(placed.begin(), placed.end(), found->second) == placed.end())
            pick = found->second;
        for (std::size_t i = 0; pick.empty() && i < unlocked.size(); ++i)
            if (std::find(placed.begin(), placed.end(), unlocked[i]) == placed.end())
                pick = unlocked[i];
        if (pick.empty())
            continue;
        placed.push_back(pick);
        CharacterDataHelper::UpdateCharacterData(UISlotType::Character, pick, slot);
    }
}

void CharacterSelectStandIn::OnDestroy()
{
    m_subscriptions.Dispose();
}

} // namespace Ruvadi::App
