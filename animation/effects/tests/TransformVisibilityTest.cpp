/*
 * Tests the character dissolve, which loads a texture, gathers the dissolve materials below a hero
 * and moves their height and glow over time. The fixture builds a small object tree in a runtime
 * that stands in for the shared one and runs on a clock moved by hand. A typical test calls Ready
 * to add the component and finish its load, starts a transition with DoTransform, steps through it
 * with Frame, and reads the results from the materials and the global keyword. The load has to
 * finish first, because a dissolve that gathered no materials changes none.
 */
#include "animation/effects/CharacterTransformVisibility.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/ShaderGlobals.h"
#include "engine/TextureAsset.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Animation::Effects
{
namespace
{

using Transition = CharacterTransformVisibility::VisibilityTransition;
using Settings = CharacterTransformVisibility::CharacterTransformVisibilitySettings;

// The component asks for its texture under this address. The fixture registers the test texture
// with it, and the tests for failed and slow loads set the load's behaviour through the same key.
constexpr const char* kAddress = "VFX_T_Dissolve_Characters";

// The tree is Hero, then Body with Cape below it, plus Plain and the inactive Hidden beside Body.
// Body and Cape have different radii, 2 and 3, so a height computed from the wrong material's
// radius shows up as a wrong number.
class TransformVisibilityTest : public testing::Test
{
protected:
    // The runtime takes m_clock and the swap takes m_runtime, so these three fields must stay
    // declared in that order: C++ initialises members as they are declared, whatever the order of
    // this list.
    TransformVisibilityTest()
        : m_runtime(std::make_shared<Engine::Runtime>(m_clock, NoFirstScene(), Engine::DeviceInfo{})),
          m_runtimeSwap(Core::Singleton<Engine::Runtime>::Temp(m_runtime))
    {
        Hero = &m_runtime->CreateObject("Hero");
        Body = &Part("Body", *Hero, {"_ObjPos", "_DissolveEmission", "_DissolveTex", "_Radius"}, 2.0f);
        // Cape hangs one level deeper and declares nothing but _Radius, so it covers both a search
        // below the hero's direct children and a material recognised by a single property.
        Cape = &Part("Cape", *Body, {"_Radius"}, 3.0f);
        Plain = &Part("Plain", *Hero, {}, 0.0f);
        // Hidden declares a dissolve property and has a radius, so being inactive is what keeps it
        // out of the gathered materials.
        Part("Hidden", *Hero, {"_ObjPos"}, 1.0f).SetActive(false);
        m_runtime->Content().Register(kAddress,
                                      std::make_shared<Engine::TextureAsset>(kAddress, Engine::Texture2D(2, 2)));
    }

    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }
    // A renderer whose material declares the given dissolve properties and names its radius.
    Engine::GameObject& Part(const std::string& name, Engine::GameObject& parent,
                             const std::vector<std::string>& properties, float radius)
    {
        auto& object = m_runtime->CreateObject(name);
        object.GetTransform().SetParent(&parent.GetTransform());
        auto shader = std::make_shared<Engine::Shader>("Dissolve");
        for (const auto& property : properties)
            shader->DeclareProperty(property);
        auto material = std::make_shared<Engine::Material>(shader);
        // A radius of zero means that none is written to the material, which is how Plain ends up
        // with neither a dissolve property nor a radius value.
        if (radius != 0.0f)
            material->SetFloat("_Radius", radius);
        object.AddComponent<Engine::MeshRenderer>().SetMaterial(material);
        return object;
    }
    // The clock moves before the tick, so the tick already sees the new time. Frame(0.0) ticks the
    // runtime without using up any of a transition's length.
    void Frame(double seconds = 0.1)
    {
        m_clock->Advance(seconds);
        m_runtime->Tick();
    }
    // Loaded and gathered.
    CharacterTransformVisibility& Ready()
    {
        auto& dissolve = Hero->AddComponent<CharacterTransformVisibility>();
        const auto tasks = dissolve.InitializeLoadingTasks();
        Frame(0.0);
        // These are EXPECT checks because the ASSERT macros of gtest return without a value, which
        // does not compile in a function that returns a reference.
        EXPECT_EQ(tasks.size(), 1u);
        EXPECT_TRUE(tasks.front().IsDone());
        return dissolve;
    }
    static Engine::Material& MaterialOf(Engine::GameObject& object)
    {
        return *object.GetComponent<Engine::MeshRenderer>()->Materials().front();
    }
    // The dissolve keeps its height in the y of _ObjPos. Cape is read through here too, although
    // its shader does not declare that property.
    static float HeightOf(Engine::GameObject& object)
    {
        return MaterialOf(object).GetVector(Engine::Shader::PropertyToID("_ObjPos")).y;
    }
    static Engine::Color EmissionOf(Engine::GameObject& object)
    {
        return MaterialOf(object).GetColor("_DissolveEmission");
    }
    // Asks the runtime's shader globals rather than a material, so no object is needed to read it.
    [[nodiscard]] bool KeywordOn() const
    {
        return m_runtime->Extension<Engine::ShaderGlobals>().IsKeywordEnabled("_TRANSITION_ON");
    }
    // Sets the direction and the seconds. The other settings keep their defaults, among them the
    // scroll speed.
    static Settings Over(Transition transition, float length)
    {
        Settings settings;
        settings.visibilityTransition = transition;
        settings.transitionLength = length;
        return settings;
    }

    // Declared first and therefore destroyed last, so it is still there while the fields below are
    // torn down.
    Core::Testing::LogCapture Log;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> m_runtime;
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap;
    // Plain pointers to objects the runtime created, owning nothing. Once a test has destroyed
    // Hero it no longer uses them.
    Engine::GameObject* Hero = nullptr;
    Engine::GameObject* Body = nullptr;
    Engine::GameObject* Cape = nullptr;
    Engine::GameObject* Plain = nullptr;
};

// The gathered list is compared by address and in tree order, parent before child: it holds the
// very materials the renderers use, so writing to them changes the characters directly.
TEST_F(TransformVisibilityTest, TheLoadedTextureGoesOnTheActiveDissolveMaterialsOnly)
{
    auto& dissolve = Ready();
    ASSERT_NE(dissolve.DissolveTexture(), nullptr);
    EXPECT_EQ(dissolve.DissolveTexture()->Width(), 2);
    ASSERT_EQ(dissolve.Materials().size(), 2u);
    EXPECT_EQ(dissolve.Materials()[0].get(), &MaterialOf(*Body));
    EXPECT_EQ(dissolve.Materials()[1].get(), &MaterialOf(*Cape));
    EXPECT_EQ(MaterialOf(*Body).GetTexture(Engine::Shader::PropertyToID("_DissolveTex")), dissolve.DissolveTexture());
    EXPECT_EQ(MaterialOf(*Plain).GetTexture(Engine::Shader::PropertyToID("_DissolveTex")), nullptr);
    EXPECT_TRUE(KeywordOn()) << "on from creation";
}

TEST_F(TransformVisibilityTest, AFailedLoadIsAnErrorAndLeavesTheMaterialsAlone)
{
    m_runtime->Content().SetLoadBehaviour(kAddress, Engine::LoadBehaviour::Fail("gone"));
    auto& dissolve = Hero->AddComponent<CharacterTransformVisibility>();
    const auto tasks = dissolve.InitializeLoadingTasks();
    Frame(0.0);
    ASSERT_EQ(tasks.size(), 1u);
    // A failed load still counts as done, so whoever waits for the task is not held up by a
    // missing texture.
    EXPECT_TRUE(tasks.front().IsDone());
    EXPECT_EQ(Log.Containing("Unable to load character dissolving texture").size(), 1u);
    // The dissolve's group, made by the error above, carries the caller's stack on its lines.
    EXPECT_TRUE(Core::LogGroup::Create("VFX", Core::LogLevel::Error).StackTrace());
    EXPECT_TRUE(dissolve.Materials().empty());
    // The height is the telling check below: had Body been gathered, it would read 2.0, its radius
    // times an amount of 1.
    dissolve.DoForceInvisible();
    EXPECT_EQ(EmissionOf(*Body), Engine::Color::White()) << "nothing gathered, nothing set";
    EXPECT_FLOAT_EQ(HeightOf(*Body), 0.0f);
}

TEST_F(TransformVisibilityTest, BothDirectionsRunTheirCurveOverTheLengthAndCallBackOnceAtTheEnd)
{
    struct Case
    {
        Transition To;
        float Start;
        float Half;
        float End;
    };
    // An amount of 0 is fully visible and 1 fully invisible, so the two directions mirror each
    // other and meet at 0.5.
    for (const Case& c :
         {Case{Transition::BecomeInvisible, 0.0f, 0.5f, 1.0f}, Case{Transition::BecomeVisible, 1.0f, 0.5f, 0.0f}})
    {
        auto& dissolve = Ready();
        int done = 0;
        dissolve.DoTransform([&done] { ++done; }, Over(c.To, 1.0f));
        EXPECT_FLOAT_EQ(dissolve.TransformPct(), c.Start);
        EXPECT_TRUE(dissolve.IsTransforming());
        Frame(0.0);
        // Half of the one-second length gives an amount of 0.5, so Body's height is 2.0 * 0.5 =
        // 1.0 and Cape's 3.0 * 0.5 = 1.5.
        Frame(0.5);
        EXPECT_NEAR(dissolve.TransformPct(), c.Half, 1e-4f);
        // The height is each material's own radius times the amount.
        EXPECT_NEAR(HeightOf(*Body), 2.0f * c.Half, 1e-4f);
        EXPECT_NEAR(HeightOf(*Cape), 3.0f * c.Half, 1e-4f);
        EXPECT_NEAR(EmissionOf(*Body).r, c.Half, 1e-4f);
        EXPECT_FLOAT_EQ(EmissionOf(*Body).a, 1.0f);
        // This 0.5 is the default scroll speed, which Over leaves alone, and not the half-way
        // amount.
        EXPECT_FLOAT_EQ(MaterialOf(*Body).GetFloat("_ScrollSpeed"), 0.5f);
        EXPECT_TRUE(KeywordOn());
        EXPECT_EQ(done, 0);
        // Now 1.1 seconds have passed, more than the length, yet the amount stops exactly at its
        // end value.
        Frame(0.6);
        EXPECT_FLOAT_EQ(dissolve.TransformPct(), c.End);
        EXPECT_NEAR(HeightOf(*Body), 2.0f * c.End, 1e-4f);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(dissolve.IsTransforming());
        Frame(1.0);
        EXPECT_EQ(done, 1);
        // The next pass adds a new component to the same hero, so this one has to go first. Its
        // callback also refers to this pass's counter.
        m_runtime->Destroy(dissolve);
        Frame(0.0);
    }
}

TEST_F(TransformVisibilityTest, ASecondTransitionRestartsFromItsBeginningAndOnlyItsCallbackRuns)
{
    auto& dissolve = Ready();
    int first = 0;
    int second = 0;
    dissolve.DoTransform([&first] { ++first; }, Over(Transition::BecomeInvisible, 1.0f));
    Frame(0.0);
    Frame(0.6);
    ASSERT_GT(dissolve.TransformPct(), 0.5f);
    dissolve.DoTransform([&second] { ++second; }, Over(Transition::BecomeInvisible, 1.0f));
    EXPECT_FLOAT_EQ(dissolve.TransformPct(), 0.0f);
    Frame(0.0);
    Frame(0.6);
    // The first transition would have ended by now, 1.2 seconds after its start. An amount of 0.6
    // shows that time counts from the second call.
    EXPECT_NEAR(dissolve.TransformPct(), 0.6f, 1e-4f);
    Frame(0.6);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(TransformVisibilityTest, TheSettingsAreCopiedAndATransitionWithoutThemReusesTheLast)
{
    auto& dissolve = Ready();
    Settings settings = Over(Transition::BecomeVisible, 2.0f);
    settings.materialScrollSpeed = 1.25f;
    dissolve.DoTransform(nullptr, settings);
    // If the component kept a reference to these settings, the change would turn the running
    // two-second transition into a much shorter one in the other direction.
    settings.transitionLength = 0.1f;
    settings.visibilityTransition = Transition::BecomeInvisible;
    Frame(0.0);
    Frame(1.0);
    EXPECT_NEAR(dissolve.TransformPct(), 0.5f, 1e-4f) << "still two seconds, still becoming visible";
    EXPECT_FLOAT_EQ(MaterialOf(*Body).GetFloat("_ScrollSpeed"), 1.25f);
    int done = 0;
    dissolve.DoTransform([&done] { ++done; });
    // The earlier 0.5 confirmed the length, 1.0 of 2.0 seconds. Starting at 1.0 and ending at 0.0
    // confirms that the direction was kept as well.
    EXPECT_FLOAT_EQ(dissolve.TransformPct(), 1.0f);
    Frame(0.0);
    Frame(2.1);
    EXPECT_FLOAT_EQ(dissolve.TransformPct(), 0.0f);
    EXPECT_EQ(done, 1);
}

// No frame runs between a force call and its checks, so the values must be written within the call
// itself. The colour follows the amount while its alpha stays at 1.
TEST_F(TransformVisibilityTest, ForcingSetsTheEndsAtOnceAndSwitchesTheGlobalKeyword)
{
    auto& dissolve = Ready();
    dissolve.DoForceInvisible();
    EXPECT_TRUE(KeywordOn());
    EXPECT_FLOAT_EQ(HeightOf(*Body), 2.0f);
    EXPECT_EQ(EmissionOf(*Body), Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    dissolve.DoForceVisible();
    EXPECT_FALSE(KeywordOn());
    EXPECT_FLOAT_EQ(HeightOf(*Body), 0.0f);
    EXPECT_FLOAT_EQ(HeightOf(*Cape), 0.0f);
    EXPECT_EQ(EmissionOf(*Body), Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(TransformVisibilityTest, ALoadOrTransitionThatEndsAfterTheModelIsGoneTouchesNothing)
{
    m_runtime->Content().SetLoadBehaviour(kAddress, Engine::LoadBehaviour::AfterFrames(3));
    auto& dissolve = Hero->AddComponent<CharacterTransformVisibility>();
    const auto tasks = dissolve.InitializeLoadingTasks();
    int done = 0;
    dissolve.DoTransform([&done] { ++done; }, Over(Transition::BecomeInvisible, 0.5f));
    m_runtime->Destroy(*Hero);
    // Six frames of 0.2 seconds outlast both the three-frame load and the half-second transition,
    // so either would have shown an effect by the end.
    for (int frame = 0; frame < 6; ++frame)
        Frame(0.2);
    // The test holds the task list itself, so it can still ask after the hero is destroyed. The
    // load ends as done and is not reported as a failure.
    EXPECT_TRUE(tasks.front().IsDone());
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Log.Containing("Unable to load").size(), 0u);
}

// A finished transition's tween is over: a later transition or the model's end has nothing of it to stop, and says
// nothing about a stale handle.
TEST_F(TransformVisibilityTest, AFinishedTransitionLeavesNoTweenToStop)
{
    auto& dissolve = Ready();
    dissolve.DoTransform(nullptr, Over(Transition::BecomeVisible, 0.2f));
    // Four frames make 0.4 seconds, twice the length, so the transition is over before the next
    // one begins.
    for (int frame = 0; frame < 4; ++frame)
        Frame(0.1);
    ASSERT_FALSE(dissolve.IsTransforming());
    dissolve.DoTransform(nullptr, Over(Transition::BecomeInvisible, 0.2f));
    for (int frame = 0; frame < 4; ++frame)
        Frame(0.1);
    m_runtime->Destroy(*Hero);
    Frame(0.1);
    EXPECT_TRUE(Log.Containing("stale handle").empty());
}

// The maker returns the interface from the outer Animation namespace, while the unqualified name
// in this file means the class in Effects. The cast checks that the added component really is the
// latter.
TEST_F(TransformVisibilityTest, TheMakerAddsOneComponentAndFindsItAgain)
{
    CharacterTransformVisibilityMaker maker;
    Animation::CharacterTransformVisibility& added = maker.GetOrAdd(*Body);
    EXPECT_NE(dynamic_cast<CharacterTransformVisibility*>(&added), nullptr);
    EXPECT_EQ(&maker.GetOrAdd(*Body), &added);
    EXPECT_EQ(Body->GetComponents<Animation::CharacterTransformVisibility>().size(), 1u);
}

} // namespace
} // namespace Ruvadi::Animation::Effects
