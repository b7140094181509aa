/*
 * Drives a tutorial element and the control bound to it through a small canvas scene, and checks
 * what becomes of the target, the arrow and the spawn highlight. A test gives the element a list
 * of targets; a scene pass carries the list to the control, and the queued info requests are then
 * answered with the target's objects. From there the control moves a highlighted target to the
 * highlight layer and leaves a copy in its place. Further passes bring out the arrow or let the
 * target follow its place. Spawn targets take another path: they are found by runtime tag, and
 * their meshes go to a camera manager that counts them.
 */
#include "progression/tutorial/TutorialUIControl.h"

#include "boot/services/RuntimeTagHelper.h"
#include "boot/services/RuntimeTagManager.h"
#include "core/LogGroup.h"
#include "core/tests/LogCapture.h"
#include "core/tests/RecordingSystems.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/RectTransform.h"
#include "map/api/ICameraManager.h"
#include "progression/tutorial/TutorialArrowFloatTween.h"
#include "progression/tutorial/TutorialElement.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Progression::Tutorial
{
namespace
{

// The control's group reports warnings here, so that a report the data causes can be read back.
const Core::LogGroup& s_controlLog = Core::LogGroup::Create("ui.tutorial_ui_control", Core::LogLevel::Warning);

using Protos::Gmt::Arrow_Direction;
using Protos::Gmt::UIElementData;
namespace Kit = UI::Framework::Testing;

// The two parts around the dot are also given separately to WrittenText in SetUp, and the second
// is the name of the button object, so the three have to change together.
constexpr const char* kTarget = "Hub_Controller.hub_missions_btn";

// Leaves TargetType at its default; Spawn sets it for targets found by tag.
UIElementData Target(std::string id, bool highlighted)
{
    UIElementData target;
    target.Id = std::move(id);
    target.ShouldBeHighlighted = highlighted;
    return target;
}

// Adds a new RectTransform, so call it once for an object. Anchors of 0 to 1 with a zero size
// stretch the rect over its parent, while equal anchors make the size the rect's own.
Engine::RectTransform& Rect(Engine::GameObject& object, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                            Engine::Vector2 size, Engine::Vector2 position)
{
    auto& rect = object.AddComponent<Engine::RectTransform>();
    (void)rect.SetAnchors(anchorMin, anchorMax);
    (void)rect.SetSizeDelta(size);
    (void)rect.SetAnchoredPosition(position);
    return rect;
}

// Measures in the canvas plane: a difference in z does not count.
float Distance(Engine::Vector3 a, Engine::Vector3 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A screen canvas drawn without a camera (1080 x 2340) with a hub row holding the target button, and the overlay's
// parent with its highlight layer, its arrow and the highlight control bound to the tutorial element.
class TutorialUIControlTest : public testing::Test
{
protected:
    // Builds the scene from the canvas down. The button and the tutorial control are registered
    // after their ids and references are set, and an ASSERT stops the setup if either registration
    // is refused.
    void SetUp() override
    {
        auto& canvas = m_scene.Object("Canvas");
        Rect(canvas, {0, 0}, {0, 0}, {1080, 2340}, {540, 1170});
        canvas.AddComponent<Engine::Canvas>();

        Row = &m_scene.Object("row", &canvas);
        Rect(*Row, {0.5F, 0.5F}, {0.5F, 0.5F}, {1000, 200}, {0, -900});
        // A sibling ahead of the button puts the button at index 1, so putting it back at the
        // front of the row would fail the index check.
        auto& before = m_scene.Object("before", Row);
        Rect(before, {0.5F, 0.5F}, {0.5F, 0.5F}, {200, 120}, {-300, 0});
        Button = &m_scene.Object("hub_missions_btn", Row);
        Rect(*Button, {0.5F, 0.5F}, {0.5F, 0.5F}, {200, 120}, {300, 0});
        auto& probe = Button->AddComponent<Kit::ProbeControl>();
        probe.SetId(kTarget);
        m_buttonText = m_scene.Make<Kit::WrittenText>("Hub_Controller", "hub_missions_btn");
        ASSERT_TRUE(probe.Register(false));

        auto& parent = m_scene.Object("tut_rect_parent", &canvas);
        Rect(parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        Layer = &m_scene.Object("tut_highlight", &parent);
        Rect(*Layer, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        Arrow = &m_scene.Object("tut_arrow", &parent);
        Rect(*Arrow, {0.5F, 0.5F}, {0.5F, 0.5F}, {96, 140}, {0, 0});
        // Hidden from the start, so an active arrow in a test is the control's doing.
        Arrow->SetActive(false);
        Float = &Arrow->AddComponent<TutorialArrowFloatTween>();
        auto& host = m_scene.Object("tut_element", &parent);
        Rect(host, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        // The same two names, joined by a dot, form the id set on the control below; keep them
        // equal, since the tests speak to the element and read the result from the control.
        Element = m_scene.Make<TutorialElement>("Tutorial_Controller", "tut_element");
        Control = &host.AddComponent<TutorialUIControl>();
        Control->SetId("Tutorial_Controller.tut_element");
        Control->SetHighlightParent(Layer);
        Control->SetArrow(Arrow, Float);
        ASSERT_TRUE(Control->Register(false));
    }

    // The element's deferred notification, then the answers of the info requests one frame later.
    void Deliver()
    {
        // The order matters: the pass makes the control ask for the targets in its list, and the
        // queue run afterwards delivers the answers.
        m_scene.Pass();
        m_scene.Manager().RunQueued();
    }
    // Asks for a highlighted target with an arrow and delivers it. The arrow is still hidden on
    // return, and three more passes are needed before it shows.
    void Point(Arrow_Direction direction)
    {
        auto target = Target(kTarget, true);
        target.ShowArrow = true;
        target.Arrow.Mutable().Direction = direction;
        target.Arrow.Mutable().YOffset = 160;
        // The arrow is handed over before the list, so both are in place when the pass in Deliver
        // notifies the control.
        Element->SetArrow(*target.Arrow, kTarget, Protos::Gmt::TargetType::GUI);
        Element->SetUIInteractionElement({target});
        Deliver();
    }

    // Declared first and so destroyed last: the shared pointers below are released while the scene
    // still exists, and the raw pointers refer to objects and components made in it.
    Kit::ControlScene m_scene;
    std::shared_ptr<Kit::WrittenText> m_buttonText;
    Engine::GameObject* Row = nullptr;
    Engine::GameObject* Button = nullptr;
    Engine::GameObject* Layer = nullptr;
    Engine::GameObject* Arrow = nullptr;
    TutorialArrowFloatTween* Float = nullptr;
    std::shared_ptr<TutorialElement> Element;
    TutorialUIControl* Control = nullptr;
};

// Checks the round trip: the button changes parent without moving on screen, a copy holds its
// index in the row, and the reset puts the button back at that index and removes the copy.
TEST_F(TutorialUIControlTest, LiftsAHighlightedTargetAtItsPlaceAndPutsItBackOnReset)
{
    // Gives the button a child, so that the copy can be shown to include children.
    auto& label = m_scene.Object("Label", Button);
    Rect(label, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Position and index are read before the lift, as both the copy and the returned button are
    // compared with them.
    const Engine::Vector3 before = Button->GetTransform().Position();
    const int index = Button->GetTransform().GetSiblingIndex();

    Element->SetUIInteractionElement({Target(kTarget, true)});
    Deliver();

    ASSERT_TRUE(Control->IsLifted(kTarget));
    EXPECT_EQ(Button->GetTransform().Parent(), &Layer->GetTransform());
    EXPECT_LT(Distance(Button->GetTransform().Position(), before), 0.5F);
    // A copy of the target, children and all, keeps the row's layout and look; its control is not registered.
    const auto& children = Row->GetTransform().Children();
    // Guards the indexing on the next line: with index 1 the row must still hold two children.
    ASSERT_GT(children.size(), static_cast<std::size_t>(index));
    Engine::GameObject& copy = children[static_cast<std::size_t>(index)]->Owner();
    EXPECT_NE(&copy, Button);
    EXPECT_EQ(copy.Name(), "hub_missions_btn (place)");
    ASSERT_NE(copy.GetComponent<Engine::RectTransform>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Engine::RectTransform>()->SizeDelta().x, 200.0F);
    EXPECT_EQ(copy.GetComponent<Engine::RectTransform>()->SizeDelta().y, 120.0F);
    EXPECT_LT(Distance(copy.GetTransform().Position(), before), 0.5F);
    ASSERT_EQ(copy.GetTransform().Children().size(), 1U);
    EXPECT_EQ(copy.GetTransform().Children()[0]->Owner().Name(), "Label");
    EXPECT_EQ(Engine::LayoutContent::FindNamed(*Row, "hub_missions_btn"), nullptr)
        << "the lifted target has left the row; its copy does not answer to its name";

    Element->ResetAllUIInteraction();

    // The two are "before" and the button. No pass is run after the reset, so the copy has to be
    // gone as soon as the call returns.
    EXPECT_EQ(Row->GetTransform().Children().size(), 2U) << "the row holds its own two children again";
    EXPECT_EQ(Engine::LayoutContent::FindNamed(*Row, "hub_missions_btn (place)"), nullptr) << "the copy goes";

    EXPECT_FALSE(Control->IsLifted(kTarget));
    EXPECT_EQ(Button->GetTransform().Parent(), &Row->GetTransform());
    EXPECT_EQ(Button->GetTransform().GetSiblingIndex(), index);
    EXPECT_LT(Distance(Button->GetTransform().Position(), before), 0.5F);
}

// The button in SetUp has no pulse tween, which is the case wanted here. The warning must come
// once, and the target must be lifted all the same.
TEST_F(TutorialUIControlTest, APulsingTargetWithoutAPulseTweenIsReportedAndStillMarked)
{
    // Must exist before the list is delivered, or the warning would be missed.
    const Core::Testing::LogCapture log;
    auto target = Target(kTarget, true);
    target.ShouldPulse = true;
    Element->SetUIInteractionElement({target});
    Deliver();

    EXPECT_TRUE(Control->IsLifted(kTarget));
    EXPECT_EQ(log.Containing("Pulse effect was activated but no pulse tween component was found.").size(), 1U);
}

TEST_F(TutorialUIControlTest, ATargetNotToBeHighlightedStaysInPlace)
{
    Element->SetUIInteractionElement({Target(kTarget, false)});
    Deliver();

    EXPECT_FALSE(Control->IsLifted(kTarget));
    EXPECT_EQ(Button->GetTransform().Parent(), &Row->GetTransform());
}

// The passes are counted after Point returns: the arrow stays hidden through the first two and
// appears on the third.
TEST_F(TutorialUIControlTest, TheArrowShowsOnTheThirdUpdateTurnedToItsDirectionAndFloats)
{
    Point(Arrow_Direction::ARROW_UP);
    EXPECT_FALSE(Arrow->ActiveSelf());

    m_scene.Pass();
    EXPECT_FALSE(Arrow->ActiveSelf());
    m_scene.Pass();
    EXPECT_FALSE(Arrow->ActiveSelf());
    m_scene.Pass();

    EXPECT_TRUE(Arrow->ActiveSelf());
    EXPECT_TRUE(Control->IsArrowFloating());
    EXPECT_FLOAT_EQ(Float->FloatDuration(), 0.75F);
    const auto turned = Arrow->GetTransform().LocalRotation;
    const auto up = Engine::Quaternion::Euler(Engine::Vector3{0.0F, 0.0F, 180.0F});
    // This is the dot product of two rotations. A quaternion and its negative mean the same
    // rotation, hence the absolute value; above 0.999 the two differ by about 5 degrees at most,
    // since twice the arc cosine of 0.999 is 5.1 degrees.
    EXPECT_GT(std::fabs(turned.x * up.x + turned.y * up.y + turned.z * up.z + turned.w * up.w), 0.999F);
}

TEST_F(TutorialUIControlTest, ANewListWithoutAnArrowClearsTheArrow)
{
    Point(Arrow_Direction::ARROW_DOWN);
    for (int pass = 0; pass < 3; ++pass)
        m_scene.Pass();
    // Without a visible arrow at this point, the check that it is hidden at the end would pass for
    // nothing.
    ASSERT_TRUE(Arrow->ActiveSelf());

    Element->ClearArrow();
    Element->SetUIInteractionElement({Target(kTarget, true)});
    Deliver();

    EXPECT_FALSE(Arrow->ActiveSelf());
    EXPECT_FALSE(Control->CurrentArrow().has_value());
}

TEST_F(TutorialUIControlTest, ATargetDrawnWithoutACameraStaysWhereItWasLiftedWhenItsPlaceMoves)
{
    Element->SetUIInteractionElement({Target(kTarget, true)});
    Deliver();
    // Local to the highlight layer, which does not move in this test, so a change would mean that
    // the control had moved the button.
    const Engine::Vector3 lifted = Button->GetTransform().LocalPosition;

    (void)Engine::RectTransform::Of(*Row)->SetAnchoredPosition({40.0F, -900.0F});
    m_scene.Pass();

    EXPECT_FLOAT_EQ(Button->GetTransform().LocalPosition.x, lifted.x);
    EXPECT_FLOAT_EQ(Button->GetTransform().LocalPosition.y, lifted.y);
}

// Moves the row twice, once below the threshold of 0.1 and once far above it, and looks after each
// pass whether the lifted button has followed.
TEST_F(TutorialUIControlTest, ALiftedTargetOfACameraCanvasFollowsItsPlaceOnlyBeyondATenth)
{
    auto& eye = m_scene.Object("Eye");
    auto& camera = eye.AddComponent<Engine::Camera>();
    camera.Orthographic = true;
    // An orthographic size is half the view's height: 1170 covers the canvas height of 2340, and
    // the camera stands at the canvas centre, 540 by 1170.
    camera.OrthographicSize = 1170.0F;
    eye.GetTransform().LocalPosition = Engine::Vector3{540.0F, 1170.0F, -100.0F};
    auto* canvas = Engine::Canvas::Of(*Row);
    ASSERT_NE(canvas, nullptr);
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(eye.GetComponentShared<Engine::Camera>());
    // The controls take the canvas's camera when they register.
    auto* probe = Button->GetComponent<Kit::ProbeControl>();
    probe->Unregister();
    ASSERT_TRUE(probe->Register(false));
    Control->Unregister();
    ASSERT_TRUE(Control->Register(false));
    Element->SetUIInteractionElement({Target(kTarget, true)});
    Deliver();
    ASSERT_TRUE(Control->IsLifted(kTarget));
    const Engine::Vector3 lifted = Button->GetTransform().LocalPosition;
    auto* rowRect = Engine::RectTransform::Of(*Row);

    (void)rowRect->SetAnchoredPosition({0.05F, -900.05F});
    // The row has moved by 0.05 on both axes, about 0.07 in a straight line, so the button must
    // stay where it is.
    m_scene.Pass();
    EXPECT_FLOAT_EQ(Button->GetTransform().LocalPosition.x, lifted.x);
    EXPECT_FLOAT_EQ(Button->GetTransform().LocalPosition.y, lifted.y);

    (void)rowRect->SetAnchoredPosition({40.0F, -900.0F});
    // The row is now 40 to the right of its first place and back at its first height, so x grows
    // by 40 from the lifted position and y does not change.
    m_scene.Pass();
    EXPECT_NEAR(Button->GetTransform().LocalPosition.x, lifted.x + 40.0F, 0.5F);
    EXPECT_NEAR(Button->GetTransform().LocalPosition.y, lifted.y, 0.5F);
}

TEST_F(TutorialUIControlTest, AnAnswerForAnIdNoLongerAskedForIsIgnored)
{
    Element->SetUIInteractionElement({Target(kTarget, true)});
    // Sends the request for the first target but leaves its answer in the queue, so that the list
    // can change in between. Deliver would run the queue too early.
    m_scene.Pass();
    Element->SetUIInteractionElement({Target("Hub_Controller.other", true)});
    m_scene.Pass();
    // The answer for the button arrives now, when the list names another id, so it must not lift
    // the button.
    m_scene.Manager().RunQueued();

    EXPECT_FALSE(Control->IsLifted(kTarget));
    EXPECT_EQ(Button->GetTransform().Parent(), &Row->GetTransform());
}

// Counts the meshes handed to the highlight.
class HighlightCameras final : public Map::ICameraManager
{
public:
    std::shared_ptr<Map::ICameraInstance> LoadCameraPrefab(const Engine::GameObject&, Engine::Transform*) override
    {
        return nullptr;
    }
    [[nodiscard]] std::shared_ptr<Map::ICameraInstance> CurrentCameraInstance() const override { return nullptr; }
    [[nodiscard]] Boot::Services::SceneLUTCommandBufferManager* GetActiveLUTComponent() const override
    {
        return nullptr;
    }
    // Adds the number of meshes, not of calls: one call with three meshes adds 3, and a call with
    // an empty span leaves the count as it was.
    void EnableHighlight(std::span<Engine::SkinnedMeshRenderer* const> meshes) override
    {
        Enabled += static_cast<int>(meshes.size());
    }
    void DisableHighlight(std::span<Engine::SkinnedMeshRenderer* const> meshes) override
    {
        Disabled += static_cast<int>(meshes.size());
    }
    int Enabled = 0;
    int Disabled = 0;
};

class TutorialSpawnHighlight : public TutorialUIControlTest
{
protected:
    Core::Testing::RecordingSystems m_systems;
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap =
        Core::Singleton<Core::ISystemManager>::Temp(m_systems);
    std::shared_ptr<Boot::Services::RuntimeTagManager> Tags = std::make_shared<Boot::Services::RuntimeTagManager>();
    Core::Singleton<Boot::Services::IRuntimeTagManager>::Restore m_tagsSwap =
        Core::Singleton<Boot::Services::IRuntimeTagManager>::Temp(Tags);
    std::shared_ptr<HighlightCameras> Cameras = std::make_shared<HighlightCameras>();
    Core::Singleton<Map::ICameraManager>::Restore m_camerasSwap = Core::Singleton<Map::ICameraManager>::Temp(Cameras);
};

// The tag travels in the Id field, and the target type marks it as a spawn, not a UI element.
UIElementData Spawn(std::string tag)
{
    auto target = Target(std::move(tag), true);
    target.TargetType = Protos::Gmt::TargetType::SPECIFIC_SPAWN;
    return target;
}

// The tag sits on the parent and the mesh on its child, so a count of 1 shows that the search goes
// below the tagged object.
TEST_F(TutorialSpawnHighlight, HighlightsTheMeshesOfTheTaggedObjectAndRemovesThemOnReset)
{
    auto& villain = m_scene.Object("villain");
    auto& body = m_scene.Object("body", &villain);
    body.AddComponent<Engine::SkinnedMeshRenderer>();
    villain.AddComponent<Boot::Services::RuntimeTagHelper>().AddTag("spawn_villain");
    // A scene object answers the request itself, as the map's entities do.
    Element->SetUIInteractionElement({Spawn("spawn_villain")});
    m_scene.Pass();
    // Stands in for the queued answer, so it follows the pass that hands the list to the control.
    // The next pass lets the control look up the tag and highlight the mesh.
    Control->OnUIInfoUpdate("spawn_villain", nullptr, villain, nullptr, nullptr);
    m_scene.Pass();

    EXPECT_EQ(Cameras->Enabled, 1);
    Element->ResetAllUIInteraction();
    EXPECT_EQ(Cameras->Disabled, 1);
}

// An answer arrives, but no object carries the tag. One pass more than in the test above is run,
// so a highlight that came late would be counted too.
TEST_F(TutorialSpawnHighlight, AMissingTagEndsTheSearchWithoutAHighlight)
{
    auto& stray = m_scene.Object("stray");
    Element->SetUIInteractionElement({Spawn("spawn_gone")});
    m_scene.Pass();
    Control->OnUIInfoUpdate("spawn_gone", nullptr, stray, nullptr, nullptr);
    m_scene.Pass();
    m_scene.Pass();

    EXPECT_EQ(Cameras->Enabled, 0);
}

} // namespace
} // namespace Ruvadi::Progression::Tutorial
