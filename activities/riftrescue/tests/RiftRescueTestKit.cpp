/*
 * Builds in memory the linked templates that rift rescue tests load. Each one is filled through
 * the accessor for its kind, then moved into a single vector in the order rescue, gameplay,
 * optional configuration, shots. They refer to each other by id strings, not pointers, so related
 * strings must be changed together.
 */
#include "activities/riftrescue/tests/RiftRescueTestKit.h"

#include "protocol/heroes/RiftRescue.msg.h"
#include "protocol/heroes/RiftRescueConfigValues.msg.h"
#include "protocol/heroes/RiftRescueGameplay.msg.h"
#include "protocol/heroes/RiftRescueShotConfig.msg.h"

namespace Ruvadi::Activities::RiftRescue::Testing
{

namespace
{

using Protos::Gmt::RarityType;

// The name is worked into the scene and both asset addresses, which keeps environments
// distinguishable: "Rare" gives "Env_Rare", "Rare_hit_vfx" and "Rare_miss_vfx".
Gmt::RiftRescueConfigValuesProto::Types::EnvConfig Environment(RarityType rarity, const std::string& name)
{
    Gmt::RiftRescueConfigValuesProto::Types::EnvConfig env;
    env.Rarity = rarity;
    env.SceneName = "Env_" + name;
    for (const char* id : {"hit_vfx", "miss_vfx"})
    {
        Gmt::RiftRescueConfigValuesProto::Types::AssetMap entry;
        entry.Id = id;
        entry.AssetAddress = name + "_" + id;
        env.AssetMap.push_back(std::move(entry));
    }
    return env;
}

} // namespace

std::vector<Protos::Gmt::RuvadiGMTProto> RiftRescueTemplates(bool withoutConfig)
{
    std::vector<Protos::Gmt::RuvadiGMTProto> templates;

    Protos::Gmt::RuvadiGMTProto rescue;
    rescue.TemplateId = "RR_Wardens";
    auto& record = rescue.MutableRiftRescue();
    record.SetRefFacFaction("FAC_Wardens");
    // Written without the prefix: "Test" here goes with the template id "RRG_Test" below.
    record.RefRrgRiftRescueGameplay = "Test";
    // record refers into rescue, so writes through it must come before this move.
    templates.push_back(std::move(rescue));

    Protos::Gmt::RuvadiGMTProto gameplay;
    gameplay.TemplateId = "RRG_Test";
    gameplay.MutableRiftRescueGameplay().MonsterHealth = 3;
    gameplay.MutableRiftRescueGameplay().MissesUntilLoss = 3;
    gameplay.MutableRiftRescueGameplay().MonsterPrefabAddress = "Monster_Test";
    templates.push_back(std::move(gameplay));

    // Leaves the whole template out instead of adding an empty one, so the result has three
    // templates, not four.
    if (!withoutConfig)
    {
        Protos::Gmt::RuvadiGMTProto config;
        config.TemplateId = "RRCV_RiftRescueConfigValues";
        config.MutableRiftRescueConfigValues().EnvConfig.push_back(Environment(RarityType::Common, "Common"));
        config.MutableRiftRescueConfigValues().EnvConfig.push_back(Environment(RarityType::Rare, "Rare"));
        templates.push_back(std::move(config));
    }

    Protos::Gmt::RuvadiGMTProto shots;
    shots.TemplateId = "RRSC_Spread";
    // Tiers count from 1 but are stored from index 0, so Tiers[0] has the address "Spread_1".
    for (int tier = 1; tier <= 3; ++tier)
    {
        Gmt::RiftRescueShotConfigProto::Types::ShotTier shot;
        shot.Address = "Spread_" + std::to_string(tier);
        shot.ChargeCost = 1;
        shot.Emitter.Mutable().VollyCount = 1;
        shots.MutableRiftRescueShotConfig().Tiers.push_back(std::move(shot));
    }
    templates.push_back(std::move(shots));
    return templates;
}

} // namespace Ruvadi::Activities::RiftRescue::Testing
