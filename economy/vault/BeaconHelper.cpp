/*
 * Sends the request to open a beacon and turns the reply into a cached reward, a cutscene and a
 * final screen push. Create installs an adapter through which callers of the Economy interface
 * reach the same static method. The screen id travels by value from the request into the reply
 * handler and on into the completion action, so no state is shared between openings. The services
 * are looked up at the moment they are needed, and a missing one is logged instead of being
 * assumed present.
 */
#include "economy/vault/BeaconHelper.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "economy/vault/IPackOpeningCutscenes.h"
#include "platform/network/IGameRpc.h"
#include "protocol/gamerpc/BeaconRpc.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "ui/framework/api/EvtCacheSimpleReward.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"

#include <memory>
#include <utility>
#include <vector>

namespace Ruvadi::Economy::Vault
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("helper.beacon", Core::LogLevel::Error);
    return s_log;
}

// What the earlier folders' BeaconHelper reaches.
class Opener final : public Economy::IBeaconOpener
{
public:
    // BeaconHelper here means the class of this namespace. The one in Economy hands its call to
    // the installed opener, which is this object, so naming that one would recurse without end.
    void TriggerBeaconOpeningSequence(const std::string& beaconItemId, const std::string& returnScreenId) override
    {
        BeaconHelper::TriggerBeaconOpeningSequence(beaconItemId, returnScreenId);
    }
};

// The completion of one opening: pushes its screen, if it has one.
std::function<void()> PushAfterwards(std::string screenId)
{
    // The closure owns the id because it may run long after the reply has been handled. The UI
    // manager is looked up when it runs, not when it is made.
    return [screenId = std::move(screenId)]
    {
        if (screenId.empty())
            return;
        auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // absent once the UI has shut down
        if (ui == nullptr)
        {
            Log().Error("[TriggerBeaconOpeningSequence] no UI manager to push {0}", screenId);
            return;
        }
        ui->Push(std::make_shared<UI::Framework::UIScreenData>(screenId, UI::Framework::UIScreenData::ContextMap{},
                                                               true, std::nullopt, false, std::string()));
    };
}

void OnReply(const Protos::Rpc::TriggerBeaconResponseProto& reply, const std::string& screenId)
{
    if (reply.Result != Protos::StatusCode::SUCCESS)
    {
        Log().Error("{0}{1}", Economy::BeaconHelper::kTriggerFailed, Protocol::EnumNameOrNumber(reply.Result));
        return;
    }
    std::vector<Protos::Rpc::RewardBoxResultsProto> rewards;
    // A success without rewards still puts one default result in the list, so front() below has an
    // element to read.
    rewards.push_back(reply.Rewards ? *reply.Rewards : Protos::Rpc::RewardBoxResultsProto{});
    const auto successLevel = rewards.front().SuccessLevel;
    // The list is passed without being moved, since the hero lookup further down still reads it.
    Core::StaticCh<UI::Framework::EvtCacheSimpleReward>::Send(
        UI::Framework::EvtCacheSimpleReward(successLevel, rewards, false));
    auto done = PushAfterwards(screenId);
    auto* cutscenes = Core::Singleton<IPackOpeningCutscenes>::Get(); // absent in a run without the reveal
    if (cutscenes == nullptr)
    {
        // Without a cutscene the completion runs at once, so the player still gets to the
        // requested screen.
        Log().Error("[TriggerBeaconOpeningSequence] no pack-opening cutscenes to play; returning to {0}", screenId);
        done();
        return;
    }
    const std::string heroId = cutscenes->ExtractHeroIdFromReward(rewards);
    // The completion is handed over here; from this point the push depends on the cutscene service
    // calling it.
    cutscenes->LoadPackOpeningCutscene(heroId, std::string(), std::move(done));
}

} // namespace

void BeaconHelper::Create()
{
    // Until this has run, the Economy helper finds no opener and its trigger call returns false.
    Core::Singleton<Economy::IBeaconOpener>::Set(std::make_shared<Opener>());
}

void BeaconHelper::TriggerBeaconOpeningSequence(const std::string& beaconItemId,
                                                const std::string& onCutsceneFinishedSceneId)
{
    Protos::Rpc::TriggerBeaconRequestProto request;
    request.BeaconItemId = beaconItemId;
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // absent before the plug-in client is up
    if (rpc == nullptr)
    {
        Log().Error("{0}{1}", Economy::BeaconHelper::kTriggerFailed, "the game server cannot be reached");
        return;
    }
    // The reply handler copies the screen id, because the caller's string may be gone by the time
    // the server answers.
    const auto sent = rpc->Send<Protos::Rpc::TriggerBeaconResponseProto>(
        request,
        [screenId = onCutsceneFinishedSceneId](const Protos::Rpc::TriggerBeaconResponseProto& reply)
        { OnReply(reply, screenId); },
        [](const Platform::Network::RpcException& error)
        { Log().Error("{0}{1}", Economy::BeaconHelper::kTriggerFailed, error.what()); });
    // A request that could not be sent is reported through the returned value, apart from the
    // error handler above. Both use the same message prefix as a refusal.
    if (!sent)
        Log().Error("{0}{1}", Economy::BeaconHelper::kTriggerFailed, sent.Error().Message);
}

} // namespace Ruvadi::Economy::Vault
