/*
 * Checks how registered scene actor and action kinds turn JSON fields into configured components,
 * and that a bad field comes back as an error value with a telling message. The fixture registers
 * the kinds in SetUp with asset lookups that know one clip and one template. Single kinds are then
 * read through MakeActor and MakeAction with an empty scope, while references between actions go
 * through CutsceneDescription::Read, which sees the whole cutscene. A result has to be tested for
 * success before it is dereferenced.
 */
#include "cinematics/actors/SceneActorKinds.h"

#include "cinematics/CutsceneDescription.h"
#include "cinematics/PlayAnimationAction.h"
#include "cinematics/PlaybackSpeedAction.h"
#include "cinematics/actors/LightActor.h"
#include "cinematics/actors/MeshActor.h"
#include "cinematics/actors/ParticleActor.h"
#include "cinematics/actors/tests/ActorTestKit.h"
#include "engine/AnimationClip.h"
#include "engine/ObjectTemplate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Ruvadi::Cinematics::Actors
{
namespace
{

using nlohmann::json;

class SceneActorKindsTest : public ActorTest
{
protected:
    // Filled in SetUp; GoogleTest builds a new fixture for each test, so registrations don't carry
    // over from one test to the next.
    CutsceneKinds Kinds;
    // Held by the fixture so that a test can compare the clip an action received by pointer.
    AnimationClipRef Wave = std::make_shared<Engine::AnimationClip>("Wave", 2.0f);
    std::shared_ptr<const Engine::ObjectTemplate> Hero = std::make_shared<Engine::ObjectTemplate>(
        "FixtureHero", [](Engine::Runtime& runtime) -> Engine::GameObject& { return runtime.CreateObject("Hero"); });

    void SetUp() override
    {
        // The lookups capture the fixture, which also owns Kinds and the assets. A name they don't
        // know gives null, and the kinds report that as an error naming the field's value.
        SceneKindAssets assets;
        assets.Clip = [this](std::string_view name)
        {
            return name == "Wave" ? Wave : nullptr;
        };
        assets.Template = [this](std::string_view name)
        {
            return name == "FixtureHero" ? Hero : std::shared_ptr<const Engine::ObjectTemplate>();
        };
        ASSERT_TRUE(AddSceneActorKinds(Kinds, assets));
    }
    // Each call makes a new object, so the components of two kinds never end up on the same one.
    Engine::GameObject& Object() { return Runtime.CreateObject("Made"); }
};

TEST_F(SceneActorKindsTest, ReadsTheAuthoredFieldsOfEachKind)
{
    auto mesh = Kinds.MakeActor("MeshActor", Object(), json{{"model", "FixtureHero"}}, {});
    ASSERT_TRUE(mesh);
    auto* meshActor = dynamic_cast<MeshActor*>(*mesh);
    ASSERT_NE(meshActor, nullptr);
    // The actor is named by the model in its fields, not by the object "Made" it sits on.
    EXPECT_EQ(meshActor->GetAbstractActorName(), "FixtureHero");
    ASSERT_NE(meshActor->_mesh, nullptr);

    auto light = Kinds.MakeActor("LightActor", Object(), json{{"includeUserLayers", true}}, {});
    ASSERT_TRUE(light);
    EXPECT_TRUE(dynamic_cast<LightActor*>(*light)->_includeUserLayers);

    // Enumerations are authored as numbers: wrapMode 4 becomes PingPong and rigType 5 becomes
    // Tall.
    auto play = Kinds.MakeAction("PlayAnimationAction", Object(),
                                 json{{"clip", "Wave"}, {"fadeInFrames", 10}, {"wrapMode", 4}, {"rigType", 5}}, {});
    ASSERT_TRUE(play);
    auto* playAction = dynamic_cast<PlayAnimationAction*>(*play);
    EXPECT_EQ(playAction->_clip, Wave);
    EXPECT_EQ(playAction->_fadeInFrames, 10);
    EXPECT_EQ(playAction->_wrapMode, AnimationWrapMode::PingPong);
    EXPECT_EQ(playAction->_rigType, Animation::AnimationRigType::Tall);
    // Not among the fields given above, so this is the default.
    EXPECT_TRUE(playAction->_applyRootMotion);

    // A whole number is accepted for a float field, and a duration of 0 is valid.
    auto speed = Kinds.MakeAction("PlaybackSpeedAction", Object(), json{{"playbackSpeed", 2}, {"duration", 0}}, {});
    ASSERT_TRUE(speed);
    EXPECT_FLOAT_EQ(dynamic_cast<PlaybackSpeedAction*>(*speed)->_playbackSpeed, 2.0f);
    // An empty object is enough here: this kind has no field that must be given.
    EXPECT_TRUE(Kinds.MakeActor("VirtualActor", Object(), json::object(), {}));
    EXPECT_TRUE(Kinds.MakeActor("ParticleActor", Object(), json{{"enableAtStart", true}}, {}));
}

TEST_F(SceneActorKindsTest, BadFieldsAreErrorValues)
{
    struct Case
    {
        const char* Kind;
        json Fields;
        const char* Says;
    };
    // The rows cover an unknown asset name, a wrong JSON type, an unknown field and a number out
    // of range. Says is searched for as a part of the message, so the wording around it may change
    // without breaking the test.
    const Case actors[] = {
        {"MeshActor", json{{"model", "Nobody"}}, "names no template 'Nobody'"},
        {"MeshActor", json{{"model", 3}}, "'model' is not a text"},
        {"CardActor", json{{"sprite", "Portrait"}}, "names no sprite 'Portrait'"},
        {"LightActor", json{{"includeDefaultLayers", "yes"}}, "is not true or false"},
        {"VirtualActor", json{{"position", 1}}, "'position' is not a field"},
        {"DialogCanvasActor", json{{"verticalAlignment", 3}}, "'verticalAlignment' is outside 0 to 2"},
    };
    for (const Case& c : actors)
    {
        auto made = Kinds.MakeActor(c.Kind, Object(), c.Fields, {});
        ASSERT_FALSE(made) << c.Kind;
        EXPECT_NE(made.Error().Message.find(c.Says), std::string::npos) << made.Error().Message;
    }
    // wrapMode 3 lies between valid values and is still refused, since the field takes a set of
    // numbers; rigType takes a range, so 7 fails just past its end.
    const Case actions[] = {
        {"PlayAnimationAction", json{{"wrapMode", 3}}, "'wrapMode' is not 0, 1, 2, 4 or 8"},
        {"PlayAnimationAction", json{{"rigType", 7}}, "'rigType' is outside 0 to 6"},
        {"PlayAnimationAction", json{{"fadeInFrames", -1}}, "'fadeInFrames' is outside"},
        {"PlayAnimationAction", json{{"clip", "Dance"}}, "names no clip 'Dance'"},
        {"PlaybackSpeedAction", json{{"playbackSpeed", "fast"}}, "is not a number"},
    };
    for (const Case& c : actions)
    {
        auto made = Kinds.MakeAction(c.Kind, Object(), c.Fields, {});
        ASSERT_FALSE(made) << c.Kind;
        EXPECT_NE(made.Error().Message.find(c.Says), std::string::npos) << made.Error().Message;
    }
}

// A play that ends with another action names it by its name in the description, wherever that action is listed.
TEST_F(SceneActorKindsTest, APlayNamesTheActionWhoseEndEndsItAndNeitherItselfNorAnActionThatIsNot)
{
    // Builds the same cutscene with a chosen target for the first actor's play. The action "Walk"
    // belongs to the second actor, so a reader that resolved names while going through the list
    // would not find it yet.
    const auto described = [](const char* target)
    {
        return std::string(R"({"name": "cine_Walk", "actors": [
            {"kind": "MeshActor", "name": "Hero", "fields": {"model": "FixtureHero"}, "actions": [
              {"kind": "PlayAnimationAction", "name": "Wave", "segment": 0,
               "fields": {"clip": "Wave", "useTargetActionDuration": true, "targetAction": ")") +
               target + R"("}}]},
            {"kind": "MeshActor", "name": "Guide", "fields": {"model": "FixtureHero"}, "actions": [
              {"kind": "PlayAnimationAction", "name": "Walk", "segment": 0, "fields": {"clip": "Wave"}}]}]})";
    };
    const auto made = CutsceneDescription::Read(described("Walk"), Kinds, Runtime);
    ASSERT_TRUE(made) << made.Error().Message;
    Engine::GameObject& cutscene = (*made)->Instantiate(Runtime);
    const auto* scene = cutscene.GetComponent<Cutscene>();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->Actors().size(), 2u);
    // The reference must point into the cutscene just instantiated, so the expected action and
    // actor are taken from that cutscene's own list.
    const auto& wave = dynamic_cast<const PlayAnimationAction&>(*scene->Actors()[0]->AllActions()[0]);
    const AbstractAction* walk = scene->Actors()[1]->AllActions()[0];
    EXPECT_EQ(wave._target.Action(), walk) << "an action listed later is found";
    EXPECT_EQ(wave._target._actor, scene->Actors()[1]);

    // "Wave" would make the play wait for its own end; "Run" is listed nowhere. Both must fail in
    // Read, before anything is instantiated.
    for (const auto& [target, says] :
         {std::pair{"Wave", "names its own action 'Wave'"}, std::pair{"Run", "names no action 'Run'"}})
    {
        const auto refused = CutsceneDescription::Read(described(target), Kinds, Runtime);
        ASSERT_FALSE(refused) << target;
        EXPECT_NE(refused.Error().Message.find(says), std::string::npos) << refused.Error().Message;
    }
    const auto alone = Kinds.MakeAction("PlayAnimationAction", Object(), json{{"targetAction", "Walk"}}, {});
    ASSERT_FALSE(alone) << "a kind read outside a description has no actions to name";
    EXPECT_NE(alone.Error().Message.find("'targetAction'"), std::string::npos) << alone.Error().Message;
}

TEST_F(SceneActorKindsTest, RegisteringTwiceIsRefused)
{
    // SetUp has already taken the names, so this call is refused whatever assets it brings, and a
    // kind from the first registration is still known afterwards.
    EXPECT_FALSE(AddSceneActorKinds(Kinds, {}));
    EXPECT_TRUE(Kinds.HasActionKind("PlaybackSpeedAction"));
}

} // namespace
} // namespace Ruvadi::Cinematics::Actors
