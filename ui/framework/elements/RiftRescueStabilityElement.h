#pragma once
// The model side of the rift rescue's stability gauge: the rift's stability and the misses left before the
// mini-game is lost. Made by MakeElement; main thread only.

#include "ui/framework/api/IElementData.h"
#include "ui/framework/elements/BaseElement.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

struct RiftRescueStabilityElementData : IElementData
{
    RiftRescueStabilityElementData() = default;
    RiftRescueStabilityElementData(float stability, std::int32_t missesUntilLoss)
        : Stability(stability), MissesUntilLoss(missesUntilLoss)
    {
    }

    float Stability = 0;
    std::int32_t MissesUntilLoss = 0;
};

class IRiftRescueStabilityElement
{
public:
    virtual ~IRiftRescueStabilityElement() = default;

    virtual void SetStability(float stability) = 0;
    virtual void SetMissesUntilLoss(int missesUntilLoss) = 0;
};

class RiftRescueStabilityElement final : public BaseElement<RiftRescueStabilityElementData>,
                                         public IRiftRescueStabilityElement
{
public:
    RiftRescueStabilityElement(ElementKey key, std::string id, std::string controllerId)
        : BaseElement(key, std::move(id), std::move(controllerId))
    {
        _data = RiftRescueStabilityElementData(0, 0);
    }

    void SetStability(float stability) override
    {
        _data.Stability = stability;
        TriggerUpdateDeferred();
    }
    void SetMissesUntilLoss(int missesUntilLoss) override
    {
        _data.MissesUntilLoss = missesUntilLoss;
        TriggerUpdateDeferred();
    }
};

} // namespace Ruvadi::UI::Framework
