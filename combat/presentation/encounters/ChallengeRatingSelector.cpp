#include "combat/presentation/encounters/ChallengeRatingSelector.h"

#include "combat/presentation/encounters/EncounterHelper.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/RandomSource.h"
#include "protocol/inventory/PlayerEntitlement.msg.h"
#include "protocol/world/Encounter.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"

namespace Ruvadi::Combat::Presentation
{

namespace
{

using Difficulty = Protos::Gmt::CRDifficulty;

// The player level term of a static difficulty: the entitlement's value + 1, or 0 when the player has none.
int PlayerLevelTerm()
{
    const auto* inventory = Ruvadi::Core::Singleton<State::IInventoryManager>::Get(); // none before login
    if (inventory == nullptr)
        return 0;
    const auto* level =
        inventory->Get<Protos::Inventory::PlayerEntitlement>(ChallengeRatingSelector::PLAYER_LEVEL_ENT_ID);
    return level != nullptr ? static_cast<int>(level->Value) + 1 : 0;
}

} // namespace

ChallengeRatingSelector::ChallengeRatingSelector(Engine::RandomSource& random) : m_random(random)
{
    // Get: none in a tool without templates, as for the encounter lookups: no table, every rating is 0
    const auto* templates = Ruvadi::Core::Singleton<State::IGmtManager>::Get();
    if (templates == nullptr)
        return;
    if (const auto* table = templates->TryGet<Protos::Gmt::CrTableProto>(CR_TABLE_PROTO_ID))
        m_table = *table;
}

int ChallengeRatingSelector::GetCRLevel(const Difficulty* difficulty) const
{
    if (difficulty == nullptr || !m_table)
        return 0;
    int level = 0;
    switch (difficulty->EncounterLevelCase())
    {
    case Difficulty::EncounterLevelOneofCase::EncounterLevelRangeDelta:
    {
        const auto& range = difficulty->EncounterLevelRangeDelta();
        if (range.Min > range.Max)
        {
            // An empty range has no level to draw: its lower end is the one the designer wrote first.
            EncounterHelper::Log().Warning("The encounter level range {0} to {1} is empty; using {0}", range.Min,
                                           range.Max);
            level = range.Min;
        }
        else
            level = m_random.Range(range.Min, range.Max + 1);
        break;
    }
    case Difficulty::EncounterLevelOneofCase::EncounterLevelDelta:
        level = difficulty->EncounterLevelDelta();
        break;
    default:
        return 0;
    }
    switch (difficulty->CrType)
    {
    case Protos::Gmt::CRDifficulty_CrType::Dynamic:
        return SearchTable(level);
    case Protos::Gmt::CRDifficulty_CrType::Static:
        return SearchTable(level - PlayerLevelTerm());
    default:
        return 0;
    }
}

int ChallengeRatingSelector::SearchTable(int key) const
{
    // A table whose curve is missing or of keyframe form has no rows to key: its bounds alone would rate every
    // encounter at the floor or the ceiling, so it rates nothing.
    if (!m_table || !m_table->Table.HasValue() ||
        m_table->Table->DataTypeCase() != Protos::Gmt::ValueCurveProto::DataTypeOneofCase::Table)
        return 0;
    for (const auto& row : m_table->Table->Table().Rows)
        if (row.In == key)
            return row.Out;
    const auto minBounds = m_table->MinBounds.HasValue() ? *m_table->MinBounds : Protos::Common::IntRange();
    const auto maxBounds = m_table->MaxBounds.HasValue() ? *m_table->MaxBounds : Protos::Common::IntRange();
    if (minBounds.Min >= key)
        return minBounds.Max;
    if (key >= maxBounds.Min)
        return maxBounds.Max;
    return 0;
}

} // namespace Ruvadi::Combat::Presentation
