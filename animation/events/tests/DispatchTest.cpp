/*
 * Follows an animation event from a model's handler through a dispatcher to the actions it runs. A
 * dispatcher holds entries, each with conditions and perhaps an action key; the conditions are
 * asked with the model's transform and the handler's context list. The action of a willing entry
 * comes from the model's preloaded loader or, failing that, is loaded through the runtime's
 * content. Recording actions write to the shared Log, which the tests compare. Events given to the
 * handler wait for a Frame, while calling the dispatcher prefab directly runs loaded actions at
 * once.
 */
#include "animation/events/CharacterAnimEventCondition.h"
#include "animation/events/CharacterAnimEventContext.h"
#include "animation/events/FeatureAnimEventCondition.h"
#include "animation/events/ProjectileTargetContext.h"
#include "animation/events/tests/EventTestKit.h"
#include "avatar/mesh/IMeshInstance.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "core/Singleton.h"
#include "core/tests/GroupLog.h"
#include "ui/framework/tests/QuietUIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Animation::Events::Testing
{
namespace
{

// Nothing reads these two references; they are here for the Create calls, which set the groups to
// Warning under the names that GroupLog captures below.
[[maybe_unused]] const Core::LogGroup& s_handlerLog =
    Core::LogGroup::Create("vfx.anim_event_handler", Core::LogLevel::Warning);
[[maybe_unused]] const Core::LogGroup& s_dispatcherLog =
    Core::LogGroup::Create("anim_events.dispatcher", Core::LogLevel::Warning);

// Two combat contexts deriving from the projectile target, as the fight's contexts do.
class AttackerTargetContext final : public ProjectileTargetContext
{
public:
    // Null will do, as the context tests look only at the type of a context and never at its
    // target.
    [[nodiscard]] Engine::Transform* Target() const override { return nullptr; }
};
// A sibling type, so that one list can hold two different subtypes of ProjectileTargetContext.
class DefenderTargetContext final : public ProjectileTargetContext
{
public:
    [[nodiscard]] Engine::Transform* Target() const override { return nullptr; }
};

using Events = std::vector<std::string>;

// Contexts.

TEST_F(EventTest, TheContextNearestTheModelWinsForEachType)
{
    auto& root = Runtime->CreateObject("Rig");
    root.AddComponent<CharacterAnimEventContext>("Root", std::vector<Core::TagCat>{});
    auto& rootTarget = root.AddComponent<AttackerTargetContext>();
    auto& model = Model("Hero");
    // The parent link and all contexts are in place before HandlerOf is asked for the list.
    model.GetTransform().SetParent(&root.GetTransform());
    auto& own = model.AddComponent<CharacterAnimEventContext>("Hero", std::vector<Core::TagCat>{});

    auto& contexts = HandlerOf(model).ContextList();
    EXPECT_EQ(contexts.GetContextObject<CharacterAnimEventContext>(), &own);
    EXPECT_EQ(contexts.GetContextObject<AttackerTargetContext>(), &rootTarget);
    // Three contexts are in reach, but the list holds one per type: the model's own character
    // context hides the root's, and the root's target fills the type the model lacks.
    EXPECT_EQ(contexts.Count(), 2U);
}

TEST_F(EventTest, ADerivedLookupFindsTheFirstSubtypeAndWarnsOfASecond)
{
    Core::Testing::GroupLog warnings("vfx.anim_event_handler");
    auto& model = Model();
    model.AddComponent<CharacterAnimEventContext>("Hero", std::vector<Core::TagCat>{});
    auto& attacker = model.AddComponent<AttackerTargetContext>();
    auto& contexts = HandlerOf(model).ContextList();

    EXPECT_EQ(contexts.GetContextObject<ProjectileTargetContext>(true), &attacker);
    // A single subtype is unambiguous and must not warn.
    EXPECT_TRUE(warnings.Lines.empty());
    EXPECT_EQ(contexts.GetContextObject<CharacterAnimEventContext>(true), nullptr); // exact types are no subtypes
    EXPECT_FALSE(contexts.HasContextObject<CharacterAnimEventContext>(true));
    EXPECT_FALSE(contexts.HasContextObject<ProjectileTargetContext>()); // no context is of exactly the base type

    auto& defender = model.AddComponent<DefenderTargetContext>();
    contexts.AddUniqueContextObject(defender);
    // The first one registered still wins; the second only adds a warning that names both types.
    EXPECT_EQ(contexts.GetContextObject<ProjectileTargetContext>(true), &attacker);
    EXPECT_EQ(warnings
                  .Containing("Found animation contexts with type AttackerTargetContext and "
                              "DefenderTargetContext for ProjectileTargetContext")
                  .size(),
              1U);
}

TEST_F(EventTest, AContextListKeepsOnePerTypeAndForgetsOnesThatWentOrWereRemoved)
{
    auto& model = Model();
    auto& first = model.AddComponent<AttackerTargetContext>();
    auto& contexts = HandlerOf(model).ContextList();
    // Same type as first but on an unrelated object, so it can reach the list only by being added
    // explicitly.
    auto& other = Runtime->CreateObject("Other").AddComponent<AttackerTargetContext>();
    contexts.AddUniqueContextObject(other); // the present one stays
    EXPECT_EQ(contexts.GetContextObject<AttackerTargetContext>(), &first);

    contexts.RemoveContextObject(other); // by type: the registered one goes
    EXPECT_EQ(contexts.GetContextObject<AttackerTargetContext>(), nullptr);
    contexts.AddUniqueContextObject(other);
    // The list must answer null for a destroyed context, in the exact and in the derived lookup,
    // instead of handing out a dangling pointer.
    Runtime->Destroy(other);
    EXPECT_EQ(contexts.GetContextObject<AttackerTargetContext>(), nullptr);
    EXPECT_EQ(contexts.GetContextObject<ProjectileTargetContext>(true), nullptr);
}

using Instance = Avatar::Mesh::ObjectMeshInstance;

TEST_F(EventTest, TemplatesSetUpInstancesWithAHandlerWhenAnimatedAndTheirCharacterWhenTheyHaveOne)
{
    auto& animated = Runtime->CreateObject("Animated");
    animated.AddComponent<Engine::Animator>();
    auto& still = Runtime->CreateObject("Still");
    // The template sits on no game object; SetInstanceData works on the object behind the instance
    // it is given.
    AnimEventHandler handlerTemplate;
    Instance animatedInstance(animated);
    Instance stillInstance(still);
    handlerTemplate.SetInstanceData(animatedInstance);
    handlerTemplate.SetInstanceData(animatedInstance); // got, not added twice
    handlerTemplate.SetInstanceData(stillInstance);
    EXPECT_EQ(animated.GetComponents<AnimEventHandler>().size(), 1U);
    // Without an Animator the object gets no handler.
    EXPECT_EQ(still.GetComponent<AnimEventHandler>(), nullptr);

    CharacterAnimEventContext character("Hero_Vexa", std::vector<Core::TagCat>{{"Melee", "Style"}});
    character.SetInstanceData(animatedInstance);
    const auto* made = animated.GetComponent<CharacterAnimEventContext>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->CharacterId, "Hero_Vexa");
    EXPECT_EQ(made->SharedTags(), character.SharedTags()); // the very list, shared
    // A default-made context has no character to pass on, so the instance gets no component at
    // all.
    CharacterAnimEventContext empty;
    empty.SetInstanceData(stillInstance);
    EXPECT_EQ(still.GetComponent<CharacterAnimEventContext>(), nullptr);
}

// Dispatch.

struct ModeCase
{
    const char* Name;
    EntryHandlingModes Mode;
    // The first value is the fixed answer of the entry's condition, with nullopt for an entry
    // without conditions. The second is the key of its action, empty for none.
    std::vector<std::pair<std::optional<bool>, std::string>> Entries;
    // The log expected after one dispatch, in running order.
    Events Ran;
};

// EventTest already brings the test base class, so the parameter comes in through
// WithParamInterface and not through TestWithParam.
class DispatchModes : public EventTest, public testing::WithParamInterface<ModeCase>
{
};

TEST_P(DispatchModes, RunTheFirstOrEveryWillingEntryInOrder)
{
    auto& model = Model();
    auto& loader = model.AddComponent<PreloadedLoader>();
    // All three actions are loaded, even the one whose entry refuses, so only conditions and mode
    // decide what runs.
    for (const char* name : {"a", "b", "c"})
        loader.Loaded[name] = ActionTemplate(name, {name}).GetComponent<IAnimEventAction>();
    auto& dispatcher = Dispatcher("Dispatcher_Hit", GetParam().Mode, GetParam().Entries);

    // The event argument is null, and the expected lines end in "!"; the line expected from the
    // late template, which does get an event, has none.
    dispatcher.GetComponent<AnimEventDispatcherPrefab>()->OnAnimEvent(&model.GetTransform(),
                                                                      &HandlerOf(model).ContextList(), nullptr);
    EXPECT_EQ(*Log, GetParam().Ran);
}

// With a refusing and b and c willing, the first mode stops after b and the other goes on to c. A
// willing entry without an action still ends the search, so c stays silent there. The lambda turns
// each Name into part of the test name, so names must be unique and limited to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DispatchModes,
                         testing::Values(ModeCase{"FirstValid",
                                                  EntryHandlingModes::HandleFirstValidEntry,
                                                  {{false, "a"}, {true, "b"}, {true, "c"}},
                                                  {"b@Hero!"}},
                                         ModeCase{"AllValid",
                                                  EntryHandlingModes::HandleAllValidEntries,
                                                  {{false, "a"}, {true, "b"}, {true, "c"}},
                                                  {"b@Hero!", "c@Hero!"}},
                                         // Willing without an action: still the first willing entry.
                                         ModeCase{"FirstValidWithoutAction",
                                                  EntryHandlingModes::HandleFirstValidEntry,
                                                  {{false, "a"}, {true, ""}, {true, "c"}},
                                                  {}},
                                         ModeCase{"NoConditionsIsWilling",
                                                  EntryHandlingModes::HandleFirstValidEntry,
                                                  {{std::nullopt, "a"}, {true, "b"}},
                                                  {"a@Hero!"}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EventTest, AnEmptyConditionIsLoggedAndSkipped)
{
    Core::Testing::GroupLog errors("ruvadi.vfx");
    auto& entryObject = Runtime->CreateObject("HitEntry");
    // The null condition comes before a true one, so the entry is willing only if the null is
    // passed over and the rest is still evaluated. The entry has no action, which does not affect
    // its willingness.
    auto& entry = entryObject.AddComponent<AnimEventEntry>(
        AnimEventEntry::Conditions{nullptr, std::make_shared<FixedCondition>(true)}, std::nullopt);
    EXPECT_TRUE(entry.WillHandleEvent(nullptr, nullptr));
    EXPECT_EQ(errors.Containing("AnimEventEntry:HitEntry has an empty condition entry. please remove it").size(), 1U);
}

TEST_F(EventTest, ATemplateTheLoaderLacksIsLoadedNowAndRunsWhenItArrivesThenIsReleased)
{
    Core::Testing::GroupLog warnings("anim_events.dispatcher");
    auto& model = Model();
    model.AddComponent<PreloadedLoader>(); // loaded nothing
    // The factory runs only when the content is loaded, so the object and its action do not exist
    // before then. It captures the fixture to reach Log.
    Runtime->Content().Register("late-guid",
                                [this](Engine::Runtime& runtime) -> Engine::GameObject&
                                {
                                    auto& object = runtime.CreateObject("late-actions");
                                    object.AddComponent<RecordingAction>(Log, "late");
                                    return object;
                                });
    // The inner empty braces are an empty optional: the entry has no conditions and is therefore
    // willing.
    auto& dispatcher = Dispatcher("Dispatcher_Late", EntryHandlingModes::HandleFirstValidEntry, {{{}, "late-guid"}});
    HandlerOf(model).OnAnimationEvent(GameEvent(dispatcher));
    Frame(); // dispatched: the load starts
    EXPECT_TRUE(Log->empty());
    EXPECT_EQ(warnings.Containing("Loading component reference late-guid at runtime").size(), 1U);
    // The load may take a few frames. The loop allows up to three and stops at the first log line,
    // so the test does not depend on the exact frame.
    for (int frame = 0; frame < 3 && Log->empty(); ++frame)
        Frame();
    EXPECT_EQ(*Log, (Events{"late@Hero"})); // with the event, by value
    // No load may stay counted once the action has run, or the content would never be given back.
    EXPECT_EQ(Runtime->Content().LoadCount("late-guid"), 0);
}

TEST_F(EventTest, ALateTemplateFindsNoModelThatWentMeanwhile)
{
    auto& model = Model();
    Runtime->Content().Register("late-guid",
                                [this](Engine::Runtime& runtime) -> Engine::GameObject&
                                {
                                    auto& object = runtime.CreateObject("late-actions");
                                    object.AddComponent<RecordingAction>(Log, "late");
                                    return object;
                                });
    auto& dispatcher = Dispatcher("Dispatcher_Late", EntryHandlingModes::HandleFirstValidEntry, {{{}, "late-guid"}});
    HandlerOf(model).OnAnimationEvent(GameEvent(dispatcher));
    Frame();
    // The load has started but its action has not run, so the pending event now refers to a model
    // that no longer exists.
    Runtime->Destroy(model);
    // One frame more than the test above allows at most, so a load that finishes late still has
    // its chance to run something wrongly.
    for (int frame = 0; frame < 4; ++frame)
        Frame();
    EXPECT_TRUE(Log->empty());
    // The load is released even though no action ran.
    EXPECT_EQ(Runtime->Content().LoadCount("late-guid"), 0);
}

TEST_F(EventTest, PreloadingAsksTheLoaderForTheWillingEntriesItHasNotSeen)
{
    auto& model = Model();
    auto& loader = model.AddComponent<PreloadedLoader>();
    // Already loaded, so b must not be requested again.
    loader.Loaded["b"] = ActionTemplate("b", {"b"}).GetComponent<IAnimEventAction>();
    auto& all = Dispatcher("Dispatcher_All", EntryHandlingModes::HandleAllValidEntries,
                           {{false, "a"}, {true, "b"}, {true, "c"}, {std::nullopt, "d"}});
    auto& first = Dispatcher("Dispatcher_First", EntryHandlingModes::HandleFirstValidEntry, {{true, "e"}, {true, "f"}});
    all.GetComponent<AnimEventDispatcherPrefab>()->PreloadAnimEventActions(&model.GetTransform(), nullptr);
    first.GetComponent<AnimEventDispatcherPrefab>()->PreloadAnimEventActions(&model.GetTransform(), nullptr);
    // In the first dispatcher a refuses and b is present, which leaves c and d, the latter willing
    // for lack of conditions. In the second, e is the first willing entry and ends the search, so
    // f is never requested.
    EXPECT_EQ(loader.Requested, (Events{"c", "d", "e"}));
    // Preloading only requests; it runs no action, not even the loaded b.
    EXPECT_TRUE(Log->empty());
}

TEST_F(EventTest, EntriesAreGatheredFromTheWholeTemplateInactiveChildrenIncluded)
{
    auto& dispatcher = Dispatcher("Dispatcher_Tree", EntryHandlingModes::HandleAllValidEntries, {{true, "a"}});
    auto& hidden = Runtime->CreateObject("hidden");
    hidden.GetTransform().SetParent(&dispatcher.GetTransform());
    hidden.SetActive(false);
    hidden.AddComponent<AnimEventEntry>(AnimEventEntry::Conditions{}, ComponentReferenceAnimEventAction("b"));
    // One entry comes from Dispatcher and one from the inactive child. A search limited to active
    // objects would find only the first.
    EXPECT_EQ(dispatcher.GetComponent<AnimEventDispatcherPrefab>()->Dispatchers().size(), 2U);
}

// Conditions.

TEST_F(EventTest, ACharacterConditionMatchesTagTextsWhateverTheCategory)
{
    auto& model = Model();
    model.AddComponent<CharacterAnimEventContext>("Hero", std::vector<Core::TagCat>{{"Melee", "Style"}});
    auto& contexts = HandlerOf(model).ContextList();
    // Same text under another category, which has to match. The next condition is the reverse, the
    // same category with another text, and has to fail.
    const CharacterAnimEventCondition melee("melee", {{"Melee", "OtherCategory"}});
    const CharacterAnimEventCondition ranged("ranged", {{"Ranged", "Style"}});
    EXPECT_TRUE(melee.IsTrue(&model.GetTransform(), &contexts));
    EXPECT_FALSE(ranged.IsTrue(&model.GetTransform(), &contexts));
    EXPECT_FALSE(melee.IsTrue(&model.GetTransform(), nullptr)); // no contexts: no character
}

class FeatureUIManager final : public UI::Framework::Testing::QuietUIManager
{
public:
    [[nodiscard]] State::FeatureState GetCurrentFeature() const override { return Current; }
    // Set by the test before the condition is asked; the condition sees it through
    // GetCurrentFeature.
    State::FeatureState Current = State::FeatureState::None;
};

struct FeatureCase
{
    const char* Name;
    State::FeatureState Current;
    bool Holds;
};

class FeatureCondition : public testing::TestWithParam<FeatureCase>
{
};

TEST_P(FeatureCondition, HoldsWhenEveryCurrentFeatureBitIsAllowed)
{
    auto ui = std::make_shared<FeatureUIManager>();
    ui->Current = GetParam().Current;
    // The guard needs a name so that the swap lasts until the end of the test; a discarded one
    // would be gone before the condition is asked.
    const auto slot = Core::Singleton<UI::Framework::IUIManager>::Temp(ui);
    const FeatureAnimEventCondition combatOnly("combat only", State::FeatureState::Combat);
    EXPECT_EQ(combatOnly.IsTrue(nullptr, nullptr), GetParam().Holds);
}

// The rule is that no current bit may lie outside the allowed ones. None has no bits and so
// passes, while 8 | 64 sets two, and a single one outside Combat is enough to fail.
INSTANTIATE_TEST_SUITE_P(Cases, FeatureCondition,
                         testing::Values(FeatureCase{"InCombat", State::FeatureState::Combat, true},
                                         FeatureCase{"NoFeature", State::FeatureState::None, true},
                                         FeatureCase{"OnTheMap", State::FeatureState::Map, false},
                                         FeatureCase{"CombatAndMore", static_cast<State::FeatureState>(8 | 64), false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(FeatureConditionWithoutUIManager, Fails)
{
    // With every bit allowed the mask cannot be what refuses, so the false result comes from the
    // absent UI manager. This is a plain TEST that installs none.
    const FeatureAnimEventCondition any("any", static_cast<State::FeatureState>(-1));
    EXPECT_FALSE(any.IsTrue(nullptr, nullptr));
}

} // namespace
} // namespace Ruvadi::Animation::Events::Testing
