// The map interaction notices: the manager's request reaches the banner, which fills its two-line or full-width
// layout and its icon by the notice's type and fades; a notice during the fade fills it again and fades from the
// start. With them, the points of interest's presentation table and the alternating function rows.

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/FakeFrameLoop.h"
#include "core/tests/RecordingSystems.h"
#include "engine/GameObject.h"
#include "engine/tests/TestRuntime.h"
#include "engine/ui/RectTransform.h"
#include "state/api/IClockManager.h"
#include "ui/framework/api/EvtShowMapInteractionNotice.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/framework/tests/SettableClock.h"
#include "ui/screens/Configurations.h"
#include "ui/screens/MapInteractionNoticeController.h"
#include "ui/screens/MapInteractionNoticeManager.h"
#include "ui/screens/PoiFunctionListRow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

using Framework::MapInteractionType;
using SequenceState = Framework::TweenElementData::SequenceState;

// Drives the banner from the manager's call to the controller's elements, then checks two
// neighbours of it: the points of interest's table and the side-switching function rows. The
// banner fixture puts its own systems, element registry, clock and trigger manager into the
// singletons before it builds the manager and the controller, so the order of its members matters.
// A test sends a notice through the manager's singleton and reads the controller's elements
// straight after, without running a frame. The table is compared value by value with rows written
// out here. The function rows are built as objects in a test runtime, and their horizontal
// positions are read back after Setup.
class MapInteractionNoticeTest : public testing::Test
{
protected:
    // Goes through the interface's singleton, the way a caller elsewhere would, and not through
    // the Manager member. The assertion leaves this helper alone when it fails: the calling test
    // is marked failed but runs on.
    void Notice(const std::string& header, const std::string& body, MapInteractionType type)
    {
        ASSERT_NE(Core::Singleton<IMapInteractionNoticeManager>::Get(), nullptr);
        Core::Singleton<IMapInteractionNoticeManager>::Get()->ShowMapInteractionNotice(header, body, type);
    }
    // What the banner shows: visible parts by name, and the texts of the visible texts.
    [[nodiscard]] std::vector<std::string> Shown() const
    {
        // The parts are always pushed in this order: header, body, full-width header, default
        // icon, quest icon. Vectors compare element by element, so an expected list has to keep
        // the same order. A hidden text is left out together with whatever it still holds, which
        // is why a stale text in a hidden element does not fail a case.
        std::vector<std::string> shown;
        if (Controller->Header().Visible())
            shown.push_back("header:" + Controller->Header().Data()._text);
        if (Controller->Body().Visible())
            shown.push_back("body:" + Controller->Body().Data()._text);
        if (Controller->HeaderFull().Visible())
            shown.push_back("full:" + Controller->HeaderFull().Data()._text);
        if (Controller->DefaultIcon().Visible())
            shown.push_back("default icon");
        if (Controller->QuestIcon().Visible())
            shown.push_back("quest icon");
        return shown;
    }
    // Reads the state the controller last gave the tween. START says that a fade was asked for,
    // not that time has passed.
    [[nodiscard]] SequenceState Fade() const { return Controller->Fade().GetData()._sequenceState; }

    Core::Testing::RecordingSystems Systems;
    Core::Singleton<Core::ISystemManager>::Restore SystemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
    Framework::Testing::ListingRegistry Registry;
    Core::Singleton<Framework::IElementRegistry>::Restore RegistrySwap =
        Core::Singleton<Framework::IElementRegistry>::Temp(Registry);
    std::shared_ptr<Framework::Testing::SettableClock> Clock = std::make_shared<Framework::Testing::SettableClock>();
    Core::Singleton<State::IClockManager>::Restore ClockSwap = Core::Singleton<State::IClockManager>::Temp(Clock);
    Core::Testing::FakeFrameLoop Loop;
    std::shared_ptr<Framework::Testing::RecordingTriggers> Triggers =
        std::make_shared<Framework::Testing::RecordingTriggers>();
    Core::Singleton<State::Rules::ITriggerManager>::Restore TriggersSwap =
        Core::Singleton<State::Rules::ITriggerManager>::Temp(Triggers);
    // Kept as the concrete type because the system test needs kSystemName, Startup and Shutdown.
    // Its registration goes to Systems, so SystemsSwap has to be in place by now.
    std::shared_ptr<MapInteractionNoticeManager> Manager = std::make_shared<MapInteractionNoticeManager>();
    // The explicit conversion gives the singleton a pointer to the interface that shares ownership
    // with Manager, so both names reach one object.
    Core::Singleton<IMapInteractionNoticeManager>::Restore NoticesSwap =
        Core::Singleton<IMapInteractionNoticeManager>::Temp(std::shared_ptr<IMapInteractionNoticeManager>(Manager));
    // Declared last, so it is destroyed first, while the manager and all the swapped singletons
    // are still there.
    std::unique_ptr<MapInteractionNoticeController> Controller = std::make_unique<MapInteractionNoticeController>();
};

TEST_F(MapInteractionNoticeTest, TheBannerStartsHiddenWithItsSevenElements)
{
    // The ids are compared as a sequence: adding, removing or reordering an element of the
    // controller changes this list.
    std::vector<std::string> ids;
    for (const auto& element : Controller->FieldElements())
        ids.push_back(element->Id());
    EXPECT_EQ(ids, (std::vector<std::string>{"rect_parent", "txt_header", "txt_header_full", "txt_body",
                                             "img_default_icon", "img_quest_icon", "tween_fade"}));
    // Hiding the parent is what hides the banner before the first notice; the test makes no claim
    // about the visibility of the parts inside it.
    EXPECT_FALSE(Controller->RectParent().Visible());
    EXPECT_EQ(Controller->DefaultIcon().Data()._fillValue, 1.0F);
    EXPECT_EQ(Controller->Header().Data()._text, "");
}

struct NoticeCase
{
    // Printed with a failed check, to tell which case of the loop it was.
    const char* Name;
    const char* Header;
    const char* Body;
    MapInteractionType Type;
    // The visible parts in the order in which the fixture's Shown() collects them.
    std::vector<std::string> Shown;
};

TEST_F(MapInteractionNoticeTest, EachTypeShowsItsLayoutAndIcon)
{
    // The cases run on one controller with no reset between them, so their order is part of the
    // test. The quest notice must hide the full-width header left by the first case, and the
    // default notice must swap the quest icon for its own. The last case follows one whose body
    // was "Walk on": a body line left visible would add a "body:" entry to the list.
    const std::vector<NoticeCase> cases = {
        {"move closer: the full-width header alone, no icon",
         MapInteractionNoticeController::kMoveCloserTextKey,
         "",
         MapInteractionType::MOVE_CLOSER,
         {std::string("full:") + MapInteractionNoticeController::kMoveCloserTextKey}},
        {"quest list full: header, body and the quest icon",
         MapInteractionNoticeController::kQuestListFullHeaderKey,
         MapInteractionNoticeController::kQuestListFullBodyKey,
         MapInteractionType::QUEST_LIST_FULL,
         {std::string("header:") + MapInteractionNoticeController::kQuestListFullHeaderKey,
          std::string("body:") + MapInteractionNoticeController::kQuestListFullBodyKey, "quest icon"}},
        {"default: header, body and the default icon",
         "Too far",
         "Walk on",
         MapInteractionType::DEFAULT,
         {"header:Too far", "body:Walk on", "default icon"}},
        // An empty body would keep the key the body's control showed before; the body line is hidden instead.
        {"default without a body: no body line",
         "Too far",
         "",
         MapInteractionType::DEFAULT,
         {"header:Too far", "default icon"}},
    };
    for (const auto& c : cases)
    {
        Notice(c.Header, c.Body, c.Type);
        // Expectations rather than assertions, so one failing case does not keep the later ones
        // from running.
        EXPECT_EQ(Shown(), c.Shown) << c.Name;
        EXPECT_TRUE(Controller->RectParent().Visible()) << c.Name;
        // From the second case on the state was START before the notice too. That a fade really
        // begins anew is read from its start time in the test of a notice during the fade.
        EXPECT_EQ(Fade(), SequenceState::START) << c.Name;
    }
}

TEST_F(MapInteractionNoticeTest, TheFadesEndHidesTheBannerAndResetsTheFade)
{
    Notice("Too far", "Walk on", MapInteractionType::DEFAULT);
    // Calling the tween's interaction directly stands for the end of the fade, so the test needs
    // neither frames nor a moving clock.
    Controller->Fade().OnInteraction();
    EXPECT_FALSE(Controller->RectParent().Visible());
    // The end leaves RESET and not START, so a finished fade can be told from one that was just
    // requested.
    EXPECT_EQ(Fade(), SequenceState::RESET);
}

TEST_F(MapInteractionNoticeTest, ANoticeDuringTheFadeRefillsTheBannerAndFadesFromTheStart)
{
    // The two notices get different seconds, 1'000 and 1'002, because the state is START after
    // either of them. The start time alone tells which notice the fade belongs to.
    Clock->Seconds = 1'000;
    Notice(MapInteractionNoticeController::kQuestListFullHeaderKey,
           MapInteractionNoticeController::kQuestListFullBodyKey, MapInteractionType::QUEST_LIST_FULL);
    Clock->Seconds = 1'002;
    Notice(MapInteractionNoticeController::kMoveCloserTextKey, "", MapInteractionType::MOVE_CLOSER);

    // The whole list is compared, so the first notice's header, body and quest icon must all be
    // gone, not just covered.
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{std::string("full:") + MapInteractionNoticeController::kMoveCloserTextKey}));
    EXPECT_EQ(Fade(), SequenceState::START);
    // A fade that ran on from the first notice would still report 1'000 here.
    EXPECT_EQ(Controller->Fade().SequenceStartTime(), 1'002U);
    // One end of the fade closes the banner: the first fade's end does not come on top of it.
    Controller->Fade().OnInteraction();
    EXPECT_FALSE(Controller->RectParent().Visible());
}

TEST_F(MapInteractionNoticeTest, TheManagerIsASystemWithoutDependenciesThatStartsAtOnce)
{
    // An assertion, because the lookup by at() below needs the entry to exist. Nothing in the test
    // registers the manager: building the fixture has already done it.
    ASSERT_EQ(Systems.Systems.count(MapInteractionNoticeManager::kSystemName), 1U);
    // Compares addresses: the registered system must be the very object the singleton hands out,
    // not another of its type.
    EXPECT_EQ(Systems.Systems.at(MapInteractionNoticeManager::kSystemName), Manager.get());
    // The index operator adds an empty entry when there is none, so this holds both for an empty
    // list and for no list at all.
    EXPECT_TRUE(Systems.Dependencies[MapInteractionNoticeManager::kSystemName].empty());
    auto& manager = *Manager;
    // Done on the first call means that the manager needs no repeated calls to start or to stop.
    EXPECT_EQ(manager.Startup(0.0F), Core::RepeatCall::Done);
    EXPECT_EQ(manager.Shutdown(0.0F), Core::RepeatCall::Done);
    // Must outlive the subscription below, whose callback writes into it by reference.
    std::vector<Framework::EvtShowMapInteractionNotice> seen;
    auto listening = Core::StaticCh<Framework::EvtShowMapInteractionNotice>::Subscribe(
        [&](const Framework::EvtShowMapInteractionNotice& e) { seen.push_back(e); });
    // The count is checked right after this call with no frame in between, so the event has to be
    // delivered before the call returns. The arguments are distinct, so a swapped header and body
    // would show.
    manager.ShowMapInteractionNotice("H", "B", MapInteractionType::QUEST_LIST_FULL);
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].HeaderText, "H");
    EXPECT_EQ(seen[0].BodyText, "B");
    EXPECT_EQ(seen[0].InteractionType, MapInteractionType::QUEST_LIST_FULL);
    // Ends the subscription while the list it writes to still exists.
    listening.Dispose();
}

TEST_F(MapInteractionNoticeTest, ADisposedBannerHearsNoMoreNotices)
{
    // Dispose ends the listening but not the object, so its elements can still be read below. The
    // parent was hidden from the start, and a notice that still arrived would have made it
    // visible.
    Controller->Dispose();
    Notice("Too far", "Walk on", MapInteractionType::DEFAULT);
    EXPECT_FALSE(Controller->RectParent().Visible());
}

TEST(PoiConfigurations, TheTableHoldsTheFiveKindsAsGiven)
{
    using C = Configurations;
    const auto& table = C::ConfigurationDictionary();
    // Five entries are the ally base checked here and the four rows below, so a kind added to the
    // table fails this line until it gets its own check.
    ASSERT_EQ(table.size(), 5U);
    const auto* ally = C::Find(PoiTypeCase::AllyBase);
    // An assertion, because Find answers an absent kind with null and the pointer is dereferenced
    // next.
    ASSERT_NE(ally, nullptr);
    EXPECT_EQ(ally->InteractionType, ButtonTypeEnum::Hold);
    EXPECT_EQ(ally->Transition, POISequenceAction::Open);
    // Compares the whole map, so the ally base may have no image besides its background. The loop
    // below looks up the background alone.
    EXPECT_EQ(ally->ImageAssetDictionary,
              (std::map<POIImageElements, std::string>{{POIImageElements::Background, "ally_background"}}));
    EXPECT_EQ(ally->TransitionPrefabPath, "ally_transition");
    EXPECT_EQ(ally->InteractionPrefabPath, "ally_interaction");
    // The functions are an ordered list: Combat has to come before Store. The ally base is the one
    // kind here with two functions.
    EXPECT_EQ(ally->Functions, (std::vector<std::pair<POIFunctionEnum, std::string>>{
                                   {POIFunctionEnum::Combat, "UI.PoiOverviewRect.DefendLabel"},
                                   {POIFunctionEnum::Store, "UI.PoiOverviewRect.StoreLabel"}}));
    EXPECT_EQ(ally->InteractionNeeded, 1.5F);

    struct Row
    {
        PoiTypeCase Kind;
        ButtonTypeEnum Press;
        POISequenceAction Transition;
        const char* Background;
        // Keeps two cases apart: no path at all, as for the construction site, and a path that is
        // present but empty, as for the faction base.
        std::optional<std::string> TransitionPath;
        POIFunctionEnum Function;
        const char* Label;
        float Needed;
    };
    const std::vector<Row> rows = {
        {PoiTypeCase::EnemyBase, ButtonTypeEnum::Tap, POISequenceAction::Punch, "enemy_background", "enemy_transition",
         POIFunctionEnum::Combat, C::ATTACK_LOC_KEY, 3.0F},
        {PoiTypeCase::ConstructionSite, ButtonTypeEnum::Click, POISequenceAction::None, "construction_background",
         std::nullopt, POIFunctionEnum::Contribute, C::CONTRIBUTE_LOC_KEY, 1.0F},
        {PoiTypeCase::NeutralBase, ButtonTypeEnum::Click, POISequenceAction::Open, "crime_background",
         "crime_transition", POIFunctionEnum::Claim, C::CLAIM_LOC_KEY, 1.0F},
        {PoiTypeCase::FactionBase, ButtonTypeEnum::Click, POISequenceAction::None, "enemy_background", "",
         POIFunctionEnum::Combat, C::ATTACK_LOC_KEY, 1.0F},
    };
    for (const auto& row : rows)
    {
        const auto* config = C::Find(row.Kind);
        ASSERT_NE(config, nullptr) << static_cast<int>(row.Kind);
        EXPECT_EQ(config->InteractionType, row.Press) << static_cast<int>(row.Kind);
        EXPECT_EQ(config->Transition, row.Transition) << static_cast<int>(row.Kind);
        EXPECT_EQ(config->ImageAssetDictionary.at(POIImageElements::Background), row.Background);
        EXPECT_EQ(config->TransitionPrefabPath, row.TransitionPath) << static_cast<int>(row.Kind);
        // Compares presence, not text. The faction base's empty transition path counts as present,
        // so its interaction path must be present too; the construction site must have neither.
        EXPECT_EQ(config->InteractionPrefabPath.has_value(), row.TransitionPath.has_value());
        // An assertion, because the two lines below index the first function.
        ASSERT_EQ(config->Functions.size(), 1U);
        EXPECT_EQ(config->Functions[0].first, row.Function);
        EXPECT_EQ(config->Functions[0].second, row.Label);
        // Exact comparison of floats is fine here: 3.0 and 1.0 have exact binary forms, as has the
        // ally base's 1.5.
        EXPECT_EQ(config->InteractionNeeded, row.Needed);
        EXPECT_FALSE(config->OpenVFXPrefab.has_value());
        EXPECT_FALSE(config->InteractionVFXPrefab.has_value());
    }
    // A kind without an entry gives null, not a default configuration, so a caller has to check
    // the result.
    EXPECT_EQ(C::Find(PoiTypeCase::None), nullptr);
}

// Builds function rows in the runtime of its base class. Each row is an object of its own with six
// named children, so the same child names can repeat from row to row.
class PoiFunctionRows : public Engine::TestRuntime
{
protected:
    // Places a child by its horizontal offset alone, since that is the coordinate the tests
    // compare; the vertical one stays 0.
    Engine::GameObject& Child(Engine::GameObject& parent, const char* name, float x)
    {
        auto& child = Runtime->CreateObject(name);
        child.GetTransform().SetParent(&parent.GetTransform());
        auto& rect = child.AddComponent<Engine::RectTransform>();
        (void)rect.SetAnchoredPosition({x, 0.0F});
        return child;
    }
    // A row with its container and label in the middle and the four markers at the sides.
    PoiFunctionListRow& Row(bool layoutRect = true)
    {
        auto& row = Runtime->CreateObject("Function");
        // Without this component the row's own object has no rectangle, although its children
        // still have theirs. The test of the untouched row uses that.
        if (layoutRect)
            row.AddComponent<Engine::RectTransform>();
        Child(row, "Icon", 0.0F);
        Child(row, "Label", 0.0F);
        Child(row, "LeftIcon", -300.0F);
        Child(row, "RightIcon", 300.0F);
        Child(row, "LeftLabel", -200.0F);
        Child(row, "RightLabel", 200.0F);
        auto& layout = row.AddComponent<PoiFunctionListRow>();
        // The references are names of children, looked up from the row, so they have to match the
        // names given to Child above.
        layout.SetReferences({.Container = "Icon",
                              .LeftContainerPosition = "LeftIcon",
                              .RightContainerPosition = "RightIcon",
                              .Label = "Label",
                              .LeftLabel = "LeftLabel",
                              .RightLabel = "RightLabel"});
        return layout;
    }
    // The path must name a child that has a rectangle, because neither lookup is checked before it
    // is used.
    static float X(const PoiFunctionListRow& row, const char* path)
    {
        return Engine::RectTransform::Of(row.Owner().GetTransform().Find(path)->Owner())->AnchoredPosition().x;
    }
};

TEST_F(PoiFunctionRows, ThreeRowsPutTheirLabelsLeftRightLeft)
{
    std::vector<PoiFunctionListRow*> rows = {&Row(), &Row(), &Row()};
    std::vector<std::pair<float, float>> placed;
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        // Even rows pass true: the label goes to the left marker at -200 and the icon to the right
        // one at 300. Row 1 passes false and gets 200 and -300, and row 2 repeats row 0.
        rows[i]->Setup(i % 2 == 0);
        placed.emplace_back(X(*rows[i], "Label"), X(*rows[i], "Icon"));
    }
    EXPECT_EQ(placed, (std::vector<std::pair<float, float>>{{-200.0F, 300.0F}, {200.0F, -300.0F}, {-200.0F, 300.0F}}));
}

TEST_F(PoiFunctionRows, ARowWithoutALabelOrALayoutRectangleStaysAsItIs)
{
    auto& noLabel = Row();
    // This is a copy, so clearing the label's name has no effect until SetReferences hands it
    // back.
    auto references = noLabel.GetReferences();
    references.Label.clear();
    noLabel.SetReferences(references);
    noLabel.Setup(true);
    // The icon and both its markers are still named, yet it stays at 0 instead of moving to 300. A
    // row with a missing part is left alone as a whole, not placed by halves.
    EXPECT_EQ(X(noLabel, "Icon"), 0.0F);

    // Here all the names resolve and the children have rectangles; the row's own missing rectangle
    // is enough to stop the placement.
    auto& notARect = Row(false);
    notARect.Setup(true);
    EXPECT_EQ(X(notARect, "Icon"), 0.0F);
    EXPECT_EQ(X(notARect, "Label"), 0.0F);
}

} // namespace
} // namespace Ruvadi::UI::Screens
