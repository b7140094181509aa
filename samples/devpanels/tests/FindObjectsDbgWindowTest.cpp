/*
 * Drives the object finder against a test runtime: each test creates objects and resources, lets
 * the finder build its list through OnShow or Refresh, and then reads either the finder's state or
 * the recorded GUI elements. Presses and typed text are queued before a pass and taken while it
 * draws. A change of view is therefore looked for in the pass after the press.
 */
#include "samples/devpanels/FindObjectsDbgWindow.h"

#include "core/TypeRegistry.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/TextureAsset.h"
#include "engine/tests/TestRuntime.h"
#include "samples/devpanels/DbgPager.h"
#include "samples/devpanels/EngineTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Ruvadi::App
{
namespace
{

using Kind = Engine::GuiRecorder::Kind;

class Finder : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        // The registry has to be filled before a finder looks up a type name such as
        // "Ruvadi.Engine.Material".
        EngineTypes::Register(Types);
    }
    // Keeps the list's own order, so comparing the result checks the sorting as well as the
    // contents.
    [[nodiscard]] std::vector<std::string> Names(const FindObjectsDbgWindow& finder) const
    {
        std::vector<std::string> names;
        for (const auto& entry : finder.State().m_allObjects)
            names.push_back(entry.name);
        return names;
    }
    // Gives the first element with exactly this text, or null if there is none. The pointer leads
    // into the recorder's elements, so fetch it again after each pass.
    [[nodiscard]] const Engine::GuiRecorder::Element* Drawn(const std::string& text) const
    {
        const auto& all = Runtime->Gui().Elements();
        const auto found = std::find_if(all.begin(), all.end(), [&](const auto& e) { return e.Text == text; });
        return found != all.end() ? &*found : nullptr;
    }
    void Pass(FindObjectsDbgWindow& finder)
    {
        Runtime->Gui().BeginPass();
        finder.Draw();
    }

    Core::TypeRegistry Types;
};

TEST_F(Finder, ByDefaultListsTheSkinnedMeshRenderersWithTheirPathNames)
{
    auto& hero = Runtime->CreateObject("Hero");
    auto& body = Runtime->CreateObject("Body");
    body.GetTransform().SetParent(&hero.GetTransform());
    body.AddComponent<Engine::SkinnedMeshRenderer>();
    // This plain mesh renderer must stay out of the default list and appear once the base type is
    // asked for.
    hero.AddComponent<Engine::MeshRenderer>();
    FindObjectsDbgWindow finder(*Runtime, Types);
    EXPECT_EQ(finder.PanelId(), "object");
    EXPECT_EQ(finder.MenuEntry(), "Find Objects");
    finder.OnShow();
    const std::string scene = Runtime->ActiveScene().Name();
    // A scene object's name is the scene, a colon and the path from the root, with "->" between
    // parent and child.
    EXPECT_EQ(Names(finder), (std::vector<std::string>{scene + ": Hero->Body"}));

    // A base type lists what derives from it.
    finder.m_findType = "Ruvadi.Engine.RendererComponent";
    finder.Refresh();
    EXPECT_EQ(Names(finder), (std::vector<std::string>{scene + ": Hero", scene + ": Hero->Body"}));
}

TEST_F(Finder, ATypeThatNamesNothingListsEveryObject)
{
    Runtime->CreateObject("A").AddComponent<Engine::MeshRenderer>();
    Runtime->RegisterResource("Tex", std::make_shared<Engine::TextureAsset>("Tex", Engine::Texture2D(4, 4)));
    // The unfiltered count is the yardstick: a type name that cannot be resolved must drop the
    // filter rather than empty the list.
    const std::size_t every = Engine::LoadedObjects::All(*Runtime).size();
    for (const char* type : {"", "No.Such.Type"})
    {
        FindObjectsDbgWindow finder(*Runtime, Types);
        finder.m_findType = type;
        finder.Refresh();
        EXPECT_EQ(finder.State().m_allObjects.size(), every) << type;
        // The texture's pixels count towards its size.
        const auto& all = finder.State().m_allObjects;
        const auto tex = std::find_if(all.begin(), all.end(), [](const auto& e) { return e.name == "Tex"; });
        ASSERT_NE(tex, all.end());
        // 4 by 4 pixels at 4 bytes each make 64 bytes; the size may be larger, as the object
        // itself can count too.
        EXPECT_GE(tex->size, 4 * 4 * 4);
    }
}

TEST_F(Finder, DisableAllSwitchesOffOnlyTheSceneObjectsOfTheShownPage)
{
    for (int i = 0; i < 150; ++i)
    {
        std::string name = "Obj";
        // Starting at 1000 gives each name four digits, so name order equals creation order. With
        // plain numbers "Obj10" would sort before "Obj2" and the page borders checked below would
        // move.
        name += std::to_string(1000 + i);
        Runtime->CreateObject(name);
    }
    Runtime->RegisterResource("Pic", std::make_shared<Engine::TextureAsset>("Pic", Engine::Texture2D(1, 1)));
    FindObjectsDbgWindow finder(*Runtime, Types);
    finder.m_findType = "";
    finder.OnShow();
    ASSERT_EQ(finder.State().m_allObjects.size(), 150u + Runtime->Resources().size());

    Runtime->Gui().PressNext("Disable All");
    Pass(finder);
    ASSERT_NE(Drawn("Disable All"), nullptr);
    // In the pass that takes the press, the button was already drawn with its old text and tint;
    // "Enable All" in green appears one pass later.
    EXPECT_EQ(Drawn("Disable All")->Tint, DbgTints::kRed);
    EXPECT_FALSE(finder.allEnable);
    EXPECT_FALSE(finder.stateChanged);
    int inactive = 0;
    // Counting over the whole runtime shows that exactly one page of 100 changed. Obj1099 is the
    // last row of the first page and Obj1100 the first row of the second.
    for (Engine::GameObject* object : Runtime->AllObjects())
        inactive += object->ActiveSelf() ? 0 : 1;
    EXPECT_EQ(inactive, 100);
    EXPECT_FALSE(Runtime->Find("Obj1000")->ActiveSelf());
    EXPECT_FALSE(Runtime->Find("Obj1099")->ActiveSelf());
    EXPECT_TRUE(Runtime->Find("Obj1100")->ActiveSelf());
    // The rows of disabled objects show red arrows on the next pass.
    Pass(finder);
    EXPECT_EQ(Drawn("Enable All")->Tint, DbgTints::kGreen);
    // The count covers the whole list, not just the shown page.
    ASSERT_NE(Drawn("Count: " + std::to_string(finder.State().m_allObjects.size())), nullptr);
    ASSERT_NE(Drawn("Page: 1 of 2"), nullptr);
}

TEST_F(Finder, TheListViewDrawsItsRowsAndOpensAndLeavesTheDetailView)
{
    Runtime->CreateObject("Lamp");
    // A material made of a shader is named like it; the shader's name follows its row.
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find(*Runtime, "RUVADI/Lit"));
    Runtime->RegisterResource("LampMat", material);
    FindObjectsDbgWindow finder(*Runtime, Types);
    finder.m_findType = "";
    finder.OnShow();
    Pass(finder);
    const auto& all = finder.State().m_allObjects;
    ASSERT_FALSE(all.empty());
    // A row reads index, name and grouped size: an entry "X" of 1234567 bytes at the top would be
    // "0: X 1,234,567".
    const std::string first = "0: " + all[0].name + " " + GroupedNumber(all[0].size);
    ASSERT_NE(Drawn(first), nullptr);
    EXPECT_NE(Drawn("RUVADI/Lit"), nullptr);
    ASSERT_NE(Drawn("Type: "), nullptr);
    EXPECT_EQ(Runtime->Gui().Elements()[1].What, Kind::TextField);

    // The pager's arrow comes first and takes one press; the first row's arrow takes the second.
    Runtime->Gui().PressNext("▶");
    // The list fits on one page, so the pager's arrow is red and the first press moves nothing;
    // row 0 is still the first entry when this press reaches it.
    Runtime->Gui().PressNext("▶");
    Pass(finder);
    EXPECT_TRUE(finder.State().m_showDetails);
    Pass(finder);
    const auto* back = Drawn("◀: " + all[0].name);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Tint, DbgTints::kGreen);
    Runtime->Gui().PressNext("◀: " + all[0].name);
    Pass(finder);
    EXPECT_FALSE(finder.State().m_showDetails);
    // Leaving the detail view must also forget the object it showed.
    EXPECT_FALSE(finder.State().lastObjectModified.has_value());

    // Typing a type into the first field and refreshing narrows the list.
    Runtime->Gui().TypeNext(0, "Ruvadi.Engine.Material");
    Runtime->Gui().PressNext("Refresh");
    Pass(finder);
    // The material was registered as "LampMat" but is listed under its shader's name. The typed
    // text and the press share one pass, so the refresh already uses the new type.
    EXPECT_EQ(Names(finder), (std::vector<std::string>{"RUVADI/Lit"}));

    // Hiding drops the list and its total, so a hidden panel keeps no stale entries.
    finder.OnHide();
    EXPECT_TRUE(finder.State().m_allObjects.empty());
    EXPECT_EQ(finder.State().m_totalObjectSize, 0);
}

TEST_F(Finder, AnEntryWhoseObjectWentIsShownAsNull)
{
    auto& gone = Runtime->CreateObject("Gone");
    FindObjectsDbgWindow finder(*Runtime, Types);
    finder.m_findType = "";
    finder.OnShow();
    // Scene entries sort ahead of assets, so the front entry is the object about to be destroyed.
    // It is copied here to be queried afterwards.
    const Engine::LoadedObject entry = finder.State().m_allObjects.front().obj;
    Runtime->Destroy(gone);
    EXPECT_EQ(FindObjectsDbgWindow::GetObjectName(entry), "null");
    EXPECT_FALSE(FindObjectsDbgWindow::IsEnabled(entry));
    EXPECT_EQ(FindObjectsDbgWindow::SceneObjectOf(entry), nullptr);
    // Nothing refreshed the list after Destroy, so this pass draws a stale entry and has to get
    // through it.
    Pass(finder);
}

} // namespace
} // namespace Ruvadi::App
