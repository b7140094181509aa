// Feeds arbitrary bytes to the game state managers as the server's answers: the first byte picks the handler (the
// quest giver's add, remove and claim replies, or an inventory push), the rest are the reply's or the push's bytes,
// answered through a scripted game RPC client as the managers' tests do. At most one of a call's two callbacks runs
// (a reply that does not read is the client's to fail), a refused push changes nothing, and nothing crashes.

#include "core/Singleton.h"
#include "protocol/gamerpc/QuestGiverRpc.msg.h"
#include "protocol/platform/Inventory.msg.h"
#include "state/QuestGiverManager.h"
#include "state/tests/ManagerTestKit.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

namespace
{

namespace Rpc = Ruvadi::Protos::Rpc;
namespace Platform = Corvane::Platform::Internal::Protos;
using Ruvadi::State::Testing::ManagerStage;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// The managers of a session, built once for the run.
struct Stage
{
    Stage()
    {
        questSwap = Ruvadi::Core::Singleton<Ruvadi::State::IQuestGiverManager>::Temp(quests);
        (void)quests->Startup(0);
    }
    ManagerStage managers;
    std::shared_ptr<Ruvadi::State::QuestGiverManager> quests = std::make_shared<Ruvadi::State::QuestGiverManager>();
    Ruvadi::Core::Singleton<Ruvadi::State::IQuestGiverManager>::Restore questSwap;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static Stage stage;
    auto& rpc = stage.managers.Rpc;
    rpc.Requests.clear();
    const std::uint8_t selector = data[0] % 4;
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    rpc.NextReply = body;
    int successes = 0;
    int failures = 0;
    const auto failed = [&] { ++failures; };
    switch (selector)
    {
    case 0:
        stage.quests->AddQuestGiverToPlayer(
            "AceQuest", {}, [&](const Rpc::AddQuestGiverTaskResponseProto&) { ++successes; }, failed);
        break;
    case 1:
        stage.quests->RemoveQuestGiverFromPlayer(
            "AceQuest", [&](const Rpc::RemoveQuestGiverTaskResponseProto&, const std::string&) { ++successes; },
            failed);
        break;
    case 2:
        stage.quests->ClaimQuestReward(
            "AceQuest", [&](const Rpc::ClaimQuestGiverRewardResponseProto&, const std::string&) { ++successes; },
            failed);
        break;
    default:
    {
        const auto delta = Platform::InventoryDeltaProto::ParseFrom(std::span(data + 1, size - 1));
        if (delta)
        {
            const auto before = stage.managers.Inventory->LastTimestamp();
            if (!stage.managers.Inventory->ProcessDelta(*delta))
                Require(stage.managers.Inventory->LastTimestamp() == before);
        }
        (void)stage.quests->GetAllQuestGiverItemProtos();
        return 0;
    }
    }
    Require(rpc.Requests.size() == 1);
    Require(successes + failures <= 1);
    return 0;
}
