/*
 * Looks up whether a cinematic is already completed and reports the dialogue choices picked in it
 * to the game server. Completion is judged by whether the inventory holds an entry under the
 * cinematic's id. The report passes several early checks, then copies the choices into one request
 * whose outcome arrives in a reply or failure handler. Whether skipped, unsent, failed or
 * answered, it ends by running the caller's callback, which therefore means "finished", not
 * "accepted".
 */
#include "cinematics/api/CutsceneInstanceContext.h"

#include "cinematics/CutscenePlayer.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "platform/network/IGameRpc.h"
#include "protocol/gamerpc/CinematicRpc.msg.h"
#include "protocol/inventory/CompletedCinematic.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/world/CineBranchingDialogue.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"

#include <memory>
#include <utility>

namespace Ruvadi::Cinematics
{
namespace
{

// Runs the caller's callback at most once, whichever of the reply, the failure or the refused send comes.
struct OnceCallback
{
    std::function<void()> Callback;
    void Run()
    {
        // The member is emptied before the call, so a second Run, even one made from inside the
        // callback, finds nothing to do. An empty callback is skipped the same way.
        if (auto callback = std::exchange(Callback, {}))
            callback();
    }
};

// Tells the road's observer how the report went.
void NoteReport(const std::string& cineId, const std::vector<ChoiceSelected>& choices, std::string_view status)
{
    if (ICutscenePlayerObserver* observer = CutscenePlayer::Observer())
        observer->OnCineComplete(cineId, choices, status);
}

} // namespace

const Core::LogGroup& CutsceneInstanceContext::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void CutsceneInstanceContext::SetCinematicComplete(const std::string& cineId)
{
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: none means never completed
    CinematicComplete =
        inventory != nullptr && inventory->Get<Protos::Inventory::CompletedCinematic>(cineId) != nullptr;
}

void CutsceneInstanceContext::SendDialogueOptionsReached(const std::string& cineId, std::function<void()> callback)
{
    // Shared, because both handlers and this method must see the same emptied state; separate
    // copies could each run the callback.
    auto once = std::make_shared<OnceCallback>(OnceCallback{std::move(callback)});
    // These early exits run the callback before the method returns, so callers must be ready for
    // that.
    if (_choicesSelected.empty() || cineId.empty())
        return once->Run();
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // Get: no templates, nothing to report
    if (templates == nullptr || templates->TryGet<Protos::Gmt::CineBranchingDialogueProto>(cineId) == nullptr)
        return once->Run();
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // Get: no client is a failed report
    if (rpc == nullptr)
    {
        NoteReport(cineId, _choicesSelected, "NOT_SENT");
        Log().Error("{0}the game server cannot be reached", kFailedMessage);
        return once->Run();
    }

    Protos::Rpc::CineCompleteRequestProto request;
    request.CineId = cineId;
    // Order is kept: two choices become two entries, first choice first.
    for (const auto& choice : _choicesSelected)
    {
        auto& selected = request.ChoicesSelected.emplace_back();
        selected.DecisionId = choice.DecisionId;
        selected.OptionId = choice.OptionId;
    }
    const auto sent = rpc->Send<Protos::Rpc::CineCompleteResponseProto>(
        request,
        [once, cineId, choices = _choicesSelected](const Protos::Rpc::CineCompleteResponseProto& reply)
        {
            NoteReport(cineId, choices, Protocol::EnumNameOrNumber(reply.Result));
            // A refusal is only logged; the callback still follows and carries no status.
            if (reply.Result != Protos::StatusCode::SUCCESS)
                Log().Error("{0}{1}", kRefusedMessage, cineId);
            once->Run();
        },
        [once, cineId, choices = _choicesSelected](const Platform::Network::RpcException& failure)
        {
            NoteReport(cineId, choices, "FAILED");
            Log().Error("{0}{1}\nrpc {2}, status {3}", kFailedMessage, failure.what(), failure.RpcId,
                        Corvane::Platform::Mirrin::Rpc::ToString(failure.Status));
            once->Run();
        });
    if (!sent)
    {
        NoteReport(cineId, _choicesSelected, "NOT_SENT");
        Log().Error("{0}{1}", kFailedMessage, sent.Error().Message);
        once->Run();
    }
}

} // namespace Ruvadi::Cinematics
