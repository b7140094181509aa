#pragma once
// What the tutorial tests share: tutorial templates built in a few lines, a game RPC client that holds each request
// until the test answers it, a screen that records what it was asked, conditions from a table, and a fixture with
// the real trigger bus and interruption queue around a tutorial manager. Test-only.

#include "core/ChList.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "platform/network/IGameRpc.h"
#include "progression/api/TutorialEvents.h"
#include "progression/tutorial/ITutorialScreen.h"
#include "progression/tutorial/TutorialManager.h"
#include "protocol/gamerpc/TutorialRpc.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "state/rules/GmtStore.h"
#include "state/rules/IInterruptManager.h"
#include "state/rules/ITriggerManager.h"
#include "state/rules/InterruptManager.h"
#include "state/rules/TriggerManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Progression::Tutorial::Testing
{

using Protos::Gmt::Tutorial2Proto;
using Interaction = ITutorialManager::InteractionType;

// A trigger of the UI interaction kind for the element: the kind the element gates fire.
inline Protos::Common::TriggerProto UiTrigger(std::string elementId, bool before = true)
{
    Protos::Common::TriggerProto trigger;
    trigger.MutableUiInteractionTrigger().ElementId = std::move(elementId);
    trigger.MutableUiInteractionTrigger().BeforeInteractionAction = before;
    return trigger;
}

// A step offered by the trigger of elementId, resolved by any interaction, showing a dialogue of `lines` lines.
inline Tutorial2Proto DialogueStep(std::string elementId, int lines = 1, int priority = 0, int checkpoint = 0)
{
    Tutorial2Proto step;
    step.Trigger = UiTrigger(std::move(elementId));
    step.Priority = priority;
    step.Checkpoint = checkpoint;
    auto& dialogue = step.MutableDialogue();
    for (int line = 0; line < lines; ++line)
        dialogue.Dialogue.emplace_back();
    step.SetAnyUiInteraction(true);
    return step;
}

inline Protos::Gmt::CompletionAction NextById(std::string id)
{
    Protos::Gmt::CompletionAction action;
    action.MutableActionNextTutorial().MutableTutorialId().RefTutTutorialId = std::move(id);
    return action;
}

inline Protos::Gmt::RuvadiGMTProto Envelope(std::string templateId, Tutorial2Proto step)
{
    Protos::Gmt::RuvadiGMTProto envelope;
    envelope.TemplateId = std::move(templateId);
    envelope.SetTutorial2Proto(std::move(step));
    return envelope;
}

// Holds every request until the test answers the newest one (or one by index).
class HeldRpc final : public Network::IGameRpc
{
public:
    struct Call
    {
        std::string Type;
        std::string Bytes;
        Network::ReplyReader Reader;
        Network::ErrorCallback OnError;
    };
    std::vector<Call> Calls;

    [[nodiscard]] std::vector<std::string> CompletedIds() const
    {
        std::vector<std::string> ids;
        for (const auto& call : Calls)
        {
            const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(call.Bytes.data()), call.Bytes.size());
            const auto parsed = Protos::Rpc::CompleteTutorialRequestProto::ParseFrom(bytes);
            ids.push_back(parsed ? parsed->RefTutTutorialDataId : std::string("(unreadable)"));
        }
        return ids;
    }
    void Reply(Protos::StatusCode status, std::size_t index = static_cast<std::size_t>(-1))
    {
        ASSERT_FALSE(Calls.empty());
        auto& call = index < Calls.size() ? Calls[index] : Calls.back();
        auto reader = std::move(call.Reader);
        ASSERT_TRUE(reader);
        Protos::Rpc::CompleteTutorialResultsProto reply;
        reply.Status = status;
        EXPECT_EQ(reader(reply.ToByteArray()), std::nullopt);
    }
    void Fail(const std::string& message)
    {
        ASSERT_FALSE(Calls.empty());
        auto onError = std::move(Calls.back().OnError);
        ASSERT_TRUE(onError);
        onError(Network::RpcException(7, Corvane::Platform::Mirrin::Rpc::RpcStatus::ServerError, message));
    }

    void SetInventoryUpdate(InventoryUpdateFn) override {}
    void SetInventoryUpdateTime(InventoryUpdateTimeFn) override {}
    bool HasInventoryUpdate() const override { return true; }
    bool HasInventoryUpdateTime() const override { return true; }
    Core::Result<void> ApplyInventoryDelta(const Network::InventoryDeltaProto&) override
    {
        return Core::Result<void>::Ok();
    }
    Core::Result<std::int32_t> SendRequest(const Protocol::MessageInfo& type, std::string bytes,
                                           Network::ReplyReader reader, Network::ErrorCallback onError,
                                           Network::CancelTokenPtr) override
    {
        Calls.push_back({std::string(type.FullName), std::move(bytes), std::move(reader), std::move(onError)});
        return static_cast<std::int32_t>(Calls.size());
    }
    Corvane::Platform::Mirrin::Rpc::ActionRequestPtr BuildActionRequest(std::string, std::int32_t, bool,
                                                                        std::string_view, Network::ReplyReader,
                                                                        Network::ErrorCallback,
                                                                        Network::CancelTokenPtr) override
    {
        return nullptr;
    }
};

class RecordingScreen final : public ITutorialScreen
{
public:
    void Cleanup() override { ++Cleanups; }
    void HideTutorialUI(bool hide) override { Hidden.push_back(hide); }

    int Cleanups = 0;
    std::vector<bool> Hidden;
};

// Answers conditions from a table; an id marked as failing cannot be evaluated.
class TableConditions final : public State::IConditionalManager
{
public:
    std::map<std::string, bool, std::less<>> Holds;
    std::vector<std::string> Failing;
    mutable bool ProviderGiven = false;

    [[nodiscard]] Core::Result<bool> Evaluate(std::string_view conditionalId,
                                              const State::IExpressionVariableProvider* provider) const override
    {
        ProviderGiven = ProviderGiven || provider != nullptr;
        if (std::find(Failing.begin(), Failing.end(), conditionalId) != Failing.end())
            return Core::Result<bool>::Fail(Core::ErrorCode::InvalidInput, "cannot be evaluated");
        const auto found = Holds.find(conditionalId);
        return found != Holds.end() && found->second;
    }
    [[nodiscard]] Core::Result<bool> Evaluate(const Protos::Gmt::ConditionalProto&,
                                              const State::IExpressionVariableProvider*) const override
    {
        return false;
    }
    [[nodiscard]] std::vector<std::string>
    FilterCharacterSetByCondition(const std::vector<std::string>&, const Protos::Gmt::ConditionalProto&) const override
    {
        return {};
    }
};

// The manager with the real trigger bus and interruption queue, a template set, the held RPC and a recording screen.
// Every tutorial event is written to Events ("ready ID", "resolved ID true|false", "default ELEMENT").
class TutorialFixture : public testing::Test
{
protected:
    void SetTemplates(std::vector<Protos::Gmt::RuvadiGMTProto> envelopes)
    {
        Store->SetTemplates(std::move(envelopes));
        Manager->BuildTutorialMap();
    }
    void Start()
    {
        (void)Manager->Startup(0.0F);
        Manager->AfterStartup();
    }
    void Fire(const Protos::Common::TriggerProto& trigger)
    {
        Core::Singleton<State::Rules::ITriggerManager>::Require().ActivateTrigger(trigger);
    }
    // A tap on an element that does not finish the step is let through; the test reads whether the action ran.
    void Tap(std::string_view targetId, std::vector<std::string>& ran, std::string name)
    {
        Manager->TryTutorialComplete(
            targetId, [&ran, name] { ran.push_back(name); }, Interaction::DEFAULT_INTERACTION, -1, false);
    }

    std::shared_ptr<State::Rules::GmtStore> Store = std::make_shared<State::Rules::GmtStore>();
    Core::Singleton<State::IGmtManager>::Restore m_gmtSwap = Core::Singleton<State::IGmtManager>::Temp(Store);
    std::shared_ptr<HeldRpc> Rpc = std::make_shared<HeldRpc>();
    Core::Singleton<Network::IGameRpc>::Restore m_rpcSwap = Core::Singleton<Network::IGameRpc>::Temp(Rpc);
    std::shared_ptr<TableConditions> Conditions = std::make_shared<TableConditions>();
    Core::Singleton<State::IConditionalManager>::Restore m_conditionsSwap =
        Core::Singleton<State::IConditionalManager>::Temp(Conditions);
    std::shared_ptr<State::Rules::InterruptManager> Interruptions = std::make_shared<State::Rules::InterruptManager>();
    Core::Singleton<State::Rules::IInterruptManager>::Restore m_interruptSwap =
        Core::Singleton<State::Rules::IInterruptManager>::Temp(Interruptions);
    std::shared_ptr<State::Rules::TriggerManager> Triggers = std::make_shared<State::Rules::TriggerManager>();
    Core::Singleton<State::Rules::ITriggerManager>::Restore m_triggerSwap =
        Core::Singleton<State::Rules::ITriggerManager>::Temp(Triggers);
    RecordingScreen Screen;
    std::shared_ptr<TutorialManager> Manager = std::make_shared<TutorialManager>(TutorialManager::Options{
        .FindScreen = [this]() -> ITutorialScreen* { return &Screen; }, .InstantiateScreen = {}});
    Core::Singleton<ITutorialManager>::Restore m_tutorialSwap = Core::Singleton<ITutorialManager>::Temp(Manager);

    std::vector<std::string> Events;
    Core::ChList m_events = [this]
    {
        Core::ChList list = Core::StaticCh<EvtTutorialReady>::Subscribe([this](const EvtTutorialReady& e)
                                                                        { Events.push_back("ready " + e.Id); });
        list.Move(Core::StaticCh<EvtTutorialResolved>::Subscribe(
            [this](const EvtTutorialResolved& e)
            { Events.push_back("resolved " + e.Id + (e.Success ? " true" : " false")); }));
        list.Move(Core::StaticCh<EvtDefaultInteractionTutorialResolve>::Subscribe(
            [this](const EvtDefaultInteractionTutorialResolve& e) { Events.push_back("default " + e.Element_Id); }));
        return list;
    }();
};

} // namespace Ruvadi::Progression::Tutorial::Testing
