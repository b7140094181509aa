/*
 * Starts a fixed test fight through the combat visuals manager. StartDebugCombat checks in turn
 * that the manager is ready, that the template exists and that the fight was prepared, and it
 * leaves with a log line at the first check that fails. Only then are the friendly ids wrapped as
 * hero data and handed over, ahead of the start.
 */
#include "combat/presentation/ui/CombatDebugMenu.h"

#include "combat/presentation/api/CombatHelper.h"
#include "combat/presentation/api/ICombatVisualsManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/EngineLog.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{

namespace
{

const Ruvadi::Core::LogGroup& Log()
{
    // Created on the first call and reused by later ones.
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat.debug_menu", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

} // namespace

CombatDebugMenu::DebugCharacterData::DebugCharacterData(std::string name, int level,
                                                        std::vector<Protos::Gmt::VaultItemProto> consumables)
    : m_name(std::move(name)), m_level(level), m_consumables(std::move(consumables))
{
}

CombatDebugMenu::DebugCharacterData::~DebugCharacterData() = default;

void CombatDebugMenu::StartDebugCombat()
{
    auto* visuals = Ruvadi::Core::Singleton<ICombatVisualsManager>::Get(); // none: a run without fights
    if (visuals == nullptr || !visuals->IsReady())
    {
        Engine::EngineLog::Write(Engine::LogType::Log, "Not Ready");
        return;
    }
    // Tested before SetActiveCombatData, so a missing template leaves the manager's current fight
    // as it was.
    if (CombatHelper::GetCombatCoreDataProtoById(DEBUG_COMBAT_ID) == nullptr)
    {
        Log().Error("No combat template {0}: the debug fight does not start", DEBUG_COMBAT_ID);
        return;
    }
    // The record first, then the line-up that fills its player side: the other way round the heroes would fill
    // whatever fight was prepared before.
    visuals->SetActiveCombatData(DEBUG_COMBAT_ID, nullptr, nullptr, nullptr);
    // Whether the preparation worked is read back from the manager here.
    if (!visuals->HasActiveCombat())
    {
        Log().Error("The debug fight {0} could not be prepared", DEBUG_COMBAT_ID);
        return;
    }
    ICombatVisualsManager::CharacterList heroes;
    // Order and duplicates are kept: two equal ids give two heroes.
    for (const auto& id : FriendlyCharacters)
        heroes.push_back(std::make_shared<DebugCharacterData>(id, 1));
    visuals->SetSelectedCharacters(std::move(heroes));
    visuals->StartCombat(std::nullopt, nullptr, false);
}

} // namespace Ruvadi::Combat::Presentation
