// What the engine records for a renderer it does not have: command buffers on cameras, materials by property id
// and their per-renderer instances, global shader values, gradients, layers and the GUI's scripted controls.

#include "engine/Camera.h"
#include "engine/CommandBuffer.h"
#include "engine/Gradient.h"
#include "engine/GuiRecorder.h"
#include "engine/LayerMask.h"
#include "engine/LoadedObjects.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Shader.h"
#include "engine/ShaderGlobals.h"
#include "engine/TextureAsset.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

TEST(GuiRecorder, ScriptedPressesAndTypingApplyToTheNextPassOnly)
{
    GuiRecorder gui;
    // Presses and typing are queued before the pass starts. A press is matched by label, while
    // typing is matched by the field's position, counted from 0, so index 1 is the second text
    // field.
    gui.PressNext("Go");
    gui.PressNext("Flag");
    gui.TypeNext(1, "typed");
    gui.BeginPass();
    gui.SetColor(Color::Red());
    EXPECT_TRUE(gui.Button("Go"));
    EXPECT_FALSE(gui.Button("Go")); // each press is used once
    gui.SetColor(Color::White());
    // A pressed toggle returns the opposite of the value it was given.
    EXPECT_TRUE(gui.Toggle(false, "Flag"));
    EXPECT_EQ(gui.TextField("first"), "first");
    EXPECT_EQ(gui.TextField("second"), "typed");
    const auto& drawn = gui.Elements();
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[0].Tint, Color::Red());
    EXPECT_EQ(drawn[2].What, GuiRecorder::Kind::Toggle);
    // The element keeps the value passed in, not the flipped one returned. The text field below
    // differs: it records the text after typing.
    EXPECT_FALSE(drawn[2].Value);
    EXPECT_EQ(drawn[4].Text, "typed");

    gui.SetColor(Color::Blue());
    gui.BeginPass();
    // Starting a pass resets the colour, so the blue set just before does not carry over.
    EXPECT_EQ(gui.GetColor(), Color::White());
    EXPECT_FALSE(gui.Button("Go"));
    // No press is queued any more, so the toggle returns the value it was given.
    EXPECT_TRUE(gui.Toggle(true, "Flag"));
}

TEST(Material, NamesAndIdsReachTheSameSlotAndTheShaderDeclaresProperties)
{
    auto shader = std::make_shared<Shader>("Test/Dissolve", 3);
    shader->DeclareProperty("_DissolveTex");
    Material material(shader);
    // Without a name of its own the material takes the shader's.
    EXPECT_EQ(material.Name(), "Test/Dissolve");
    EXPECT_EQ(material.PassCount(), 3);
    // Declared by the shader, so it counts as present although this material has no value for it.
    // _Fade is not declared and becomes present when it is set.
    EXPECT_TRUE(material.HasProperty("_DissolveTex"));
    EXPECT_FALSE(material.HasProperty("_Fade"));
    material.SetFloat(Shader::PropertyToID("_Fade"), 0.5f);
    EXPECT_TRUE(material.HasProperty("_Fade"));
    // Set by id and read by name, so both lead to one slot.
    EXPECT_FLOAT_EQ(material.GetFloat("_Fade"), 0.5f);
    // Reading a colour that was never set gives white and does not fail.
    EXPECT_EQ(material.GetColor("_Unset"), Color::White());
    EXPECT_EQ(material.GetTextureScale("_MainTex"), (Vector2{1.0f, 1.0f}));
}

TEST(Material, TextureOffsetsAreKeptPerPropertyApartFromTheTilingAndCopiedByClone)
{
    Material material("Scroll");
    EXPECT_EQ(material.GetTextureOffset("_MainTex"), (Vector2{0.0f, 0.0f}));
    material.SetTextureScale("_MainTex", {4.0f, 1.0f});
    material.SetTextureOffset("_MainTex", {2.5f, -0.25f});
    material.SetTextureOffset("_NoiseTex", {0.0f, 1.0f});
    EXPECT_EQ(material.GetTextureOffset("_MainTex"), (Vector2{2.5f, -0.25f}));
    EXPECT_EQ(material.GetTextureScale("_MainTex"), (Vector2{4.0f, 1.0f}));
    EXPECT_EQ(material.GetTextureOffset("_NoiseTex"), (Vector2{0.0f, 1.0f}));
    // Setting an offset leaves the tiling of the same property at its default of 1.
    EXPECT_EQ(material.GetTextureScale("_NoiseTex"), (Vector2{1.0f, 1.0f}));

    const auto copy = material.Clone();
    // Changed after the copy was made, so a clone that shared its values with the source would
    // show 9 here.
    material.SetTextureOffset("_MainTex", {9.0f, 9.0f});
    EXPECT_EQ(copy->GetTextureOffset("_MainTex"), (Vector2{2.5f, -0.25f}));
    EXPECT_EQ(copy->GetTextureOffset("_NoiseTex"), (Vector2{0.0f, 1.0f}));
}

TEST(RendererComponent, MaterialInstancesAreCopiesOwnedByTheRendererWithTheSameNames)
{
    auto clock = std::make_shared<ManualClock>();
    Runtime runtime(clock, AppInfo{}, DeviceInfo{});
    auto shared = std::make_shared<Material>("Skin");
    shared->SetFloat("_Fade", 1.0f);
    auto& a = runtime.CreateObject("A").AddComponent<MeshRenderer>();
    auto& b = runtime.CreateObject("B").AddComponent<MeshRenderer>();
    a.SetMaterial(shared);
    b.SetMaterial(shared);
    // Asking for Materials() gives the renderer its own copy of the shared material, and later
    // calls return that same copy. GetMaterial() makes no copy, as the check on b shows.
    const auto instance = a.Materials().front();
    EXPECT_NE(instance, shared);
    EXPECT_EQ(instance->Name(), "Skin");
    EXPECT_EQ(a.Materials().front(), instance); // made once
    instance->SetFloat("_Fade", 0.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Fade"), 1.0f);
    // Materials() was not called on b, so it still holds the shared material and would show any
    // change made to it.
    EXPECT_EQ(b.GetMaterial(), shared.get());
    EXPECT_EQ(a.GetMaterial(), instance.get());
}

TEST(Gradient, BlendsBetweenKeysAndHoldsAtTheEnds)
{
    // Colour and alpha have separate keys at separate times. At 0.5 the colour is halfway from
    // 0.25 to 0.75, giving half red and half blue, and the alpha is halfway from 1 to 0.
    const Gradient fade({{Color::Red(), 0.25f}, {Color::Blue(), 0.75f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    EXPECT_TRUE(Color::Approximately(fade.Evaluate(0.0f), {1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(Color::Approximately(fade.Evaluate(0.5f), {0.5f, 0.0f, 0.5f, 0.5f}));
    // A time past the last key holds that key's value: blue with alpha 0.
    EXPECT_TRUE(Color::Approximately(fade.Evaluate(2.0f), {0.0f, 0.0f, 1.0f, 0.0f}));
    // A gradient without keys evaluates to white.
    EXPECT_TRUE(Color::Approximately(Gradient().Evaluate(0.3f), Color::White()));
}

TEST(LayerMask, NamesTheCharacterLayers)
{
    // Layers 8 and 9 set the bits 256 and 512, so the mask is 768.
    EXPECT_EQ(LayerMask::GetMask({"Character", "Character_Secondary"}), (1 << 8) | (1 << 9));
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    // An unknown name adds no bit. Its layer number of -1 must not be used as a shift.
    EXPECT_EQ(LayerMask::GetMask({"Nowhere"}), 0);
    EXPECT_EQ(LayerMask::LayerToName(9), "Character_Secondary");
}

using LayerSetting = TestRuntime;

TEST_F(LayerSetting, ObjectsTakeLayersByNumberOrNameAndRefuseOnesOutsideTheTable)
{
    const int environment = LayerMask::NameToLayer("Environment");
    // Stops here for an unknown layer, since shifting by a negative number below would be
    // undefined.
    ASSERT_GE(environment, 0);
    EXPECT_EQ(LayerMask::LayerToName(environment), "Environment");
    EXPECT_EQ(LayerMask::GetMask({"Environment"}), 1 << environment);
    GameObject& tile = Runtime->CreateObject("Area");
    tile.SetLayer("Environment");
    EXPECT_EQ(tile.Layer(), environment);
    // Passes -1 on to the number form. This and the next two calls are refused: each logs one line
    // and leaves the layer as it was.
    tile.SetLayer(LayerMask::NameToLayer("Nowhere"));
    tile.SetLayer(32);
    tile.SetLayer("Nowhere");
    EXPECT_EQ(tile.Layer(), environment);
    EXPECT_EQ(LinesContaining("object 'Area': layer -1 is outside 0 to 31"), 1);
    EXPECT_EQ(LinesContaining("object 'Area': layer 32 is outside 0 to 31"), 1);
    EXPECT_EQ(LinesContaining("object 'Area': no layer is named 'Nowhere'"), 1);
    // The highest layer that is still accepted.
    tile.SetLayer(31);
    EXPECT_EQ(tile.Layer(), 31);
}

class Recording : public TestRuntime
{
};

TEST_F(Recording, TheListOfCamerasHoldsTheOnesSwitchedOnInTheOrderTheyCameOn)
{
    // Reads the list afresh on each call, so the checks below compare the names at that moment.
    const auto names = [this]
    {
        std::vector<std::string> found;
        for (const Camera* camera : Camera::AllCameras(*Runtime))
            found.push_back(camera->Owner().Name());
        return found;
    };
    EXPECT_TRUE(names().empty());
    auto& parent = Runtime->CreateObject("Rig");
    auto& first = Runtime->CreateObject("First");
    first.GetTransform().SetParent(&parent.GetTransform());
    first.AddComponent<Camera>();
    auto& second = Runtime->CreateObject("Second").AddComponent<Camera>();
    auto& idle = Runtime->CreateObject("Idle");
    // Switched off before the camera is added, so the camera does not enter the list until the
    // object is activated.
    idle.SetActive(false);
    idle.AddComponent<Camera>();
    EXPECT_EQ(names(), (std::vector<std::string>{"First", "Second"}));

    parent.SetActive(false); // off with its object's parent
    EXPECT_EQ(names(), (std::vector<std::string>{"Second"}));
    // The order is now Second, First, because a camera that comes back joins at the end. Switching
    // Second off and Idle on then gives First, Idle.
    parent.SetActive(true); // and back at the end
    second.SetEnabled(false);
    idle.SetActive(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"First", "Idle"}));

    Runtime->Destroy(first);
    Runtime->Destroy(*idle.GetComponent<Camera>());
    // Destruction is checked after a frame has run. The first call removed a whole object, the
    // second just the camera component of Idle.
    Frame();
    EXPECT_TRUE(names().empty());
    // This camera was disabled and not destroyed, so it can come back.
    second.SetEnabled(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"Second"}));
}

TEST_F(Recording, CamerasListTheirCommandBuffersInFrameOrderAndCallTheirHooksOnEachRender)
{
    auto& camera = Runtime->CreateObject("Cam").AddComponent<Camera>();
    // With a target texture the camera's pixel size is that of the texture.
    camera.SetTargetTexture(std::make_shared<RenderTexture>(64, 32, 24));
    EXPECT_EQ(camera.PixelWidth(), 64);
    EXPECT_EQ(camera.PixelHeight(), 32);
    auto late = std::make_shared<CommandBuffer>("Late");
    auto early = std::make_shared<CommandBuffer>("Early");
    // The buffer for the later event is added first, so the order expected below has to come from
    // the events and not from the order of adding.
    camera.AddCommandBuffer(CameraEvent::AfterForwardAlpha, late);
    camera.AddCommandBuffer(CameraEvent::BeforeForwardOpaque, early);
    const auto all = camera.AllCommandBuffers();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].second, early);
    camera.RemoveCommandBuffer(CameraEvent::AfterForwardAlpha, *late);
    EXPECT_TRUE(camera.GetCommandBuffers(CameraEvent::AfterForwardAlpha).empty());

    int calls = 0;
    const int hook = camera.AddBeforeRender([&calls](Camera&) { ++calls; });
    // A hook that throws is logged and does not make the render fail, nor does it remove the hook:
    // the line appears once for each of the two renders so far.
    camera.AddBeforeRender([](Camera&) { throw std::runtime_error("hook broke"); });
    EXPECT_TRUE(camera.Render());
    Frame(); // the render step renders a camera with a target
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(LinesContaining("hook broke"), 2);
    // Hooks are removed by the number that adding them returned. The third render therefore leaves
    // calls at 2.
    camera.RemoveBeforeRender(hook);
    EXPECT_TRUE(camera.Render());
    EXPECT_EQ(calls, 2);
    // Two direct renders and the one made by Frame().
    EXPECT_EQ(camera.TimesRendered(), 3);
}

TEST_F(Recording, CommandsReadAsOneLineEach)
{
    CommandBuffer buffer("Test");
    auto material = std::make_shared<Material>(Shader::Find(*Runtime, "RUVADI/ImageProcess/Bloom"));
    // The 2 divides the camera's size, so the line reads 1/2.
    buffer.GetTemporaryRT("_Half", 2, RenderTextureFormat::R8, FilterMode::Point, 16);
    buffer.Blit(RenderTarget::CameraTarget(), RenderTarget::Property("_Half"), material, 0);
    // Numbers are written with six significant digits, so 4/3 reads 1.33333.
    buffer.SetGlobalFloat("_Width", 4.0f / 3.0f);
    buffer.ClearRenderTarget(true, false, Color::Red());
    buffer.ReleaseTemporaryRT("_Half");
    EXPECT_EQ(buffer.Lines(), (std::vector<std::string>{
                                  "GetTemporaryRT _Half 1/2 R8 point depth 16",
                                  "Blit CameraTarget -> _Half with RUVADI/ImageProcess/Bloom pass 0",
                                  "SetGlobalFloat _Width 1.33333",
                                  "ClearRenderTarget depth true color false (1, 0, 0, 1)",
                                  "ReleaseTemporaryRT _Half",
                              }));
    // Finding the same name twice gives the same shader object.
    EXPECT_EQ(Shader::Find(*Runtime, "RUVADI/ImageProcess/Bloom"), Shader::Find(*Runtime, "RUVADI/ImageProcess/Bloom"));
}

TEST_F(Recording, GlobalValuesAreListedInTheOrderFirstSet)
{
    auto& globals = Runtime->Extension<ShaderGlobals>();
    globals.SetGlobalFloat("_B", 2.0f);
    globals.SetGlobalVector("_A", {1, 2, 3, 4});
    // Setting _B again changes its value but not its place: it stays ahead of _A, reads 0.5 and
    // has a count of 2. Keywords are listed after the values.
    globals.SetGlobalFloat("_B", 0.5f);
    globals.EnableKeyword("KEY_ON");
    EXPECT_EQ(globals.Lines(), (std::vector<std::string>{"_B = 0.5", "_A = (1, 2, 3, 4)", "keyword KEY_ON"}));
    EXPECT_EQ(globals.SetCount("_B"), 2);
    // Reading a vector as a float gives nothing, not its first component.
    EXPECT_EQ(globals.GetGlobalFloat("_A"), std::nullopt);
    globals.DisableKeyword("KEY_ON");
    EXPECT_FALSE(globals.IsKeywordEnabled("KEY_ON"));
}

TEST_F(Recording, AGlobalSetByPropertyIdIsTheValueOfItsName)
{
    auto& globals = Runtime->Extension<ShaderGlobals>();
    const std::int32_t radiusId = Shader::PropertyToID("PLAYABLE_AREA_RADIUS");
    const std::int32_t locationId = Shader::PropertyToID("PLAYABLE_AREA_LOC");
    globals.SetGlobalFloat(radiusId, 500.0f);
    globals.SetGlobalVector(locationId, {10, 0, -20, 0});
    EXPECT_EQ(globals.GetGlobalFloat("PLAYABLE_AREA_RADIUS"), 500.0f);
    EXPECT_EQ(globals.GetGlobalVector("PLAYABLE_AREA_LOC"), (Vector4{10, 0, -20, 0}));
    // Set by name, yet it replaces the value set by id, and both ways add to the same count.
    globals.SetGlobalFloat("PLAYABLE_AREA_RADIUS", 450.0f);
    EXPECT_EQ(globals.GetGlobalFloat(radiusId), 450.0f);
    EXPECT_EQ(globals.SetCount(radiusId), 2);
    // The name set last names the value; a value known only by id is listed by its id.
    EXPECT_EQ(globals.Lines(), (std::vector<std::string>{"PLAYABLE_AREA_RADIUS = 450",
                                                         "#" + std::to_string(locationId) + " = (10, 0, -20, 0)"}));
    EXPECT_EQ(globals.GetGlobalFloat(locationId), std::nullopt); // a vector is not a float
    // The beginning of a known name is a different property, which has no value.
    EXPECT_EQ(globals.Get(Shader::PropertyToID("PLAYABLE_AREA")), std::nullopt);
}

TEST_F(Recording, LoadedObjectsListInactiveObjectsTheirComponentsAndResources)
{
    auto& hidden = Runtime->CreateObject("Hidden");
    hidden.AddComponent<MeshRenderer>();
    hidden.SetActive(false);
    Runtime->RegisterResource("Pixels", std::make_shared<TextureAsset>("Pixels", Texture2D(8, 8)));
    const auto all = LoadedObjects::All(*Runtime);
    // Counts entries of one name, either the objects themselves or their components. A component's
    // entry carries the name of its object and is told apart by a Part that is not null.
    const auto named = [&](const std::string& name, bool component)
    {
        return std::count_if(all.begin(), all.end(),
                             [&](const LoadedObject& e)
                             { return e.Name() == name && (e.Part != nullptr) == component; });
    };
    // Inactive objects are listed as well: one entry for the object and one for its renderer.
    EXPECT_EQ(named("Hidden", false), 1);
    EXPECT_EQ(named("Hidden", true), 1);
    const auto pixels =
        std::find_if(all.begin(), all.end(), [](const LoadedObject& e) { return e.Name() == "Pixels"; });
    ASSERT_NE(pixels, all.end());
    // 8 by 8 pixels of 4 bytes make 256. This is a lower bound, so the reported size may include
    // more than the pixels.
    EXPECT_GE(LoadedObjects::RuntimeMemorySize(*pixels), 8 * 8 * 4);
}

} // namespace
} // namespace Ruvadi::Engine
