/*
 * Checks that an edit made in a UI control reaches an ARComicFilter, and that the controls show
 * what the filter really stored. A test writes to a control found by its name, the settings pass
 * the value to the filter, and the matching text input is read back, so clamping and rounding
 * become visible. The second half drives the same settings through a developer panel, which has to
 * be shown before its settings exist and whose draw pass gives the control values as strings. Both
 * halves depend on the control names and on the filter's default values, so a change of either
 * alters the expected texts.
 */
#include "map/ar/ComicFilterSettings.h"

#include "engine/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/tests/UiTestScene.h"
#include "map/ar/ARComicFilter.h"
#include "map/ar/ComicFilterDbgPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Ruvadi::Map::AR
{
namespace
{

// Puts a filter on a camera object and builds the settings over it on a canvas. GoogleTest makes a
// new fixture for each test, so an edit in one case does not carry over and the defaults can be
// used as the starting point.
class ComicPanel : public Engine::UiTestScene
{
protected:
    void SetUp() override
    {
        UiTestScene::SetUp();
        // Attached before the filter is added, because the filter looks for its shader as soon as
        // it is created and enabled. Without the renderer's shaders it would have no effect
        // material.
        Engine::Renderer::Attach(*Runtime);
        Engine::GameObject& camera = Runtime->CreateObject("AR Camera");
        camera.AddComponent<Engine::Camera>();
        Filter = &camera.AddComponent<ARComicFilter>();
        Panel = &MakeCanvas("ComicFilterSettings").Owner();
        Settings = &ComicFilterSettings::Build(*Panel, *Filter);
    }

public:
    // Public because the functions held in the cases call it from outside the fixture. The name
    // has to belong to a child of the panel that carries a T, since both lookups are dereferenced.
    template <typename T> T& Control(const std::string& name)
    {
        Engine::Transform* child = Panel->GetTransform().Find(name);
        EXPECT_NE(child, nullptr) << name;
        return *child->Owner().GetComponent<T>();
    }

    std::string Text(const std::string& input) { return Control<Engine::InputField>(input).GetText(); }

protected:
    // These point to objects that live in the runtime. They are filled in SetUp and are good for
    // one test.
    ARComicFilter* Filter = nullptr;
    Engine::GameObject* Panel = nullptr;
    ComicFilterSettings* Settings = nullptr;
};

// Pins the defaults and how numbers are printed: 1.0 is shown as "1" and 0.2 as "0.2", without
// trailing zeros. The thickness slider runs to 5 in whole steps, while the other two end at 1.
TEST_F(ComicPanel, ShowsTheFilterValuesRangesAndOutputsWhenEnabled)
{
    EXPECT_EQ(Settings->Filter(), Filter);
    const auto& lut = Control<Engine::Slider>("LUTContributionSlider");
    EXPECT_FLOAT_EQ(lut.MinValue(), 0.0f);
    EXPECT_FLOAT_EQ(lut.MaxValue(), 1.0f);
    EXPECT_FLOAT_EQ(lut.Value(), 1.0f);
    const auto& thickness = Control<Engine::Slider>("EdgeThicknessSlider");
    EXPECT_FLOAT_EQ(thickness.MaxValue(), 5.0f);
    EXPECT_TRUE(thickness.WholeNumbers());
    EXPECT_FLOAT_EQ(Control<Engine::Slider>("EdgeSizeSlider").MaxValue(), 1.0f);
    EXPECT_EQ(Text("LUTContributionInput"), "1");
    EXPECT_EQ(Text("ColorShadesInput"), "5");
    EXPECT_EQ(Text("ColorBrightnessBiasInput"), "0.2");
    EXPECT_EQ(Text("EdgeDistInput"), "3");
    EXPECT_EQ(Text("EdgeSizeInput"), "0");
    EXPECT_EQ(Text("EdgeThicknessInput"), "0");
    const auto& dropdown = Control<Engine::Dropdown>("ShaderOutputDropdown");
    std::vector<std::string> names;
    for (const auto& option : dropdown.Options())
        names.push_back(option.Text);
    // The order counts as well as the names, because an output is chosen by index: index 2 has to
    // be EdgeAwareBlur.
    EXPECT_EQ(names, (std::vector<std::string>{"Final", "Edges", "EdgeAwareBlur", "EdgeSobel"}));

    // Changed elsewhere, the values show at the next enable.
    Filter->SetShades(3.0f);
    Settings->SetEnabled(false);
    Settings->SetEnabled(true);
    EXPECT_EQ(Text("ColorShadesInput"), "3");
}

// One edit with two results, the number in the filter and the text in an input. They are separate
// because they can differ: after "abc" is typed the filter still holds 1 while the input keeps
// "abc".
struct PanelCase
{
    const char* Name;
    std::function<void(ComicPanel&)> Change;
    // Returns a float so that the whole-number thickness fits the same table; its cases cast the
    // value.
    std::function<float(const ARComicFilter&)> Stored;
    float Expected;
    const char* Input; // the input that shows the value
    const char* Shown;
};

class ComicPanelHandlers : public ComicPanel, public testing::WithParamInterface<PanelCase>
{
};

// For a slider case the input read here is the slider's partner, so the case also shows that
// moving the slider rewrites the text.
TEST_P(ComicPanelHandlers, SetTheFilterAndShowTheStoredValue)
{
    const PanelCase& c = GetParam();
    c.Change(*this);
    EXPECT_FLOAT_EQ(c.Stored(*Filter), c.Expected);
    EXPECT_EQ(Text(c.Input), c.Shown);
}

// The returned function runs later, on the panel of the test then executing. It keeps the bare
// pointers, so the arguments have to be string literals or something else that lives as long as
// the cases.
auto TypeInto(const char* input, const char* text)
{
    return [input, text](ComicPanel& panel)
    {
        panel.Control<Engine::InputField>(input).SetText(text);
    };
}

// The cases judge the move by the filter and the input, so the result of SetValue is not needed.
auto Slide(const char* slider, float value)
{
    return [slider, value](ComicPanel& panel)
    {
        (void)panel.Control<Engine::Slider>(slider).SetValue(value);
    };
}

// Numbers out of range are clamped and the input is rewritten: "1.7" becomes 1 and shows "1".
// Rounding shows too: "4.9" shades become 4, and a thickness slider set to 3.4 gives 3. Text that
// is refused leaves both the filter's value and the typed text as they are: "abc", "0,5" with its
// decimal comma, and "2.5" for the thickness, which takes whole numbers. The last argument turns
// Name into the test name, so names have to be unique and use letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComicPanelHandlers,
    testing::Values(
        PanelCase{"LutSlider", Slide("LUTContributionSlider", 0.25f), [](const auto& f) { return f.LUTContribution(); },
                  0.25f, "LUTContributionInput", "0.25"},
        PanelCase{"LutInputClamped", TypeInto("LUTContributionInput", "1.7"),
                  [](const auto& f) { return f.LUTContribution(); }, 1.0f, "LUTContributionInput", "1"},
        PanelCase{"LutInputNotANumber", TypeInto("LUTContributionInput", "abc"),
                  [](const auto& f) { return f.LUTContribution(); }, 1.0f, "LUTContributionInput", "abc"},
        PanelCase{"LutInputDecimalComma", TypeInto("LUTContributionInput", "0,5"),
                  [](const auto& f) { return f.LUTContribution(); }, 1.0f, "LUTContributionInput", "0,5"},
        PanelCase{"ShadesRoundedDown", TypeInto("ColorShadesInput", "4.9"), [](const auto& f) { return f.Shades(); },
                  4.0f, "ColorShadesInput", "4"},
        PanelCase{"BrightnessBias", TypeInto("ColorBrightnessBiasInput", "-0.75"),
                  [](const auto& f) { return f.BrightnessBias(); }, -0.75f, "ColorBrightnessBiasInput", "-0.75"},
        PanelCase{"EdgeDist", TypeInto("EdgeDistInput", "2.5"), [](const auto& f) { return f.EdgeDist(); }, 2.5f,
                  "EdgeDistInput", "2.5"},
        PanelCase{"EdgeSizeSlider", Slide("EdgeSizeSlider", 0.4f), [](const auto& f) { return f.EdgeSize(); }, 0.4f,
                  "EdgeSizeInput", "0.4"},
        PanelCase{"EdgeSizeInputClamped", TypeInto("EdgeSizeInput", "3"), [](const auto& f) { return f.EdgeSize(); },
                  1.0f, "EdgeSizeInput", "1"},
        PanelCase{"ThicknessSliderWhole", Slide("EdgeThicknessSlider", 3.4f),
                  [](const auto& f) { return static_cast<float>(f.EdgeThickness()); }, 3.0f, "EdgeThicknessInput", "3"},
        PanelCase{"ThicknessInputClamped", TypeInto("EdgeThicknessInput", "9"),
                  [](const auto& f) { return static_cast<float>(f.EdgeThickness()); }, 5.0f, "EdgeThicknessInput", "5"},
        PanelCase{"ThicknessInputNotWhole", TypeInto("EdgeThicknessInput", "2.5"),
                  [](const auto& f) { return static_cast<float>(f.EdgeThickness()); }, 0.0f, "EdgeThicknessInput",
                  "2.5"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Covers the direction the table leaves out, from the text to the slider.
TEST_F(ComicPanel, AnInputMovesItsSliderAndTheDropDownSetsTheOutput)
{
    Control<Engine::InputField>("EdgeThicknessInput").SetText("4");
    EXPECT_FLOAT_EQ(Control<Engine::Slider>("EdgeThicknessSlider").Value(), 4.0f);
    Control<Engine::InputField>("LUTContributionInput").SetText("0.5");
    EXPECT_FLOAT_EQ(Control<Engine::Slider>("LUTContributionSlider").Value(), 0.5f);
    Control<Engine::Dropdown>("ShaderOutputDropdown").SetValue(2);
    EXPECT_EQ(Filter->GetShaderOutput(), ShaderOutput::EdgeAwareBlur);

    // Disabled, the panel no longer edits the filter.
    Settings->SetEnabled(false);
    Control<Engine::InputField>("EdgeDistInput").SetText("7");
    // 3 is the default distance, so finding it unchanged shows that the typed 7 did not arrive.
    EXPECT_FLOAT_EQ(Filter->EdgeDist(), 3.0f);
}

} // namespace
} // namespace Ruvadi::Map::AR

namespace Ruvadi::Map::AR
{
namespace
{

// The settings on the developer panel host: over the run's live filter, else over a preview filter of its own; its
// pass lists what the controls show, and an edit through a control reaches the filter and the next pass.
class ComicDbgPanel : public Engine::UiTestScene
{
protected:
    // Begins a new pass before drawing, so the returned texts belong to this draw alone and an
    // empty result means that the panel drew nothing.
    [[nodiscard]] std::vector<std::string> Pass(ComicFilterDbgPanel& panel) const
    {
        Runtime->Gui().BeginPass();
        panel.Draw();
        std::vector<std::string> texts;
        for (const auto& element : Runtime->Gui().Elements())
            texts.push_back(element.Text);
        return texts;
    }
};

// Follows the panel through show, edit and hide while the scene already has a filter. The settings
// have to bind to that filter, and hiding may remove the panel's canvas but not the filter.
TEST_F(ComicDbgPanel, EditsTheLiveFilterAndShowsWhatItsControlsShow)
{
    auto& camera = Runtime->CreateObject("AR Camera");
    camera.AddComponent<Engine::Camera>();
    auto& filter = camera.AddComponent<ARComicFilter>();
    ComicFilterDbgPanel panel(*Runtime);
    EXPECT_TRUE(Pass(panel).empty()) << "nothing before it is shown";
    panel.OnShow();
    ASSERT_NE(panel.Settings(), nullptr);
    EXPECT_EQ(panel.Settings()->Filter(), &filter);
    EXPECT_EQ(Runtime->Find(ComicFilterDbgPanel::kPreviewName), nullptr) << "a live filter needs no preview";
    EXPECT_EQ(Pass(panel), (std::vector<std::string>{
                               "Filter: AR Camera", "LUTContributionSlider: 1 (0 to 1)", "LUTContributionInput: 1",
                               "ColorShadesInput: 5", "ColorBrightnessBiasInput: 0.2", "EdgeDistInput: 3",
                               "EdgeSizeSlider: 0 (0 to 1)", "EdgeSizeInput: 0", "EdgeThicknessSlider: 0 (0 to 5)",
                               "EdgeThicknessInput: 0", "ShaderOutputDropdown: Final"}));
    auto* shades = Runtime->Find(ComicFilterDbgPanel::kCanvasName)->GetTransform().Find("ColorShadesInput");
    ASSERT_NE(shades, nullptr);
    shades->Owner().GetComponent<Engine::InputField>()->SetText("3.7");
    EXPECT_FLOAT_EQ(filter.Shades(), 3.0f) << "rounded down as the filter stores it";
    // Index 3 is the shades line, after the filter's name and the slider and input of the LUT
    // contribution. It lists the stored 3, not the typed 3.7.
    EXPECT_EQ(Pass(panel)[3], "ColorShadesInput: 3");
    panel.OnHide();
    // A frame is run before the lookup, as the canvas is expected to be gone by the end of it and
    // not at the moment of OnHide.
    Runtime->Tick();
    EXPECT_EQ(Runtime->Find(ComicFilterDbgPanel::kCanvasName), nullptr);
    EXPECT_TRUE(Pass(panel).empty());
    EXPECT_FALSE(filter.IsDestroyed()) << "the live filter is not the panel's";
}

// Here the panel makes the filter object itself and so has to remove it again: after the hide and
// one frame neither the preview nor the canvas may be found.
TEST_F(ComicDbgPanel, WithoutALiveFilterItEditsAPreviewOfItsOwnAndTakesItAwayWhenHidden)
{
    ComicFilterDbgPanel panel(*Runtime);
    panel.OnShow();
    ASSERT_NE(panel.Settings(), nullptr);
    ASSERT_NE(panel.Settings()->Filter(), nullptr);
    EXPECT_EQ(panel.Settings()->Filter()->Owner().Name(), ComicFilterDbgPanel::kPreviewName);
    EXPECT_EQ(Pass(panel).front(), std::string("Filter: ") + ComicFilterDbgPanel::kPreviewName);
    panel.OnHide();
    Runtime->Tick();
    EXPECT_EQ(Runtime->Find(ComicFilterDbgPanel::kPreviewName), nullptr);
    EXPECT_EQ(Runtime->Find(ComicFilterDbgPanel::kCanvasName), nullptr);
}

} // namespace
} // namespace Ruvadi::Map::AR
