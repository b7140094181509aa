/*
 * Exercises the components that put texts on a display: one that resolves keys and can start with
 * an initial key, a cinematic one without that start, and one that shows its key as it stands.
 * Objects are built inactive, given their settings and then activated, because activation is what
 * sets off the start behaviour. The screen fixture registers a text manager with two small tables
 * and a system manager whose busy state holds the start back. Most tests then call for an update
 * and compare the text on the display. The last tests copy whole objects and check that a copied
 * component writes to the right display.
 */
#include "ui/framework/text/TextRider.h"

#include "core/ISystemManager.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectCloner.h"
#include "engine/Runtime.h"
#include "engine/WeakRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/text/CineTextRider.h"
#include "ui/framework/text/LocText.h"
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework::Text
{
namespace
{

using T = TokenTypeEnum;

// A system manager whose start is over when the test says so.
class StartingSystems final : public Core::ISystemManager
{
public:
    // While this is true the initial key is held back; a test clears it to let the start go on.
    bool Busy = false;

    void Register(std::string_view, Core::ISystem&) override {}
    void AddDependency(Core::ISystem&, std::string_view) override {}
    void Keep(std::shared_ptr<Core::ISystem> system) override { Kept.push_back(std::move(system)); }
    std::vector<std::shared_ptr<Core::ISystem>> Kept; // the systems no slot holds, kept as the real one does
    [[nodiscard]] bool IsBusy() const override { return Busy; }
    [[nodiscard]] bool IsStopping() const override { return false; }
    void Startup(OnDone) override {}
    void Restart(OnDone) override {}
    void Shutdown(OnDone) override {}
    [[nodiscard]] std::vector<Core::SystemStatusInfo> AllSystemStatusesInfo() const override { return {}; }
    [[nodiscard]] std::vector<std::string> DependenciesOf(std::string_view) const override { return {}; }
    void Dispose() override {}
};

// A screen in a runtime with the tables UI and Common registered as the game's text manager. Objects are built
// inactive, as a template is, and shown with Activate.
class RiderScreen : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        // "Play" resolves on its own, while "Hello" has the token {d1}, which takes the first
        // parameter of the list: with "Ann" it reads "Hello Ann".
        ASSERT_TRUE(m_texts->AddTable("UI", R"({"ValueTable":[
            {"Key":"Play","Value":"Play now"},{"Key":"Hello","Value":"Hello {d1}"}]})",
                                      error))
            << error;
        ASSERT_TRUE(m_texts->AddTable("Common", R"({"ValueTable":[{"Key":"enemy","Value":"the enemy"}]})", error))
            << error;
    }

    void Frame()
    {
        // The clock moves before the tick, so the runtime sees a thirtieth of a second pass in
        // each frame.
        m_clock->Advance(1.0 / 30);
        m_runtime.Tick();
    }
    // An inactive object with a rect under the parent; with a text display that holds the template's text.
    Engine::GameObject& MakeObject(const std::string& name, bool withDisplay, Engine::GameObject* parent = nullptr)
    {
        Engine::GameObject& object = m_runtime.CreateObject(name);
        // Switched off before the components are added, so that a test can fill in their settings
        // before anything starts.
        object.SetActive(false);
        if (parent != nullptr)
        {
            object.GetTransform().SetParent(&parent->GetTransform());
        }
        object.AddComponent<Engine::RectTransform>();
        if (withDisplay)
        {
            // The text "template" marks a display that nothing has written to yet.
            object.AddComponent<Engine::Text>().SetText("template");
        }
        return object;
    }
    [[nodiscard]] static std::string Shown(const Engine::GameObject& object)
    {
        // An object without a display yields a marker text, so a comparison fails with a readable
        // message instead of reading through null.
        const auto* display = object.GetComponent<Engine::Text>();
        return display != nullptr ? display->GetText() : std::string("(no display)");
    }
    [[nodiscard]] std::size_t MissingDisplayLines(const std::string& objectName) const
    {
        std::size_t count = 0;
        for (const auto& line :
             m_log.Containing("its text display reference is missing, so the text cannot be updated"))
        {
            // The name is searched for with its quotes, so an object whose name merely contains
            // this one is not counted.
            count += line.find("'" + objectName + "'") != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // Declared first and so destroyed last, which keeps the log captured while the runtime and its
    // objects go away.
    Core::Testing::LogCapture m_log;
    // Must stand above the runtime, whose initialiser uses it.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    std::shared_ptr<TextManager> m_texts = std::make_shared<TextManager>();
    Core::Singleton<ITextManager>::Restore m_textsSwap = Core::Singleton<ITextManager>::Temp(m_texts);
    std::shared_ptr<StartingSystems> m_systems = std::make_shared<StartingSystems>();
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap =
        Core::Singleton<Core::ISystemManager>::Temp(m_systems);
};

// One call of UpdateText: the key, the parameter list (none: null) and the text shown afterwards.
struct Call
{
    const char* Key;
    // Nothing and an empty list are different inputs: nothing leaves the stored parameters alone,
    // whereas an empty list replaces them.
    std::optional<std::vector<const char*>> Strings;
    const char* Shown;
};

// Turns the plain strings of a case into string parameters and keeps the difference between no
// list and an empty one.
std::optional<std::vector<TextReference>> ListOf(const std::optional<std::vector<const char*>>& strings)
{
    if (!strings)
    {
        return std::nullopt;
    }
    std::vector<TextReference> list;
    for (const char* s : *strings)
    {
        list.emplace_back(T::String, s);
    }
    return list;
}

using Ann = std::vector<const char*>;

// One component's settings and the calls made on it in order. The calls build on each other,
// because the key and the list in force carry over from one to the next.
struct RiderCase
{
    const char* Name;
    TableEnum Table;
    // Written without its table: "friend" in the table `Common` is looked up, and shown when it
    // fails, as "Common.friend".
    const char* InitialKey;
    // When set, a call without a key leaves the display as it is, even if it brings a new list.
    bool KeyLess;
    const char* AfterEnable; // shown once the start routine has run
    std::vector<Call> Calls;
};

// The screen fixture is already a test, so only the parameter interface is added. Deriving from
// `TestWithParam` as well would bring in a second test base.
class TextRiderCalls : public RiderScreen, public testing::WithParamInterface<RiderCase>
{
};

TEST_P(TextRiderCalls, ShowTheResolvedTextOfTheKeyAndParametersInForce)
{
    const RiderCase& c = GetParam();
    Engine::GameObject& label = MakeObject("Label", true);
    auto& rider = label.AddComponent<TextRider>();
    rider.Table = c.Table;
    rider.InitialKey = c.InitialKey;
    rider.KeyLess = c.KeyLess;
    // Comes after the settings, since the start routine reads them.
    label.SetActive(true);
    // No frame has run yet: with the systems not busy, the initial key is shown during the
    // activation itself.
    EXPECT_EQ(Shown(label), c.AfterEnable);
    for (std::size_t i = 0; i < c.Calls.size(); ++i)
    {
        const Call& call = c.Calls[i];
        const auto list = ListOf(call.Strings);
        // The list lives in a local variable, so the pointer is good for the length of the call.
        // Null stands for no new list.
        rider.UpdateText(call.Key, list ? &*list : nullptr);
        EXPECT_EQ(Shown(label), call.Shown) << "call " << i << " with key '" << call.Key << "'";
    }
    // All of these labels have a display, so a complaint about a missing one would be wrong.
    EXPECT_EQ(MissingDisplayLines("Label"), 0U);
}

// In the first case "Bob" replaces "Ann" without a new key and the text becomes "Hello Bob".
// "UI.Play" has no token, yet "Bob" stays stored and is back when "UI.Hello" returns without a
// list. If a token finds no parameter, as after an empty list, the key itself is shown. In the
// key-less cases the same call with "Bob" and no key changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Riders, TextRiderCalls,
    testing::Values(RiderCase{"AKeyWithParameters",
                              TableEnum::UI,
                              "",
                              false,
                              "template",
                              {{"UI.Hello", Ann{"Ann"}, "Hello Ann"},
                               {"", Ann{"Bob"}, "Hello Bob"},   // a new list re-resolves the current key
                               {"", std::nullopt, "Hello Bob"}, // neither: the stored key and list
                               {"UI.Play", std::nullopt, "Play now"},
                               {"UI.Hello", std::nullopt, "Hello Bob"}}}, // a new key alone keeps the stored list
                    RiderCase{"AnEmptyListReplacesTheStoredOne",
                              TableEnum::UI,
                              "",
                              false,
                              "template",
                              {{"UI.Hello", Ann{"Ann"}, "Hello Ann"}, {"", Ann{}, "UI.Hello"}}},
                    RiderCase{"AFailingKeyIsShownItself",
                              TableEnum::UI,
                              "",
                              false,
                              "template",
                              {{"UI.Missing", std::nullopt, "UI.Missing"},
                               {"Nowhere.entry", std::nullopt, "Nowhere.entry"},
                               {"UI.Hello", std::nullopt, "UI.Hello"}}}, // a token without its parameter
                    RiderCase{"NoKeyAndNoInitialKeyShowNothing",
                              TableEnum::UI,
                              "",
                              false,
                              "template",
                              {{"", Ann{"Ann"}, "template"}, {"", std::nullopt, "template"}}},
                    RiderCase{"TheInitialKeyOfItsTable",
                              TableEnum::UI,
                              "Play",
                              false,
                              "Play now",
                              {{"", std::nullopt, "Play now"},
                               {"UI.Hello", Ann{"Ann"}, "Hello Ann"},
                               {"", std::nullopt, "Hello Ann"}}}, // the current key before the initial one
                    RiderCase{"AnotherTable", TableEnum::Common, "enemy", false, "the enemy", {}},
                    RiderCase{"AnInitialKeyThatFails", TableEnum::Common, "friend", false, "Common.friend", {}},
                    RiderCase{"KeyLessAfterAText",
                              TableEnum::UI,
                              "",
                              true,
                              "template",
                              {{"UI.Play", std::nullopt, "Play now"},
                               {"", Ann{"Bob"}, "Play now"},
                               {"", std::nullopt, "Play now"},
                               {"UI.Hello", Ann{"Ann"}, "Hello Ann"},
                               {"", Ann{"Bob"}, "Hello Ann"}}},
                    RiderCase{"KeyLessShowsItsInitialKey",
                              TableEnum::UI,
                              "Play",
                              true,
                              "Play now",
                              {{"", std::nullopt, "Play now"},
                               {"UI.Hello", Ann{"Ann"}, "Hello Ann"},
                               {"", std::nullopt, "Hello Ann"}}}),
    [](const testing::TestParamInfo<RiderCase>& info) { return std::string(info.param.Name); });

TEST_F(RiderScreen, TheInitialKeyWaitsUntilTheSystemsHaveStarted)
{
    // Must be set before the label is activated, or the start routine would finish at once.
    m_systems->Busy = true;
    Engine::GameObject& label = MakeObject("Label", true);
    auto& rider = label.AddComponent<TextRider>();
    rider.InitialKey = "Play";
    label.SetActive(true);
    for (int frame = 0; frame < 3; ++frame)
    {
        Frame();
        EXPECT_EQ(Shown(label), "template") << "frame " << frame;
    }
    // After three frames the routine is still waiting, neither finished nor given up.
    EXPECT_TRUE(rider.IsStarting());
    m_systems->Busy = false;
    // One frame after the systems are ready is enough for the text to appear.
    Frame();
    EXPECT_EQ(Shown(label), "Play now");
    EXPECT_FALSE(rider.IsStarting());
}

TEST_F(RiderScreen, WithoutAnInitialKeyTheStartLeavesTheTemplatesText)
{
    Engine::GameObject& label = MakeObject("Label", true);
    auto& rider = label.AddComponent<TextRider>();
    label.SetActive(true);
    Frame();
    EXPECT_EQ(Shown(label), "template");
    // Leaving the template's text in place does not count as a resolved text.
    EXPECT_FALSE(rider.ResolvedText());
    EXPECT_FALSE(rider.IsStarting());
}

TEST_F(RiderScreen, EachEnablingShowsTheCurrentTextAgain)
{
    Engine::GameObject& label = MakeObject("Label", true);
    auto& rider = label.AddComponent<TextRider>();
    rider.InitialKey = "Play";
    label.SetActive(true);
    const std::vector<TextReference> ann{{T::String, "Ann"}};
    // Makes "Hello Ann" the current text, so that later checks can tell it from the initial "Play
    // now".
    rider.UpdateText("UI.Hello", &ann);

    label.SetActive(false);
    // Written behind the component's back while the object is off; it can disappear only if
    // enabling shows the text anew.
    label.GetComponent<Engine::Text>()->SetText("stale");
    m_systems->Busy = true;
    label.SetActive(true);
    Frame();
    EXPECT_EQ(Shown(label), "stale") << "not while the systems are starting";
    m_systems->Busy = false;
    Frame();
    // The key and list of the last update are shown, not the initial key.
    EXPECT_EQ(Shown(label), "Hello Ann");

    // The component alone disabled and enabled again: one start routine, not two.
    m_systems->Busy = true;
    rider.SetEnabled(false);
    rider.SetEnabled(true);
    rider.SetEnabled(false);
    rider.SetEnabled(true);
    EXPECT_EQ(rider.RunningCount(), 1U);
}

TEST_F(RiderScreen, ADestroyedRiderStopsWaiting)
{
    m_systems->Busy = true;
    // The display sits on an object of its own, which outlives the holder, so a late write would
    // still be visible.
    Engine::GameObject& display = MakeObject("Display", true);
    display.SetActive(true);
    Engine::GameObject& holder = MakeObject("Holder", false);
    auto& rider = holder.AddComponent<TextRider>();
    rider.Text = Engine::MakeWeakRef(display.GetComponent<Engine::Text>());
    rider.InitialKey = "Play";
    holder.SetActive(true);
    Frame();
    m_runtime.Destroy(holder);
    Frame();
    // The component is gone before the systems become ready. A routine that was still waiting
    // would now write "Play now" to the surviving display.
    m_systems->Busy = false;
    Frame();
    Frame();
    EXPECT_EQ(Shown(display), "template");
}

TEST_F(RiderScreen, AMissingDisplayIsReportedOnEachCallAndChangesNothing)
{
    Engine::GameObject& holder = MakeObject("Bare", false);
    auto& rider = holder.AddComponent<TextRider>();
    holder.SetActive(true);
    rider.UpdateText("UI.Play", nullptr);
    EXPECT_EQ(MissingDisplayLines("Bare"), 1U);
    rider.UpdateText("UI.Play", nullptr);
    EXPECT_EQ(MissingDisplayLines("Bare"), 2U);
    // The failed calls must not store their key; an empty key shows that nothing was taken over.
    EXPECT_EQ(rider.CurrentKey(), "");
    EXPECT_FALSE(rider.ResolvedText());

    // A display added later is found.
    holder.AddComponent<Engine::Text>();
    // The display is searched for again on each update, so one added after two failures is picked
    // up and no further line is logged.
    rider.UpdateText("UI.Play", nullptr);
    EXPECT_EQ(Shown(holder), "Play now");
    EXPECT_EQ(MissingDisplayLines("Bare"), 2U);
}

TEST_F(RiderScreen, ADisplayIsTakenFromTheObjectThenItsChildren)
{
    // Which of the two displays exist, whether the child is active, and the text expected on each
    // of them afterwards.
    struct Case
    {
        const char* Name;
        bool OwnDisplay;
        bool ChildDisplay;
        bool ChildActive;
        const char* OwnShown;
        const char* ChildShown;
    };
    // The object's own display comes first, and the child keeps "template" in that case. Without
    // an own display the child's is used, even if the child is inactive.
    const Case cases[] = {
        {"own display first", true, true, true, "Play now", "template"},
        {"a child's display", false, true, true, "(no display)", "Play now"},
        {"an inactive child's display", false, true, false, "(no display)", "Play now"},
    };
    for (const Case& c : cases)
    {
        Engine::GameObject& parent = MakeObject(std::string("Parent ") + c.Name, c.OwnDisplay);
        Engine::GameObject& child = MakeObject("Child", c.ChildDisplay, &parent);
        // Set explicitly, because the helper creates each object inactive.
        child.SetActive(c.ChildActive);
        auto& rider = parent.AddComponent<TextRider>();
        parent.SetActive(true);
        rider.UpdateText("UI.Play", nullptr);
        EXPECT_EQ(Shown(parent), c.OwnShown) << c.Name;
        EXPECT_EQ(Shown(child), c.ChildShown) << c.Name;
    }

    // A display set in the template wins over the object's own.
    Engine::GameObject& own = MakeObject("Own", true);
    Engine::GameObject& other = MakeObject("Other", true);
    auto& rider = own.AddComponent<TextRider>();
    // With the reference set, the search is not needed: the label's own display stays untouched
    // although it would have been found first.
    rider.Text = Engine::MakeWeakRef(other.GetComponent<Engine::Text>());
    own.SetActive(true);
    rider.UpdateText("UI.Play", nullptr);
    EXPECT_EQ(Shown(own), "template");
    EXPECT_EQ(Shown(other), "Play now");
}

// Shares the handling of keys and parameters with the other component, but has neither an initial
// key nor a start routine to fall back on.
TEST_F(RiderScreen, TheCinematicRiderHasNoTableFallback)
{
    Engine::GameObject& box = MakeObject("Dialogue", true);
    auto& rider = box.AddComponent<CineTextRider>();
    box.SetActive(true);
    Frame();
    EXPECT_EQ(Shown(box), "template") << "no start routine";
    // The first call brings a list without a key and so leaves "template". The rest follow the
    // known rules: "Bob" re-resolves the current key, and a key that fails is shown itself.
    const std::vector<Call> calls = {
        {"", Ann{"Ann"}, "template"}, // no key yet: nothing shown, the table is not used
        {"UI.Hello", Ann{"Ann"}, "Hello Ann"},
        {"", Ann{"Bob"}, "Hello Bob"},
        {"", std::nullopt, "Hello Bob"},
        {"UI.Play", std::nullopt, "Play now"},
        {"Cinematic.gone", std::nullopt, "Cinematic.gone"},
    };
    for (const Call& call : calls)
    {
        const auto list = ListOf(call.Strings);
        rider.UpdateText(call.Key, list ? &*list : nullptr);
        EXPECT_EQ(Shown(box), call.Shown) << "key '" << call.Key << "'";
    }
    // The default table, which none of the calls above has changed.
    EXPECT_EQ(rider.Table, TableEnum::Cinematic);
}

TEST_F(RiderScreen, TheCinematicRiderUsesOnlyItsOwnObjectsDisplay)
{
    Engine::GameObject& box = MakeObject("Box", false);
    // An active child with a display would satisfy the other component. The cinematic one must
    // pass it over, report the display as missing and keep its key empty.
    Engine::GameObject& child = MakeObject("Child", true, &box);
    child.SetActive(true);
    auto& rider = box.AddComponent<CineTextRider>();
    box.SetActive(true);
    rider.UpdateText("UI.Play", nullptr);
    EXPECT_EQ(Shown(child), "template");
    EXPECT_EQ(MissingDisplayLines("Box"), 1U);
    EXPECT_EQ(rider.CurrentKey(), "");
}

TEST_F(RiderScreen, LocTextShowsItsKeyVerbatim)
{
    struct Case
    {
        const char* Key;
        const char* Shown;
    };
    // Keys and tokens are shown as written, without a lookup. An empty or blank key leaves the
    // template's text, yet is still returned unchanged by `Key`.
    const Case cases[] = {
        {"UI.Play", "UI.Play"}, // an entry of a table, still not looked up
        {"Hello {d1}", "Hello {d1}"},
        {"", "template"},
        {"  ", "template"}, // blank
    };
    for (const Case& c : cases)
    {
        Engine::GameObject& label = MakeObject("Loc", true);
        auto& loc = label.AddComponent<LocText>(c.Key);
        EXPECT_EQ(Shown(label), "template") << "created once its object is first active";
        label.SetActive(true);
        // The key given on creation reaches the display only when the object is activated.
        EXPECT_EQ(Shown(label), c.Shown) << "'" << c.Key << "'";
        EXPECT_EQ(loc.Key(), c.Key);
    }

    Engine::GameObject& label = MakeObject("Loc", true);
    auto& loc = label.AddComponent<LocText>();
    // This label is never activated, so a text set by call must show at once without waiting for
    // that.
    loc.SetText("UI.Hello");
    EXPECT_EQ(Shown(label), "UI.Hello");
    // The parameter has no effect: the key is shown and stored just as `SetText` would do it.
    loc.SetTextFormatted("UI.Play", {"ignored"});
    EXPECT_EQ(Shown(label), "UI.Play");
    EXPECT_EQ(loc.Key(), "UI.Play");
}

// A row template with its label below it, copied as a pooled list copies it: each rider comes with its template's
// settings and shows its texts on the copy's display, never on the template's.
struct CopiedRiderCase
{
    const char* Name;
    // Puts the rider on the row (the text rider) or on the label (the others); what the copy shows once it is up.
    std::function<void(Engine::GameObject& row, Engine::GameObject& label)> Author;
    // Runs on the copy after its first frame, checks the copied settings and makes the call whose
    // text is then expected.
    std::function<void(Engine::GameObject& row, Engine::GameObject& label)> Drive;
    const char* Shown;
};

// Adds the parameter interface alone, for the same reason as the calls fixture above.
class CopiedRiders : public RiderScreen, public testing::WithParamInterface<CopiedRiderCase>
{
};

TEST_P(CopiedRiders, KeepTheirSettingsAndWriteToTheCopysDisplay)
{
    Engine::GameObject& row = MakeObject("Row", false);
    Engine::GameObject& label = MakeObject("Label", true, &row);
    label.SetActive(true);
    // The settings go on before the copy is made, because the copy must carry them over from the
    // template.
    GetParam().Author(row, label);

    Engine::GameObject& copy = Engine::ObjectCloner::Clone(m_runtime, row, nullptr);
    // Only the copy is activated. The row stays inactive, so a change on its label can only have
    // come from the copy.
    copy.SetActive(true);
    Frame();
    // An assertion, since the next line takes the first child without checking that there is one.
    ASSERT_EQ(copy.GetTransform().Children().size(), 1U);
    Engine::GameObject& copiedLabel = copy.GetTransform().Children()[0]->Owner();
    GetParam().Drive(copy, copiedLabel);

    EXPECT_EQ(Shown(copiedLabel), GetParam().Shown);
    // Catches a copied reference that still points at the template's display.
    EXPECT_EQ(Shown(label), "template");
}

// The authoring step sets values that differ from the defaults where it can, so a setting lost in
// copying shows up as a failed check or a wrong text.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CopiedRiders,
    testing::Values(
        CopiedRiderCase{"TextRiderWithItsInitialKey",
                        [](Engine::GameObject& row, Engine::GameObject& label)
                        {
                            auto& rider = row.AddComponent<TextRider>();
                            // Points at a display inside the tree that is copied, so the copy's
                            // reference has to end up on the copied label.
                            rider.Text = Engine::MakeWeakRef(label.GetComponent<Engine::Text>());
                            rider.Table = TableEnum::UI;
                            rider.InitialKey = "Play";
                            rider.Context = "the row's title";
                            rider.KeyLess = true;
                        },
                        [](Engine::GameObject& row, Engine::GameObject& label)
                        {
                            auto* rider = row.GetComponent<TextRider>();
                            // A failed assertion leaves just this function, not the test, but that
                            // is enough to keep the null pointer from being used below.
                            ASSERT_NE(rider, nullptr);
                            EXPECT_EQ(rider->Text.Get(), label.GetComponent<Engine::Text>());
                            EXPECT_EQ(rider->Context, "the row's title");
                            EXPECT_TRUE(rider->KeyLess);
                            EXPECT_EQ(rider->CurrentKey(), "UI.Play"); // its start routine showed the initial key
                            rider->UpdateText("", nullptr);            // key-less: a call without a key changes nothing
                        },
                        "Play now"},
        CopiedRiderCase{"CinematicRider",
                        [](Engine::GameObject&, Engine::GameObject& label)
                        {
                            auto& rider = label.AddComponent<CineTextRider>();
                            rider.Text = Engine::MakeWeakRef(label.GetComponent<Engine::Text>());
                            // Differs from the default `Cinematic`, so the check on the copy
                            // proves that the value was carried over.
                            rider.Table = TableEnum::Common;
                        },
                        [](Engine::GameObject&, Engine::GameObject& label)
                        {
                            auto* rider = label.GetComponent<CineTextRider>();
                            ASSERT_NE(rider, nullptr);
                            EXPECT_EQ(rider->Table, TableEnum::Common);
                            EXPECT_EQ(rider->Text.Get(), label.GetComponent<Engine::Text>());
                            rider->UpdateText("Common.enemy", nullptr);
                        },
                        "the enemy"},
        CopiedRiderCase{"LocText",
                        [](Engine::GameObject&, Engine::GameObject& label) { label.AddComponent<LocText>("UI.Play"); },
                        [](Engine::GameObject&, Engine::GameObject& label)
                        {
                            ASSERT_NE(label.GetComponent<LocText>(), nullptr);
                            EXPECT_EQ(label.GetComponent<LocText>()->Key(), "UI.Play");
                        },
                        "UI.Play"}),
    [](const testing::TestParamInfo<CopiedRiderCase>& info) { return std::string(info.param.Name); });

TEST_F(RiderScreen, ACopiedRiderKeepsADisplayOutsideTheCopiedTree)
{
    // The banner is not part of the row, so copying the row makes no second banner for the
    // reference to move to.
    Engine::GameObject& banner = MakeObject("Banner", true);
    banner.SetActive(true);
    Engine::GameObject& row = MakeObject("Row", false);
    row.AddComponent<CineTextRider>().Text = Engine::MakeWeakRef(banner.GetComponent<Engine::Text>());

    Engine::GameObject& copy = Engine::ObjectCloner::Clone(m_runtime, row, nullptr);
    copy.SetActive(true);
    // The row itself has no display, so the text can only arrive through the reference that was
    // copied.
    copy.GetComponent<CineTextRider>()->UpdateText("UI.Play", nullptr);

    // A reference out of the copied tree keeps its target, in contrast to the cases above, where
    // it moves to the copy's own label.
    EXPECT_EQ(Shown(banner), "Play now");
}

} // namespace
} // namespace Ruvadi::UI::Framework::Text
