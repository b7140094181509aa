#pragma once
// An incident cutscene built in code and played by hand: a runtime on a manual clock with the template store of the
// ring-match fixture ("MGRM_T") and a display built in code under "minigame_ringmatch_ui" (a tap button and the
// display's own ring templates, no document), a cutscene whose one actor carries the mini-game actions, and a frame
// step that runs the engine's frame, taps as a script does, then ticks the actor at the segment's frame.

#include "activities/incident/cutscene/IncidentCutsceneInstanceContext.h"
#include "activities/incident/cutscene/MiniGameAction.h"
#include "activities/incident/minigame/RingMatchDisplay.h"
#include "activities/incident/minigame/RingMatchUI.h"
#include "activities/incident/minigame/tests/RingMatchTestKit.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/tests/TestPlaybackContext.h"
#include "core/Singleton.h"
#include "engine/AssetTable.h"
#include "engine/tests/TestRuntime.h"
#include "engine/ui/Button.h"
#include "state/rules/GmtStore.h"

#include <memory>
#include <optional>
#include <vector>

namespace Ruvadi::Activities::Incident::Testing
{

using Activities::Incident::Testing::EventLog;

inline Protos::Gmt::GenericGameplayProto RingMatchGame(const std::string& id)
{
    Protos::Gmt::GenericGameplayProto game;
    Protos::Gmt::GenericGameplayProto_RingMatchGameplay ring;
    ring.RefMgrmGameplay = id;
    game.SetRingmatch(ring);
    return game;
}

inline Protos::Gmt::GenericGameplayProto RiftRescueGame()
{
    Protos::Gmt::GenericGameplayProto game;
    game.MutableRiftrescue().RefRrgsGameplay = "R";
    return game;
}

inline std::vector<IncidentCutsceneInstanceContext::StarValue> FixtureStarRanges()
{
    std::vector<IncidentCutsceneInstanceContext::StarValue> ranges(3);
    const int table[3][3] = {{1, 0, 100}, {2, 100, 250}, {3, 250, 100000}};
    for (int i = 0; i < 3; ++i)
    {
        ranges[static_cast<std::size_t>(i)].StarsEarned = table[i][0];
        ranges[static_cast<std::size_t>(i)].MinPoints = table[i][1];
        ranges[static_cast<std::size_t>(i)].MaxPoints = table[i][2];
    }
    return ranges;
}

// When the scripted player taps: never, or when the ring's radius reaches the target ring plus an offset.
struct Taps
{
    std::optional<float> Offset;
};

class IncidentCutscene : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        Engine::TestRuntime::SetUp();
        m_runtimeSwap.emplace(Core::Singleton<Engine::Runtime>::Temp(*Runtime));
        Store->SetTemplates(Activities::Incident::Testing::FixtureTemplates());
        m_storeSwap.emplace(Core::Singleton<State::IGmtManager>::Temp(Store));
        Runtime->Content().Register(std::string(RingMatchDisplay::kAddress),
                                    [this](Engine::Runtime& runtime) -> Engine::GameObject&
                                    {
                                        ++DisplaysBuilt;
                                        return CodeDisplay(runtime);
                                    });
        auto& object = Runtime->CreateObject("cine_Incident_Test");
        Cutscene = &object.AddComponent<Cinematics::Cutscene>();
        auto& actorObject = Runtime->CreateObject("Stage");
        actorObject.GetTransform().SetParent(&object.GetTransform());
        Actor = &actorObject.AddComponent<Cinematics::Testing::PlainActor>();
        Cutscene->AddActor(*Actor);
    }
    void TearDown() override
    {
        if (ActorInstance != nullptr)
            ActorInstance->Dispose();
        ActorInstance.reset();
        if (Context != nullptr)
            Context->Dispose();
        Context.reset();
        m_storeSwap.reset();
        m_runtimeSwap.reset();
        Engine::TestRuntime::TearDown();
    }

    static Engine::GameObject& CodeDisplay(Engine::Runtime& runtime)
    {
        auto& root = runtime.CreateObject(std::string(RingMatchDisplay::kAddress));
        auto& tap = runtime.CreateObject("TapButton");
        tap.GetTransform().SetParent(&root.GetTransform());
        auto& button = tap.AddComponent<Engine::Button>();
        auto ui = std::make_shared<RingMatchUI>();
        ui->_playerInput = Engine::MakeWeakRef(&button);
        RingMatchDisplay::BindTemplates(*ui);
        root.Attach(std::move(ui));
        return root;
    }

    MiniGameAction& AddAction(const std::string& name)
    {
        auto& object = Runtime->CreateObject(name);
        object.GetTransform().SetParent(&Actor->Owner().GetTransform());
        auto& action = object.AddComponent<MiniGameAction>();
        Actor->AddAction(action);
        return action;
    }

    // Sets the context (none: a cutscene without an incident) and instantiates the playback.
    void Instantiate(std::shared_ptr<IncidentCutsceneInstanceContext> context, bool simulation = false)
    {
        Context = context;
        Cutscene->InstanceContext = std::move(context);
        Playback.emplace(simulation, &Cutscene->Owner().GetTransform());
        Playback->Segment = 0;
        auto made = Actor->InstantiateActor(*Playback);
        ASSERT_TRUE(made) << made.Error().Message;
        ActorInstance = std::move(*made);
        ActorInstance->Fixup(*Playback);
    }

    // One frame: the engine's, the scripted tap, then the actor's tick at the segment frame. True while the actor
    // has actions left in the segment.
    bool Step(Taps taps = {})
    {
        Frame();
        if (auto* ui = RingMatchUI::FindLive(*Runtime); ui != nullptr && taps.Offset)
            if (const auto radius = ui->CurrentRingRadius(); radius && *radius <= ui->TargetRingRadius() + *taps.Offset)
                (void)ui->Tap();
        const bool finished = ActorInstance->Tick(static_cast<float>(SegmentFrame), 0);
        ++SegmentFrame;
        return !finished;
    }
    // The actor's tick alone, without an engine frame.
    bool TickOnly()
    {
        const bool finished = ActorInstance->Tick(static_cast<float>(SegmentFrame), 0);
        ++SegmentFrame;
        return !finished;
    }
    // Steps until the actor finishes the segment (at most limit frames); the frames it took.
    int PlayOut(Taps taps = {}, int limit = 900)
    {
        int frames = 0;
        while (frames < limit && Step(taps))
            ++frames;
        return frames;
    }
    [[nodiscard]] MiniGameAction::Instance* ActionInstance(std::size_t index = 0) const
    {
        const auto& list = ActorInstance->Actions(0);
        return index < list.size() ? dynamic_cast<MiniGameAction::Instance*>(list[index]) : nullptr;
    }

    std::shared_ptr<State::Rules::GmtStore> Store = std::make_shared<State::Rules::GmtStore>();
    Cinematics::Cutscene* Cutscene = nullptr;
    Cinematics::Testing::PlainActor* Actor = nullptr;
    std::shared_ptr<IncidentCutsceneInstanceContext> Context;
    std::optional<Cinematics::Testing::TestPlaybackContext> Playback;
    std::unique_ptr<Cinematics::AbstractActorInstance> ActorInstance;
    int SegmentFrame = 0;
    int DisplaysBuilt = 0;

private:
    std::optional<Core::Singleton<Engine::Runtime>::Restore> m_runtimeSwap;
    std::optional<Core::Singleton<State::IGmtManager>::Restore> m_storeSwap;
};

} // namespace Ruvadi::Activities::Incident::Testing
