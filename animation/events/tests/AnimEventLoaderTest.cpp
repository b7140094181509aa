#include "animation/events/AnimEventLoader.h"

#include "animation/events/AnimEventDispatcherPrefab.h"
#include "animation/events/AnimEventEntry.h"
#include "animation/events/CharacterAnimEventCondition.h"
#include "animation/events/CharacterAnimEventContext.h"
#include "animation/events/IAnimEventAction.h"
#include "animation/events/tests/CriteriaTestKit.h"
#include "avatar/mesh/IMeshInstance.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "engine/AnimationClip.h"

#include <gtest/gtest.h>

#include <functional>

namespace Ruvadi::Animation::Events
{
namespace
{

// The keys differ only in their last digit, and ActionTemplate names its object after that digit:
// kHit gives "Action_1", kSwing "Action_2". A further key needs a last digit of its own if the
// object names are to stay distinct.
constexpr const char* kHit = "0a000000-0000-0000-0000-000000000001";
constexpr const char* kSwing = "0a000000-0000-0000-0000-000000000002";
constexpr const char* kMelee = "0a000000-0000-0000-0000-000000000003";

// An action that counts its loads and reports loaded when the test says.
class CountingAction final : public IAnimEventAction
{
public:
    // Empty, since no test here fires an event; the tests look only at what gets loaded and when.
    void OnEvent(Engine::Transform*, IAnimEventContextList*, const Engine::FiredAnimationEvent*,
                 Avatar::Mesh::AttachPoint) const override
    {
    }
    // Leaves Loaded alone, so a test can have an action that was told to load and still reports
    // that it has not finished.
    void Load() override { ++Loads; }
    [[nodiscard]] bool IsLoaded() const override { return Loaded; }

    int Loads = 0;
    // True from the start, so an action holds nothing up unless the test clears this before the
    // content is delivered.
    bool Loaded = true;
};

class AnimEventLoaderTest : public Testing::CriteriaTest
{
protected:
    // The loader joins the model before the context does. That order is allowed because the
    // context has to be there only when clips are requested, not when the loader is made.
    AnimEventLoaderTest() : Model(Runtime().CreateObject("Hero")), Loader(Model.AddComponent<AnimEventLoader>())
    {
        // Dispatcher's tagged entries are checked against this pair: an entry tagged "Melee" fits
        // this model, one tagged "Ranged" does not.
        Model.AddComponent<CharacterAnimEventContext>("Hero_Vexa", std::vector<Core::TagCat>{{"Melee", "Style"}});
        // Without this the period between a request and its delivery could not be observed, and
        // the checks for "still loading" would have nothing to look at.
        Content.Immediate = false;
    }

    // Returns the very component that sits on the registered template, so a test can compare
    // addresses with what the loader hands out and can change Loaded before delivery.
    CountingAction& ActionTemplate(const std::string& guid)
    {
        // Needs a non-empty GUID: for an empty text size() - 1 wraps around to the largest value
        // and substr throws std::out_of_range.
        auto& object = Runtime().CreateObject(std::string("Action_") + guid.substr(guid.size() - 1));
        Content.Objects[guid] = &object;
        return object.AddComponent<CountingAction>();
    }
    // A dispatcher template whose own entries name the given templates (with a character condition when tagged).
    std::shared_ptr<const Engine::Object> Dispatcher(const std::string& name,
                                                     const std::vector<std::pair<std::string, std::string>>& entries)
    {
        // The pointer returned at the end is built on an empty owner, so it counts no references
        // and deletes nothing. It is good only for as long as the runtime keeps this object.
        auto& object = Runtime().CreateObject(name);
        object.AddComponent<AnimEventDispatcherPrefab>();
        for (const auto& [guid, tag] : entries)
        {
            AnimEventEntry::Conditions conditions;
            // An empty tag leaves the conditions empty, and such an entry applies to every model
            // with a context, even to one without tags as in the late-context tests.
            if (!tag.empty())
                conditions.push_back(
                    std::make_shared<CharacterAnimEventCondition>("cond", std::vector<Core::TagCat>{{tag, "Style"}}));
            object.AddComponent<AnimEventEntry>(conditions, ComponentReferenceAnimEventAction(guid));
        }
        // The runtime owns the template; the clip's event only points at it.
        return std::shared_ptr<const Engine::Object>(std::shared_ptr<void>(), &object);
    }
    std::shared_ptr<Engine::AnimationClip> Clip(const std::string& name,
                                                const std::vector<std::shared_ptr<const Engine::Object>>& dispatchers)
    {
        auto clip = std::make_shared<Engine::AnimationClip>(name, 1.0f);
        // Events are spaced 0.1 apart so that each has its own time: two dispatchers give events
        // at 0.1 and 0.2 on a clip of length 1.
        float time = 0.1f;
        for (const auto& dispatcher : dispatchers)
        {
            Engine::AnimationEvent event;
            event.FunctionName = "OnAnimationEvent";
            event.Time = time;
            // This reference is the link from a clip to its actions: clip event, dispatcher
            // template, entry, GUID.
            event.ObjectReferenceParameter = dispatcher;
            clip->AddEvent(event);
            time += 0.1f;
        }
        // Tests write Clip(...).get() and pass on a bare pointer. The shared pointer returned here
        // dies at the end of that statement, so this copy is what keeps the clip alive for the
        // rest of the test.
        m_clips.push_back(clip);
        return clip;
    }

    // Model has to be declared before Loader: members are initialised in declaration order, and
    // Loader is made from Model.
    Engine::GameObject& Model;
    AnimEventLoader& Loader;
    int Calls = 0;

private:
    std::vector<std::shared_ptr<Engine::AnimationClip>> m_clips;
};

TEST_F(AnimEventLoaderTest, RequestsATemplateOnceForTwoEventsAndLoadsItsSharedAction)
{
    auto& hit = ActionTemplate(kHit);
    auto dispatcher = Dispatcher("Dispatcher_C_SFX_Hit", {{kHit, ""}});
    // The same dispatcher sits on two events, so kHit is reached twice, at 0.1 and at 0.2.
    auto clip = Clip("Attack", {dispatcher, dispatcher});
    Loader.AddAnimations({clip.get()});
    Loader.LoadAnimEvents([this] { ++Calls; });

    ASSERT_EQ(Content.Requested.size(), 1u);
    // Requested holds one list of keys for each request. The outer size counts requests, the inner
    // list shows that the two mentions of kHit became one key.
    EXPECT_EQ(Content.Requested[0], (std::vector<std::string>{kHit}));
    // A key is known as soon as it has been requested, while its action stays null until delivery.
    // The two questions answer different things during loading.
    EXPECT_TRUE(Loader.ContainsAnimEventKey(ComponentReferenceAnimEventAction(kHit)));
    EXPECT_EQ(Loader.GetAnimEventAction(ComponentReferenceAnimEventAction(kHit)), nullptr) << "still loading";
    EXPECT_FALSE(Loader.HasFinishedLoading());

    Content.CompleteAll();
    EXPECT_EQ(Loader.GetAnimEventAction(ComponentReferenceAnimEventAction(kHit)), &hit) << "the template's own";
    EXPECT_EQ(hit.Loads, 1);
    EXPECT_TRUE(Loader.HasFinishedLoading());
    EXPECT_EQ(Calls, 1);
}

TEST_F(AnimEventLoaderTest, LeavesOutEntriesWhoseCharacterConditionTheModelsTagsMiss)
{
    ActionTemplate(kMelee);
    // Registered although it must not be requested, so that its absence below can come only from
    // the condition and not from missing content.
    ActionTemplate(kSwing);
    auto dispatcher = Dispatcher("Dispatcher_Swing", {{kMelee, "Melee"}, {kSwing, "Ranged"}});
    Loader.AddAnimations({Clip("Swing", {dispatcher}).get()});
    Loader.LoadAnimEvents(nullptr);
    ASSERT_EQ(Content.Requested.size(), 1u);
    EXPECT_EQ(Content.Requested[0], (std::vector<std::string>{kMelee}));
    EXPECT_FALSE(Loader.ContainsAnimEventKey(ComponentReferenceAnimEventAction(kSwing)));
}

// The callback waits for every list in flight, not just for one its own call started. The second
// LoadAnimEvents has nothing to request, yet it must wait for the list that
// LoadAnimEventForComponent began, so Calls stays at 1 until delivery and then becomes 2.
TEST_F(AnimEventLoaderTest, NothingToLoadCallsBackAtOnceUnlessAnotherListIsLoading)
{
    ActionTemplate(kHit);
    Loader.LoadAnimEvents([this] { ++Calls; });
    EXPECT_EQ(Calls, 1) << "no clips";

    Loader.LoadAnimEventForComponent(ComponentReferenceAnimEventAction(kHit));
    Loader.LoadAnimEvents([this] { ++Calls; });
    EXPECT_EQ(Calls, 1) << "the template's list is loading";
    Content.CompleteAll();
    EXPECT_EQ(Calls, 2);
}

TEST_F(AnimEventLoaderTest, WithTwoRequestsInFlightCallsBackOnceWhenBothHaveLoaded)
{
    ActionTemplate(kHit);
    ActionTemplate(kSwing);
    Loader.AddAnimations({Clip("Attack", {Dispatcher("D1", {{kHit, ""}})}).get()});
    Loader.LoadAnimEvents([this] { ++Calls; });
    // Starts a second list without a callback of its own; the callback given one line earlier now
    // has to wait for this one too.
    Loader.LoadAnimEventsForAnimation(Clip("Cinematic", {Dispatcher("D2", {{kSwing, ""}})}).get());
    ASSERT_EQ(Content.Pending(), 2u);

    Content.CompleteFirst();
    EXPECT_EQ(Calls, 0) << "the second list is not loaded yet";
    EXPECT_FALSE(Loader.HasFinishedLoading());
    // Delivers the list that was left. Only now are both loaded, and the callback runs once, not
    // once per list.
    Content.CompleteFirst();
    EXPECT_EQ(Calls, 1);

    // A later request that finds the loader ready does not call the earlier callback again.
    Loader.LoadAnimEventForComponent(ComponentReferenceAnimEventAction(kMelee));
    Content.CompleteAll();
    EXPECT_EQ(Calls, 1);
}

TEST_F(AnimEventLoaderTest, AnActionThatNeverReportsLoadedKeepsTheLoaderWaiting)
{
    auto& hit = ActionTemplate(kHit);
    // Delivery of the template is not enough for readiness: the loader also asks the action
    // whether it is loaded, and this one keeps saying no.
    hit.Loaded = false;
    Loader.AddAnimations({Clip("Attack", {Dispatcher("D", {{kHit, ""}})}).get()});
    Loader.LoadAnimEvents([this] { ++Calls; });
    Content.CompleteAll();
    EXPECT_FALSE(Loader.HasFinishedLoading());
    EXPECT_EQ(Calls, 0);
}

TEST_F(AnimEventLoaderTest, ATemplateWithoutAnActionDoesNotBlockReadiness)
{
    // The template arrives but carries no action component, so there is nothing whose loading
    // could be waited for.
    auto& empty = Runtime().CreateObject("NoAction");
    Content.Objects[kHit] = &empty;
    Loader.AddAnimations({Clip("Attack", {Dispatcher("D", {{kHit, ""}})}).get()});
    Loader.LoadAnimEvents([this] { ++Calls; });
    Content.CompleteAll();
    EXPECT_TRUE(Loader.HasFinishedLoading());
    EXPECT_EQ(Calls, 1);
    // Null therefore has two meanings: still loading, or loaded without an action.
    // HasFinishedLoading tells them apart.
    EXPECT_EQ(Loader.GetAnimEventAction(ComponentReferenceAnimEventAction(kHit)), nullptr);
}

TEST_F(AnimEventLoaderTest, ReportsAMissingClipAndAnEmptyActionReferenceAndGoesOn)
{
    ActionTemplate(kHit);
    // The faulty items come first on both levels, the null clip before "Broken" and the empty GUID
    // before kHit. The request for kHit thus proves that the loader goes on past each of them.
    Loader.AddAnimations({nullptr, Clip("Broken", {Dispatcher("D", {{"", ""}, {kHit, ""}})}).get()});
    Loader.LoadAnimEvents(nullptr);
    ASSERT_EQ(Content.Requested.size(), 1u);
    EXPECT_EQ(Content.Requested[0], (std::vector<std::string>{kHit}));
    const auto texts = Log.Texts();
    // Searches all lines for a fragment, so further log lines or a different order do not break
    // the test.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const std::string& t)
                            { return t.find("Was unable to load animation clip") != std::string::npos; }));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const std::string& t)
                            { return t.find("Broken has an invalid action") != std::string::npos; }));
}

TEST_F(AnimEventLoaderTest, WithoutACharacterContextRequestsNothingAndAnswersNone)
{
    // An object with a loader and no context. Without a context the character conditions cannot be
    // judged, and the clip's keys are not even recorded.
    auto& bare = Runtime().CreateObject("Bare").AddComponent<AnimEventLoader>();
    ActionTemplate(kHit);
    bare.AddAnimations({Clip("Attack", {Dispatcher("D", {{kHit, ""}})}).get()});
    bare.LoadAnimEvents([this] { ++Calls; });
    EXPECT_TRUE(Content.Requested.empty());
    EXPECT_EQ(Calls, 1) << "nothing to wait for";
    EXPECT_FALSE(bare.ContainsAnimEventKey(ComponentReferenceAnimEventAction(kHit)));
    EXPECT_EQ(bare.GetAnimEventAction(ComponentReferenceAnimEventAction(kHit)), nullptr);
}

// A request made before the model has its character context keeps the clips for the first request that has it:
// another clip request, a cinematic's clip or a dispatcher's template.
struct LateContextCase
{
    const char* Name;
    // The clip argument is used by the cinematic case alone; the other cases take it only to share
    // one signature.
    std::function<void(AnimEventLoader&, const Engine::AnimationClip&)> Request;
};

class AnimEventLoaderLateContextTest : public AnimEventLoaderTest, public testing::WithParamInterface<LateContextCase>
{
};

TEST_P(AnimEventLoaderLateContextTest, KeepsTheClipsOfARequestMadeBeforeTheCharacterContext)
{
    // The fixture's own model already has a context, so the late case needs a separate one.
    auto& model = Runtime().CreateObject("Late");
    auto& loader = model.AddComponent<AnimEventLoader>();
    auto& hit = ActionTemplate(kHit);
    ActionTemplate(kSwing);
    loader.AddAnimations({Clip("Attack", {Dispatcher("D1", {{kHit, ""}})}).get()});
    loader.LoadAnimEvents([this] { ++Calls; });
    EXPECT_TRUE(Content.Requested.empty());
    EXPECT_EQ(Calls, 1) << "nothing could be requested, so nothing is waited for";

    model.AddComponent<CharacterAnimEventContext>("Hero_Late", std::vector<Core::TagCat>{});
    const auto other = Clip("Cinematic", {Dispatcher("D2", {{kSwing, ""}})});
    GetParam().Request(loader, *other);
    // Checked before delivery: whichever request came through the parameter, it must have taken
    // the kept clip's key along at once.
    EXPECT_TRUE(loader.ContainsAnimEventKey(ComponentReferenceAnimEventAction(kHit)));
    Content.CompleteAll();
    EXPECT_EQ(loader.GetAnimEventAction(ComponentReferenceAnimEventAction(kHit)), &hit);

    // Taken along once: a later request adds nothing for them.
    const std::size_t requests = Content.Requested.size();
    loader.LoadAnimEvents(nullptr);
    EXPECT_EQ(Content.Requested.size(), requests);
}

// The name function turns each Name into part of the test's name, so names must be unique and made
// of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Requests, AnimEventLoaderLateContextTest,
                         testing::Values(LateContextCase{"ClipRequest",
                                                         [](AnimEventLoader& loader, const Engine::AnimationClip&)
                                                         {
                                                             loader.LoadAnimEvents(nullptr);
                                                         }},
                                         LateContextCase{"CinematicClip",
                                                         [](AnimEventLoader& loader, const Engine::AnimationClip& clip)
                                                         {
                                                             loader.LoadAnimEventsForAnimation(&clip);
                                                         }},
                                         LateContextCase{"DispatcherTemplate",
                                                         [](AnimEventLoader& loader, const Engine::AnimationClip&)
                                                         {
                                                             // Asks for kSwing alone, yet the test expects kHit
                                                             // as well, which can come only from the clip kept
                                                             // earlier.
                                                             loader.LoadAnimEventForComponent(
                                                                 ComponentReferenceAnimEventAction(kSwing));
                                                         }}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AnimEventLoaderTest, ForgetsClipsItsOwnerTakesBack)
{
    auto& model = Runtime().CreateObject("Late");
    auto& loader = model.AddComponent<AnimEventLoader>();
    ActionTemplate(kHit);
    const auto clip = Clip("Attack", {Dispatcher("D1", {{kHit, ""}})});
    // Added twice on purpose of the check below: one removal has to take out every copy, or a bare
    // pointer to a clip its owner has taken back would remain.
    loader.AddAnimations({clip.get(), clip.get()});
    // Finds no context, so the clips are kept for later. RemoveAnimations must reach them in that
    // state too.
    loader.LoadAnimEvents(nullptr);
    loader.RemoveAnimations({clip.get()});
    model.AddComponent<CharacterAnimEventContext>("Hero_Late", std::vector<Core::TagCat>{});
    // The context is there now, so a clip that had survived the removal would be requested here.
    loader.LoadAnimEvents(nullptr);
    EXPECT_TRUE(Content.Requested.empty()) << "both copies of the clip went";
    EXPECT_FALSE(loader.ContainsAnimEventKey(ComponentReferenceAnimEventAction(kHit)));
}

TEST_F(AnimEventLoaderTest, ReleasesItsListsWhenDestroyedAndIgnoresLateCompletions)
{
    ActionTemplate(kHit);
    ActionTemplate(kSwing);
    Loader.AddAnimations({Clip("Attack", {Dispatcher("D1", {{kHit, ""}})}).get()});
    Loader.LoadAnimEvents([this] { ++Calls; });
    Content.CompleteAll();
    Loader.LoadAnimEventForComponent(ComponentReferenceAnimEventAction(kSwing));
    // Two requests have been made, but only the delivered one counts as held; the one for kSwing
    // is still pending.
    ASSERT_EQ(Content.Held, 1);

    // A shared reference keeps the loader object itself alive after its model is destroyed, so
    // that it can still be questioned below.
    auto kept = Model.GetComponentShared<AnimEventLoader>();
    Runtime().Destroy(Model);
    Frame();
    EXPECT_EQ(Content.Held, 0);
    EXPECT_EQ(Content.Pending(), 0u) << "the list in flight went with the loader";
    EXPECT_EQ(kept->GetAnimEventAction(ComponentReferenceAnimEventAction(kHit)), nullptr);
    EXPECT_FALSE(kept->ContainsAnimEventKey(ComponentReferenceAnimEventAction(kHit)));
}

using MeshInstance = Avatar::Mesh::ObjectMeshInstance;

TEST_F(AnimEventLoaderTest, GivesEveryInstanceALoaderOfItsOwn)
{
    auto& instance = Runtime().CreateObject("Instance");
    MeshInstance mesh(&instance);
    // Called on the source loader; the new loader must turn up on the instance's object, and the
    // check on its address rules out a shared one.
    Loader.SetInstanceData(mesh);
    auto* added = instance.GetComponent<AnimEventLoader>();
    ASSERT_NE(added, nullptr);
    EXPECT_NE(added, &Loader);
}

TEST(ComponentReferenceAnimEventActionTest, ComparesByRuntimeKeyOrByGuidTextAndHashesTheGuidText)
{
    const ComponentReferenceAnimEventAction a(kHit);
    const ComponentReferenceAnimEventAction b(kHit);
    const ComponentReferenceAnimEventAction other(kSwing);
    // Not a GUID, so it has no valid runtime key, and comparison falls back on the text.
    const ComponentReferenceAnimEventAction address("not-a-guid");
    EXPECT_TRUE(a.RuntimeKeyIsValid());
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == other);
    // Equal references must hash alike, or a hashed container would miss a key that was built a
    // second time from the same text.
    EXPECT_EQ(ComponentReferenceAnimEventAction::Hash{}(a), ComponentReferenceAnimEventAction::Hash{}(b));
    EXPECT_FALSE(address.RuntimeKeyIsValid());
    EXPECT_EQ(address, ComponentReferenceAnimEventAction("not-a-guid")) << "the GUID texts compared";
    EXPECT_FALSE(address == a);
}

} // namespace
} // namespace Ruvadi::Animation::Events
