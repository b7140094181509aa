/*
 * Tests the invisibility effect from the event that starts it to the animator notification that
 * removes it. Firing the action puts a visibility controller and an animator on the active
 * renderers below the hero; the next frame starts the controller, which flips its direction, sets
 * up the material and drives the animator's "Visibility" parameter. That parameter moves the state
 * machine into a fade, whose behaviour notifies the controller on entry, on exit or at a given
 * time, and the effect is then taken off the object. Tests therefore choose an animator controller
 * first, then call Fire, then step with Frame.
 */
#include "animation/effects/DebugGlimwarpController.h"
#include "animation/effects/GlimwarpVisibilityController.h"
#include "animation/effects/InvisiblityNotificationBehaviour.h"
#include "animation/effects/ToggleInvisibilityAction.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectCloner.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/tween/Animator.h"
#include "engine/tween/AnimatorController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Animation::Effects
{
namespace
{

// Nothing reads this reference. It is here for the call, which creates the group at Trace level
// while the program's globals are initialised, before a test body runs.
[[maybe_unused]] const Core::LogGroup& s_controllerLog =
    Core::LogGroup::Create("vfx.invisibilityController", Core::LogLevel::Trace);

using Type = AnimatorInvisibilityNotificationType;

// The parameter is declared by name, but conditions and reads use this hash, so both must come
// from the same string.
const int kVisibility = Engine::Animator::StringToHash("Visibility");

// The authored controller: visible until "Visibility" goes false, then a one-second fade that "Visibility" back on
// leaves again; the fade carries the notification behaviour of the test's type.
std::shared_ptr<Engine::AnimatorController> InvisibilityController(Type type, float time)
{
    auto controller = std::make_shared<Engine::AnimatorController>("Invisibility");
    controller->Parameters.push_back({"Visibility", Engine::AnimatorParameterType::Bool});
    controller->States.push_back({"Visible", 1.0f, true});
    controller->States.push_back({"Fade", 1.0f, false});
    // The two transitions test the same parameter in opposite ways: IfNot enters the fade when it
    // is false, If leaves the fade when it is true. One toggle therefore causes one change of
    // state.
    controller->Transitions.push_back({"Visible", "Fade", {{kVisibility, Engine::AnimatorConditionMode::IfNot, 0}}});
    controller->Transitions.push_back({"Fade", "Visible", {{kVisibility, Engine::AnimatorConditionMode::If, 0}}});
    // This is a factory that makes a new behaviour per call, so a flag such as notificationSent is
    // not shared between the results. It captures by value because it is called after this
    // function has returned.
    controller->StateBehaviours.push_back({"Fade", [type, time]
                                           {
                                               return std::make_shared<InvisiblityNotificationBehaviour>(type, time);
                                           }});
    return controller;
}

// Hero has no renderer, Body and Cape have one each, and Hidden has one but is inactive, so a
// fired event should reach exactly Body and Cape.
class VisibilityTest : public testing::Test
{
protected:
    VisibilityTest()
        : m_runtime(std::make_shared<Engine::Runtime>(m_clock, NoFirstScene(), Engine::DeviceInfo{})),
          m_runtimeSwap(Core::Singleton<Engine::Runtime>::Temp(m_runtime))
    {
        Hero = &m_runtime->CreateObject("Hero");
        Body = &Part("Body", *Hero);
        Cape = &Part("Cape", *Body);
        auto& hidden = Part("Hidden", *Hero);
        hidden.SetActive(false);
        // These values differ from one another so that the first test can trace them to the
        // material and the animator. The animator controller is left for the tests to set, since
        // it decides when the effect ends.
        Action.rimTint = Engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
        Action.rimPower = 3.0f;
        Action._animationSpeed = 2.0f;
        Action._texture = Texture;
        Action._animationOverrideIn = std::make_shared<Engine::AnimationClip>("HeroIn", 1.0f);
    }

    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }
    // An object with a renderer whose material has the dissolve shader's properties.
    Engine::GameObject& Part(const std::string& name, Engine::GameObject& parent)
    {
        auto& object = m_runtime->CreateObject(name);
        object.GetTransform().SetParent(&parent.GetTransform());
        auto shader = std::make_shared<Engine::Shader>("Dissolve");
        // The texture, rim colour and rim power that the action hands over are written to these
        // properties, and the first test reads them back from there.
        for (const char* property : {"_DissolveTex", "_TransitionRimColor", "_TransitionRimPower"})
            shader->DeclareProperty(property);
        object.AddComponent<Engine::MeshRenderer>().SetMaterial(std::make_shared<Engine::Material>(shader));
        return object;
    }
    // The same call serves for both directions: the first adds the controllers, and a later one
    // toggles those already present.
    void Fire() { Action.OnEvent(&Hero->GetTransform(), nullptr, nullptr, Avatar::Mesh::AttachPoint::None); }
    void Frame(double seconds = 0.1)
    {
        m_clock->Advance(seconds);
        m_runtime->Tick();
    }
    // Gives null when the object has no controller, which is how the tests see that the effect was
    // not added or has been removed.
    static GlimwarpVisibilityController* ControllerOn(Engine::GameObject& object)
    {
        return object.GetComponent<GlimwarpVisibilityController>();
    }
    static Engine::Material& MaterialOf(Engine::GameObject& object)
    {
        return *object.GetComponent<Engine::MeshRenderer>()->Materials().front();
    }

    Core::Testing::LogCapture Log;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> m_runtime;
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap;
    Engine::GameObject* Hero = nullptr;
    Engine::GameObject* Body = nullptr;
    Engine::GameObject* Cape = nullptr;
    // Compared by pointer in the first test, so the material must end up with this very texture
    // and not a copy. It is declared before Action and already exists when the constructor assigns
    // it.
    std::shared_ptr<const Engine::Texture2D> Texture = std::make_shared<Engine::Texture2D>(4, 4);
    ToggleInvisibilityAction Action;
};

TEST_F(VisibilityTest, TheFirstEventAddsControllersThatToggleAtStartTheSecondTogglesThemBack)
{
    // With a notification time of 2.0 the effect stays on throughout this test: one frame of 0.1
    // seconds at speed 2 covers at most 0.2 of the one-second fade.
    Action._animController = InvisibilityController(Type::NormalizedTime, 2.0f);
    Fire();
    EXPECT_EQ(Hero->GetComponent<GlimwarpVisibilityController>(), nullptr); // no renderer on the root
    for (Engine::GameObject* part : {Body, Cape})
    {
        ASSERT_NE(ControllerOn(*part), nullptr) << part->Name();
        EXPECT_TRUE(ControllerOn(*part)->materializeIn) << "not toggled before its start";
        ASSERT_NE(part->GetComponent<Engine::Animator>(), nullptr);
        EXPECT_EQ(part->GetComponent<Engine::Animator>()->OverrideClip("PlayAnim_Invisibility_In"),
                  Action._animationOverrideIn);
    }
    EXPECT_EQ(Hero->GetTransform().Find("Hidden")->Owner().GetComponent<GlimwarpVisibilityController>(), nullptr);

    // Controllers toggle in their start, not when they are added, so the direction changes with
    // this first frame. The second event below finds them started and toggles them at once,
    // without a frame in between.
    Frame();
    for (Engine::GameObject* part : {Body, Cape})
    {
        GlimwarpVisibilityController& controller = *ControllerOn(*part);
        EXPECT_FALSE(controller.materializeIn);
        EXPECT_EQ(part->GetComponent<Engine::Animator>()->GetBool(kVisibility), false);
        EXPECT_FLOAT_EQ(part->GetComponent<Engine::Animator>()->Speed, 2.0f);
        Engine::Material& material = MaterialOf(*part);
        EXPECT_TRUE(material.IsKeywordEnabled("_TRANSITION_ON"));
        EXPECT_EQ(material.GetTexture(Engine::Shader::PropertyToID("_DissolveTex")), Texture);
        EXPECT_EQ(material.GetColor("_TransitionRimColor"), Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_FLOAT_EQ(material.GetFloat("_TransitionRimPower"), 3.0f);
    }
    EXPECT_EQ(Log.Containing("Body is turning invisible").size(), 1u);

    Fire();
    for (Engine::GameObject* part : {Body, Cape})
    {
        EXPECT_TRUE(ControllerOn(*part)->materializeIn);
        EXPECT_EQ(part->GetComponent<Engine::Animator>()->GetBool(kVisibility), true);
    }
    EXPECT_EQ(Log.Containing("Body is turning visible").size(), 1u);
}

TEST_F(VisibilityTest, AHalfWayNotificationRemovesTheEffectOnceAtTheFirstFramePastHalf)
{
    Action._animController = InvisibilityController(Type::NormalizedTime, 0.5f);
    // Replaces the fixture's speed of 2, so that one frame of 0.1 seconds advances the one-second
    // fade by 0.1.
    Action._animationSpeed = 1.0f;
    Fire();
    Frame(); // start: turning invisible; the animator enters the fade
    // The frame above enters the fade at 0, and these four bring it to 0.4, still short of the
    // notification at 0.5.
    for (int i = 0; i < 4; ++i)
    {
        Frame();
        ASSERT_NE(ControllerOn(*Body), nullptr) << "frame " << i;
    }
    // Taken before the frame that removes the effect, so the keyword is checked on the same
    // material the effect had switched on.
    const Engine::Material& material = MaterialOf(*Body);
    Frame(); // half of the fade
    EXPECT_EQ(ControllerOn(*Body), nullptr);
    EXPECT_EQ(Body->GetComponent<Engine::Animator>(), nullptr);
    EXPECT_FALSE(material.IsKeywordEnabled("_TRANSITION_ON"));
    Frame();
    Frame();
}

TEST_F(VisibilityTest, AnEntryNotificationRemovesTheEffectInTheFrameTheFadeStarts)
{
    Action._animController = InvisibilityController(Type::EnterState, 0.0f);
    Fire();
    // A single frame covers the whole chain: the controllers start and toggle, the animators enter
    // the fade, the entry notification is sent, and controller and animator are removed.
    Frame();
    EXPECT_EQ(ControllerOn(*Body), nullptr);
    EXPECT_EQ(ControllerOn(*Cape), nullptr);
    EXPECT_EQ(Cape->GetComponent<Engine::Animator>(), nullptr);
}

TEST_F(VisibilityTest, AnExitNotificationWaitsUntilTheFadeIsLeft)
{
    // The behaviour waits for the state to be left, not for the fade to play through. After the
    // three frames the fade is at about 0.4, since the first enters it and the other two add 0.2
    // each.
    Action._animController = InvisibilityController(Type::ExitState, 1.0f);
    Fire();
    Frame();
    Frame();
    Frame();
    ASSERT_NE(ControllerOn(*Body), nullptr);
    // Toggling Body sets its own "Visibility" back to true. Cape has a separate controller and
    // animator, so its fade goes on and its effect stays.
    ControllerOn(*Body)->ToggleVisibility(); // the fade is left for the visible state at the next step
    Frame();
    EXPECT_EQ(ControllerOn(*Body), nullptr);
    EXPECT_EQ(Body->GetComponent<Engine::Animator>(), nullptr);
    EXPECT_NE(ControllerOn(*Cape), nullptr); // still fading
}

TEST_F(VisibilityTest, ANotificationWithoutAControllerIsAnErrorEveryUpdate)
{
    InvisiblityNotificationBehaviour behaviour(Type::NormalizedTime, 0.5f);
    auto& animator = Body->AddComponent<Engine::Animator>();
    // The state's 0.7 lies past the behaviour's 0.5, so the updates have a notification due, but
    // Body has no controller to receive it.
    const Engine::AnimatorStateInfo state{0, 0, 0.7f, 1.0f, false};
    behaviour.OnStateEnter(animator, state);
    behaviour.OnStateUpdate(animator, state);
    behaviour.OnStateUpdate(animator, state);
    // The flag stays false because nothing was delivered, and so the second update tries again
    // instead of staying silent.
    EXPECT_FALSE(behaviour.notificationSent);
    // The expected text ends its type name in "Control", unlike the class
    // GlimwarpVisibilityController, so a search for the class name would not find this message.
    // Entry and the two updates together make three errors.
    EXPECT_EQ(Log.Containing("Unable to send animator notification, could not find instance of "
                             "[GlimwarpVisibilityControl] on object [Body]")
                  .size(),
              3u);
}

TEST_F(VisibilityTest, TheEditorsTypeChangeSetsTheTimeOfEntryAndExit)
{
    // The 0.3 does not fit an exit notification, so the change to 1.0 is visible. Entry and exit
    // have fixed times, 0.0 and 1.0, and overwrite whatever was entered.
    InvisiblityNotificationBehaviour behaviour(Type::ExitState, 0.3f);
    behaviour.OnValidate();
    EXPECT_FLOAT_EQ(behaviour.normalizedTime, 1.0f);
    behaviour.Type = Type::EnterState;
    behaviour.OnValidate();
    EXPECT_FLOAT_EQ(behaviour.normalizedTime, 0.0f);
    behaviour.Type = Type::NormalizedTime;
    // The time is 0.0 after the entry case, so a fresh value is needed to show that this type
    // keeps the number it was given.
    behaviour.normalizedTime = 0.4f;
    behaviour.OnValidate();
    EXPECT_FLOAT_EQ(behaviour.normalizedTime, 0.4f);
}

TEST_F(VisibilityTest, ADisabledControllerTurnsItsMaterialKeywordOff)
{
    Action._animController = InvisibilityController(Type::NormalizedTime, 2.0f);
    Fire();
    Frame();
    ASSERT_TRUE(MaterialOf(*Cape).IsKeywordEnabled("_TRANSITION_ON"));
    // The check follows without a frame, so disabling must clear the keyword within the call. The
    // keyword here belongs to the material, and the controller itself stays on the object.
    ControllerOn(*Cape)->SetEnabled(false);
    EXPECT_FALSE(MaterialOf(*Cape).IsKeywordEnabled("_TRANSITION_ON"));
}

// A character template authored with the editor's preview marker and a controller: a copy carries both, the
// controller with its authored values, and toggling the copy drives the animator's "Visibility" by its hash.
TEST_F(VisibilityTest, ACopiedTemplateKeepsTheEditorsMarkerAndTheControllersValues)
{
    Body->AddComponent<Editor::DebugGlimwarpController>();
    auto& authored = Body->AddComponent<GlimwarpVisibilityController>();
    authored.rimPower = 4.0f;
    authored.animationSpeed = 0.5f;
    Engine::GameObject& copy = Engine::ObjectCloner::Clone(*m_runtime, *Body, nullptr);
    EXPECT_NE(copy.GetComponent<Editor::DebugGlimwarpController>(), nullptr);
    auto* controller = ControllerOn(copy);
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(controller->rimPower, 4.0f);
    auto& animator = copy.AddComponent<Engine::Animator>();
    // The animator gets its state machine, with the "Visibility" parameter, before
    // InitializeController runs. That method is called by hand because no frame is ticked here to
    // start the copied component.
    animator.SetRuntimeAnimatorController(InvisibilityController(Type::ExitState, 1.0f));
    controller->InitializeController();
    controller->ToggleVisibility(); // turning invisible
    controller->ToggleVisibility(); // and visible again: the parameter follows
    // Checks that the class's shared hash is the one made from "Visibility", so the controller and
    // this file's state machine mean the same parameter.
    EXPECT_EQ(GlimwarpVisibilityController::_visibleHash, kVisibility);
    EXPECT_TRUE(animator.GetBool(kVisibility));
    // Speed 0.5 is the authored animationSpeed: it was copied with the component and then handed
    // to the animator, so this one check covers both steps.
    EXPECT_FLOAT_EQ(animator.Speed, 0.5f);
}

} // namespace
} // namespace Ruvadi::Animation::Effects
