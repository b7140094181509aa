// Button groups: the template entries and the scene start, the selection from the element, collecting the entries
// below the group (once per request, the index kept within the entries), dropping every entry, and how each
// concrete group shows the selection.

#include "ui/framework/controls/ButtonGroup.h"

#include "engine/Material.h"
#include "engine/ObjectCloner.h"
#include "engine/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIShadow.h"
#include "ui/framework/controls/AvatarEditorTabsButtonGroup.h"
#include "ui/framework/controls/ButtonInGroupMono.h"
#include "ui/framework/controls/RosterFilterButtonGroup.h"
#include "ui/framework/controls/SimpleColorSwapButtonGroup.h"
#include "ui/framework/elements/ButtonGroupElement.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

// Shown() tells entries apart by exact colour, so these three must stay different from one
// another.
constexpr Engine::Color kOn{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Engine::Color kOff{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Engine::Color kUntouched{0.1f, 0.2f, 0.3f, 1.0f};
// The controller name and the element id used in the tests, joined by a dot. The group finds its
// element by this id, so both sides must change together.
constexpr const char* kGroupId = "Store_Controller.tabs_group";

// One entry's engine parts, each on its own child of the entry's object.
struct Entry
{
    // These pointers own nothing. Copying an Entry, also when m_entries grows, leaves them
    // pointing to the same engine objects.
    Engine::GameObject* Root = nullptr;
    Engine::Button* Button = nullptr;
    Engine::Image* Image = nullptr;
    Engine::Text* Text = nullptr;
    Engine::Image* Background = nullptr;

    // Wraps each part in a list of one weak reference, in the order buttons, images, texts,
    // backgrounds. Each call builds new lists, so a test can add to one result without changing
    // another.
    [[nodiscard]] ButtonInGroupParts Parts() const
    {
        return {{Engine::MakeWeakRef(Button)},
                {Engine::MakeWeakRef(Image)},
                {Engine::MakeWeakRef(Text)},
                {Engine::MakeWeakRef(Background)}};
    }
};

class ButtonGroups : public testing::Test
{
protected:
    // Builds the children in the order button, image, text, background. The test of the copied
    // entry reads them by position 0 to 3, so this order must be kept.
    Entry MakeEntry(Engine::GameObject& parent, const std::string& name)
    {
        Entry entry;
        entry.Root = &m_scene.Object(name, &parent);
        entry.Button = &m_scene.Object(name + " button", entry.Root).AddComponent<Engine::Button>();
        entry.Image = &m_scene.Object(name + " image", entry.Root).AddComponent<Engine::Image>();
        entry.Text = &m_scene.Object(name + " text", entry.Root).AddComponent<Engine::Text>();
        auto& background = m_scene.Object(name + " bg", entry.Root);
        entry.Background = &background.AddComponent<Engine::Image>();
        // The shadow sits on the background's own object, which is where the avatar editor tabs'
        // test looks for it.
        background.AddComponent<Engine::UIShadow>();
        return entry;
    }
    // A colour-swap group with three template entries, default index 1.
    SimpleColorSwapButtonGroup& TemplateGroup(bool cacheBetweenScenes)
    {
        // Prepares the group without calling Initialize or OnSceneStart, so each test decides when
        // the entries are registered. Position i in m_entries is also index i in the group.
        auto& group = m_groupObject.AddComponent<SimpleColorSwapButtonGroup>(kOn, kOff);
        std::vector<std::shared_ptr<ButtonInGroup>> entries;
        for (int i = 0; i < 3; ++i)
        {
            m_entries.push_back(MakeEntry(m_groupObject, "tab " + std::to_string(i)));
            entries.push_back(std::make_shared<ButtonInGroup>(m_entries.back().Parts()));
        }
        group.SetInitButtons(std::move(entries));
        // The default is 1 and not 0, so a group that ignored its default and stayed on the first
        // entry would be noticed.
        group.SetDefaultIndex(1);
        group.SetCacheBetweenScenes(cacheBetweenScenes);
        group.SetId(kGroupId);
        return group;
    }
    // A colour-swap group with a ButtonInGroupMono child per flag (enabled or not) and no template entries.
    SimpleColorSwapButtonGroup& MonoGroup(const std::vector<bool>& enabled)
    {
        auto& group = m_groupObject.AddComponent<SimpleColorSwapButtonGroup>(kOn, kOff);
        for (std::size_t i = 0; i < enabled.size(); ++i)
            AddMono(enabled[i]);
        group.SetId(kGroupId);
        return group;
    }
    // Can also be called after the group has collected its children, to add one that it does not
    // know yet. The name uses the count before the new entry is stored, so the first is "child 0".
    ButtonInGroupMono& AddMono(bool enabled)
    {
        m_entries.push_back(MakeEntry(m_groupObject, "child " + std::to_string(m_entries.size())));
        auto& mono = m_entries.back().Root->AddComponent<ButtonInGroupMono>(m_entries.back().Parts());
        mono.SetEnabled(enabled);
        return mono;
    }
    // The image colour of each entry: "on", "off" or "-" (never styled).
    [[nodiscard]] std::vector<std::string> Shown() const
    {
        // One word per entry in m_entries, in that order, whether or not the group has registered
        // the entry.
        std::vector<std::string> shown;
        for (const Entry& entry : m_entries)
        {
            const Engine::Color color = entry.Image->Color();
            shown.emplace_back(color == kOn ? "on" : color == kOff ? "off" : "-");
        }
        return shown;
    }
    // Paints all images in a colour that no group here uses, so that a restyle shows even when it
    // would give an entry the colour it already had.
    void MarkUntouched()
    {
        for (const Entry& entry : m_entries)
            entry.Image->SetColor(kUntouched);
    }

    // Must stay above m_groupObject: members are initialised in the order of declaration, and the
    // group's object is made by the scene.
    Testing::ControlScene m_scene;
    Engine::GameObject& m_groupObject = m_scene.Object("group");
    std::vector<Entry> m_entries;
};

using Shows = std::vector<std::string>;

struct SceneStartCase
{
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* Name = "";
    bool Cache = false;
    // The index after the second scene start, when the player has already moved from the default 1
    // to 2.
    int Expected = 0;
};

class SceneStarts : public ButtonGroups, public testing::WithParamInterface<SceneStartCase>
{
};

TEST_P(SceneStarts, SelectTheDefaultOrTheCachedIndex)
{
    auto& group = TemplateGroup(GetParam().Cache);
    // The first start gives the default 1 in both cases, since nothing has been selected before it
    // that could be kept.
    group.OnSceneStart();
    EXPECT_EQ(group.ActiveIndex(), 1);
    EXPECT_EQ(Shown(), (Shows{"off", "on", "off"}));

    m_entries[2].Button->OnClick().Invoke();
    EXPECT_EQ(group.ActiveIndex(), 2);
    // The second start separates the cases: without the cache the group returns to 1, with it the
    // clicked 2 stays.
    group.OnSceneStart();
    EXPECT_EQ(group.ActiveIndex(), GetParam().Expected);
    EXPECT_EQ(Shown()[static_cast<std::size_t>(GetParam().Expected)], "on");
    EXPECT_EQ(group.RegisteredButtons().size(), 3U) << "the template entries are registered once";
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneStarts,
                         testing::Values(SceneStartCase{"Default", false, 1}, SceneStartCase{"Cached", true, 2}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ButtonGroups, AMissingTemplateEntryKeepsItsIndexFree)
{
    auto& group = m_groupObject.AddComponent<SimpleColorSwapButtonGroup>(kOn, kOff);
    // m_entries holds two entries while the group has three places, so m_entries[1] belongs to the
    // group's index 2.
    m_entries.push_back(MakeEntry(m_groupObject, "first"));
    m_entries.push_back(MakeEntry(m_groupObject, "third"));
    group.SetInitButtons({std::make_shared<ButtonInGroup>(m_entries[0].Parts()), nullptr,
                          std::make_shared<ButtonInGroup>(m_entries[1].Parts())});
    group.Initialize();
    m_entries[1].Button->OnClick().Invoke();
    EXPECT_EQ(group.ActiveIndex(), 2);
    // The missing entry takes up an index but is not registered: two buttons, at the indices 0 and
    // 2. The number of registered buttons is therefore no upper limit for an index.
    EXPECT_EQ(group.RegisteredButtons().size(), 2U);
}

TEST_F(ButtonGroups, TheElementSelectsAndAnUnchangedIndexRestylesNothing)
{
    // The element asks for 2 while the group's default is 1, so the check after registering shows
    // that the element's choice wins.
    auto element = m_scene.Make<ButtonGroupElement>("Store_Controller", "tabs_group", 2);
    auto& group = TemplateGroup(false);
    group.Initialize();
    EXPECT_TRUE(group.Register(false));
    EXPECT_EQ(group.ActiveIndex(), 2);
    EXPECT_EQ(Shown(), (Shows{"off", "off", "on"}));

    MarkUntouched();
    // The index is already 2. The images keep the marking colour, which proves that the group
    // skipped the restyle and did not merely repaint the same colours.
    element->SetButton(2);
    m_scene.Pass();
    EXPECT_EQ(Shown(), (Shows{"-", "-", "-"}));

    element->SetButton(0);
    m_scene.Pass();
    EXPECT_EQ(group.ActiveIndex(), 0);
    // Entry 1 was unselected before and after, yet it changes from the marking colour to "off": a
    // change of index restyles the whole group, not just the two entries involved.
    EXPECT_EQ(Shown(), (Shows{"on", "off", "off"}));
}

struct RefreshCase
{
    const char* Name = "";
    // The index asked for, which may lie outside the entries; Selected is where the group ends up.
    int Desired = 0;
    int Selected = 0;
};

class Refreshes : public ButtonGroups, public testing::WithParamInterface<RefreshCase>
{
};

TEST_P(Refreshes, CollectTheChildrenAndSelectAnIndexWithinThem)
{
    auto element = m_scene.Make<ButtonGroupElement>("Store_Controller", "tabs_group", 0);
    auto& group = MonoGroup({true, true, true});
    EXPECT_TRUE(group.Register(false));
    m_scene.Pass();
    // Registering with the element and running a pass do not collect the children; that takes the
    // request below.
    ASSERT_TRUE(group.RegisteredButtons().empty());

    element->RefreshChildButtonList(GetParam().Desired);
    m_scene.Pass();
    EXPECT_EQ(group.RegisteredButtons().size(), 3U);
    // The index is kept between 0 and the last entry. With three children 5 becomes 2, 3 also
    // becomes 2 because it is one past the end, -1 becomes 0, and 1 stays.
    EXPECT_EQ(group.ActiveIndex(), GetParam().Selected);
    Shows expected(3, "off");
    expected[static_cast<std::size_t>(GetParam().Selected)] = "on";
    EXPECT_EQ(Shown(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Refreshes,
                         testing::Values(RefreshCase{"PastTheEnd", 5, 2}, RefreshCase{"AtTheCount", 3, 2},
                                         RefreshCase{"Negative", -1, 0}, RefreshCase{"Inside", 1, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ButtonGroups, ADisabledChildIsSkippedAndTheOthersKeepTheirPositions)
{
    auto& group = MonoGroup({true, false, true});
    // Calls the collection directly, without an element or a pass.
    group.RefreshMonoButtonChildren(0);
    EXPECT_EQ(group.RegisteredButtons().size(), 2U);
    EXPECT_EQ(m_entries[1].Button->OnClick().ListenerCount(), 0U);

    // The third child is the second one registered, yet it selects 2: an index is the child's
    // position, counted with the disabled ones.
    m_entries[2].Button->OnClick().Invoke();
    EXPECT_EQ(group.ActiveIndex(), 2);
    m_entries[0].Button->OnClick().Invoke();
    EXPECT_EQ(group.ActiveIndex(), 0);
}

TEST_F(ButtonGroups, ACollectRequestIsServedOnceSoALaterSelectionStays)
{
    auto element = m_scene.Make<ButtonGroupElement>("Store_Controller", "tabs_group", 0);
    auto& group = MonoGroup({true, true, true});
    EXPECT_TRUE(group.Register(false));
    element->RefreshChildButtonList(2);
    m_scene.Pass();
    ASSERT_EQ(group.ActiveIndex(), 2);

    // A child added now is collected only by a new request.
    AddMono(true);
    // Any new record reaches the group, also one that only changes the selection. If the earlier
    // request were served again here, the index would return to 2 and the added child would be
    // collected.
    element->SetButton(0);
    m_scene.Pass();
    EXPECT_EQ(group.ActiveIndex(), 0);
    EXPECT_EQ(group.RegisteredButtons().size(), 3U);
    // Still one listener: a second collection that registered the same child again would make each
    // click count twice.
    EXPECT_EQ(m_entries[0].Button->OnClick().ListenerCount(), 1U);
    // Leaves out the fourth entry, which is not part of the group yet.
    EXPECT_EQ((Shows{Shown()[0], Shown()[1], Shown()[2]}), (Shows{"on", "off", "off"}));

    // With the new child there are four entries, so 3 is now a valid index; with three entries it
    // would have been cut to 2.
    element->RefreshChildButtonList(3);
    m_scene.Pass();
    EXPECT_EQ(group.RegisteredButtons().size(), 4U);
    EXPECT_EQ(group.ActiveIndex(), 3);
}

TEST_F(ButtonGroups, TheUnregisterRequestDropsEveryClickListener)
{
    // An element whose record the test writes directly, so the unregister request can be sent by
    // itself.
    auto element = m_scene.Make<Testing::WrittenElement<ButtonGroupElementData>>("Store_Controller", "tabs_group");
    auto& group = TemplateGroup(false);
    group.Initialize();
    EXPECT_TRUE(group.Register(false));
    ASSERT_EQ(m_entries[0].Button->OnClick().ListenerCount(), 1U);

    // The record keeps index 1, the group's default, asks for no collection and sets the
    // unregister flag last. The checks follow without a pass, so the write takes effect at once.
    element->Write(ButtonGroupElementData(1, {false, 0}, true));
    EXPECT_TRUE(group.RegisteredButtons().empty());
    for (const Entry& entry : m_entries)
        EXPECT_EQ(entry.Button->OnClick().ListenerCount(), 0U);
    // Without listeners the click is lost: the index stays at 1, where a listener still attached
    // would move it to 2.
    m_entries[2].Button->OnClick().Invoke();
    EXPECT_EQ(group.ActiveIndex(), 1);
}

TEST_F(ButtonGroups, UnregisteringAnEntryThatIsNotRegisteredChangesNothing)
{
    auto& group = TemplateGroup(false);
    group.Initialize();
    // Not added to m_entries, so the loop below checks the group's own three entries and not this
    // one.
    const ButtonInGroup stranger(MakeEntry(m_groupObject, "stranger").Parts());
    group.UnregisterButton(stranger);
    EXPECT_EQ(group.RegisteredButtons().size(), 3U);
    for (const Entry& entry : m_entries)
        EXPECT_EQ(entry.Button->OnClick().ListenerCount(), 1U);
}

TEST_F(ButtonGroups, EveryButtonOfAnEntrySelectsItsIndex)
{
    auto& group = TemplateGroup(false);
    // A second button on the first entry's object; it belongs to the entry only once it is added
    // to the parts.
    auto& extra = m_scene.Object("second button", m_entries[0].Root).AddComponent<Engine::Button>();
    ButtonInGroupParts parts = m_entries[0].Parts();
    parts.Buttons.push_back(Engine::MakeWeakRef(&extra));
    // Registered under 7 although the group has no such position: the index given here is the one
    // selected, neither counted nor cut to the number of entries.
    group.RegisterButton(std::make_shared<ButtonInGroup>(parts), 7);
    extra.OnClick().Invoke();
    EXPECT_EQ(group.ActiveIndex(), 7);
}

// An entry component copies itself into a copy of its object (a pooled row): its button, images and texts are the
// copy's, so a group that collects the copy restyles the copy's parts alone.
TEST_F(ButtonGroups, ACopiedEntryNamesTheCopysPartsAndTheGroupCollectsIt)
{
    auto element = m_scene.Make<ButtonGroupElement>("Store_Controller", "tabs_group", 0);
    auto& group = MonoGroup({true});
    ASSERT_TRUE(group.Register(false));
    // Cloned under the group's own transform, so the copy becomes the second child and gets index
    // 1 when the group collects.
    Engine::GameObject& copy =
        Engine::ObjectCloner::Clone(m_scene.Runtime(), *m_entries.front().Root, &m_groupObject.GetTransform());
    const auto* copied = copy.GetComponent<ButtonInGroupMono>();
    ASSERT_NE(copied, nullptr);
    // Reaches the copy's children by position, relying on the order in which MakeEntry creates
    // them and on the clone keeping that order.
    const auto child = [&copy](std::size_t i) -> Engine::GameObject&
    {
        return copy.GetTransform().Children().at(i)->Owner();
    };
    ASSERT_EQ(copied->Buttons().size(), 1u);
    // Compares addresses: a reference copied without being redirected would still name the
    // original's button.
    EXPECT_EQ(copied->Buttons().front().Get(), child(0).GetComponent<Engine::Button>());
    EXPECT_EQ(copied->Images().front().Get(), child(1).GetComponent<Engine::Image>());
    EXPECT_EQ(copied->Texts().front().Get(), child(2).GetComponent<Engine::Text>());
    EXPECT_EQ(copied->ButtonBgImages().front().Get(), child(3).GetComponent<Engine::Image>());

    element->RefreshChildButtonList(1);
    m_scene.Pass();
    ASSERT_EQ(group.RegisteredButtons().size(), 2u);
    // The selection is on the copy. Had it kept the original's parts, the original image would
    // have been painted and the copy's left as it was.
    EXPECT_EQ(child(1).GetComponent<Engine::Image>()->Color(), kOn);
    EXPECT_EQ(m_entries.front().Image->Color(), kOff);
}

TEST_F(ButtonGroups, TheRosterFilterShowsTheSelectedImagesAndItsTextMaterial)
{
    auto plain = std::make_shared<Engine::Material>("roster_plain");
    auto bold = std::make_shared<Engine::Material>("roster_bold");
    // The material for unselected entries comes first and the one for the selected entry second.
    auto& group = m_groupObject.AddComponent<RosterFilterButtonGroup>(plain, bold);
    std::vector<std::shared_ptr<ButtonInGroup>> entries;
    for (int i = 0; i < 2; ++i)
    {
        m_entries.push_back(MakeEntry(m_groupObject, "filter " + std::to_string(i)));
        entries.push_back(std::make_shared<ButtonInGroup>(m_entries.back().Parts()));
    }
    group.SetInitButtons(std::move(entries));
    // No default index is set here, so the scene start selects entry 0.
    group.OnSceneStart();
    // The selection is shown by switching the image's object on or off. The image has an object of
    // its own, so the text of an unselected entry stays visible and just changes its material.
    EXPECT_TRUE(m_entries[0].Image->Owner().ActiveSelf());
    EXPECT_FALSE(m_entries[1].Image->Owner().ActiveSelf());
    EXPECT_EQ(m_entries[0].Text->GetMaterial(), bold);
    EXPECT_EQ(m_entries[1].Text->GetMaterial(), plain);

    // Both entries have to change: the old one loses its image and the bold material as the new
    // one gains them.
    m_entries[1].Button->OnClick().Invoke();
    EXPECT_FALSE(m_entries[0].Image->Owner().ActiveSelf());
    EXPECT_TRUE(m_entries[1].Image->Owner().ActiveSelf());
    EXPECT_EQ(m_entries[0].Text->GetMaterial(), plain);
    EXPECT_EQ(m_entries[1].Text->GetMaterial(), bold);
}

TEST_F(ButtonGroups, TheColorSwapTintsImagesAndTextsAndNothingElse)
{
    auto& group = TemplateGroup(false);
    for (const Entry& entry : m_entries)
        entry.Background->SetColor(kUntouched);
    // The backgrounds are marked before the start because the first styling happens here; one
    // touched by the group would lose the marking colour.
    group.OnSceneStart();
    for (std::size_t i = 0; i < m_entries.size(); ++i)
    {
        const Engine::Color expected = i == 1 ? kOn : kOff;
        EXPECT_EQ(m_entries[i].Image->Color(), expected) << i;
        EXPECT_EQ(m_entries[i].Text->Color(), expected) << i;
        EXPECT_EQ(m_entries[i].Background->Color(), kUntouched) << i;
    }
}

TEST_F(ButtonGroups, TheAvatarEditorTabsStyleEveryPartAndScaleTheButtons)
{
    // All eight colours and both factors differ, so a style value applied to the wrong part or the
    // wrong state fails a check.
    AvatarEditorTabsButtonGroup::Style style;
    style.SelectedScaleFactor = 1.25f;
    style.UnselectedScaleFactor = 0.75f;
    style.SelectedBgColor = Engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
    style.UnselectedBgColor = Engine::Color{0.2f, 0.0f, 0.0f, 1.0f};
    style.SelectedImageColor = Engine::Color{0.0f, 1.0f, 0.0f, 1.0f};
    style.UnselectedImageColor = Engine::Color{0.0f, 0.2f, 0.0f, 1.0f};
    style.SelectedTextColor = Engine::Color{0.0f, 0.0f, 1.0f, 1.0f};
    style.UnselectedTextColor = Engine::Color{0.0f, 0.0f, 0.2f, 1.0f};
    style.SelectedBgShadowColor = Engine::Color{1.0f, 1.0f, 0.0f, 1.0f};
    style.UnselectedBgShadowColor = Engine::Color{0.2f, 0.2f, 0.0f, 1.0f};
    auto& group = m_groupObject.AddComponent<AvatarEditorTabsButtonGroup>(style);
    std::vector<std::shared_ptr<ButtonInGroup>> entries;
    for (int i = 0; i < 2; ++i)
    {
        m_entries.push_back(MakeEntry(m_groupObject, "tab " + std::to_string(i)));
        entries.push_back(std::make_shared<ButtonInGroup>(m_entries.back().Parts()));
    }
    group.SetInitButtons(std::move(entries));
    group.SetDefaultIndex(1);
    group.OnSceneStart();

    struct Expected
    {
        float Scale = 1.0f;
        Engine::Color Bg, Image, Text, Shadow;
    };
    const Expected unselected{0.75f, style.UnselectedBgColor, style.UnselectedImageColor, style.UnselectedTextColor,
                              style.UnselectedBgShadowColor};
    const Expected selected{1.25f, style.SelectedBgColor, style.SelectedImageColor, style.SelectedTextColor,
                            style.SelectedBgShadowColor};
    // Listed by entry index; the order follows from the default index 1, which leaves entry 0
    // unselected.
    const std::vector<Expected> expected = {unselected, selected};
    for (std::size_t i = 0; i < m_entries.size(); ++i)
    {
        const Entry& entry = m_entries[i];
        const Engine::Vector3 scale = entry.Button->Owner().GetTransform().LocalScale;
        // The factor applies to all three axes of the button's own object, not to the entry's
        // root, so the image and the text beside it are not scaled along.
        EXPECT_EQ(scale, (Engine::Vector3{expected[i].Scale, expected[i].Scale, expected[i].Scale})) << i;
        EXPECT_EQ(entry.Background->Color(), expected[i].Bg) << i;
        EXPECT_EQ(entry.Image->Color(), expected[i].Image) << i;
        EXPECT_EQ(entry.Text->Color(), expected[i].Text) << i;
        EXPECT_EQ(entry.Background->Owner().GetComponent<Engine::UIShadow>()->EffectColor(), expected[i].Shadow) << i;
    }
}

} // namespace
} // namespace Ruvadi::UI::Framework
