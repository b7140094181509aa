// The screens' binder over documents in a scratch content folder: the screen's controls take the controller's id and
// a row document's controls their element alone, a text gets its rider once, a list gets its row template, and a row
// document that does not load gives no template and one error naming it.

#include "ui/screens/templates/ScreenBinder.h"

#include "core/LogGroup.h"
#include "core/tests/LogCapture.h"
#include "engine/ContentFolder.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/tests/ScratchFolder.h"
#include "engine/tests/TestRuntime.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/framework/text/TextRider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Ruvadi::UI::Screens
{
namespace
{

// Each test gets a runtime whose content is two small layout documents written to disk, so the
// binder is exercised through the real loading path without the game's own screens. SetUp writes
// the files and registers the folder, Screen() instantiates the screen document, and the tests
// bind nodes by path and read the controls back from the objects. BindRow and TestLog are what the
// row template needs: the first names the row's controls, the second takes its errors. The node
// names in these strings are the paths used in the tests, so both must change together.
constexpr const char* kScreen = R"({"name": "Screen", "children": [
  {"name": "title", "components": [{"type": "Text", "text": ""}]},
  {"name": "list", "components": [{"type": "VerticalLayoutGroup"}]}]})";
constexpr const char* kRow = R"({"name": "Row", "children": [
  {"name": "label", "components": [{"type": "Text", "text": ""}]},
  {"name": "go", "components": [{"type": "Image", "color": "#202020"}]}]})";

// The group is created on the first call and the same one is returned afterwards, so several tests
// can ask for it without creating it twice.
const Core::LogGroup& TestLog()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.screen_binder_test", Core::LogLevel::Error);
    return s_log;
}

// Handed to RowTemplate as a function pointer and not called by the tests themselves. In each call
// the first argument is the node's path and the second the element; no controller is named here.
void BindRow(const ScreenBinder& row)
{
    row.Text("label", "label");
    row.Button("go", "go");
}

class ScreenBinderTest : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        // The base comes first, since the runtime it leaves behind is replaced below by one whose
        // content path is the scratch folder.
        TestRuntime::SetUp();
        std::filesystem::create_directories(m_folder.Path() / "ui");
        Engine::Testing::WriteFile(m_folder.Path() / "ui" / "Screen.layout.json", kScreen);
        Engine::Testing::WriteFile(m_folder.Path() / "ui" / "Row.layout.json", kRow);
        Engine::AppInfo app;
        app.ContentPath = m_folder.Path().string();
        Runtime = std::make_unique<Engine::Runtime>(Clock, app, Engine::DeviceInfo{});
        // The keys without extension let "ui/Screen.layout.json" be loaded as "ui/Screen.layout",
        // the form the tests use. The files must be written before this call. Success is read from
        // the error text staying empty, and a failure here keeps the test body from running.
        std::string error;
        (void)Engine::LayoutContent::RegisterFolder(Runtime->Content(), app.ContentPath, &error,
                                                    Engine::ContentFolder::Keys::AlsoWithoutExtension);
        ASSERT_TRUE(error.empty()) << error;
    }
    Engine::GameObject* Screen()
    {
        std::string error;
        const auto document = Engine::LayoutContent::Load(*Runtime, "ui/Screen.layout", &error);
        if (document == nullptr)
        {
            // ASSERT macros need a function returning void, so the failure is added by hand and
            // null returned; callers must check for it.
            ADD_FAILURE() << error;
            return nullptr;
        }
        return &document->Instantiate(*Runtime);
    }

    // Built with the fixture, before SetUp runs, so its path is ready there; every test has a
    // fixture, and so a folder, of its own.
    Engine::Testing::ScratchFolder m_folder{"screen-binder-"};
};

TEST_F(ScreenBinderTest, ScreenControlsTakeTheControllerIdAndRowControlsTheirElementAlone)
{
    Engine::GameObject* screen = Screen();
    ASSERT_NE(screen, nullptr);
    const PopupDocument document(*screen, "ui/Screen.layout");
    const ScreenBinder bind(document, "Sample_Controller");
    bind.Text("title", "title_text");
    bind.Text("title", "title_text"); // bound twice: still one rider
    auto* title = Engine::LayoutPaths::Find<Controls::BasicTextUIControl>(*screen, "title");
    ASSERT_NE(title, nullptr);
    // The id is the controller, a dot and the element: the second argument "title_text" goes into
    // it, not the node's name "title".
    EXPECT_EQ(title->Id(), "Sample_Controller.title_text");
    EXPECT_EQ(Engine::LayoutPaths::FindObject(*screen, "title")->GetComponents<Framework::Text::TextRider>().size(),
              1U);

    const auto row = ScreenBinder::RowTemplate(*Runtime, "ui/Row.layout", &BindRow, TestLog());
    ASSERT_NE(row, nullptr);
    auto* list = bind.List("list", "sample_list", "sub_", row);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Id(), "Sample_Controller.sample_list");
    // Instantiated straight from the template, not through the list, so the ids are seen before a
    // list puts its own prefix on them. The controls are already there, which shows that the
    // template carries what BindRow bound.
    Engine::GameObject& made = row->Instantiate(*Runtime);
    auto* label = Engine::LayoutPaths::Find<Controls::BasicTextUIControl>(made, "label");
    auto* go = Engine::LayoutPaths::Find<Controls::BasicButtonUIControl>(made, "go");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(label->Id(), "label"); // the list gives it "sample_list.sub_N.label"
    EXPECT_EQ(go->Id(), "go");
}

TEST_F(ScreenBinderTest, AMissingNodeIsLeftOutAndAMissingRowDocumentGivesNoTemplate)
{
    Engine::GameObject* screen = Screen();
    ASSERT_NE(screen, nullptr);
    const PopupDocument document(*screen, "ui/Screen.layout");
    const ScreenBinder bind(document, "Sample_Controller");
    // Starts capturing only after the screen is loaded, so the messages searched below come from
    // the binder calls that follow.
    Core::Testing::LogCapture log;
    EXPECT_EQ(bind.Add<Controls::BasicTextUIControl>("nowhere", "nowhere"), nullptr);
    // The row template may be null here because the node is missing anyway: the list call gives
    // null just as Add does, and neither stops the test.
    EXPECT_EQ(bind.List("nowhere", "nowhere_list", "sub_", nullptr), nullptr);
    // Checked before the row template is asked for, so only the two missing nodes can have caused
    // the message.
    EXPECT_FALSE(log.Containing("ui/Screen.layout").empty()) << "the missing node's error names the document";
    EXPECT_EQ(ScreenBinder::RowTemplate(*Runtime, "ui/Missing.layout", &BindRow, TestLog()), nullptr);
    EXPECT_FALSE(log.Containing("ui/Missing.layout").empty());
}

} // namespace
} // namespace Ruvadi::UI::Screens
