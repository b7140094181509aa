/*
 * Sends one player's pick for an encounter to the server and hands the outcome back through two
 * optional callbacks. ResolveEncounter first passes three checks (kill switch, set of pending
 * encounters, RPC client), and each refusal ends in onFailure. An id enters the set just before
 * the send and leaves it when a reply, a transport error or a failed send settles it. The reply
 * callbacks hold the set weakly and never touch the manager itself.
 */
#include "activities/heroicchoice/HeroicChoiceManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/constants/KillSwitchConst.h"
#include "platform/network/IGameRpc.h"
#include "protocol/gamerpc/HeroicChoiceRpc.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "state/KillSwitchUtil.h"

#include <utility>

namespace Ruvadi::Activities::HeroicChoice
{

namespace
{

using Protos::Rpc::ResolveHeroicChoiceRequestProto;
using Protos::Rpc::ResolveHeroicChoiceResponseProto;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(IHeroicChoiceManager::kLogGroup, Core::LogLevel::Error);
    return s_log;
}

} // namespace

HeroicChoiceManager::HeroicChoiceManager() : m_inFlight(std::make_shared<std::set<std::string, std::less<>>>()) {}

HeroicChoiceManager::~HeroicChoiceManager() = default;

void HeroicChoiceManager::Create()
{
    Core::Singleton<IHeroicChoiceManager>::Set(std::make_shared<HeroicChoiceManager>());
}

bool HeroicChoiceManager::IsResolving(std::string_view encounterId) const
{
    // The set's std::less<> comparator is transparent, so the string_view is looked up without
    // building a std::string.
    return m_inFlight->contains(encounterId);
}

void HeroicChoiceManager::ResolveEncounter(std::string_view encounterId, const Protos::Common::EncounterSource& source,
                                           std::uint32_t choice, Success onSuccess, Failure onFailure)
{
    // Captures onFailure by copy, so both reply callbacks can carry it beyond this call; an empty
    // callback is skipped.
    const auto fail = [onFailure]
    {
        if (onFailure)
            onFailure();
    };
    if (State::KillSwitchUtil::IsKillSwitchActive(Core::Constants::KillSwitchConst::HEROIC_CHOICE_KILLSWITCH))
    {
        Log().Error("Kill Switch active for heroic choice. Returning..");
        fail();
        return;
    }
    if (IsResolving(encounterId))
    {
        Log().Warning("Heroic choice resolve for encounter {0} already in flight; the second request is not sent",
                      encounterId);
        fail();
        return;
    }
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // none in a boot without the game's client
    if (rpc == nullptr)
    {
        Log().Error("Heroic choice resolve failed for encounter {0}: no game RPC client", encounterId);
        fail();
        return;
    }

    ResolveHeroicChoiceRequestProto request;
    request.EncounterId = std::string(encounterId);
    request.EncounterSource = source;
    request.Choice = choice;
    Log().Trace("Requesting heroic choice resolve for encounter {0}", encounterId);

    std::weak_ptr<std::set<std::string, std::less<>>> inFlight = m_inFlight;
    // Erases the pending id if the set still exists. Once the manager is gone the lock yields null
    // and nothing is erased, but the caller's callback still runs.
    const auto settle = [inFlight, id = request.EncounterId]
    {
        if (const auto pending = inFlight.lock())
            pending->erase(id);
    };
    // Inserted before Send, so that even a reply handled inside Send would find the entry to
    // erase; inserting afterwards could leave the encounter blocked.
    m_inFlight->insert(request.EncounterId);
    const auto sent = rpc->Send<ResolveHeroicChoiceResponseProto>(
        request,
        [settle, fail, onSuccess = std::move(onSuccess), id = request.EncounterId](const auto& reply)
        {
            // Settled before the caller hears the result, so a callback that resolves the same
            // encounter again is not refused as a duplicate.
            settle();
            if (reply.Status != Protos::StatusCode::SUCCESS)
            {
                Log().Error("Heroic choice resolve failed for encounter {0} with code {1}", id,
                            Protocol::EnumName(reply.Status));
                fail();
                return;
            }
            Log().Trace("Heroic choice resolve successful for encounter {0}", id);
            if (onSuccess)
                onSuccess(reply.RewardResults);
        },
        [settle, fail, id = request.EncounterId](const Platform::Network::RpcException& error)
        {
            settle();
            Log().Error("Heroic choice resolve failed for encounter {0}", id);
            Log().Error("{0}", error.what());
            fail();
        });
    // The request did not go out, so the entry is taken back here; otherwise later resolves of
    // this encounter would be refused.
    if (!sent)
    {
        settle();
        Log().Error("Heroic choice resolve failed for encounter {0}", request.EncounterId);
        Log().Error("{0}", sent.Error().Message);
        fail();
    }
}

} // namespace Ruvadi::Activities::HeroicChoice
