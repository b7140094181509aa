#pragma once
// What the tutorial tests share: tutorial templates built in a few lines, the completion requests held by the
// progression kit's RPC client and their replies, a screen that records what it was asked, and a fixture with the
// real trigger bus and interruption queue around a tutorial manager (the kit's named conditions: "Yes" holds, "No"
// does not, anything else cannot be evaluated). Test-only.

#include "core/ChList.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "platform/network/IGameRpc.h"
#include "progression/api/TutorialEvents.h"
#include "progression/tests/ProgressionTestKit.h"
#include "progression/tutorial/ITutorialScreen.h"
#include "progression/tutorial/TutorialManager.h"
#include "protocol/gamerpc/TutorialRpc.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/tests/NamedConditions.h"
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

// The step names of the completion requests sent, in order.
inline std::vector<std::string> CompletedIds(const Progression::Testing::DeferredRpc& rpc)
{
    std::vector<std::string> ids;
    for (std::size_t index = 0; index < rpc.Requests.size(); ++index)
    {
        const auto request = rpc.Request<Protos::Rpc::CompleteTutorialRequestProto>(index);
        ids.push_back(request ? request->RefTutTutorialDataId : std::string("(not a completion)"));
    }
    return ids;
}

// Answers the newest request (or the one at index) with a completion reply of that status.
inline void Reply(Progression::Testing::DeferredRpc& rpc, Protos::StatusCode status,
                  std::size_t index = static_cast<std::size_t>(-1))
{
    ASSERT_FALSE(rpc.Requests.empty());
    Protos::Rpc::CompleteTutorialResultsProto reply;
    reply.Status = status;
    rpc.Reply(index < rpc.Requests.size() ? index : rpc.Requests.size() - 1, reply);
}

class RecordingScreen final : public ITutorialScreen
{
public:
    void Cleanup() override { ++Cleanups; }
    void HideTutorialUI(bool hide) override { Hidden.push_back(hide); }

    int Cleanups = 0;
    std::vector<bool> Hidden;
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
    std::shared_ptr<Progression::Testing::DeferredRpc> Rpc = std::make_shared<Progression::Testing::DeferredRpc>();
    Core::Singleton<Platform::Network::IGameRpc>::Restore m_rpcSwap =
        Core::Singleton<Platform::Network::IGameRpc>::Temp(Rpc);
    std::shared_ptr<State::Testing::NamedConditions> Conditions = std::make_shared<State::Testing::NamedConditions>();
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
