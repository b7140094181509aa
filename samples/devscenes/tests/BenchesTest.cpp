/*
 * These tests drive the bench scripts as their scenes would: fixtures build small object trees,
 * then handlers are called directly or scripted input is played over a number of frames. The cloth
 * tests check the grid and its levels, the blendshape and button tests check which choice replaces
 * which, and the turntable tests check how drags, wheel and keys move the model or the camera. The
 * last test builds its own runtime on a manual clock instead of using a fixture.
 */
#include "animation/api/CharacterParams.h"
#include "animation/api/MagicaClothControl.h"
#include "core/LogGroup.h"
#include "engine/Camera.h"
#include "engine/Cloth.h"
#include "engine/Mesh.h"
#include "engine/ObjectTemplate.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/tween/Animator.h"
#include "engine/tween/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "samples/devscenes/Avatar_BlendshapeTester.h"
#include "samples/devscenes/CameraTurntableControlls.h"
#include "samples/devscenes/CharacterTurntable.h"
#include "samples/devscenes/FaceCategory.h"
#include "samples/devscenes/SetCharacterParams.h"
#include "samples/devscenes/ShapeButton.h"
#include "samples/devscenes/TestCloth.h"
#include "samples/devscenes/tests/DevScenesUiScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Engine::Vector2;
using Engine::Vector3;

// A character with an animator and a cloth control over two levels of one cape.
std::shared_ptr<Engine::ObjectTemplate> ClothCharacter(const std::string& name)
{
    // The factory runs once per spawned character, long after this function has returned, so it
    // captures the name by value.
    return std::make_shared<Engine::ObjectTemplate>(
        name,
        [name](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& root = runtime.CreateObject(name);
            root.AddComponent<Engine::Animator>();
            auto& cape = runtime.CreateObject("Cape");
            cape.GetTransform().SetParent(&root.GetTransform());
            auto& control = root.AddComponent<Animation::MagicaClothControl>();
            cape.AddComponent<Engine::Cloth>();
            cape.AddComponent<Engine::Cloth>();
            // Both cloths sit on the same object; their order here becomes the level order, the
            // first for level 0 and the second for level 1.
            const auto cloths = cape.GetComponents<Engine::Cloth>();
            control.clothComponents.push_back({Animation::MagicaClothControl::ClothType::Cape,
                                               {Engine::MakeWeakRef(cloths[0]), Engine::MakeWeakRef(cloths[1])},
                                               0.4f,
                                               0,
                                               0.4f});
            return root;
        });
}

// A bench with two templates, Ranger at index 0 and Monk at index 1, and the default count of ten
// already spawned when a test begins.
class ClothBench : public Engine::UiTestScene
{
protected:
    void SetUp() override
    {
        UiTestScene::SetUp();
        Controller = std::make_shared<Engine::AnimatorController>("Walk");
        Controller->States.push_back({"Walk", 1.0f, true});
        auto& holder = Runtime->CreateObject("Bench");
        // The holder stays inactive until the templates, controller and dropdown are set, since
        // Start reads them to fill the options and build the first grid.
        holder.SetActive(false);
        Bench = &holder.AddComponent<TestCloth>();
        Bench->m_characterTemplates = {ClothCharacter("Ranger"), ClothCharacter("Monk")};
        Bench->_animator = Controller;
        Bench->m_dropdown = &MakeRect("Templates").Owner().AddComponent<Engine::Dropdown>();
        holder.SetActive(true);
        Frame();
    }

    std::shared_ptr<Engine::AnimatorController> Controller;
    TestCloth* Bench = nullptr;
};

TEST_F(ClothBench, SpawnsTenInRowsOfFiveWithTheBenchsControllerAndListsTheTemplates)
{
    ASSERT_EQ(Bench->Instances().size(), 10u);
    EXPECT_EQ(Bench->m_dropdown->Options().size(), 2u);
    EXPECT_EQ(Bench->m_dropdown->Options()[1].Text, "Monk");
    // The last of ten: 9 % 5 - 2 = 2 and 9 / 5 = 1. Index 5 opens the second row, at x = -2.
    EXPECT_EQ(Bench->Instances()[9]->GetTransform().Position(), Vector3(2, 0, 1));
    EXPECT_EQ(Bench->Instances()[5]->GetTransform().Position(), Vector3(-2, 0, 1));
    for (const auto* instance : Bench->Instances())
    {
        EXPECT_EQ(instance->Name(), "Ranger");
        EXPECT_EQ(instance->GetComponent<Engine::Animator>()->RuntimeAnimatorController(), Controller);
    }
    // Each template carries one control, so here there are as many controls as instances.
    EXPECT_EQ(Bench->ClothControls().size(), 10u);
}

TEST_F(ClothBench, TwelveCharactersFillRowsOfFiveFiveAndTwo)
{
    Bench->IncreaseCharacterCount();
    Bench->IncreaseCharacterCount();
    Frame();
    ASSERT_EQ(Bench->Instances().size(), 12u);
    std::vector<int> perRow(3, 0);
    // z is the row number itself, so it can serve as the index of the counter.
    for (const auto* instance : Bench->Instances())
        ++perRow[static_cast<std::size_t>(instance->GetTransform().Position().z)];
    EXPECT_EQ(perRow, (std::vector<int>{5, 5, 2}));
    // Index 11 is the second in the third row: 11 % 5 - 2 = -1 and 11 / 5 = 2.
    EXPECT_EQ(Bench->Instances()[11]->GetTransform().Position(), Vector3(-1, 0, 2));
    int rangers = 0;
    // Counts over the whole runtime, not the bench's own list. Grids of 10, 11 and 12 were built,
    // so without the destruction there would be 33.
    for (const auto* object : Runtime->AllObjects())
        rangers += object->Name() == "Ranger" ? 1 : 0;
    EXPECT_EQ(rangers, 12) << "the earlier grids are gone";
}

TEST_F(ClothBench, ACountOfZeroOrBelowSpawnsNothingAndKeepsFalling)
{
    // Twelve steps down from ten end at -2; the count is not held at zero.
    for (int i = 0; i < 12; ++i)
        Bench->DecreaseCharacterCount();
    EXPECT_EQ(Bench->_numChars, -2);
    EXPECT_TRUE(Bench->Instances().empty());
    // Two increases only bring the count back to 0, which still spawns nothing; the third makes it
    // 1.
    Bench->IncreaseCharacterCount();
    Bench->IncreaseCharacterCount();
    EXPECT_TRUE(Bench->Instances().empty());
    Bench->IncreaseCharacterCount();
    EXPECT_EQ(Bench->Instances().size(), 1u);
}

TEST_F(ClothBench, TheTemplateHandlerRebuildsWithTheChosenTemplateAndAnUnknownOneSpawnsNone)
{
    Bench->OnTemplateSelected(1);
    ASSERT_EQ(Bench->Instances().size(), 10u);
    EXPECT_EQ(Bench->Instances()[0]->Name(), "Monk");
    // Index 5 lies outside the list of two. The old grid is removed before the template is looked
    // up, so none of the Monks remain.
    Bench->OnTemplateSelected(5);
    EXPECT_TRUE(Bench->Instances().empty());
}

TEST_F(ClothBench, LevelOneSwitchesEveryCapeToItsSecondClothWithTheSimulationAmount)
{
    Bench->OnLOD1();
    for (const auto* instance : Bench->Instances())
    {
        // The cape is the character's only child and carries the cloths of both levels.
        const auto cloths = instance->GetTransform().Children().front()->Owner().GetComponents<Engine::Cloth>();
        EXPECT_FALSE(cloths[0]->Enabled());
        EXPECT_TRUE(cloths[1]->Enabled());
        // The blend weight is set on the disabled cloth as well as on the enabled one.
        EXPECT_FLOAT_EQ(cloths[0]->BlendWeight(), 0.4f);
        EXPECT_FLOAT_EQ(cloths[1]->BlendWeight(), 0.4f);
    }
    // Going back to level 0 must undo the switch; one instance from the middle of the grid stands
    // for the rest.
    Bench->OnLOD0();
    const auto cloths =
        Bench->Instances()[3]->GetTransform().Children().front()->Owner().GetComponents<Engine::Cloth>();
    EXPECT_TRUE(cloths[0]->Enabled());
    EXPECT_FALSE(cloths[1]->Enabled());
    // A rebuilt grid starts at the characters' own level.
    Bench->IncreaseCharacterCount();
    EXPECT_EQ(Bench->ClothControls().front()->CurrentLOD(), 0);
}

// An avatar mesh with face shapes; the tester, its slider and its renderer.
class BlendshapeBench : public Engine::UiTestScene
{
protected:
    void SetUp() override
    {
        UiTestScene::SetUp();
        auto mesh = std::make_shared<Engine::Mesh>("Head");
        // One vertex is enough, as the tests read only weights. The shape names cover two of
        // category A, one of AB, whose name contains A, and one of B.
        mesh->SetVertices({{0, 0, 0}});
        for (const char* name : {"Morph.A_1", "Morph.A_2", "AB_1", "B_1"})
            ASSERT_GE(mesh->AddBlendShape(name, {{0, 1, 0}}), 0);
        mesh->UploadMeshData(false);
        auto& avatar = Runtime->CreateObject("Avatar");
        Renderer = &avatar.AddComponent<Engine::SkinnedMeshRenderer>();
        Renderer->SetSharedMesh(mesh);
        Slider = &MakeRect("Slider").Owner().AddComponent<Engine::Slider>();
        Tester = &avatar.AddComponent<Avatar_BlendshapeTester>();
        Tester->avatarModelRenderer = Renderer;
        Tester->blendshapeSlider = Slider;
        // Wired as the scene would do it, so setting the slider's value in a test reaches the
        // tester through its handler.
        Slider->OnValueChanged().AddListener([this](float) { Tester->OnSliderValueChanged(); });
    }
    [[nodiscard]] float Weight(const char* name) const
    {
        return Renderer->GetBlendShapeWeight(Renderer->SharedMesh()->GetBlendShapeIndex(name));
    }
    // Names in list order, so comparisons also check that a new choice is appended at the end.
    [[nodiscard]] std::vector<std::string> Active() const
    {
        std::vector<std::string> names;
        for (const auto& shape : Tester->ActiveShapeList)
            names.push_back(shape.name);
        return names;
    }

    Engine::SkinnedMeshRenderer* Renderer = nullptr;
    Engine::Slider* Slider = nullptr;
    Avatar_BlendshapeTester* Tester = nullptr;
};

struct CategoryCase
{
    const char* Name;
    const char* Shape;
    const char* Category;
};

class ShapeCategory : public testing::TestWithParam<CategoryCase>
{
};

// "Morph.Nose_Long" first loses "Morph." and is then cut to "Nose"; "Morph.Smile" has no
// underscore and keeps all of "Smile".
TEST_P(ShapeCategory, IsTheNameWithoutTheMorphPrefixCutBeforeTheFirstUnderscore)
{
    EXPECT_EQ(Avatar_BlendshapeTester::CategoryOf(GetParam().Shape), GetParam().Category);
}

// The Name field becomes the end of each test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, ShapeCategory,
                         testing::Values(CategoryCase{"Plain", "Nose_Long", "Nose"},
                                         CategoryCase{"Prefixed", "Morph.Nose_Long", "Nose"},
                                         CategoryCase{"NoUnderscore", "Morph.Smile", "Smile"},
                                         CategoryCase{"TwoUnderscores", "Eye_L_Wide", "Eye"},
                                         CategoryCase{"PrefixInside", "Brow_Morph.Up", "Brow"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BlendshapeBench, AShapeOfTheSameCategoryReplacesTheActiveOneAndAppliesAtFull)
{
    Tester->OnShapeButtonPressed("Morph.A_1");
    EXPECT_FLOAT_EQ(Weight("Morph.A_1"), 100.0f);
    Tester->OnShapeButtonPressed("B_1");
    Tester->OnShapeButtonPressed("Morph.A_2");
    // Morph.A_2 pushed out Morph.A_1, which shares its category, while B_1 kept its place and its
    // weight.
    EXPECT_EQ(Active(), (std::vector<std::string>{"B_1", "Morph.A_2"}));
    EXPECT_FLOAT_EQ(Weight("Morph.A_1"), 0.0f);
    EXPECT_FLOAT_EQ(Weight("Morph.A_2"), 100.0f);
    EXPECT_FLOAT_EQ(Weight("B_1"), 100.0f);
    // The slider follows the newly applied shape: full weight 100 is slider value 1.
    EXPECT_FLOAT_EQ(Slider->Value(), 1.0f);
}

TEST_F(BlendshapeBench, ChoosingTheActiveShapeAgainRemovesItAndTheSliderThenChangesNothing)
{
    Tester->OnShapeButtonPressed("Morph.A_2");
    Tester->OnShapeButtonPressed("Morph.A_2");
    EXPECT_TRUE(Active().empty());
    // Removing the shape also ends its editing, so the slider has no shape left to act on.
    EXPECT_FALSE(Tester->ActiveEditingShape().has_value());
    Tester->OnShapeButtonPressed("B_1");
    Tester->OnShapeButtonPressed("B_1");
    // Were B_1 still being edited, this would set its weight to 30.
    Slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(Weight("B_1"), 0.0f);
}

// Categories are matched by containment: "AB" contains "A", so pressing an A shape drops the
// active AB shape. A comparison for equality would leave both in the list.
TEST_F(BlendshapeBench, ContainmentLetsAnActiveABShapeGiveWayToAnAShape)
{
    Tester->OnShapeButtonPressed("AB_1");
    Tester->OnShapeButtonPressed("Morph.A_2");
    EXPECT_EQ(Active(), (std::vector<std::string>{"Morph.A_2"}));
}

TEST_F(BlendshapeBench, TheSliderAtHalfSetsTheEditedShapeTo50)
{
    Tester->OnShapeButtonPressed("B_1");
    Tester->OnShapeButtonPressed("Morph.A_1");
    // Only the shape pressed last is edited: 0.5 becomes a weight of 50 there, and B_1 stays at
    // 100.
    Slider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(Weight("Morph.A_1"), 50.0f);
    EXPECT_FLOAT_EQ(Weight("B_1"), 100.0f);
}

TEST_F(BlendshapeBench, AShapeTheMeshLacksIsSkipped)
{
    Tester->OnShapeButtonPressed("Missing_1");
    Tester->OnShapeButtonPressed("B_1");
    // The missing shape still enters the active list; it is passed over only when weights are
    // applied, so the shape after it gets its weight.
    EXPECT_EQ(Active(), (std::vector<std::string>{"Missing_1", "B_1"}));
    EXPECT_FLOAT_EQ(Weight("B_1"), 100.0f);
    // An invalid shape index must not reach the renderer, so no such complaint may appear in the
    // log.
    EXPECT_EQ(LinesContaining("out of bounds"), 0);
}

class ShapeButtons : public Engine::UiTestScene
{
protected:
    // The buttons of one test share a parent, which is what makes them siblings that switch each
    // other off. Active is green and inactive is red, so the colour alone tells the state.
    ShapeButton& Make(Engine::RectTransform& parent, bool startActive)
    {
        auto& rect = MakeRect("Shape", &parent);
        rect.Owner().AddComponent<Engine::Image>();
        rect.Owner().AddComponent<Engine::Button>();
        auto& button = rect.Owner().AddComponent<ShapeButton>();
        button.startActive = startActive;
        button.activeColor = Engine::Color(0, 1, 0, 1);
        button.inactiveColor = Engine::Color(1, 0, 0, 1);
        return button;
    }
    static Engine::Color Normal(const ShapeButton& button)
    {
        return button.Owner().GetComponent<Engine::Button>()->Colors().NormalColor;
    }
};

TEST_F(ShapeButtons, PressingOneTurnsEverySiblingInactiveAndPressingItAgainTurnsItOff)
{
    auto& panel = MakeRect("Panel");
    auto& first = Make(panel, false);
    auto& second = Make(panel, false);
    auto& authored = Make(panel, true);
    // Remembered to show that a press changes the normal and selected colours but leaves the
    // highlighted one alone.
    const Engine::Color highlighted = first.Owner().GetComponent<Engine::Button>()->Colors().HighlightedColor;
    Frame();
    EXPECT_EQ(Normal(first), Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(Normal(authored), Engine::ColorBlock().NormalColor) << "startActive keeps the authored colours";
    // startActive affects only the starting colours; the button does not count as pressed.
    EXPECT_FALSE(authored.IsActive());
    first.OnShapeButtonPressed();
    EXPECT_TRUE(first.IsActive());
    EXPECT_EQ(Normal(first), Engine::Color(0, 1, 0, 1));
    EXPECT_EQ(first.Owner().GetComponent<Engine::Button>()->Colors().SelectedColor, Engine::Color(0, 1, 0, 1));
    EXPECT_EQ(first.Owner().GetComponent<Engine::Button>()->Colors().HighlightedColor, highlighted);
    second.OnShapeButtonPressed();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    // The press on a sibling also recolours the button that had kept its authored colours until
    // then.
    EXPECT_EQ(Normal(authored), Engine::Color(1, 0, 0, 1));
    // A second press on the active button switches it off, leaving no button of the panel active.
    second.OnShapeButtonPressed();
    EXPECT_FALSE(second.IsActive());
}

TEST_F(ShapeButtons, AFaceCategoryShowsItsPanelAlone)
{
    auto& panels = MakeRect("Panels");
    auto& eyes = MakeRect("Eyes", &panels);
    auto& mouth = MakeRect("Mouth", &panels);
    auto& category = Runtime->CreateObject("Mouth button").AddComponent<FaceCategory>();
    category.childUIPanel = &mouth.Owner();
    // Hidden first, so the test proves that the press shows this panel and does not merely hide
    // the others.
    mouth.Owner().SetActive(false);
    category.OnFaceCategoryButtonPressed();
    EXPECT_FALSE(eyes.Owner().ActiveSelf());
    EXPECT_TRUE(mouth.Owner().ActiveSelf());
}

// A model on a turntable under a camera, with a 200 x 200 control at the lower left corner of the screen.
class Turntable : public Testing::DevScenesUiScene
{
protected:
    void SetUp() override
    {
        DevScenesUiScene::SetUp();
        // The camera object takes the engine's main camera name, by which CameraPosition finds it
        // again.
        auto& cameraObject = Runtime->CreateObject(Engine::Camera::kMainCameraName);
        cameraObject.AddComponent<Engine::Camera>();
        cameraObject.GetTransform().LocalPosition = Vector3(0, 1, -10);
        (void)MakeCanvasWithCornerControl();
        Model = &Runtime->CreateObject("Model");
        Model->AddComponent<CharacterTurntable>();
        Controls = &Runtime->CreateObject("Controls").AddComponent<CameraTurntableControlls>();
        // One frame passes before any input is played, so the scripts have started with the camera
        // at (0, 1, -10), the place a reset returns to.
        Frame();
    }
    [[nodiscard]] float Yaw() const { return Model->GetTransform().Rotation().EulerAngles().y; }
    [[nodiscard]] Vector3 CameraPosition() const { return Runtime->Find("Main Camera")->GetTransform().Position(); }

    Engine::GameObject* Model = nullptr;
    CameraTurntableControlls* Controls = nullptr;
};

TEST_F(Turntable, ADragToTheRightOfAQuarterScreenTurnsAQuarterBackwards)
{
    Engine::InputScript script;
    // The events are spread over successive frames: the pointer is in place before the press, and
    // the move comes while the button is held.
    script.MouseMove(Next(), {400, 1000}).MouseDown(Next() + 1, 0).MouseMove(Next() + 2, {400 + 270, 1000});
    Play(std::move(script));
    Frames(4);
    // A move of 270 pixels is a quarter of a 1080 wide screen. The turn is -90 degrees, which
    // reads back as 270.
    EXPECT_NEAR(Yaw(), 270.0f, 1e-3f);
}

TEST_F(Turntable, APressBegunOverTheInterfaceDoesNotTurnEvenOnceThePointerLeavesIt)
{
    Engine::InputScript script;
    // The press at (100, 100) and the first move stay inside the 200 x 200 control; the later
    // moves leave it with the button still down.
    script.MouseMove(Next(), {100, 100}).MouseDown(Next() + 1, 0).MouseMove(Next() + 2, {150, 150});
    script.MouseMove(Next() + 3, {600, 1000}).MouseMove(Next() + 4, {800, 1000});
    Play(std::move(script));
    Frames(3);
    EXPECT_NEAR(Yaw(), 0.0f, 1e-4f);
    // These frames cover the move from x = 600 to x = 800 outside the control. It would turn the
    // model if the interface were tested on each move instead of at the press.
    Frames(3);
    EXPECT_NEAR(Yaw(), 0.0f, 1e-4f);
}

TEST_F(Turntable, ANewScriptDoesNotPanButRStillResetsAndTheWheelMovesAlongZ)
{
    Engine::InputScript script;
    // Drags with button 2 while dragSensitivity is at its default, so the 400 pixels to the right
    // leave the camera's x at 0.
    script.MouseMove(Next(), {500, 1000}).MouseDown(Next() + 1, 2).MouseMove(Next() + 2, {900, 1500});
    script.Wheel(Next() + 3, {0, 2});
    Play(std::move(script));
    Frames(4);
    // The log line shows that the press itself was seen, so the missing pan is not due to lost
    // input.
    EXPECT_EQ(LinesContaining("origin pos: (500.0, 1000.0)"), 1);
    EXPECT_NEAR(CameraPosition().x, 0.0f, 1e-5f);
    // Two wheel steps move the camera from z = -10 to -8, one unit a step.
    EXPECT_NEAR(CameraPosition().z, -8.0f, 1e-5f);
    Engine::InputScript reset;
    reset.KeyPress(Next(), "R");
    Play(std::move(reset));
    Frames(2);
    EXPECT_EQ(CameraPosition(), Vector3(0, 1, -10));
}

TEST_F(Turntable, PanningMovesTheCameraAgainstThePointer)
{
    // With the sensitivity raised from its default the same kind of drag does pan.
    Controls->dragSensitivity = 1.0f;
    Engine::InputScript script;
    script.MouseMove(Next(), {540, 1170}).MouseDown(Next() + 1, 2).MouseMove(Next() + 2, {640, 1170});
    Play(std::move(script));
    Frames(4);
    // The pointer goes 100 pixels to the right and the camera to the left; the pointer's y does
    // not change, so the camera's height stays at 1.
    EXPECT_LT(CameraPosition().x, -0.1f);
    EXPECT_NEAR(CameraPosition().y, 1.0f, 1e-4f);
}

TEST(SetCharacterParams, InstallsTheRigDataOnceAndSwitchesItselfOff)
{
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime(clock, Engine::AppInfo{}, Engine::DeviceInfo{});
    auto rigs = std::make_shared<Animation::RigData>();
    rigs->_rigDefinitions[static_cast<std::size_t>(Animation::AnimationRigType::Tall)].HumanScale = 1.2f;
    auto& holder = runtime.CreateObject("Params");
    // Inactive until the rig data is assigned, so the script cannot install an empty pointer.
    holder.SetActive(false);
    auto& script = holder.AddComponent<SetCharacterParams>();
    script._rigTypeParams = rigs;
    holder.SetActive(true);
    // The manual clock moves only when told, so time is advanced before the single tick that lets
    // the script run.
    clock->Advance(0.1);
    runtime.Tick();
    const auto& installed = runtime.Extension<Animation::CharacterParams>().RigTypeParams;
    // The runtime's extension holds the very same shared object, not a copy of its values.
    ASSERT_EQ(installed, rigs);
    EXPECT_FLOAT_EQ(installed->GetRigFloat(Animation::AnimationRigType::Tall, Animation::RigDefKey::HumanScale), 1.2f);
    // The script disables itself once the data is installed, so it does its work a single time.
    EXPECT_FALSE(script.Enabled());
}

} // namespace
} // namespace Ruvadi::App
