/*
 * Walks the hierarchy panel through its views by queued presses: scene list, object tree, object
 * details and a single component. Each step checks the recorded elements by kind and text, or the
 * state of the object that was switched. A press changes the view state during one pass and the
 * new view is drawn by the next, which is why many steps make two passes.
 */
#include "samples/devpanels/HierarchyDbgWindow.h"

#include "core/TypeRegistry.h"
#include "engine/Camera.h"
#include "engine/MissingScript.h"
#include "engine/tests/TestRuntime.h"
#include "samples/devpanels/DbgPager.h"
#include "samples/devpanels/DbgWindowHost.h"
#include "samples/devpanels/EngineTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Ruvadi::App
{
namespace
{

using Kind = Engine::GuiRecorder::Kind;

class Hierarchy : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        EngineTypes::Register(Types);
        // Two frames of 0.02 seconds give the runtime a steady frame time, on which the readout's
        // expected numbers rest.
        Frame(0.02);
        Frame(0.02);
    }
    void Pass(HierarchyDbgWindow& panel)
    {
        Runtime->Gui().BeginPass();
        panel.Draw();
    }
    [[nodiscard]] std::vector<std::string> Texts(Kind kind) const
    {
        std::vector<std::string> texts;
        for (const auto& e : Runtime->Gui().Elements())
            if (e.What == kind)
                texts.push_back(e.Text);
        return texts;
    }
    // The kind matters as much as the text: a row without a switch is a label, while one that can
    // be switched is a toggle.
    [[nodiscard]] bool Has(Kind kind, const std::string& text) const
    {
        const auto texts = Texts(kind);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    Core::TypeRegistry Types;
};

// The smoothed time starts at 0 and gains a tenth of the gap to 0.02. The first pass gives 0.002,
// read as 500; the second adds 0.0018 to make 0.0038, read as 263; after many passes it settles at
// 0.02, read as 50.
TEST_F(Hierarchy, TheFrameRateReadoutMovesATenthOfTheWayEachPass)
{
    HierarchyDbgWindow panel(*Runtime, Types);
    Pass(panel);
    EXPECT_EQ(Runtime->Gui().Elements().front().Text, "500");
    Pass(panel);
    EXPECT_EQ(Runtime->Gui().Elements().front().Text, "263");
    for (int i = 0; i < 200; ++i)
        Pass(panel);
    EXPECT_EQ(Runtime->Gui().Elements().front().Text, "50");
}

TEST_F(Hierarchy, OffersThePersistentSceneOnlyWhenTheHostIsThere)
{
    (void)Runtime->LoadScene("Arena");
    {
        HierarchyDbgWindow panel(*Runtime, Types);
        panel.OnShow();
        Pass(panel);
        EXPECT_TRUE(Has(Kind::Button, "Arena"));
        EXPECT_FALSE(Has(Kind::Button, "DontDestroyOnLoad"));
    }
    DbgWindowHost::Create(*Runtime);
    // The view state belongs to the runtime, so this panel starts from what the first one left.
    // OnShow is called again now that the host exists.
    HierarchyDbgWindow panel(*Runtime, Types);
    panel.OnShow();
    Pass(panel);
    EXPECT_TRUE(Has(Kind::Button, "DontDestroyOnLoad"));
    Runtime->Gui().PressNext("DontDestroyOnLoad");
    Pass(panel);
    EXPECT_TRUE(panel.State().m_showTree);
    Pass(panel);
    EXPECT_TRUE(Has(Kind::Button, "◀ Selected Scene: DontDestroyOnLoad"));
}

TEST_F(Hierarchy, BrowsesTheTreeTogglesObjectsAndListsComponentsWithAMissingScriptAsNull)
{
    Engine::Scene& arena = Runtime->LoadScene("Arena");
    auto& root = Runtime->CreateObject("Root", &arena);
    auto& child = Runtime->CreateObject("Child");
    // Child was created without naming a scene; parenting it to Root is what places it in Arena's
    // tree.
    child.GetTransform().SetParent(&root.GetTransform());
    child.AddComponent<Engine::Camera>();
    child.AddComponent<Engine::MissingScript>();
    HierarchyDbgWindow panel(*Runtime, Types);
    panel.OnShow();
    Runtime->Gui().PressNext("Arena");
    Pass(panel);
    Pass(panel);
    EXPECT_TRUE(Has(Kind::Toggle, "1 . Root"));

    // Tree rows use the glyph "►" and details use "▶". They look alike but are different
    // characters, and a press must name the exact text.
    Runtime->Gui().PressNext("►");
    Pass(panel);
    Pass(panel);
    // Root has no parent, so its way back leads to the scene's root list.
    EXPECT_TRUE(Has(Kind::Button, "◄ {Arena scene root}"));
    EXPECT_TRUE(Has(Kind::Button, "Root Details ▶"));
    EXPECT_TRUE(Has(Kind::Toggle, "1 . Child"));
    // The toggle switches the child's own active flag.
    Runtime->Gui().PressNext("1 . Child");
    Pass(panel);
    EXPECT_FALSE(child.ActiveSelf());
    // Active again, so the later steps start from an enabled child.
    child.SetActive(true);

    Runtime->Gui().PressNext("►");
    Pass(panel);
    Runtime->Gui().PressNext("Child Details ▶");
    Pass(panel);
    Pass(panel);
    EXPECT_TRUE(Has(Kind::Button, "◀ Arena: Child Tree"));
    EXPECT_TRUE(Has(Kind::Toggle, "1. Ruvadi.Engine.Camera"));
    // A missing script keeps its number in the list but gets no toggle, as there is no component
    // type to name.
    EXPECT_TRUE(Has(Kind::Label, "2. NULL"));
    EXPECT_FALSE(Has(Kind::Toggle, "2. NULL"));

    Runtime->Gui().PressNext("1. Ruvadi.Engine.Camera");
    Pass(panel);
    EXPECT_FALSE(child.GetComponent<Engine::Camera>()->Enabled());
    Runtime->Gui().PressNext("▶");
    Pass(panel);
    Pass(panel);
    EXPECT_TRUE(Has(Kind::Button, "◀ Child Details"));
    EXPECT_TRUE(Has(Kind::Label, "Ruvadi.Engine.Camera"));

    // Going back to the scene list from the deepest view must clear the selected object too; id 0
    // stands for none.
    Runtime->Gui().PressNext("◀ Selected Scene: Arena");
    Pass(panel);
    EXPECT_FALSE(panel.State().m_showTree);
    EXPECT_EQ(panel.State().lastTransformModified, 0u);
}

} // namespace
} // namespace Ruvadi::App
