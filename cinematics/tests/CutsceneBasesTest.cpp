// The action and actor bases without the player: when an action starts, how its state machine records its frames,
// when an actor has finished a segment, the authored order of writes, forced ends, names, the authoring filter and
// disposal.

#include "cinematics/ActionAttribute.h"
#include "cinematics/CutsceneKinds.h"
#include "cinematics/api/ActorAttribute.h"
#include "cinematics/tests/CutsceneTestKit.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/ManualClock.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics
{
namespace
{

using Testing::CutsceneBuilder;
using Testing::PlainActor;
using Testing::ScriptAction;
using Testing::TestPlaybackContext;

// Ticks actor instances by hand, with frames and segments chosen by the test, and checks how the
// action state machine answers. A test authors actors and scripted actions through the builder,
// then Instantiate turns them into instances and links them. From there, Tick moves each action
// through Waiting, Running, Ending and Done, and tells whether the actor has finished the segment.
// The authored action records its steps and disposals, while its instance holds the state and the
// frames. The last tests need no ticking and cover names and the authoring filter.
class CutsceneBases : public testing::Test
{
protected:
    // The actors' instances with their actions, fixed up, in the cutscene's order.
    std::vector<AbstractActorInstance*> Instantiate()
    {
        std::vector<AbstractActorInstance*> made;
        for (AbstractActor* actor : m_cine.Cutscene.Actors())
        {
            // The actor's instance has to exist first, as its actions are filed into it on the
            // next lines.
            auto instance = actor->InstantiateActor(m_context);
            EXPECT_TRUE(instance.HasValue());
            m_instances.push_back(std::move(instance.Value()));
            EXPECT_TRUE(actor->InstantiateActions(m_context, *m_instances.back()).HasValue());
            // Growing m_instances moves the owning pointers but not the objects, so these raw
            // pointers stay valid.
            made.push_back(m_instances.back().get());
        }
        // A second pass, because an action may depend on an action of a later actor, and every
        // instance must be registered before the links between them are resolved.
        for (auto* instance : made)
            instance->Fixup(m_context);
        return made;
    }
    // Looks the instance up in the context rather than in the actor's lists, so it also finds one
    // that is Done and has been dropped from its list. The action must have been instantiated.
    AbstractActionInstance& InstanceOf(const AbstractAction& action) { return *m_context.GetActionInstance(action); }

    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Testing::NoFirstScene(), Engine::DeviceInfo{}};
    CutsceneBuilder m_cine{m_runtime};
    TestPlaybackContext m_context{true};
    // Declared last and so destroyed first, while the context, the cutscene and the runtime that
    // the instances were made from still exist.
    std::vector<std::unique_ptr<AbstractActorInstance>> m_instances;
};

// One row of the start-frame test: the offset and the frames at which earlier actions finish go
// in, and the decided start frame and the frame of the first step come out.
struct StartCase
{
    // Becomes part of the test's name, so it must be unique and hold letters, digits or
    // underscores only.
    std::string Name;
    int RelStartFrame;
    std::vector<float> PreviousDoneAt; // on an actor ticked before the dependent, unless PreviousTicksAfter
    bool PreviousTicksAfter;
    std::vector<float> Ticks;
    // May lie before the first step, because the start can fall between two ticks.
    float StartFrame;
    float FirstStep;
};

class CutsceneStartFrames : public CutsceneBases, public testing::WithParamInterface<StartCase>
{
};

// An action without predecessors counts its offset from frame 0. Otherwise the offset is added to
// the latest end among its predecessors, and a result that already lies in the past is raised to
// the deciding tick.
TEST_P(CutsceneStartFrames, TheStartFrameIsDecidedOnceAndNeverEarlierThanTheTickThatDecidesIt)
{
    const StartCase& c = GetParam();
    // Actors tick in the order they are made. With PreviousTicksAfter, "Dependent" is made first
    // and ticks before "Before". Otherwise both names refer to a single actor, and the earlier
    // actions are made on it first, so within a tick they step before the dependent one.
    auto& dependentActor = c.PreviousTicksAfter ? m_cine.Actor("Dependent") : m_cine.Actor("Before");
    auto& previousActor = c.PreviousTicksAfter ? m_cine.Actor("Before") : dependentActor;
    std::vector<const AbstractAction*> previous;
    int n = 0;
    for (const float doneAt : c.PreviousDoneAt)
        previous.push_back(&m_cine.Action(previousActor, "Previous" + std::to_string(n++), 0, 0, doneAt));
    // Done only at frame 1000, far past every tick in the cases, so the dependent action cannot
    // finish while it is being measured.
    auto& dependent = m_cine.Action(c.PreviousTicksAfter ? dependentActor : previousActor, "Dependent", 0,
                                    c.RelStartFrame, 1000.0f, previous);
    const auto actors = Instantiate();

    // All actors tick at one frame before the next frame begins, which is what lets SeenLate
    // notice an end one tick later.
    for (const float frame : c.Ticks)
        for (auto* actor : actors)
            actor->Tick(frame, 0);

    EXPECT_FLOAT_EQ(InstanceOf(dependent).StartFrame(), c.StartFrame);
    // Stops here when nothing stepped, since front() below needs an element.
    ASSERT_FALSE(dependent.Steps.empty());
    EXPECT_FLOAT_EQ(dependent.Steps.front(), c.FirstStep);
}

// OffsetTen starts at 10 but first steps at 10.4, the first tick past it. LatestEndPlusOffset
// takes the later end, 20, plus 5: the tick at 24.9 is still too early and 25 steps. In SeenLate
// the predecessor ends at 20, after the dependent has had its tick, so the end is noticed at 20.9;
// 20 plus 0 is already past, and the start becomes 20.9.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutsceneStartFrames,
    testing::Values(
        StartCase{"OffsetTen", 10, {}, false, {0.0f, 5.0f, 10.4f}, 10.0f, 10.4f},
        StartCase{"LatestEndPlusOffset", 5, {12.5f, 20.0f}, false, {0.0f, 12.5f, 20.0f, 24.9f, 25.0f}, 25.0f, 25.0f},
        StartCase{"SeenLate", 0, {20.0f}, true, {0.0f, 20.0f, 20.9f}, 20.9f, 20.9f}),
    [](const testing::TestParamInfo<StartCase>& info) { return info.param.Name; });

// Out-of-range values are clamped, not refused: negative offsets and segments become 0, and a
// segment that is too large becomes kMaxSegmentId. As an actor keeps a list for each segment up to
// its highest, the upper limit also bounds how many lists there are.
TEST_F(CutsceneBases, SettersKeepOffsetsAndSegmentsInRange)
{
    auto& action = m_cine.Action(m_cine.Actor("A"), "Step", 0, 0, 0.0f);
    action.RelStartFrame(-3);
    EXPECT_EQ(action.RelStartFrame(), 0);
    action.SegmentId(-2);
    EXPECT_EQ(action.SegmentId(), 0);
    action.SegmentId(1 << 30);
    EXPECT_EQ(action.SegmentId(), AbstractAction::kMaxSegmentId);
}

// The offset still counts for a disabled action: at 3.0 it waits, and at 4.5, past its start at 4,
// it goes through to Done in a single tick without a step. Its frames are 4.5, the tick's own
// frame, and not 4.
TEST_F(CutsceneBases, ADisabledActionNeverStepsYetPassesItsStatesAndLetsItsDependantsStart)
{
    auto& actor = m_cine.Actor("A");
    auto& disabled = m_cine.Action(actor, "Disabled", 0, 4, 1000.0f);
    disabled.IsEnabled(false);
    auto& after = m_cine.Action(actor, "After", 0, 0, 1000.0f, {&disabled});
    auto* instance = Instantiate().front();
    AbstractActionInstance& off = InstanceOf(disabled);
    AbstractActionInstance& next = InstanceOf(after);

    instance->Tick(3.0f, 0);
    EXPECT_EQ(off.State(), ActionState::Waiting);
    instance->Tick(4.5f, 0);
    EXPECT_TRUE(disabled.Steps.empty());
    EXPECT_EQ(off.State(), ActionState::Done);
    EXPECT_FLOAT_EQ(off.EndFrame(), 4.5f);
    EXPECT_FLOAT_EQ(off.DoneFrame(), 4.5f);
    EXPECT_EQ(disabled.Disposals, 1) << "a Done instance is disposed and dropped";
    // Only the second action is left in the list.
    EXPECT_EQ(instance->Actions(0).size(), 1u);
    // Starts in the same tick that ended the disabled action, because it comes later on the same
    // actor: 4.5 plus an offset of 0.
    EXPECT_FLOAT_EQ(next.StartFrame(), 4.5f);
    EXPECT_EQ(after.Steps, std::vector<float>{4.5f});
}

TEST_F(CutsceneBases, AnActorWithNothingInTheSegmentHasFinishedItOnTheFirstTick)
{
    auto& busy = m_cine.Actor("Busy");
    // An action in segment 2 gives the actor lists for segments 0, 1 and 2, so segment 0 is
    // present but empty while 7 lies beyond them.
    m_cine.Action(busy, "Later", 2, 0, 1000.0f);
    m_cine.Actor("Idle");
    const auto actors = Instantiate();
    EXPECT_TRUE(actors[0]->Tick(0.0f, 0)) << "segment 0 has an empty list";
    EXPECT_TRUE(actors[0]->Tick(0.0f, 7)) << "a segment beyond the lists";
    EXPECT_TRUE(actors[1]->Tick(0.0f, 0)) << "an actor with no actions";
    // The action in this segment is done only at frame 1000, so here the actor does hold it.
    EXPECT_FALSE(actors[0]->Tick(0.0f, 2));
}

TEST_F(CutsceneBases, EndingAndNotRequiredActionsDoNotHoldTheSegmentButAreStillStepped)
{
    auto& actor = m_cine.Actor("A");
    auto& ending = m_cine.Action(actor, "Fade", 0, 0, 10.0f);
    // Puts the action in Ending from frame 2 until it is Done at 10, the stretch in which it still
    // steps but no longer holds the segment.
    ending.EndingAt = 2.0f;
    auto& optional = m_cine.Action(m_cine.Actor("B"), "Loop", 0, 0, 1000.0f);
    optional.Required = false;
    const auto actors = Instantiate();

    EXPECT_FALSE(actors[0]->Tick(0.0f, 0));
    EXPECT_TRUE(actors[0]->Tick(2.0f, 0)) << "Ending no longer holds";
    EXPECT_TRUE(actors[0]->Tick(3.0f, 0));
    // The step at 3.0 comes after Ending began, so a finished answer from Tick must not be taken
    // as a reason to stop ticking.
    EXPECT_EQ(ending.Steps, (std::vector<float>{0.0f, 2.0f, 3.0f}));
    EXPECT_FLOAT_EQ(InstanceOf(ending).EndFrame(), 2.0f);
    actors[0]->Tick(10.0f, 0);
    EXPECT_FLOAT_EQ(InstanceOf(ending).EndFrame(), 2.0f) << "the end frame stays where Running was left";
    EXPECT_FLOAT_EQ(InstanceOf(ending).DoneFrame(), 10.0f);
    EXPECT_TRUE(actors[1]->Tick(0.0f, 0));
    // The actor reports the segment finished on the first tick although its action has only begun.
    EXPECT_EQ(InstanceOf(optional).State(), ActionState::Running);
}

// Both actions share the actor's attribute list, so a later one reads what an earlier one wrote in
// the same frame. Were they stepped in another order, the reader would miss the value.
TEST_F(CutsceneBases, ActionsOfOneActorStepInAuthoredOrderWithinAFrame)
{
    auto& actor = m_cine.Actor("A");
    auto& writer = m_cine.Action(actor, "Write", 0, 0, 0.0f);
    writer.OnStep = [](IPlaybackContext&, IAttributeList& dest, float)
    {
        dest.Set(Attribute::Position, Engine::Vector3{1.0f, 2.0f, 3.0f});
    };
    Engine::Vector3 seen;
    auto& reader = m_cine.Action(actor, "Read", 0, 0, 0.0f);
    reader.OnStep = [&seen](IPlaybackContext&, IAttributeList& dest, float)
    {
        seen = dest.GetVector3(Attribute::Position);
    };
    Instantiate().front()->Tick(0.0f, 0);
    EXPECT_EQ(seen.z, 3.0f);
}

// At frame 1 the first action runs and the second still waits for its offset of 50. The forced end
// touches only the first.
TEST_F(CutsceneBases, ForceEndSegmentEndsOnlyRunningInstances)
{
    auto& actor = m_cine.Actor("A");
    auto& running = m_cine.Action(actor, "Running", 1, 0, 1000.0f);
    auto& waiting = m_cine.Action(actor, "Waiting", 1, 50, 1000.0f);
    auto* instance = Instantiate().front();
    instance->Tick(1.0f, 1);
    instance->ForceEndSegment(6.0f, 1);
    instance->ForceEndSegment(6.0f, 9); // no list: nothing
    EXPECT_EQ(InstanceOf(running).State(), ActionState::Done);
    EXPECT_FLOAT_EQ(InstanceOf(running).EndFrame(), 6.0f);
    // A forced end sets the end frame but not the done frame, which stays at -1. Code that reads
    // DoneFrame has to allow for a Done instance without one.
    EXPECT_FLOAT_EQ(InstanceOf(running).DoneFrame(), -1.0f);
    EXPECT_EQ(InstanceOf(waiting).State(), ActionState::Waiting);
}

// A segment's disposal and its actor's disposal overlap on the same instances, so the second must
// find nothing left to release.
TEST_F(CutsceneBases, AnInstanceDisposedWithItsSegmentAndAgainWithItsActorReleasesOnce)
{
    auto& action = m_cine.Action(m_cine.Actor("A"), "Held", 0, 0, 1000.0f);
    auto* instance = Instantiate().front();
    instance->Tick(0.0f, 0);
    instance->DisposeActions(0);
    instance->Dispose();
    EXPECT_EQ(action.Disposals, 1);
    EXPECT_TRUE(InstanceOf(action).IsDisposed());
}

TEST_F(CutsceneBases, ActionsAreFiledPerSegmentAndRegisteredOnceEach)
{
    auto& actor = m_cine.Actor("A");
    // The first action authored sits in the higher segment, so the filing has to go by segment and
    // not by order.
    auto& first = m_cine.Action(actor, "First", 2, 0, 0.0f);
    m_cine.Action(actor, "Second", 0, 0, 0.0f);
    auto* instance = Instantiate().front();
    // The highest segment used is 2, which makes three lists; the unused segment 1 keeps an empty
    // one.
    EXPECT_EQ(instance->SegmentCount(), 3);
    EXPECT_TRUE(instance->Actions(1).empty());
    EXPECT_EQ(instance->Actions(2).front(), &InstanceOf(first));
    EXPECT_EQ(InstanceOf(first).Actor(), instance);
    EXPECT_EQ(first.Actor(), &actor);
    EXPECT_EQ(actor.OwningCutscene(), &m_cine.Cutscene);

    // A second registration of the same pairs is refused.
    EXPECT_FALSE(actor.InstantiateActions(m_context, *instance).HasValue());
    EXPECT_FALSE(actor.InstantiateActor(m_context).HasValue());
}

// The class name is itself the input of the naming test, so renaming the class changes the
// expected results.
class Ent_Hero final : public AbstractActor
{
public:
    [[nodiscard]] std::unique_ptr<AbstractActorInstance> DoInstantiate(IPlaybackContext&) override { return nullptr; }
};

TEST_F(CutsceneBases, TheBaseNamesAnActorByItsClassWithoutTheEntityPrefix)
{
    UI::Framework::Text::TextManager texts;
    const auto textsSlot = Core::Singleton<UI::Framework::ITextManager>::Temp(texts);
    State::Rules::GmtStore templates;
    // Installed but empty, so the character info lookup below has a manager to ask and finds no
    // entry.
    const auto templatesSlot = Core::Singleton<State::IGmtManager>::Temp(templates);
    auto& hero = m_runtime.CreateObject("hero").AddComponent<Ent_Hero>();
    EXPECT_EQ(hero.GetActorName(true), "Hero");
    EXPECT_EQ(hero.GetActorName(false),
              texts.GetCharacterTextValueKey(UI::Framework::CharacterFieldEnum::HeroName, "Hero"))
        << "the hero name's text key of the class without the prefix";
    // The prefix is removed wherever it occurs, not only at the front: "Ent_A_Ent_B" loses both
    // and leaves "A_" and "B".
    EXPECT_EQ(AbstractActor::StripMeshPrefix("Ent_A_Ent_B"), "A_B");
    EXPECT_EQ(AbstractActor::GetActorNameFromCharacterInfo("Ent_Hero"), "") << "no character info template";
    EXPECT_FALSE(hero.InstantiateActor(m_context).HasValue()) << "a kind that makes nothing";
}

TEST_F(CutsceneBases, ACharacterInfoNameIsTheTemplatesNameAndEmptyWithoutOneOrWithoutATemplateManager)
{
    struct Case
    {
        std::string Name;
        bool HasManager;
        bool HasTemplate;
        std::string Expected;
        // A missing manager is passed over silently, while a missing entry in a present manager is
        // logged once.
        std::size_t Warnings;
    };
    for (const Case& c :
         {Case{"no template manager", false, false, "", 0}, Case{"no such template", true, false, "", 1},
          Case{"the template's name", true, true, "Vexa the Bold", 0}})
    {
        Core::Testing::LogCapture log;
        State::Rules::GmtStore templates;
        if (c.HasTemplate)
        {
            std::vector<Protos::Gmt::RuvadiGMTProto> envelopes(1);
            // The entry is keyed by "Vexa" and asked for as "Ent_Vexa", so it is found only if the
            // prefix is stripped before the lookup.
            envelopes.front().TemplateId = State::IGmtManager::KeyOf<Protos::Gmt::CharacterInfoProto>("Vexa");
            envelopes.front().MutableCharacterInfo().Name = "Vexa the Bold";
            templates.SetTemplates(std::move(envelopes));
        }
        // Optional, so the case without a manager installs nothing. It is declared after the store
        // and destroyed before it in each pass, so the singleton never refers to a store that is
        // gone.
        std::optional<Core::Singleton<State::IGmtManager>::Restore> slot;
        if (c.HasManager)
            slot.emplace(Core::Singleton<State::IGmtManager>::Temp(templates));

        EXPECT_EQ(AbstractActor::GetActorNameFromCharacterInfo("Ent_Vexa"), c.Expected) << c.Name;
        EXPECT_EQ(log.Containing("No CharacterInfo entry named 'Vexa' found").size(), c.Warnings) << c.Name;
    }
}

// A mark without members: actor kinds derive from it to give the filter a type to match. The
// second mark works the same way.
struct AimedAtA
{
    virtual ~AimedAtA() = default;
};
struct AimedAtB
{
    virtual ~AimedAtB() = default;
};
// Carries both marks, for the case where one type is included and the other excluded.
class BothActor final : public AbstractActor, public AimedAtA, public AimedAtB
{
public:
    [[nodiscard]] std::unique_ptr<AbstractActorInstance> DoInstantiate(IPlaybackContext&) override { return nullptr; }
};
class OnlyBActor final : public AbstractActor, public AimedAtB
{
public:
    [[nodiscard]] std::unique_ptr<AbstractActorInstance> DoInstantiate(IPlaybackContext&) override { return nullptr; }
};

// An include matters only against an exclude. With A included and B excluded, the actor with both
// marks passes, the one with B alone does not, and the unmarked one passes because nothing
// excludes it.
TEST_F(CutsceneBases, TheAuthoringFilterTakesIncludesAsExceptionsToExcludes)
{
    using Types = std::vector<ActionAttribute::ClassType>;
    const ActionAttribute both("Both", Types{ActionAttribute::Type<AimedAtA>()},
                               Types{ActionAttribute::Type<AimedAtB>()});
    const ActionAttribute includeOnly("Include", ActionAttribute::Type<AimedAtA>());
    // The false puts the type on the exclude side; the line above, without it, makes an include.
    const ActionAttribute excludeOnly("Exclude", ActionAttribute::Type<AimedAtB>(), false);
    const ActionAttribute none("Any");
    auto& c = m_runtime.CreateObject("c").AddComponent<BothActor>();
    auto& onlyB = m_runtime.CreateObject("b").AddComponent<OnlyBActor>();
    auto& unrelated = m_runtime.CreateObject("u").AddComponent<PlainActor>();

    struct Case
    {
        // A reference, as the runtime owns the actors and the cases only look at them.
        const AbstractActor& Actor;
        bool Both;
        bool IncludeOnly;
        bool ExcludeOnly;
    };
    for (const Case& k :
         {Case{c, true, true, false}, Case{onlyB, false, true, false}, Case{unrelated, true, true, true}})
    {
        EXPECT_EQ(both.IsForType(k.Actor), k.Both) << k.Actor.Owner().Name();
        EXPECT_EQ(includeOnly.IsForType(k.Actor), k.IncludeOnly) << "no exclude list: every kind";
        EXPECT_EQ(excludeOnly.IsForType(k.Actor), k.ExcludeOnly) << k.Actor.Owner().Name();
        EXPECT_TRUE(none.IsForType(k.Actor));
    }
    EXPECT_EQ(both.Text(), "Both");
    const ActorAttribute actorLabel("Mesh", "icon_mesh", true);
    EXPECT_EQ(actorLabel.IconId, "icon_mesh");
}

} // namespace
} // namespace Ruvadi::Cinematics
