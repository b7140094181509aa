/*
 * Answers the tutorial completion call from the steps found in the templates and the records of
 * the server's world. Install reads the templates once into a map of step names and checkpoints
 * and registers Handle on the server. Handle serves a scripted failure first, then looks the name
 * up, and for a known step stores the completed record in the world and returns it in the reply.
 */
#include "plugin/fakegame/FakeTutorialHandlers.h"

#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeWorld.h"
#include "plugin/fakegame/StatusAnswer.h"
#include "protocol/gamerpc/TutorialRpc.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/runtime/EnumNames.h"

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Protos::StatusCode;
using Protos::Inventory::RuvadiInventoryItemProto;
namespace Rpc = Protos::Rpc;

MutatingAnswer Answering(StatusCode status)
{
    return StatusAnswer<Rpc::CompleteTutorialResultsProto, &Rpc::CompleteTutorialResultsProto::Status>(status);
}

} // namespace

std::shared_ptr<FakeTutorialHandlers> FakeTutorialHandlers::Install(FakeGameServer& server, const FakeGameData& data)
{
    auto handlers = std::make_shared<FakeTutorialHandlers>(server);
    for (const auto& entry : data.Templates)
    {
        if (!std::string_view(entry.TemplateId).starts_with(kTutorialPrefix))
            continue;
        const auto envelope = Protos::Gmt::RuvadiGMTProto::ParseFrom(entry.Data);
        // A prefixed entry that does not parse or holds another message gives no step, so
        // completing it is refused. An entry TUTO_Intro is kept under Intro, the form in which
        // requests name it.
        if (envelope &&
            envelope->MessageTypeCase() == Protos::Gmt::RuvadiGMTProto::MessageTypeOneofCase::Tutorial2Proto)
            handlers->m_steps.emplace(entry.TemplateId.substr(kTutorialPrefix.size()),
                                      envelope->Tutorial2Proto().Checkpoint);
    }
    // The lambda shares ownership of the handlers, so they live at least as long as the server
    // keeps it.
    server.SetMutatingHandler(kCompleteTutorial,
                              [handlers](std::int32_t, std::string_view request) { return handlers->Handle(request); });
    return handlers;
}

void FakeTutorialHandlers::SetUnanswered(bool unanswered)
{
    m_server.SetUnanswered(kCompleteTutorial, unanswered);
}

bool FakeTutorialHandlers::Completed(std::string_view name) const
{
    // The world is asked rather than m_completions, so a step already completed in the player's
    // starting records counts too.
    return m_server.World()->Find(RuvadiInventoryItemProto::TypeOneofCase::CompletedTutorial, name).has_value();
}

std::vector<std::string> FakeTutorialHandlers::Completions() const
{
    std::lock_guard lock(m_lock);
    return m_completions;
}

MutatingAnswer FakeTutorialHandlers::Handle(std::string_view request)
{
    std::lock_guard lock(m_lock);
    const auto asked = Rpc::CompleteTutorialRequestProto::ParseFrom(request);
    const std::string id = asked ? asked->RefTutTutorialDataId : std::string("(unreadable)");
    const auto answering = [&](StatusCode status)
    {
        m_server.AddCallLine(kMethod, id, Protocol::EnumNameOrNumber(status));
        return Answering(status);
    };
    // With both kinds scripted, the transport failure goes first and the status waits for a later
    // call. Either is served before the name is looked up, so even an unknown step gets it.
    if (TakeTransportFailure(kCompleteTutorial))
    {
        m_server.AddCallLine(kMethod, id, "transport failure");
        return TransportFailure();
    }
    if (const auto scripted = TakeStatus(kCompleteTutorial))
        return answering(*scripted);
    const auto step = asked ? m_steps.find(asked->RefTutTutorialDataId) : m_steps.end();
    // Only a step of the templates is recorded: the client must not complete what the game does not hold.
    if (step == m_steps.end())
        return answering(StatusCode::ERR);
    m_completions.push_back(step->first);
    RuvadiInventoryItemProto record;
    record.MutableCompletedTutorial().Id = step->first;
    record.MutableCompletedTutorial().Checkpoint = step->second;
    auto answer = answering(StatusCode::SUCCESS);
    answer.ChangedItems.push_back(m_server.World()->Put(record));
    return answer;
}

} // namespace Ruvadi::Plugin::FakeGame
