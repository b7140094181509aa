/*
 * Tests how a model's priority sets are combined, how one entry is chosen from them, and how their
 * clips are loaded. Choosing keeps only the entries whose criterion, rig and priority qualify,
 * takes the highest priority and breaks ties at random, guided by a history of recent choices. It
 * has a status form and a query form, which share that history but trim it differently. Preloading
 * runs in two stages, first the clips and then their events through the model's event loader,
 * which a recorder plays here. Ties depend on the seed, so the tests either fix it or try many.
 */
#include "animation/events/AnimationPrioritySetList.h"

#include "animation/events/AnimationCriteriaStatus.h"
#include "animation/events/ComponentReferenceAnimEventAction.h"
#include "animation/events/IAnimEventLoader.h"
#include "animation/events/tests/CriteriaTestKit.h"
#include "animation/playback/RigTypeHelper.h"
#include "avatar/mesh/IMeshInstance.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "engine/AnimationClip.h"
#include "engine/tween/Animator.h"

#include <gtest/gtest.h>

#include <set>

namespace Ruvadi::Animation::Events
{
namespace
{

using Entry = AnimationPrioritySetList::Entry;
using Testing::CritA;
using Testing::CritB;
using Testing::MoveState;

// Records what the priority-set list hands it; ready when the test says.
class RecordingLoader final : public IAnimEventLoader
{
public:
    void AddAnimations(const std::vector<const Engine::AnimationClip*>& animationClips) override
    {
        // Keeps duplicates, so a clip handed over twice would show up in the size.
        Clips.insert(Clips.end(), animationClips.begin(), animationClips.end());
    }
    void RemoveAnimations(const std::vector<const Engine::AnimationClip*>& animationClips) override
    {
        // Removes each given pointer wherever it occurs, which lets a test require an empty list
        // after release.
        for (const Engine::AnimationClip* clip : animationClips)
            std::erase(Clips, clip);
    }
    void LoadAnimEventsForAnimation(const Engine::AnimationClip*) override {}
    void LoadAnimEventForComponent(const ComponentReferenceAnimEventAction&) override {}
    // Stores the callback without running it. The test calls it later in the loader's place and
    // can so check that nobody else ran it.
    void LoadAnimEvents(ReadyCallback onReadyCallback) override { Callbacks.push_back(std::move(onReadyCallback)); }
    // The list's IsReady depends on this answer, so a test can hold the list just short of ready.
    [[nodiscard]] bool HasFinishedLoading() override { return Ready; }
    [[nodiscard]] IAnimEventAction* GetAnimEventAction(const ComponentReferenceAnimEventAction&) const override
    {
        return nullptr;
    }
    [[nodiscard]] bool ContainsAnimEventKey(const ComponentReferenceAnimEventAction&) const override { return false; }

    std::vector<const Engine::AnimationClip*> Clips;
    std::vector<ReadyCallback> Callbacks;
    bool Ready = false;
};

// Joins two flags through their integer values, which lets one preload ask for two features. The
// result need not be a named enumerator.
State::FeatureState Flags(State::FeatureState a, State::FeatureState b)
{
    return static_cast<State::FeatureState>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

using MeshInstance = Avatar::Mesh::ObjectMeshInstance;

class PrioritySetListTest : public Testing::CriteriaTest
{
protected:
    PrioritySetListTest()
        : Model(Runtime().CreateObject("Hero")), List(Model.AddComponent<AnimationPrioritySetList>()),
          Status(Model.AddComponent<AnimationCriteriaStatus>())
    {
        // Fixes the random source, so that a tie in a test that sets no seed of its own falls the
        // same way on every run.
        Seed(1);
    }

    // A priority set with one criterion and its entries.
    std::shared_ptr<AnimationPrioritySet> PrioritySet(std::shared_ptr<const AbstractAnimationCriteria> criteria,
                                                      std::vector<std::shared_ptr<AnimationPrioritySetEntry>> entries,
                                                      State::FeatureState flags = State::FeatureState::Combat)
    {
        auto set = std::make_shared<AnimationPrioritySet>("prio");
        // Combining copies these flags onto each entry taken from the set, and preloading later
        // picks entries by them.
        set->AnimFeatureSetFlags = flags;
        AnimationCriteriaEntry criteriaEntry{std::move(criteria), {}};
        for (auto& entry : entries)
            criteriaEntry.Entries.push_back(std::move(entry));
        set->Entries.push_back(std::move(criteriaEntry));
        return set;
    }
    // One criterion of kind A met by any status, with one entry per set at the given priorities.
    void Candidates(const std::vector<std::pair<std::string, float>>& sets)
    {
        std::vector<std::shared_ptr<AnimationPrioritySetEntry>> entries;
        for (const auto& [name, priority] : sets)
            entries.push_back(Prio(Set(name), priority));
        List.PrioritySets = {PrioritySet(Open, std::move(entries))};
        // Forced, because a combination that already holds entries would otherwise stay and the
        // new candidates would never be seen.
        List.CombineSets(true);
    }
    [[nodiscard]] std::string ChooseByStatus()
    {
        const Entry chosen = List.GetMostRelevantAnimation<CritA>(Status, AnimationRigType::Medium);
        return chosen != nullptr ? chosen->AnimationSet->Name : "none";
    }
    [[nodiscard]] std::string ChooseByQuery()
    {
        // Open serves as the query here. It has no states, and a kind that the query lacks does
        // not block, so the criterion is met.
        const Entry chosen = List.GetMostRelevantAnimation<CritA>(*Open, AnimationRigType::Medium);
        return chosen != nullptr ? chosen->AnimationSet->Name : "none";
    }
    [[nodiscard]] std::vector<std::string> History() const
    {
        std::vector<std::string> names;
        for (const Entry& entry : List.RecentlyPlayedAnimations())
            names.push_back(entry->AnimationSet->Name);
        return names;
    }

    std::shared_ptr<CritA> Open = std::make_shared<CritA>("open"); // no states: always met
    Engine::GameObject& Model;
    AnimationPrioritySetList& List;
    AnimationCriteriaStatus& Status;
};

TEST_F(PrioritySetListTest, CombiningAddsTheFirstPriorityOfASetAndLetsALaterSetRemoveIt)
{
    auto walk = Set("Walk");
    auto run = Set("Run");
    auto other = std::make_shared<CritB>("other");
    // First set, in order: walk is added at 1, run at 2, and walk at 9 is ignored because walk is
    // already there. Second set: walk is removed, Union and Intersection change nothing, and walk
    // is added again at 7, now behind run. The result is run 2, walk 7.
    auto first = PrioritySet(Open, {Prio(walk, 1), Prio(run, 2), Prio(walk, 9)}, State::FeatureState::Map);
    // Removing run under another criterion must neither open that criterion nor touch the run held
    // under Open.
    first->Entries.push_back({other, {Prio(run, 4, AnimationSetOperation::Remove)}});
    auto second = PrioritySet(Open,
                              {Prio(walk, 5, AnimationSetOperation::Remove), Prio(run, 3, AnimationSetOperation::Union),
                               Prio(walk, 6, AnimationSetOperation::Intersection), Prio(walk, 7)},
                              State::FeatureState::Combat);
    // The null in the middle is passed over, and the set after it still counts.
    List.PrioritySets = {first, nullptr, second};
    List.CombineSets(false);

    ASSERT_TRUE(List.CombinedEntries.has_value());
    ASSERT_EQ(List.CombinedEntries->size(), 1u) << "a Remove opens no criterion";
    const auto& entries = List.CombinedEntries->front().Entries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->AnimationSet, run);
    EXPECT_EQ(entries[0]->Priority, 2.0f) << "Union changes nothing";
    EXPECT_EQ(entries[0]->AnimFeatureSetFlags, State::FeatureState::Map);
    EXPECT_EQ(entries[1]->AnimationSet, walk) << "removed by the second set, then added again";
    EXPECT_EQ(entries[1]->Priority, 7.0f);
    EXPECT_EQ(entries[1]->AnimFeatureSetFlags, State::FeatureState::Combat) << "the priority set's flags";
    EXPECT_EQ(entries[1]->Operation, AnimationSetOperation::Add);

    // Without force a combination that holds entries stays; with force it is made again from the sets.
    List.PrioritySets = {first};
    List.CombineSets(false);
    EXPECT_EQ(List.CombinedEntries->front().Entries.size(), 2u);
    List.CombineSets(true);
    ASSERT_EQ(List.CombinedEntries->front().Entries.size(), 2u);
    // Made again from the first set alone, so walk is back in front with its original priority 1.
    EXPECT_EQ(List.CombinedEntries->front().Entries[0]->AnimationSet, walk);
    EXPECT_EQ(List.CombinedEntries->front().Entries[0]->Priority, 1.0f);
}

TEST_F(PrioritySetListTest, OnlyTheHighestPriorityEntriesAreCandidates)
{
    Candidates({{"A", 5}, {"B", 5}, {"C", 7}});
    // C is chosen again and again although it fills the history: priority narrows the candidates
    // before the history is consulted, so A and B at 5 never get a turn.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ChooseByStatus(), "C");

    std::set<std::string> chosen;
    // Looks only at which names come up over 20 seeds, not at how often.
    for (std::uint64_t seed = 0; seed < 20; ++seed)
    {
        Candidates({{"A", 5}, {"B", 5}});
        Seed(seed);
        chosen.insert(ChooseByStatus());
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"A", "B"})) << "a tie is broken at random";
}

TEST_F(PrioritySetListTest, SkipsSetsWithoutTheRigCriteriaOfAnotherKindAndUnmetCriteria)
{
    auto tallOnly = Set("Tall", {AnimationRigType::Tall});
    auto wantsThree = std::make_shared<CritA>("three");
    wantsThree->With<MoveState>(3);
    auto otherKind = std::make_shared<CritB>("other");
    // The rig asked for is Medium. Tall at 9 lacks it, Other at 10 belongs to another kind of
    // criterion, Three at 8 needs move 3 and Never has a negative priority, which leaves Low at 1.
    List.PrioritySets = {PrioritySet(Open, {Prio(tallOnly, 9), Prio(Set("Low"), 1)})};
    List.PrioritySets.push_back(PrioritySet(wantsThree, {Prio(Set("Three"), 8)}));
    List.PrioritySets.push_back(PrioritySet(otherKind, {Prio(Set("Other"), 10)}));
    List.PrioritySets.push_back(PrioritySet(Open, {Prio(Set("Never"), -2)}));
    List.CombineSets(true);

    EXPECT_EQ(ChooseByStatus(), "Low") << "the status holds no move 3";
    // Meets the criterion of Three, whose 8 now beats the 1 of Low. The combination needs no
    // rebuilding, as criteria are judged at each choice.
    Status.SetState(std::make_unique<MoveState>(3));
    EXPECT_EQ(ChooseByStatus(), "Three");
    EXPECT_TRUE(Log.Lines.empty()) << "selection skips a set without the rig silently";
}

TEST_F(PrioritySetListTest, AnswersNoneWithoutACandidateAndLeavesTheHistory)
{
    // The only entry has priority -2. It is not chosen even without a rival, so a negative
    // priority takes an entry out of the choice altogether.
    Candidates({{"Never", -2}});
    EXPECT_EQ(ChooseByStatus(), "none");
    EXPECT_EQ(ChooseByQuery(), "none");
    EXPECT_TRUE(History().empty());
}

TEST_F(PrioritySetListTest, TwoCandidatesAlternateInTheStatusFormOnceBothArePlayed)
{
    for (std::uint64_t seed = 0; seed < 10; ++seed)
    {
        // A new model for each seed, so that every run starts with an empty history.
        auto& model = Runtime().CreateObject("Model");
        auto& list = model.AddComponent<AnimationPrioritySetList>();
        // CombineSets is not called here; the first choice makes the combination itself.
        list.PrioritySets = {PrioritySet(Open, {Prio(Set("A"), 1), Prio(Set("B"), 1)})};
        Seed(seed);
        std::vector<std::string> choices;
        for (int i = 0; i < 6; ++i)
            choices.push_back(
                list.GetMostRelevantAnimation<CritA>(Status, AnimationRigType::Medium)->AnimationSet->Name);
        EXPECT_NE(choices[0], choices[1]) << "seed " << seed;
        // With two candidates the sequence is A B A B A B or B A B A B A: chance decides the first
        // pick only.
        for (std::size_t i = 2; i < choices.size(); ++i)
            EXPECT_EQ(choices[i], choices[i - 2]) << "the older of the two, seed " << seed;
    }
}

// In the status form the history is emptied once every candidate has been played, but the one
// played last is still kept from coming again at once.
TEST_F(PrioritySetListTest, StatusFormAfterACBChoosesAOrCAndForgetsAllThree)
{
    std::set<std::string> next;
    for (std::uint64_t seed = 0; seed < 40; ++seed)
    {
        auto& model = Runtime().CreateObject("Model");
        auto& list = model.AddComponent<AnimationPrioritySetList>();
        auto a = Prio(Set("A"), 1);
        auto b = Prio(Set("B"), 1);
        auto c = Prio(Set("C"), 1);
        list.PrioritySets = {PrioritySet(Open, {a, b, c})};
        list.CombineSets(false);
        // Play A, C, B: after two free choices the third is forced; pick seeds that give that order.
        Seed(seed);
        std::vector<std::string> played;
        for (int i = 0; i < 3; ++i)
            played.push_back(
                list.GetMostRelevantAnimation<CritA>(Status, AnimationRigType::Medium)->AnimationSet->Name);
        // The first pick is free among three, the second among two, and the third is forced, so
        // this order is one of six. Seeds that give another order are skipped; if none gave it,
        // the final comparison would fail on an empty set.
        if (played != std::vector<std::string>{"A", "C", "B"})
            continue;
        const std::string chosen =
            list.GetMostRelevantAnimation<CritA>(Status, AnimationRigType::Medium)->AnimationSet->Name;
        next.insert(chosen);
        ASSERT_EQ(list.RecentlyPlayedAnimations().size(), 1u) << "emptied of A, C and B, then the new choice";
        EXPECT_EQ(list.RecentlyPlayedAnimations().front()->AnimationSet->Name, chosen);
    }
    // B was played last and is left out; both others must come up over the seeds.
    EXPECT_EQ(next, (std::set<std::string>{"A", "C"}));
}

// Unlike the status form, the query form does not empty the history once all have been played. It
// drops old choices only beyond twice the number of candidates, so the order A, C, B goes on
// influencing the picks after it.
TEST_F(PrioritySetListTest, QueryFormAfterACBNeverChoosesBAndKeepsItsHistoryBounded)
{
    std::set<std::string> next;
    int runs = 0;
    for (std::uint64_t seed = 0; seed < 40; ++seed)
    {
        auto& model = Runtime().CreateObject("Model");
        auto& list = model.AddComponent<AnimationPrioritySetList>();
        list.PrioritySets = {PrioritySet(Open, {Prio(Set("A"), 1), Prio(Set("B"), 1), Prio(Set("C"), 1)})};
        Seed(seed);
        std::vector<std::string> played;
        for (int i = 0; i < 3; ++i)
            played.push_back(list.GetMostRelevantAnimation<CritA>(*Open, AnimationRigType::Medium)->AnimationSet->Name);
        if (played != std::vector<std::string>{"A", "C", "B"})
            continue;
        // Counted because the checks below sit inside a run that may be skipped; without the count
        // the test could pass without having checked the limit.
        ++runs;
        // While the history keeps the prefix A, C, B (three more choices fit in twice the candidates), B waits.
        for (int i = 0; i < 3; ++i)
        {
            const std::string chosen =
                list.GetMostRelevantAnimation<CritA>(*Open, AnimationRigType::Medium)->AnimationSet->Name;
            EXPECT_NE(chosen, "B") << "seed " << seed;
            next.insert(chosen);
        }
        // Six choices have been made by now, which is the limit of twice three candidates. The
        // further hundred show that the history does not grow past it.
        for (int i = 0; i < 100; ++i)
        {
            (void)list.GetMostRelevantAnimation<CritA>(*Open, AnimationRigType::Medium);
            ASSERT_LE(list.RecentlyPlayedAnimations().size(), 6u) << "at most twice the candidate count";
        }
    }
    ASSERT_GT(runs, 0) << "some seed plays A, C, B";
    EXPECT_EQ(next, (std::set<std::string>{"A", "C"}));
}

TEST_F(PrioritySetListTest, AModelWithOneIdleRemembersABoundedHistoryInTheStatusForm)
{
    Candidates({{"Only", 2}});
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(ChooseByStatus(), "Only");
    // One candidate gives a limit of two, so two names are left of a thousand choices.
    EXPECT_EQ(History(), (std::vector<std::string>{"Only", "Only"}));
}

TEST_F(PrioritySetListTest, ASingleCandidateIsChosenAndRemembered)
{
    Candidates({{"Only", 2}});
    EXPECT_EQ(ChooseByStatus(), "Only");
    EXPECT_EQ(ChooseByQuery(), "Only");
    // One choice through each form gives two entries, which shows that both forms write to the
    // same history.
    EXPECT_EQ(History(), (std::vector<std::string>{"Only", "Only"}));
}

TEST_F(PrioritySetListTest, TheSingleSetPickChoosesAmongItsBestEntriesWithoutHistory)
{
    auto set = PrioritySet(Open, {Prio(Set("A"), 5), Prio(Set("B"), 5), Prio(Set("C"), 1)});
    std::set<std::string> chosen;
    auto& random = Runtime().Extension<Engine::RandomSource>();
    // The set itself remembers nothing, so each draw is independent. A and B tie at 5 and both
    // turn up in 30 draws, while C at 1 never does.
    for (int i = 0; i < 30; ++i)
        chosen.insert(
            set->GetMostRelevantAnimation<CritA>(Status, AnimationRigType::Medium, random)->AnimationSet->Name);
    EXPECT_EQ(chosen, (std::set<std::string>{"A", "B"}));
    // The set has no criterion of this kind, and the answer is null rather than an entry of
    // another kind.
    EXPECT_EQ(set->GetMostRelevantAnimation<CritB>(Status, AnimationRigType::Medium, random), nullptr);
}

// Adds a recording event loader to the model and two clips that arrive only when told, so that
// both stages of a preload can be stopped and examined.
class PreloadTest : public PrioritySetListTest
{
protected:
    PreloadTest() : Loader(Model.AddComponent<RecordingLoader>())
    {
        Content.Immediate = false;
        auto clipA = std::make_shared<Engine::AnimationClip>("clip_A", 1.0f);
        auto clipB = std::make_shared<Engine::AnimationClip>("clip_B", 1.0f);
        // Content gets bare pointers to the clips, so this member is what keeps them alive through
        // the test.
        m_clips = {clipA, clipB};
        Content.Objects["clip_A"] = clipA.get();
        Content.Objects["clip_B"] = clipB.get();
        // One set used by both priority sets: Combat leads to clip_A and clip_B, Map to clip_A
        // again.
        auto a = Set("A");
        List.PrioritySets = {PrioritySet(Open, {Prio(a, 1), Prio(Set("B"), 1)}, State::FeatureState::Combat),
                             PrioritySet(std::make_shared<CritB>("map"), {Prio(a, 2)}, State::FeatureState::Map)};
    }

    RecordingLoader& Loader;
    int Calls = 0;

private:
    std::vector<std::shared_ptr<Engine::AnimationClip>> m_clips;
};

TEST_F(PreloadTest, LoadsTheFeaturesClipsOnceThenTheirEventsAndIsReadyWhenTheLoaderIs)
{
    List.PreloadAnimations(Flags(State::FeatureState::Combat, State::FeatureState::Map), [this] { ++Calls; });
    ASSERT_EQ(Content.Requested.size(), 1u);
    EXPECT_EQ(Content.Requested[0], (std::vector<std::string>{"clip_A", "clip_B"})) << "clip_A once";
    // Already true while the clips are still pending, so it says that loading was started. IsReady
    // is the question to ask before playing.
    EXPECT_TRUE(List.HasLoadedAnimations());
    EXPECT_FALSE(List.IsReady());

    // Ends the first stage: the clips go to the event loader together with the callback, which has
    // not run yet.
    Content.CompleteAll();
    ASSERT_EQ(Loader.Clips.size(), 2u);
    EXPECT_EQ(Loader.Clips[0]->Name(), "clip_A");
    ASSERT_EQ(Loader.Callbacks.size(), 1u) << "the callback goes to the event loader";
    EXPECT_EQ(Calls, 0);
    EXPECT_FALSE(List.IsReady());
    Loader.Ready = true;
    EXPECT_TRUE(List.IsReady());
    // The test takes the loader's part here; the list does not call the callback itself on this
    // path.
    Loader.Callbacks[0]();
    EXPECT_EQ(Calls, 1);

    const Entry chosen = List.GetMostRelevantAnimation<CritA>(Status, AnimationRigType::Medium);
    ASSERT_NE(chosen, nullptr);
    ASSERT_NE(List.ClipFor(*chosen, AnimationRigType::Medium), nullptr);

    // Three things have to happen together: the content is given back, ClipFor stops handing out
    // clips, and the event loader drops its bare pointers to them.
    List.ReleaseAnimations();
    EXPECT_EQ(Content.Held, 0);
    EXPECT_EQ(List.ClipFor(*chosen, AnimationRigType::Medium), nullptr) << "no released clip is handed out";
    EXPECT_TRUE(Loader.Clips.empty()) << "the loader keeps no released clip";
}

TEST_F(PreloadTest, ASecondPreloadIsRefusedWithoutItsCallback)
{
    List.PreloadAnimations(State::FeatureState::Combat, [this] { ++Calls; });
    int second = 0;
    // Refused while the first preload is still loading. The second caller is never called back, so
    // it must not wait for that.
    List.PreloadAnimations(State::FeatureState::Combat, [&second] { ++second; });
    Content.CompleteAll();
    EXPECT_EQ(Content.Requested.size(), 1u);
    EXPECT_EQ(second, 0);
}

TEST_F(PreloadTest, AFeatureThatMatchesNoEntryCallsBackAtOnceAndIsNeverReady)
{
    // No priority set carries this flag. The callback runs although nothing was loaded, so being
    // called back does not prove that the list is ready.
    List.PreloadAnimations(State::FeatureState::Roster, [this] { ++Calls; });
    EXPECT_EQ(Calls, 1);
    EXPECT_TRUE(Content.Requested.empty());
    EXPECT_FALSE(List.IsReady());
    ASSERT_FALSE(Log.Lines.empty());
    EXPECT_NE(Log.Lines.back().Text.find("Number of animations for Hero is 0"), std::string::npos);
}

TEST_F(PreloadTest, AModelDestroyedWhileItsClipsLoadStillCallsBackAndTouchesNothing)
{
    List.PreloadAnimations(State::FeatureState::Combat, [this] { ++Calls; });
    Runtime().Destroy(Model);
    Frame();
    // The callback runs because of the destruction, before any clip has arrived, so a caller that
    // waits for it is not left hanging.
    EXPECT_EQ(Calls, 1);
    // Whatever is delivered after the destruction must not run the callback a second time.
    Content.CompleteAll();
    EXPECT_EQ(Calls, 1);
    EXPECT_EQ(Content.Held, 0) << "the destroyed list released its clips";
}

TEST_F(PrioritySetListTest, OnlyAnInstanceWithAnAnimatorGetsAListWithTheSameSets)
{
    Candidates({{"A", 1}});
    // Has no Animator, so nothing could play the chosen clips and no list is added.
    auto& plain = Runtime().CreateObject("Plain");
    MeshInstance plainInstance(&plain);
    List.SetInstanceData(plainInstance);
    EXPECT_EQ(plain.GetComponent<AnimationPrioritySetList>(), nullptr);

    auto& animated = Runtime().CreateObject("Animated");
    animated.AddComponent<Engine::Animator>();
    MeshInstance animatedInstance(&animated);
    List.SetInstanceData(animatedInstance);
    auto* copied = animated.GetComponent<AnimationPrioritySetList>();
    ASSERT_NE(copied, nullptr);
    // Compares the shared pointers, so the instance refers to the same priority sets and not to
    // copies of them.
    EXPECT_EQ(copied->PrioritySets, List.PrioritySets);
}

TEST_F(PrioritySetListTest, ReadsTheRigFromTheModelsRigHelper)
{
    auto& tall = Runtime().CreateObject("Tall");
    // Set before the preload, which reads the rig to decide which clip of each set to load.
    tall.AddComponent<Playback::RigTypeHelper>().RigType = AnimationRigType::Tall;
    auto& list = tall.AddComponent<AnimationPrioritySetList>();
    auto clip = std::make_shared<Engine::AnimationClip>("clip_T", 1.0f);
    Content.Objects["clip_T"] = clip.get();
    auto set = std::make_shared<AnimationSet>();
    set->Name = "T";
    // The Medium entry stands first, so a list that took the first entry or assumed Medium would
    // ask for clip_M.
    set->Entries.push_back({"clip_M", AnimationRigType::Medium, {AnimationRigType::Medium}});
    set->Entries.push_back({"clip_T", AnimationRigType::Tall, {AnimationRigType::Tall}});
    list.PrioritySets = {PrioritySet(Open, {Prio(set, 1)})};
    // A preload without a callback is allowed; the request is made all the same.
    list.PreloadAnimations(State::FeatureState::Combat, nullptr);
    ASSERT_EQ(Content.Requested.size(), 1u);
    EXPECT_EQ(Content.Requested[0], (std::vector<std::string>{"clip_T"}));
}

} // namespace
} // namespace Ruvadi::Animation::Events
