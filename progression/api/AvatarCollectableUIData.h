#pragma once
// What one gear entry shows and hands to the craft overlay: either a hero's training reward (hero, node, tier; the
// collectable id is filled from the tier's award) or an owned collectable with its template and state. A value;
// main thread.
//
//     AvatarCollectableUIData reward("Vexa", "node_3", 0, false);
//     AvatarCollectableUIData owned("hat_7", &hatTemplate, TierUIState::COMPLETED);

#include "protocol/heroes/AvatarCollectable.msg.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Ruvadi::Progression
{

enum class TierUIState : std::int32_t
{
    LOCKED = 0,
    COMPLETED = 1,
    HIGHEST_COMPLETED = 2,
    IN_PROGRESS = 3,
};

// The state's name as logs and the app's road print it.
[[nodiscard]] constexpr const char* TierUIStateName(TierUIState state)
{
    switch (state)
    {
    case TierUIState::LOCKED:
        return "LOCKED";
    case TierUIState::COMPLETED:
        return "COMPLETED";
    case TierUIState::HIGHEST_COMPLETED:
        return "HIGHEST_COMPLETED";
    case TierUIState::IN_PROGRESS:
        return "IN_PROGRESS";
    }
    return "UNKNOWN";
}

struct AvatarCollectableUIData
{
    AvatarCollectableUIData() = default;
    // An owned collectable or blueprint; the template is copied, so the data outlives a template download.
    AvatarCollectableUIData(std::string collectableId, const Protos::Gmt::AvatarCollectableProto* proto,
                            TierUIState state)
        : AvatarCollectableId(std::move(collectableId)), TierUIState(state)
    {
        if (proto != nullptr)
            AvatarCollectableProto = *proto;
    }
    // A hero's training reward.
    AvatarCollectableUIData(std::string heroId, std::string nodeId, int tierIdx, bool showLevel)
        : CharacterId(std::move(heroId)), NodeId(std::move(nodeId)), TierIdx(tierIdx), ShowLevel(showLevel)
    {
    }

    std::string AvatarCollectableId;
    Protos::Gmt::AvatarCollectableProto AvatarCollectableProto;
    std::string CharacterId;
    std::string NodeId;
    int TierIdx = 0;
    Progression::TierUIState TierUIState = Progression::TierUIState::LOCKED;
    bool ShowLevel = false;
};

} // namespace Ruvadi::Progression
