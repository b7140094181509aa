// The character requirements list: one row per line under the scroll view's content, each row's icon loaded by the
// line's kind and its text through the row's rider; every record rebuilds all rows (the old ones destroyed, their
// loads released); a missing row template or element is warned about and gives no rows; a record that arrives
// while the rows are built is not shown.

#include "ui/controls/CharacterRequirementsUIControl.h"

#include "engine/ObjectTemplate.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "ui/controls/CharacterRequirementListItem.h"
#include "ui/controls/tests/ImageTestKit.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/text/CineTextRider.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Framework::CharacterRequirementsData;
using Framework::RequirementType;
using Framework::UIAssetLoadHelper;
using Line = CharacterRequirementsData::RequirementData;
using Lines = std::vector<Line>;
using Written = Framework::Testing::WrittenElement<CharacterRequirementsData>;
using Testing::Strings;

// Nothing reads this variable. Creating the group during static initialisation is its purpose, so
// the group exists at trace level before a fixture captures its lines by the same name.
[[maybe_unused]] const Core::LogGroup& s_requirementsLog =
    Core::LogGroup::Create(CharacterRequirementsUIControl::kLogGroup, Core::LogLevel::Trace);

// The lines are moved into a shared, constant vector, so a copy of the record shares them and
// can't change them. Passing false for active gives a record that hides the list's object.
CharacterRequirementsData Record(Lines lines, bool active = true)
{
    CharacterRequirementsData data("requirements");
    data.IsActive = active;
    data.Requirements = std::make_shared<const Lines>(std::move(lines));
    return data;
}

// The row flags a template gives.
struct RowFlags
{
    bool ShowTrait = true;
    bool ShowFaction = true;
    bool ShowCharacter = true;
    // Replaces the character's own portrait with the one registered as UI_Portrait_Generic.
    bool GenericPortrait = false;
};

// A row whose Init calls back into the test: what a row does that writes its own list's element.
class CallingRow final : public Engine::Component, public ICharacterRequirementListItem
{
public:
    std::function<void()> OnInit;
    void Init(const Line&) override
    {
        // A row without a callback does nothing, since calling an empty std::function would throw.
        if (OnInit)
            OnInit();
    }
    [[nodiscard]] Engine::GameObject& GameObject() const override { return Owner(); }
};

class RequirementsList : public testing::Test
{
protected:
    RequirementsList()
    {
        // The ids come from the same helper the tests compare with, and each sprite is named after
        // its id, so a sprite name read back from a row tells which id was loaded.
        for (const std::string& id :
             {UIAssetLoadHelper::GetSkillIconId("SK_BRAWL"), UIAssetLoadHelper::GetTraitIconId("TR_BRAVE"),
              UIAssetLoadHelper::GetFactionIconId("FA_ORDER"), UIAssetLoadHelper::GetPortraitId("HERO_A"),
              std::string("UI_Portrait_Generic")})
            m_images.Content().Register(id, Testing::SizedSprite(id, 10, 10));
        auto& view = m_images.Scene().Object("requirements view");
        view.AddComponent<Engine::RectTransform>();
        auto& content = m_images.Scene().Object("content", &view);
        m_content = &content.AddComponent<Engine::RectTransform>();
        (void)m_content->SetPivot({0.5f, 1.0f});
        // Without forced expansion a row keeps its preferred height of 40, which makes the
        // content's fitted height a plain sum of the rows.
        content.AddComponent<Engine::VerticalLayoutGroup>().SetChildForceExpandHeight(false);
        m_fitter = &content.AddComponent<Engine::ContentSizeFitter>();
        m_fitter->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
        // The fitter starts disabled, so a change in the content's height comes from RefreshLayout
        // turning it on for a moment.
        m_fitter->SetEnabled(false);
        m_control = &view.AddComponent<CharacterRequirementsUIControl>();
        m_control->SetContent(m_content);
        // The id joins the two names given to the element below, controller and element, with a
        // dot. A different id finds no element.
        m_control->SetId("Mission_Controller.requirements");
        // The default template has the names shown and uses the character's own portrait. A test
        // that needs other rows replaces it before the record that builds them is written.
        m_control->SetPrefab(RowTemplate({}));
    }

    // row (rect 40 high, row) > icon (image), background (image) > label (text, rider)
    std::shared_ptr<Engine::ObjectTemplate> RowTemplate(RowFlags flags)
    {
        // The flags are captured by value because the builder runs later, once for each row, when
        // the argument of this function is long gone.
        return std::make_shared<Engine::ObjectTemplate>(
            "RequirementRow",
            [flags](Engine::Runtime& runtime) -> Engine::GameObject&
            {
                // The object names are part of the contract with the helpers below, which look up
                // icon, background and background/label by path.
                auto& row = runtime.CreateObject("RequirementRow");
                row.AddComponent<Engine::RectTransform>();
                (void)row.AddComponent<Engine::LayoutElement>().SetPreferredHeight(40);
                auto& item = row.AddComponent<CharacterRequirementListItem>();
                auto& icon = runtime.CreateObject("icon");
                icon.GetTransform().SetParent(&row.GetTransform());
                icon.AddComponent<Engine::RectTransform>();
                item.SetIcon(&icon.AddComponent<Engine::Image>());
                auto& background = runtime.CreateObject("background");
                background.GetTransform().SetParent(&row.GetTransform());
                background.AddComponent<Engine::RectTransform>();
                item.SetTextBackground(&background.AddComponent<Engine::Image>());
                auto& label = runtime.CreateObject("label");
                label.GetTransform().SetParent(&background.GetTransform());
                label.AddComponent<Engine::RectTransform>();
                label.AddComponent<Engine::Text>();
                item.SetTextRider(&label.AddComponent<Framework::Text::CineTextRider>());
                item.SetShowTraitName(flags.ShowTrait);
                item.SetShowFactionName(flags.ShowFaction);
                item.SetShowCharacterName(flags.ShowCharacter);
                item.SetUseGenericPortraitForCharacter(flags.GenericPortrait);
                return row;
            });
    }

    // Rows are replaced on every record, so a reference from here must not be kept across a write.
    // An index past the last row throws from at.
    [[nodiscard]] Engine::GameObject& RowObject(std::size_t index) const
    {
        return *m_control->RowObjects().at(index).Get();
    }
    [[nodiscard]] std::string IconOf(std::size_t index) const
    {
        // A row whose image was given no sprite reads as "none", which the case of the unknown
        // kind expects.
        return Testing::SpriteName(
            *RowObject(index).GetTransform().Find("icon")->Owner().GetComponent<Engine::Image>());
    }
    [[nodiscard]] bool BackgroundShown(std::size_t index) const
    {
        // Asks for the background's own flag, not for its visibility in the scene, so it can be
        // true while the row above it is hidden.
        return RowObject(index).GetTransform().Find("background")->Owner().ActiveSelf();
    }
    [[nodiscard]] const Framework::Text::CineTextRider& RiderOf(std::size_t index) const
    {
        return *RowObject(index)
                    .GetTransform()
                    .Find("background/label")
                    ->Owner()
                    .GetComponent<Framework::Text::CineTextRider>();
    }
    // Counts the real children of the content. A row that the control dropped from its own list
    // but did not destroy would still show up here.
    [[nodiscard]] std::size_t ContentChildren() const { return m_content->Owner().GetTransform().Children().size(); }

    // Must stay the first member: the element below is made in this scene while the members are
    // initialised, before the constructor body runs.
    Testing::ImageScene m_images;
    // The element exists from the start but holds no lines until a test writes a record, so each
    // test chooses whether to write before or after the control registers.
    std::shared_ptr<Written> m_element = m_images.Scene().Make<Written>("Mission_Controller", "requirements");
    Framework::Testing::GroupLog m_log{CharacterRequirementsUIControl::kLogGroup};
    Engine::ContentSizeFitter* m_fitter = nullptr;
    Engine::RectTransform* m_content = nullptr;
    CharacterRequirementsUIControl* m_control = nullptr;
};

TEST_F(RequirementsList, ThreeLinesGiveThreeRowsTheUnknownOneHiddenAndASecondRecordLeavesExactlyTwo)
{
    // Written before Register, so the first three rows also prove that registering builds from the
    // record the element already holds.
    m_element->Write(Record({Line(RequirementType::Skill, "SK_BRAWL", "5", true),
                             Line(RequirementType::NotSet, "", std::nullopt, false),
                             Line(RequirementType::Trait, "TR_BRAVE", std::nullopt, false)}));
    ASSERT_TRUE(m_control->Register(false));
    ASSERT_TRUE(m_control->IsRegistered());
    // Lets the icon loads finish. The icons checked below are only in place after this.
    m_images.Settle();
    ASSERT_EQ(m_control->RowObjects().size(), 3u);
    EXPECT_EQ(ContentChildren(), 3u);
    EXPECT_TRUE(RowObject(0).ActiveSelf());
    // The unknown line still gets a row object, so row indices stay equal to line indices: the
    // trait is at 2, not at 1.
    EXPECT_FALSE(RowObject(1).ActiveSelf()) << "a line of no known kind hides its row";
    EXPECT_TRUE(RowObject(2).ActiveSelf());
    EXPECT_EQ(IconOf(0), UIAssetLoadHelper::GetSkillIconId("SK_BRAWL"));
    EXPECT_EQ(IconOf(2), UIAssetLoadHelper::GetTraitIconId("TR_BRAVE"));
    EXPECT_EQ(RiderOf(0).CurrentKey(), CharacterRequirementListItem::SkillLevelLocsKey);
    EXPECT_EQ(RiderOf(0).Table, Framework::TableEnum::UI);
    EXPECT_EQ(RiderOf(2).CurrentKey(), CharacterRequirementListItem::TraitNameLocsKey);
    EXPECT_TRUE(RiderOf(1).CurrentKey().empty()) << "the hidden row shows no text";
    // One load is held for the one skill row. The same count must fall to 0 once that row is
    // destroyed, or each new record would leave a load behind.
    EXPECT_EQ(m_images.Held(UIAssetLoadHelper::GetSkillIconId("SK_BRAWL")), 1);

    m_element->Write(Record({Line(RequirementType::Faction, "FA_ORDER", std::nullopt, true),
                             Line(RequirementType::CharacterId, "HERO_A", std::nullopt, true)}));
    m_images.Settle();
    ASSERT_EQ(m_control->RowObjects().size(), 2u);
    EXPECT_EQ(ContentChildren(), 2u) << "the three old rows are gone";
    EXPECT_EQ(IconOf(0), UIAssetLoadHelper::GetFactionIconId("FA_ORDER"));
    EXPECT_EQ(IconOf(1), UIAssetLoadHelper::GetPortraitId("HERO_A"));
    EXPECT_EQ(RiderOf(0).CurrentKey(), CharacterRequirementListItem::FactionNameLocsKey);
    EXPECT_EQ(RiderOf(1).CurrentKey(), CharacterRequirementListItem::CharacterNameLocsKey);
    EXPECT_EQ(m_images.Held(UIAssetLoadHelper::GetSkillIconId("SK_BRAWL")), 0) << "a destroyed row's load is released";
    EXPECT_EQ(m_images.Held(UIAssetLoadHelper::GetFactionIconId("FA_ORDER")), 1);
}

// What each kind of line shows with the row's flags off: the skill's background is always shown; the others follow
// their flag; a character line with the generic flag shows the generic portrait.
TEST_F(RequirementsList, EachKindFollowsItsRowFlags)
{
    struct Case
    {
        Line Requirement;
        RowFlags Flags;
        std::string Icon;
        bool Background;
    };
    // Turns the three name flags off. GenericPortrait is not named here and keeps its default of
    // false, so the character level case gets the hero's own portrait.
    const RowFlags off{.ShowTrait = false, .ShowFaction = false, .ShowCharacter = false};
    // In the last case the value 9 is no known kind: the row gets no icon and its background keeps
    // the shown state it was built with, although the row itself is hidden.
    const std::vector<Case> cases{
        {Line(RequirementType::Skill, "SK_BRAWL", "3", true), off, UIAssetLoadHelper::GetSkillIconId("SK_BRAWL"), true},
        {Line(RequirementType::Faction, "FA_ORDER", std::nullopt, true), off,
         UIAssetLoadHelper::GetFactionIconId("FA_ORDER"), false},
        {Line(RequirementType::Trait, "TR_BRAVE", std::nullopt, true), off,
         UIAssetLoadHelper::GetTraitIconId("TR_BRAVE"), false},
        {Line(RequirementType::CharacterLevel, "HERO_A", "20", true), off, UIAssetLoadHelper::GetPortraitId("HERO_A"),
         false},
        {Line(RequirementType::CharacterId, "HERO_A", std::nullopt, true),
         RowFlags{.ShowCharacter = true, .GenericPortrait = true}, "UI_Portrait_Generic", true},
        {Line(static_cast<RequirementType>(9), "HERO_A", std::nullopt, true), RowFlags{}, "none", true},
    };
    ASSERT_TRUE(m_control->Register(false));
    for (const Case& c : cases)
    {
        // The template goes in before the record, because rows are built during the write. In the
        // other order a case would be checked on rows with the flags of the one before.
        m_control->SetPrefab(RowTemplate(c.Flags));
        m_element->Write(Record({c.Requirement}));
        m_images.Settle();
        // Names the failing case by the line's name and the number of its kind, as two cases share
        // a name with another kind.
        const std::string name =
            c.Requirement.Name() + " kind " + std::to_string(static_cast<int>(c.Requirement.Requirement()));
        ASSERT_EQ(m_control->RowObjects().size(), 1u) << name;
        EXPECT_EQ(IconOf(0), c.Icon) << name;
        EXPECT_EQ(BackgroundShown(0), c.Background) << name;
    }
    // The loop ends on the unknown kind, and no later record has replaced its row, so row 0 is
    // still that one.
    EXPECT_FALSE(RowObject(0).ActiveSelf()) << "an unknown kind hides the row";
}

TEST_F(RequirementsList, WithoutARowTemplateItWarnsAndMakesNoRows)
{
    m_control->SetPrefab(nullptr);
    // Two lines on purpose: a warning given for each line would log twice and fail the comparison
    // with a single message.
    m_element->Write(Record({Line(RequirementType::Skill, "SK_BRAWL", "5", true),
                             Line(RequirementType::Trait, "TR_BRAVE", std::nullopt, true)}));
    ASSERT_TRUE(m_control->Register(false));
    EXPECT_TRUE(m_control->RowObjects().empty());
    EXPECT_EQ(ContentChildren(), 0u);
    EXPECT_EQ(m_log.Lines, Strings{"Prefab for list with id Mission_Controller.requirements is null."})
        << "once for the record, not once a line";
}

TEST_F(RequirementsList, WithoutItsElementItWarnsAndMakesNoRows)
{
    m_control->SetId("Mission_Controller.missing");
    // Register returns true even though no element is found, so a caller has to ask IsRegistered
    // to learn whether the list is connected.
    ASSERT_TRUE(m_control->Register(false));
    EXPECT_FALSE(m_control->IsRegistered());
    EXPECT_EQ(m_log.Lines, Strings{"Could not find element with Id Mission_Controller.missing"});
    EXPECT_EQ(ContentChildren(), 0u);
}

TEST_F(RequirementsList, TheObjectFollowsTheRecordUnlessOverridden)
{
    ASSERT_TRUE(m_control->Register(false));
    // The inactive record reaches a registered list, which hides its own object and builds the row
    // all the same.
    m_element->Write(Record({Line(RequirementType::Skill, "SK_BRAWL", "5", true)}, /*active*/ false));
    EXPECT_FALSE(m_control->Owner().ActiveSelf());
    EXPECT_EQ(m_control->RowObjects().size(), 1u) << "a hidden list still builds its rows";
    // From here on the record's flag no longer decides: the same inactive record is written again
    // and the object stays shown.
    m_control->OverrideSetActive(true, true);
    m_element->Write(Record({Line(RequirementType::Skill, "SK_BRAWL", "5", true)}, /*active*/ false));
    EXPECT_TRUE(m_control->Owner().ActiveSelf());
}

TEST_F(RequirementsList, ARecordThatArrivesWhileRowsAreBuiltIsNotShown)
{
    // Declared before the template and captured by reference, so the callback can be filled in
    // after registering. It has to be set before a record with lines is written, because each row
    // calls it without a check.
    std::function<void()> onInit;
    m_control->SetPrefab(
        std::make_shared<Engine::ObjectTemplate>("CallingRow",
                                                 [&onInit](Engine::Runtime& runtime) -> Engine::GameObject&
                                                 {
                                                     auto& row = runtime.CreateObject("CallingRow");
                                                     row.AddComponent<Engine::RectTransform>();
                                                     row.AddComponent<CallingRow>().OnInit = [&onInit]
                                                     {
                                                         onInit();
                                                     };
                                                     return row;
                                                 }));
    ASSERT_TRUE(m_control->Register(false));
    int inits = 0;
    // The first row writes a record of five lines to the list's own element.
    onInit = [&]
    {
        // Only the first Init writes. If the inner record were built after all and each of its
        // rows wrote again, the calls would nest without end.
        if (++inits == 1)
            m_element->Write(Record(Lines(5, Line(RequirementType::Skill, "SK_BRAWL", "1", true))));
    };
    // Two lines give two calls of Init. The five lines written from inside the first call would
    // raise the count above 2 if they were built, either at once or after the outer build.
    m_element->Write(Record(Lines(2, Line(RequirementType::Skill, "SK_BRAWL", "1", true))));
    EXPECT_EQ(inits, 2);
    EXPECT_EQ(m_control->RowObjects().size(), 2u) << "the record written during the build is not shown";
    EXPECT_EQ(ContentChildren(), 2u);
}

TEST_F(RequirementsList, ClearingDestroysTheRowsAndRefreshLayoutFitsTheContentOnce)
{
    m_element->Write(Record({Line(RequirementType::Skill, "SK_BRAWL", "5", true),
                             Line(RequirementType::Trait, "TR_BRAVE", std::nullopt, true)}));
    ASSERT_TRUE(m_control->Register(false));
    // Needs no settling before it, as the height comes from the rows' preferred heights and not
    // from loaded icons: 2 * 40 = 80.
    m_control->RefreshLayout();
    EXPECT_FLOAT_EQ(m_content->GetRect().height, 80.0f) << "two rows of 40";
    EXPECT_FALSE(m_fitter->Enabled()) << "the fitter is off again";

    // The rows must be gone from the content as soon as this returns, since the count is checked
    // with no frame in between.
    m_control->Dispose();
    EXPECT_TRUE(m_control->RowObjects().empty());
    EXPECT_EQ(ContentChildren(), 0u);
    // A list still listening would build one row for this record, so a count of 0 shows that it
    // let go of the element as well as of its rows.
    m_element->Write(Record({Line(RequirementType::Skill, "SK_BRAWL", "5", true)}));
    EXPECT_EQ(ContentChildren(), 0u) << "a disposed list no longer hears its element";
}

} // namespace
} // namespace Ruvadi::UI::Controls
