#pragma once
// The encounter manager hands a started encounter of these kinds to its activity on their StaticCh: a quest giver, a
// heroic choice or a rift rescue (from a map spawn or a campaign mission). Each activity ends its encounter with
// EvtEncounterResolved. Plain records filled at construction; main thread only.
//
//     Core::StaticCh<EvtRiftRescueSpawnSelected>::Send(
//         {RiftRescueInitValues::Make("RR_Docks", source, gmt.TryGet<Gmt::RiftRescueProto>("RR_Docks"))});

#include "protocol/core/EncounterCommon.msg.h"
#include "protocol/heroes/RarityType.msg.h"
#include "protocol/heroes/RiftRescue.msg.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Ruvadi::Activities
{

struct EvtTriggerQuestGiver
{
    std::string QuestGiverId;
    std::string EncounterId;
    Protos::Common::EncounterSource EncounterSource;
    bool IsPlayerExperienceQueue = false;
    std::function<void()> OnFinished; // may be empty
};

struct EvtTriggerHeroicChoice
{
    std::string Id; // the encounter's id
    Protos::Common::EncounterSource EncounterSource;
};

// What a rift rescue starts from: the faction the rescue rewards, its template id and record, the challenge level and
// rarity of a spawn or campaign source (0 and NoRarity for any other), and the encounter's source. A value made
// without Make holds every default.
struct RiftRescueInitValues
{
    std::string RefFacFaction;                     // empty unless the rescue rewards a faction
    std::string RefRrRiftRescueDataProto;          // the rift rescue template's id
    std::optional<Gmt::RiftRescueProto> DataProto; // none when the id names no rift rescue
    std::int32_t CRLevel = 0;
    Protos::Gmt::RarityType Rarity = Protos::Gmt::RarityType::NoRarity;
    Protos::Common::EncounterSource EncounterSource;

    // record: the template of that id (may be null).
    [[nodiscard]] static RiftRescueInitValues Make(std::string riftRescueId, Protos::Common::EncounterSource source,
                                                   const Gmt::RiftRescueProto* record)
    {
        using Case = Protos::Common::EncounterSource::SourceTypeOneofCase;
        RiftRescueInitValues values;
        values.RefRrRiftRescueDataProto = std::move(riftRescueId);
        if (source.SourceTypeCase() == Case::Spawn)
        {
            values.CRLevel = source.Spawn().CrLevel;
            values.Rarity = source.Spawn().Rarity;
        }
        else if (source.SourceTypeCase() == Case::Campaign)
        {
            values.CRLevel = source.Campaign().CrLevel;
            values.Rarity = source.Campaign().Rarity;
        }
        values.EncounterSource = std::move(source);
        if (record != nullptr)
        {
            values.DataProto = *record;
            if (record->RewardTypeCase() == Gmt::RiftRescueProto::RewardTypeOneofCase::RefFacFaction)
                values.RefFacFaction = record->RefFacFaction();
        }
        return values;
    }
};

struct EvtRiftRescueSpawnSelected
{
    RiftRescueInitValues InitValues;
};

struct EvtRiftRescueCampaignSelected
{
    RiftRescueInitValues InitValues;
};

} // namespace Ruvadi::Activities
