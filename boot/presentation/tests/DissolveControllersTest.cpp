/*
 * Checks components that write values into materials and switch global shader keywords, two for
 * mesh renderers and two for a UI image. Each test builds a small hierarchy, sets the component's
 * public fields and reads the outcome back from the material or from ShaderGlobals. Objects are
 * mostly built inactive and activated last, so activation sees the finished setup. Checks before
 * the first Frame() cover what activation writes; later ones cover the per-frame writes.
 */
#include "boot/presentation/CharVisibilityController.h"
#include "boot/presentation/PropVisibilityController.h"
#include "boot/presentation/UI_Image_DotGradient_Controller.h"
#include "boot/presentation/UI_Image_Outline_Controller.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Shader.h"
#include "engine/ShaderGlobals.h"
#include "engine/TextureAsset.h"
#include "engine/tests/TestRuntime.h"
#include "engine/tween/AnimationDriver.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Ruvadi::Boot::Presentation
{
namespace
{

using Engine::Shader;

// Fixture for the mesh controllers. Renderers follows the order of the AddRenderer calls, so index
// 0 is the first one added; its pointers do not own the components, which belong to the child
// objects.
class Dissolve : public Engine::TestRuntime
{
protected:
    // A renderer below `parent` drawing with a material whose shader declares the given properties.
    std::shared_ptr<Engine::Material> AddRenderer(Engine::GameObject& parent, const char* name,
                                                  std::initializer_list<const char*> properties)
    {
        auto shader = std::make_shared<Engine::Shader>(std::string("Test/") + name);
        // The declared names decide which materials a controller picks up: in the first test the
        // one with _ObjPos and _DissolveTex is taken and the one with _Other is not.
        for (const char* property : properties)
            shader->DeclareProperty(property);
        auto material = std::make_shared<Engine::Material>(shader);
        auto& child = Runtime->CreateObject(name);
        child.GetTransform().SetParent(&parent.GetTransform());
        auto& renderer = child.AddComponent<Engine::MeshRenderer>();
        renderer.SetMaterial(material);
        Renderers.push_back(&renderer);
        return material;
    }
    [[nodiscard]] bool Transition() { return Globals().IsKeywordEnabled("_TRANSITION_ON"); }
    [[nodiscard]] Engine::ShaderGlobals& Globals() { return Runtime->Extension<Engine::ShaderGlobals>(); }

    std::vector<Engine::MeshRenderer*> Renderers;
};

TEST_F(Dissolve, TheCharacterControllerDrivesItsMaterialsFromTheMarkerAndSwitchesTheGlobalKeyword)
{
    auto dissolve = std::make_shared<Engine::TextureAsset>("VFX_T_Dissolve_Character", Engine::Texture2D(2, 2));
    // Registered before the character is activated: the test hands the controller no texture, yet
    // expects exactly this one in _DissolveTex.
    Runtime->RegisterResource("VFX_T_Dissolve_Character", dissolve);
    auto& character = Runtime->CreateObject("Character");
    character.SetActive(false);
    AddRenderer(character, "Body", {"_ObjPos", "_DissolveTex"});
    AddRenderer(character, "Cape", {"_Other"});
    auto& marker = Runtime->CreateObject("Marker");
    marker.GetTransform().SetParent(&character.GetTransform());
    auto& controller = character.AddComponent<CharVisibilityController>();
    controller.objectPosition = &marker.GetTransform();
    character.SetActive(true);

    ASSERT_EQ(controller.Materials().size(), 1u);
    const auto& body = controller.Materials().front();
    // The renderer's own instance, with the built-in dissolve texture.
    EXPECT_EQ(body, Renderers[0]->Materials().front());
    EXPECT_EQ(body->GetTexture(Shader::PropertyToID("_DissolveTex")).get(), &dissolve->Texture());

    struct Step
    {
        float Height;
        bool KeywordOn;
        float Grey;
    };
    // The marker's height drives both results. The grey is the height clamped to 0..1, so 2.0
    // gives 1.0 and -0.5 gives 0.0. The keyword goes off at exactly 0.0, while -0.5 has the same
    // grey but keeps it on.
    for (const Step step :
         {Step{0.25f, true, 0.25f}, Step{2.0f, true, 1.0f}, Step{-0.5f, true, 0.0f}, Step{0.0f, false, 0.0f}})
    {
        marker.GetTransform().LocalPosition = {1.0f, step.Height, 3.0f};
        Frame();
        EXPECT_EQ(Transition(), step.KeywordOn) << step.Height;
        EXPECT_EQ(body->GetVector(Shader::PropertyToID("_ObjPos")), (Engine::Vector4{1.0f, step.Height, 3.0f, 0.0f}));
        EXPECT_EQ(body->GetColor("_DissolveEmission"), (Engine::Color{step.Grey, step.Grey, step.Grey, 1.0f}));
        EXPECT_FLOAT_EQ(body->GetFloat("_ScrollSpeed"), 0.5f);
    }
}

TEST_F(Dissolve, ThePropControllerPlaysItsStateEveryFrameAndTurnsTheKeywordOffWhenDisabled)
{
    auto& prop = Runtime->CreateObject("Prop");
    prop.SetActive(false);
    auto material = AddRenderer(prop, "Crate", {"_DissolveTex"});
    auto& animator = prop.AddComponent<Engine::Animator>();
    animator.AddState("Idle", 1.0f, true);
    animator.AddState("PropIn", 1.0f, false);
    animator.AddState("PropOut", 1.0f, false);
    Engine::AnimationDriver driver;
    driver.AttachTo(*Runtime);
    driver.Add(prop.GetComponentShared<Engine::Animator>());
    auto& controller = prop.AddComponent<PropVisibilityController>();
    auto chosen = std::make_shared<const Engine::Texture2D>(4, 4);
    controller.dissolveTextures = {std::make_shared<const Engine::Texture2D>(2, 2), chosen};
    controller.textureToBeUsed = 1;
    controller.materializeIn = true;
    // Activation alone must switch the keyword on and write the texture, since these checks come
    // before any Frame(). Index 1 counts from zero and picks the 4 x 4 texture.
    prop.SetActive(true);
    EXPECT_TRUE(Transition());
    ASSERT_EQ(controller.Materials().size(), 1u);
    EXPECT_EQ(controller.Materials().front()->GetTexture(Shader::PropertyToID("_DissolveTex")), chosen);

    // The two steps add up to 0.75, less than PropIn's length of 1.0, so the non-looping state is
    // still under way when it is read.
    Frame(0.5);
    Frame(0.25);
    const auto info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.FullPathHash, Engine::Animator::StringToHash("Base Layer.PropIn"));
    // Played with the default time every frame: it keeps running instead of restarting.
    EXPECT_GT(info.NormalizedTime, 0.0f);
    controller.materializeIn = false;
    Frame();
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).ShortNameHash, Engine::Animator::StringToHash("PropOut"));

    // No frame runs before the check, so the keyword has to go off as part of the deactivation.
    prop.SetActive(false);
    EXPECT_FALSE(Transition());
}

// dissolveTextures is left empty, so index 3 lies past its end. The material is still collected,
// but its _DissolveTex stays null.
TEST_F(Dissolve, APropTextureIndexOutsideTheListLeavesTheMaterialsAlone)
{
    auto& prop = Runtime->CreateObject("Prop");
    prop.SetActive(false);
    AddRenderer(prop, "Crate", {"_DissolveTex"});
    auto& controller = prop.AddComponent<PropVisibilityController>();
    controller.textureToBeUsed = 3;
    prop.SetActive(true);
    ASSERT_EQ(controller.Materials().size(), 1u);
    EXPECT_EQ(controller.Materials().front()->GetTexture(Shader::PropertyToID("_DissolveTex")), nullptr);
}

// Fixture for the UI drivers. Material is the very object given to the image, so a test can read
// what a driver wrote and check that it works on this object, not on a copy.
class UiDrivers : public Engine::TestRuntime
{
protected:
    // A UI image below a parent, drawing with its own material; the parent holds the driver.
    Engine::GameObject& MakeImage()
    {
        auto& parent = Runtime->CreateObject("Badge");
        parent.AddComponent<Engine::RectTransform>();
        // Returned inactive: the caller adds the driver, fills in its fields and then activates
        // the parent, so the driver starts with those values.
        parent.SetActive(false);
        auto& image = Runtime->CreateObject("Image");
        image.GetTransform().SetParent(&parent.GetTransform());
        image.AddComponent<Engine::RectTransform>();
        Material = std::make_shared<Engine::Material>("UI/DotGradient");
        image.AddComponent<Engine::Image>().SetMaterial(Material);
        return parent;
    }
    std::shared_ptr<Engine::Material> Material;
};

TEST_F(UiDrivers, TheDotGradientDriverTilesTheTextureAndWritesItsSettingsAndSetters)
{
    auto& parent = MakeImage();
    auto& driver = parent.AddComponent<UI_Image_DotGradient_Controller>();
    driver.texTileX = 4.0f;
    driver.maxValue = 0.8f;
    driver.toneColor = {0.1f, 0.2f, 0.3f, 1.0f};
    parent.SetActive(true);
    EXPECT_EQ(driver.Material(), Material);
    // Written on activation, before any frame. The 4 is the texTileX set above; the 10 is the
    // driver's own vertical tiling, which this test leaves alone.
    EXPECT_EQ(Material->GetTextureScale("_MainTex"), (Engine::Vector2{4.0f, 10.0f}));
    Frame();
    EXPECT_FLOAT_EQ(Material->GetFloat("_Max"), 0.8f);
    EXPECT_FLOAT_EQ(Material->GetFloat("_MaxOpacity"), 1.0f);
    EXPECT_EQ(Material->GetColor("_Color"), (Engine::Color{0.1f, 0.2f, 0.3f, 1.0f}));

    // A setter writes at once; the next frame writes the settings again.
    driver.setRotation(45.0f);
    driver.setMin(0.3f);
    EXPECT_FLOAT_EQ(Material->GetFloat("_Rotation"), 45.0f);
    EXPECT_FLOAT_EQ(Material->GetFloat("_Min"), 0.3f);
    Frame();
    // The setters changed the material but not the driver's fields, so this frame replaces 45 and
    // 0.3 with the fields' 0. A lasting change has to go through the fields.
    EXPECT_FLOAT_EQ(Material->GetFloat("_Rotation"), 0.0f);
    EXPECT_FLOAT_EQ(Material->GetFloat("_Min"), 0.0f);
}

TEST_F(UiDrivers, TheOutlineDriverSwitchesTheShadowKeywordOnAndWritesEveryProperty)
{
    auto& parent = MakeImage();
    auto& driver = parent.AddComponent<UI_Image_Outline_Controller>();
    driver.yDistance = 3.0f;
    driver.innerBlurAmount = 0.5f;
    driver.innerColor = Engine::Color::Red();
    parent.SetActive(true);
    EXPECT_TRUE(Runtime->Extension<Engine::ShaderGlobals>().IsKeywordEnabled("_DSHADOW_ON"));
    Frame();
    // yDistance arrives in _ShadowAngle. _Distance is a separate value, 1.0 here and 7.0 after
    // setOutDistance below.
    EXPECT_FLOAT_EQ(Material->GetFloat("_ShadowAngle"), 3.0f);
    EXPECT_FLOAT_EQ(Material->GetFloat("_InnerBlur"), 0.5f);
    EXPECT_FLOAT_EQ(Material->GetFloat("_Distance"), 1.0f);
    EXPECT_EQ(Material->GetColor("_InnerColor"), Engine::Color::Red());
    driver.setOutDistance(7.0f);
    driver.setImgColor(Engine::Color::Blue());
    EXPECT_FLOAT_EQ(Material->GetFloat("_Distance"), 7.0f);
    EXPECT_EQ(Material->GetColor("_ImageColor"), Engine::Color::Blue());
    // Never switched off, also when the driver goes.
    parent.SetActive(false);
    EXPECT_TRUE(Runtime->Extension<Engine::ShaderGlobals>().IsKeywordEnabled("_DSHADOW_ON"));
}

TEST_F(UiDrivers, DriversWithoutAGraphicDoNothing)
{
    auto& lone = Runtime->CreateObject("Lone");
    auto& dots = lone.AddComponent<UI_Image_DotGradient_Controller>();
    auto& outline = lone.AddComponent<UI_Image_Outline_Controller>();
    Frame();
    // With no image to draw on, Material() is null, and the setters must accept that as well as
    // the frame update does.
    dots.setMax(1.0f);
    outline.setInBlur(1.0f);
    EXPECT_EQ(dots.Material(), nullptr);
    EXPECT_EQ(outline.Material(), nullptr);
}

} // namespace
} // namespace Ruvadi::Boot::Presentation
