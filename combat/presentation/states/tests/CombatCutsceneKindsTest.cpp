// The combat cutscenes' kinds as a description names them: the role actor's role by name, the animation action's
// combat state by number, and the refusals of what a description may get wrong.

#include "combat/presentation/states/CombatCutsceneKinds.h"

#include "cinematics/CutsceneKinds.h"
#include "combat/presentation/board/CombatAnimationCriteria.h"
#include "combat/presentation/board/HideUnusedMeshesAction.h"
#include "combat/presentation/board/HighlightActorAction.h"
#include "combat/presentation/board/PlayCombatPrioritySetAnimationAction.h"
#include "combat/presentation/board/SwappableCombatMeshActor.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace Ruvadi::Combat::Presentation
{
namespace
{

// Exercises the registry of combat cutscene kinds from the outside: a test creates a bare game
// object, hands it with a JSON description to MakeActor or MakeAction, and then reads the fields
// of the component left on that object. The runtime owns the objects, so tests hold references to
// them. gtest builds a new fixture for each test, so the registry starts without kinds and SetUp
// fills it before the body runs. Refusals are checked by looking for a part of the message in the
// returned error.
class CombatCutsceneKinds : public testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs against a registry
    // whose kinds were not added.
    void SetUp() override { ASSERT_TRUE(AddCombatCutsceneKinds(m_kinds)); }

    // The runtime is here to create and own objects; the tests never tick it, as making a kind is
    // finished when the call returns.
    Engine::Runtime m_runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    Cinematics::CutsceneKinds m_kinds;
    Cinematics::KindReadScope m_scope;
};

TEST_F(CombatCutsceneKinds, ARoleActorStandsInTheRoleItsDescriptionNames)
{
    auto& object = m_runtime.CreateObject("Target2");
    const auto made =
        m_kinds.MakeActor(SwappableCombatMeshActor::kKindName, object, nlohmann::json{{"role", "Target2"}}, m_scope);
    // This must be fatal: the next line dereferences the component, which is expected on the
    // object only after a successful make.
    ASSERT_TRUE(made.HasValue()) << made.Error().Message;
    EXPECT_EQ(object.GetComponent<SwappableCombatMeshActor>()->_role, ActorRole::Target2);

    // A second object keeps this component apart from the first. Its description is an empty JSON
    // object, which is accepted: a missing role is NONE, whereas a role that is present but
    // unknown is refused.
    auto& unnamed = m_runtime.CreateObject("Extra");
    ASSERT_TRUE(m_kinds.MakeActor(SwappableCombatMeshActor::kKindName, unnamed, nlohmann::json::object(), m_scope));
    EXPECT_EQ(unnamed.GetComponent<SwappableCombatMeshActor>()->_role, ActorRole::NONE) << "no role: nobody stands in";
}

TEST_F(CombatCutsceneKinds, TheAnimationActionPlaysTheCombatStateItsDescriptionNumbers)
{
    auto& object = m_runtime.CreateObject("User_Attack");
    // The state is given by number, and 16 lies within the 0 to 19 that the refusal cases below
    // expect. The test checks that criteria were built from it, not which ones.
    const auto made = m_kinds.MakeAction(PlayCombatPrioritySetAnimationAction::kKindName, object,
                                         nlohmann::json{{"state", 16}, {"applyRootMotion", false}}, m_scope);
    ASSERT_TRUE(made.HasValue()) << made.Error().Message;
    auto* action = object.GetComponent<PlayCombatPrioritySetAnimationAction>();
    ASSERT_NE(action->_combatAnimationCriteria, nullptr);
    EXPECT_FALSE(action->_applyRootMotion);
}

TEST_F(CombatCutsceneKinds, TheHidingAndHighlightActionsAreMadeFromTheirDescriptions)
{
    auto& hide = m_runtime.CreateObject("Hide_Unused");
    const auto hidden = m_kinds.MakeAction(HideUnusedMeshesAction::kKindName, hide, nlohmann::json::object(), m_scope);
    ASSERT_TRUE(hidden.HasValue()) << hidden.Error().Message;
    EXPECT_NE(hide.GetComponent<HideUnusedMeshesAction>(), nullptr);

    auto& on = m_runtime.CreateObject("User_Highlight_On");
    const auto made = m_kinds.MakeAction(HighlightActorAction::kKindName, on,
                                         nlohmann::json{{"role", "Target1"}, {"enable", true}}, m_scope);
    ASSERT_TRUE(made.HasValue()) << made.Error().Message;
    const auto* action = on.GetComponent<HighlightActorAction>();
    EXPECT_EQ(action->_whichActorToHighlight, ActorRole::Target1);
    EXPECT_TRUE(action->_enableHighlight);

    // The description leaves out "enable" on purpose, to pin the value a missing field gets.
    auto& off = m_runtime.CreateObject("User_Highlight_Off");
    ASSERT_TRUE(m_kinds.MakeAction(HighlightActorAction::kKindName, off, nlohmann::json{{"role", "User"}}, m_scope));
    EXPECT_FALSE(off.GetComponent<HighlightActorAction>()->_enableHighlight) << "switched off unless it says on";
}

TEST_F(CombatCutsceneKinds, RefusesWhatADescriptionGetsWrongWithTheFieldItNames)
{
    // Error is only a part of the expected message, so a case fixes the words that matter and
    // leaves the rest free. The cases cover an unknown role, a value of the wrong JSON type, a
    // number out of range and a field the kind does not have. The role "7" is there to show that a
    // number written as text is not taken for a role.
    struct Case
    {
        const char* Kind;
        const char* Json;
        const char* Error;
    };
    for (const Case& c :
         {Case{SwappableCombatMeshActor::kKindName, R"({"role": "Target25"})", "field 'role' names no role (Target25)"},
          Case{SwappableCombatMeshActor::kKindName, R"({"role": "7"})", "names no role (7)"},
          Case{SwappableCombatMeshActor::kKindName, R"({"role": 3})", "field 'role' is not a text"},
          Case{SwappableCombatMeshActor::kKindName, R"({"mesh": "ent_Grunt"})",
               "field 'mesh' is not a field of the kind"},
          Case{PlayCombatPrioritySetAnimationAction::kKindName, R"({"state": 20})", "field 'state' is outside 0 to 19"},
          Case{PlayCombatPrioritySetAnimationAction::kKindName, R"({"state": 1.5})", "is not a whole number"},
          Case{PlayCombatPrioritySetAnimationAction::kKindName, R"({"applyRootMotion": 1})", "is not true or false"},
          Case{HideUnusedMeshesAction::kKindName, R"({"role": "User"})", "field 'role' is not a field of the kind"},
          Case{HighlightActorAction::kKindName, R"({"role": "Prop9"})", "field 'role' names no role (Prop9)"},
          Case{HighlightActorAction::kKindName, R"({"role": "User", "enable": "yes"})", "is not true or false"},
          Case{HighlightActorAction::kKindName, R"({"actor": "User"})", "field 'actor' is not a field of the kind"}})
    {
        // Every case gets its own object, so nothing left by an earlier attempt can affect the
        // next, even though the objects share a name.
        auto& object = m_runtime.CreateObject("made");
        const auto json = nlohmann::json::parse(c.Json);
        // Comparing through std::string compares the characters; two plain character pointers
        // would compare addresses.
        const bool actor = std::string(c.Kind) == SwappableCombatMeshActor::kKindName;
        // Actors and actions are made by different methods, so each branch is a lambda called on
        // the spot that reduces its result to the message. A description that is accepted gives no
        // message, so the search below finds nothing and the case fails.
        const std::string error = actor ? [&] {
            const auto made = m_kinds.MakeActor(c.Kind, object, json, m_scope);
            return made.HasValue() ? std::string() : made.Error().Message;
        }()
                                        : [&] {
                                              const auto made = m_kinds.MakeAction(c.Kind, object, json, m_scope);
                                              return made.HasValue() ? std::string() : made.Error().Message;
                                          }();
        // A non-fatal check lets the remaining cases run; the JSON is printed because it
        // identifies the failing one.
        EXPECT_NE(error.find(c.Error), std::string::npos) << c.Json << ": '" << error << "'";
    }
}

TEST_F(CombatCutsceneKinds, AreRegisteredOnce)
{
    // SetUp has already added the kinds to this registry, so this is the second call and has to
    // report failure.
    EXPECT_FALSE(AddCombatCutsceneKinds(m_kinds));
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
