// The element lookup by full id over both id forms with every message it logs, and the current-screen check.

#include "ui/framework/controllers/UIManagerExtensions.h"

#include "core/IUpdateManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/TypeName.h"
#include "ui/framework/api/IUIElement.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/IElementRegistry.h"
#include "ui/framework/tests/ControllerTestKit.h"
#include "ui/framework/tests/ElementTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

using Testing::ImageData;
using Testing::ImageElement;
using Testing::TextData;
using Testing::TextElement;

using TextInterface = IUIElement<TextData>;
using ImageInterface = IUIElement<ImageData>;

// A controller whose table the test writes as it likes, null entries included.
class WrittenController final : public IController
{
public:
    [[nodiscard]] const std::string& Id() const override { return m_id; }
    // Hands out the public table by reference, so whatever a test writes into it is what a lookup
    // sees; no registration code gets between the two.
    [[nodiscard]] const ElementMap& Elements() const override { return Table; }
    // Adding and removing do nothing, which keeps the table exactly as the test wrote it even if
    // an element tries to register itself under this controller.
    void AddElement(std::shared_ptr<IElementId>) override {}
    void RemoveElement(const IElementId&) override {}

    ElementMap Table;

private:
    std::string m_id = "Written_Controller";
};

// The lines of the manager's log group, in order.
class ManagerLog
{
public:
    // Compared as a whole vector by the tests, so an extra, missing or reordered message fails as
    // surely as a wrong one.
    std::vector<std::string> Lines;

private:
    // The handler captures this and writes into Lines. Members are destroyed in reverse order, so
    // the subscription, declared after Lines, goes before the vector it fills.
    Core::ChList m_subscription{Core::StaticCh<Core::LogGroup::EvtLog>::Subscribe(
        [this](const Core::LogGroup::EvtLog& line)
        {
            // Lines of other log groups are dropped, so set-up noise from other subsystems cannot
            // disturb the exact comparison of messages.
            if (line.Group == "ui.ui_manager")
                Lines.push_back(line.Message);
        })};
};

// The store controller lists a text and an image element, a text element twice under one id, a sub-controller's
// text and image element, and an id of each form whose list became empty; the written controller holds null
// entries. The screen stack is empty.
class ElementLookup : public testing::Test
{
protected:
    void SetUp() override
    {
        // The controller is added before the elements that name it. Those end up in its table, as
        // the check at the end of the store part shows through Elements().
        const auto store = m_ui->AddController("Store_Controller");
        Title = MakeElement<TextElement>("txt_title", "Store_Controller");
        Icon = MakeElement<ImageElement>("img_icon", "Store_Controller");
        Older = MakeElement<TextElement>("txt_twice", "Store_Controller");
        // The order of these two matters: both share the key txt_twice, and the lookup is expected
        // to return the one registered last. Swapping them would make NewestOfTwo fail.
        Newer = MakeElement<TextElement>("txt_twice", "Store_Controller");
        // The dot belongs to the table key. There is no separate controller for I3: the element
        // sits in the store controller's own table under I3.icon, and the full id
        // Store_Controller.I3.icon is cut at its first dot only.
        RowIcon = MakeElement<TextElement>("I3.icon", "Store_Controller");
        RowExtra = MakeElement<ImageElement>("I3.icon.extra", "Store_Controller");
        // Registering and at once unregistering leaves the key in the table with an empty list.
        // That is a different case from a key that was never there, and the lookup logs
        // differently for it.
        MakeElement<TextElement>("txt_gone", "Store_Controller")->UnregisterElement();
        MakeElement<TextElement>("I3.gone", "Store_Controller")->UnregisterElement();
        // at() throws when the key is absent, so this proves both halves of the premise: the key
        // is still there and its list is empty. A fatal failure in SetUp also keeps the test body
        // from running.
        ASSERT_TRUE(store->Elements().at("txt_gone").empty());

        auto written = std::make_shared<WrittenController>();
        // One null entry is not the same as an empty list: the empty list logs two messages, while
        // the null entry gives null without a word.
        written->Table["txt_null"] = {nullptr};
        // A live element stands before the null one. The lookup takes the last entry and does not
        // fall back to Title, which is what NullAsTheLastEntry checks.
        written->Table["I3.null"] = {Title, nullptr};
        m_ui->RegisterController(written);
    }
    // Runs before the fixture's members are destroyed, so the manager is cleared while the frame
    // loop and the registry slot are still the ones installed here.
    void TearDown() override { m_ui->Clear(); }

    // Declaration order is part of the set-up: the loop is made and installed before the manager
    // is constructed, and on the way out the manager is released before the loop's slot is
    // restored.
    std::shared_ptr<Testing::ReadableFrameLoop> m_loop = std::make_shared<Testing::ReadableFrameLoop>();
    Core::Singleton<Core::IUpdateManager>::Restore m_loopSwap = Core::Singleton<Core::IUpdateManager>::Temp(m_loop);
    std::shared_ptr<Testing::RecordingUIManager> m_ui = std::make_shared<Testing::RecordingUIManager>();
    // The elements are made with nothing but two ids, so the manager has to be in the registry
    // slot before SetUp runs.
    Core::Singleton<IElementRegistry>::Restore m_registrySwap = Core::Singleton<IElementRegistry>::Temp(m_ui);

    // Kept by the fixture so that a lookup can be compared by pointer. Two elements with the same
    // id, Older and Newer, could not be told apart by id.
    std::shared_ptr<TextElement> Title;
    std::shared_ptr<ImageElement> Icon;
    std::shared_ptr<TextElement> Older;
    std::shared_ptr<TextElement> Newer;
    std::shared_ptr<TextElement> RowIcon;
    std::shared_ptr<ImageElement> RowExtra;
};

// The interface is a template argument of the lookup and cannot be held in a case value, so a case
// names it here and the test body branches to the matching instantiation.
enum class Wanted
{
    Text,
    Image,
};

// Names an element instead of pointing to it, because the case values are built before any
// fixture, and so any element, exists. ExpectedElement() turns the name into the pointer at run
// time.
enum class Expected
{
    Nothing,
    Title,
    Icon,
    Newer,
    RowIcon,
    RowExtra,
};

struct LookupCase
{
    const char* Name = "";
    std::string ElementId;
    Wanted Type = Wanted::Text;
    Expected Result = Expected::Nothing;
    std::vector<std::string> Messages; // "{T}" stands for the name of the requested type
    // The ids the manager was asked for, in order. An empty list says that the lookup gave up
    // before asking for any controller.
    std::vector<std::string> ControllersAsked;
};

class ElementLookupCases : public ElementLookup, public testing::WithParamInterface<LookupCase>
{
protected:
    [[nodiscard]] std::shared_ptr<IElementId> ExpectedElement() const
    {
        switch (GetParam().Result)
        {
        case Expected::Nothing:
            return nullptr;
        case Expected::Title:
            return Title;
        case Expected::Icon:
            return Icon;
        case Expected::Newer:
            return Newer;
        case Expected::RowIcon:
            return RowIcon;
        case Expected::RowExtra:
            return RowExtra;
        }
        // Reached only with a value outside the enumeration, since each enumerator returns above.
        return nullptr;
    }
};

TEST_P(ElementLookupCases, FindsTheNewestEntryOrLogsWhyNot)
{
    const LookupCase& lookup = GetParam();
    // Starts the record afresh so that the comparison at the end covers this one lookup alone.
    m_ui->ControllerLookups.clear();
    // Subscribes only now, after SetUp, so lines logged while the elements were made and
    // unregistered are not collected.
    const ManagerLog log;

    std::shared_ptr<IElementId> found;
    std::string typeName;
    if (lookup.Type == Wanted::Text)
    {
        // The typed result is cast across to the id interface so both branches share one variable.
        // A null result stays null through the cast, which is what the Nothing cases compare with.
        found = std::dynamic_pointer_cast<IElementId>(
            UIManagerExtensions::GetElement<TextInterface>(m_ui.get(), lookup.ElementId));
        typeName = std::string(Core::TypeName<TextInterface>());
    }
    else
    {
        found = std::dynamic_pointer_cast<IElementId>(
            UIManagerExtensions::GetElement<ImageInterface>(m_ui.get(), lookup.ElementId));
        typeName = std::string(Core::TypeName<ImageInterface>());
    }

    std::vector<std::string> messages;
    // Taken by value, because the placeholder is replaced in the copy and the case itself is
    // const.
    for (std::string message : lookup.Messages)
    {
        // Replaces the first placeholder only; the 3 is the length of "{T}". In "Could not cast
        // txt_gone to {T}" it is found at 27, and characters 27 to 29 give way to the type name.
        if (const auto at = message.find("{T}"); at != std::string::npos)
            message.replace(at, 3, typeName);
        messages.push_back(message);
    }
    EXPECT_EQ(found, ExpectedElement());
    EXPECT_EQ(log.Lines, messages);
    EXPECT_EQ(m_ui->ControllerLookups, lookup.ControllersAsked);
}

const std::vector<std::string> kStore{"Store_Controller"};
const std::vector<std::string> kWritten{"Written_Controller"};

// The id is cut at its dot into controller and element name. A missing key logs one message; an
// empty list or an entry of the other interface logs the failed cast first and then the failed
// find. A trailing dot yields an empty element name, hence the two spaces in that message.
INSTANTIATE_TEST_SUITE_P(
    TwoParts, ElementLookupCases,
    testing::Values(
        LookupCase{"Found", "Store_Controller.txt_title", Wanted::Text, Expected::Title, {}, kStore},
        LookupCase{"OtherInterface", "Store_Controller.img_icon", Wanted::Image, Expected::Icon, {}, kStore},
        LookupCase{"NewestOfTwo", "Store_Controller.txt_twice", Wanted::Text, Expected::Newer, {}, kStore},
        LookupCase{"NoController",
                   "Missing_Controller.txt_title",
                   Wanted::Text,
                   Expected::Nothing,
                   {"Could not find controller with id Missing_Controller for element txt_title"},
                   {"Missing_Controller"}},
        LookupCase{"NoList",
                   "Store_Controller.txt_none",
                   Wanted::Text,
                   Expected::Nothing,
                   {"Cannot find element with name txt_none in controller Store_Controller"},
                   kStore},
        LookupCase{
            "EmptyList",
            "Store_Controller.txt_gone",
            Wanted::Text,
            Expected::Nothing,
            {"Could not cast txt_gone to {T}", "Cannot find element with name txt_gone in controller Store_Controller"},
            kStore},
        LookupCase{"WrongInterface",
                   "Store_Controller.txt_title",
                   Wanted::Image,
                   Expected::Nothing,
                   {"Could not cast txt_title to {T}",
                    "Cannot find element with name txt_title in controller Store_Controller"},
                   kStore},
        LookupCase{"NullEntry", "Written_Controller.txt_null", Wanted::Text, Expected::Nothing, {}, kWritten},
        LookupCase{"EmptyElementName",
                   "Store_Controller.",
                   Wanted::Text,
                   Expected::Nothing,
                   {"Cannot find element with name  in controller Store_Controller"},
                   kStore}),
    [](const auto& info) { return std::string(info.param.Name); });

// Everything after the first dot is the key: Store_Controller.I3.icon.extra asks Store_Controller
// for I3.icon.extra. The messages differ from the two-part form, naming the full id as the element
// and the key as the SubController, and a missing controller is reported with the full id as well.
INSTANTIATE_TEST_SUITE_P(
    ThreeParts, ElementLookupCases,
    testing::Values(
        LookupCase{"Found", "Store_Controller.I3.icon", Wanted::Text, Expected::RowIcon, {}, kStore},
        LookupCase{
            "MoreDotsStayInTheKey", "Store_Controller.I3.icon.extra", Wanted::Image, Expected::RowExtra, {}, kStore},
        LookupCase{"NoController",
                   "Missing_Controller.I3.icon",
                   Wanted::Text,
                   Expected::Nothing,
                   {"Could not find controller with id Missing_Controller for element Missing_Controller.I3.icon"},
                   {"Missing_Controller"}},
        LookupCase{"NoList",
                   "Store_Controller.I3.none",
                   Wanted::Text,
                   Expected::Nothing,
                   {"Cannot find element with name Store_Controller.I3.none in SubController I3.none"},
                   kStore},
        LookupCase{"EmptyList",
                   "Store_Controller.I3.gone",
                   Wanted::Text,
                   Expected::Nothing,
                   {"Could not cast I3.gone to {T}",
                    "Cannot find element with name Store_Controller.I3.gone in SubController I3.gone"},
                   kStore},
        LookupCase{"WrongInterface",
                   "Store_Controller.I3.icon",
                   Wanted::Image,
                   Expected::Nothing,
                   {"Could not cast I3.icon to {T}",
                    "Cannot find element with name Store_Controller.I3.icon in SubController I3.icon"},
                   kStore},
        LookupCase{"NullAsTheLastEntry", "Written_Controller.I3.null", Wanted::Text, Expected::Nothing, {}, kWritten}),
    [](const auto& info) { return std::string(info.param.Name); });

// Without a dot there is no controller part, so the lookup returns null with no message and
// without asking the manager for a controller, even when the text is the id of an existing one.
INSTANTIATE_TEST_SUITE_P(
    NoDot, ElementLookupCases,
    testing::Values(LookupCase{"Empty", "", Wanted::Text, Expected::Nothing, {}, {}},
                    LookupCase{"ControllerAlone", "Store_Controller", Wanted::Text, Expected::Nothing, {}, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The other lookups run on an empty screen stack. This one pushes a screen first to show that
// which screen is on top plays no part in the result.
TEST_F(ElementLookup, ResolvesTheSameWhileAScreenIsShown)
{
    m_ui->Push(Testing::Screen("store"));
    EXPECT_EQ(UIManagerExtensions::GetElement<TextInterface>(m_ui.get(), "Store_Controller.I3.icon"), RowIcon);
    EXPECT_EQ(UIManagerExtensions::GetElement<TextInterface>(m_ui.get(), "Store_Controller.txt_title"), Title);
}

TEST_F(ElementLookup, WithoutAManagerOrACurrentRecordEveryLookupWithADotLogsTheNullScreen)
{
    const ManagerLog log;
    const std::vector<std::string> ids{"Store_Controller.txt_title", "Store_Controller.I3.icon"};
    for (const std::string& id : ids)
    {
        EXPECT_EQ(UIManagerExtensions::GetElement<TextInterface>(nullptr, id), nullptr) << id;
        // The locator's slot is empty here.
        EXPECT_EQ(UIManagerExtensions::GetElement<TextInterface>(id), nullptr) << id;
    }
    // No current record at all is different from an empty stack: the lookups in the other tests
    // succeed on an empty stack, while here each id with a dot is refused.
    m_ui->Current = nullptr;
    for (const std::string& id : ids)
    {
        EXPECT_EQ(UIManagerExtensions::GetElement<TextInterface>(m_ui.get(), id), nullptr) << id;
    }
    // An id without a dot returns before the screen check, so this call adds nothing to the log.
    EXPECT_EQ(UIManagerExtensions::GetElement<TextInterface>(m_ui.get(), "txt_title"), nullptr);

    // Six lines: two ids through the null manager, the same two through the empty locator, and two
    // with the record taken away, so 2 + 2 + 2.
    EXPECT_EQ(log.Lines, std::vector<std::string>(6, "Current Screen is null. Should never happen"));
    // Nothing clears this list in this test, so it also holds that SetUp asked for no controller
    // by id.
    EXPECT_TRUE(m_ui->ControllerLookups.empty());
}

TEST_F(ElementLookup, ThroughTheLocatorAsksTheInstalledManager)
{
    // The locator's IUIManager slot is separate from the registry slot the fixture fills, so the
    // manager has to be installed here too. The slot is put back when swap leaves scope.
    const auto swap = Core::Singleton<IUIManager>::Temp(m_ui);
    EXPECT_EQ(UIManagerExtensions::GetElement<TextInterface>("Store_Controller.I3.icon"), RowIcon);
}

struct ScreenCase
{
    const char* Name = "";
    // Three states in one pointer: null takes the current record away, an empty string leaves the
    // stack empty, and other text is pushed as a screen.
    const char* Shown = nullptr; // null: the manager has no current record
    std::string Asked;
    bool Current = false;
};

class CurrentScreen : public testing::TestWithParam<ScreenCase>
{
};

TEST_P(CurrentScreen, ComparesTheTopRecordsIdExactly)
{
    Testing::RecordingUIManager ui;
    // The null test has to come first, since the next branch reads the first character through the
    // pointer.
    if (GetParam().Shown == nullptr)
        ui.Current = nullptr;
    else if (*GetParam().Shown != '\0')
        ui.Push(Testing::Screen(GetParam().Shown));
    EXPECT_EQ(UIManagerExtensions::IsCurrentScreen(ui, GetParam().Asked), GetParam().Current);
}

// The comparison is of whole ids and is case-sensitive. The empty id matches on an empty stack,
// yet it does not match when there is no current record, so a missing record is not treated as an
// empty one.
INSTANTIATE_TEST_SUITE_P(Cases, CurrentScreen,
                         testing::Values(ScreenCase{"TheTopScreen", "map", "map", true},
                                         ScreenCase{"AnotherScreen", "map", "store", false},
                                         ScreenCase{"TheEmptyIdWhileAScreenIsShown", "map", "", false},
                                         ScreenCase{"CaseCounts", "map", "Map", false},
                                         ScreenCase{"APrefixOfTheTop", "map", "ma", false},
                                         ScreenCase{"TheEmptyIdOnAnEmptyStack", "", "", true},
                                         ScreenCase{"AScreenOnAnEmptyStack", "", "map", false},
                                         ScreenCase{"NoCurrentRecord", nullptr, "", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::UI::Framework
