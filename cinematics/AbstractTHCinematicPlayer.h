#pragma once
// The running player of one element of a talking-head script: Play starts it, Skip cuts it short (nothing unless
// the element overrides it), OnComplete tells whoever subscribed that it has finished, with the finished player.
// The two avatar lookups, when set, choose the variants and parts of avatar speakers (unset: the variant data's
// own lookups). Dispose releases what the element holds and stops anything it has scheduled; a second call does
// nothing. Main thread only.

#include "avatar/AvatarVariantData.h"

#include <functional>
#include <utility>
#include <vector>

namespace Ruvadi::Cinematics
{

class AbstractTHCinematicPlayer
{
public:
    using CompleteDelegate = std::function<void(AbstractTHCinematicPlayer&)>;

    virtual ~AbstractTHCinematicPlayer() = default;

    virtual void Play() = 0;
    virtual void Skip() {}
    virtual void Dispose() {}

    void AddOnComplete(CompleteDelegate handler) { m_onComplete.push_back(std::move(handler)); }
    // Raises OnComplete when anyone subscribed; the handlers added before the call run, in order.
    void InvokeOnComplete(AbstractTHCinematicPlayer& player)
    {
        const auto handlers = m_onComplete;
        for (const auto& handler : handlers)
            handler(player);
    }

    Avatar::AvatarVariantData::VariantLookup GetPlayerAvatarVariantFunc;
    Avatar::AvatarVariantData::PartLookup GetAvatarPartFunc;

private:
    std::vector<CompleteDelegate> m_onComplete;
};

} // namespace Ruvadi::Cinematics
