/*
 * Turns a cinematic completion report into a completed record in the server's world and hands that
 * record back in the answer's delta. A scripted status is looked at first, so a call refused that
 * way leaves neither a report nor a record. The lock guards the report list and the script, while
 * completion is read back from the world and not from the list.
 */
#include "plugin/fakegame/FakeCinematicHandlers.h"

#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeWorld.h"
#include "plugin/fakegame/StatusAnswer.h"
#include "protocol/gamerpc/CinematicRpc.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Protos::StatusCode;
using Protos::Inventory::RuvadiInventoryItemProto;
namespace Rpc = Protos::Rpc;

MutatingAnswer Answering(StatusCode status)
{
    return StatusAnswer<Rpc::CineCompleteResponseProto>(status);
}

} // namespace

std::shared_ptr<FakeCinematicHandlers> FakeCinematicHandlers::Install(FakeGameServer& server, const FakeGameData&)
{
    // The callback shares ownership of the handlers, so they live as long as it does, even when
    // the caller drops the returned pointer.
    auto handlers = std::make_shared<FakeCinematicHandlers>(server);
    server.SetMutatingHandler(kCineComplete,
                              [handlers](std::int32_t, std::string_view request) { return handlers->Handle(request); });
    return handlers;
}

void FakeCinematicHandlers::ScriptStatus(StatusCode status)
{
    std::lock_guard lock(m_lock);
    m_script.Set(kCineComplete, status);
}

void FakeCinematicHandlers::SetUnanswered(bool unanswered)
{
    m_server.SetUnanswered(kCineComplete, unanswered);
}

bool FakeCinematicHandlers::Completed(std::string_view cineId) const
{
    return m_server.World()->Find(RuvadiInventoryItemProto::TypeOneofCase::CompletedCinematic, cineId).has_value();
}

std::vector<FakeCinematicHandlers::Report> FakeCinematicHandlers::Reports() const
{
    std::lock_guard lock(m_lock);
    return m_reports;
}

MutatingAnswer FakeCinematicHandlers::Handle(std::string_view request)
{
    std::lock_guard lock(m_lock);
    // Taken before the request is parsed, so a scripted status answers even a malformed report.
    if (const auto scripted = m_script.Take(kCineComplete))
        return Answering(*scripted);
    const auto asked = Rpc::CineCompleteRequestProto::ParseFrom(request);
    // A report must name its cinematic: without an id there is no record to add.
    if (!asked || asked->CineId.empty())
        return Answering(StatusCode::ERR);
    Report report{asked->CineId, {}};
    for (const auto& choice : asked->ChoicesSelected)
        report.Choices.emplace_back(choice.DecisionId, choice.OptionId);
    // Refusals have returned by now, so the list holds successful reports only; an id reported
    // twice is listed twice.
    m_reports.push_back(std::move(report));
    RuvadiInventoryItemProto record;
    record.MutableCompletedCinematic().Id = asked->CineId;
    auto answer = Answering(StatusCode::SUCCESS);
    answer.ChangedItems.push_back(m_server.World()->Put(record));
    return answer;
}

} // namespace Ruvadi::Plugin::FakeGame
