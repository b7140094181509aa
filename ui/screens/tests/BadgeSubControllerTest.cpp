// The self-counting badge: which badge messages count for its requirements (feature text, context, schedule), the
// number up to "15+", the "new" label and the dot, and the empty and broken inputs.

#include "ui/screens/BadgeSubController.h"

#include "core/tests/FakeFrameLoop.h"
#include "protocol/inventory/ClientMessage.msg.h"
#include "state/ClockManager.h"
#include "state/MessageManager.h"
#include "state/tests/ManagerTestKit.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/tests/ElementTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace Inv = Protos::Inventory;

// The fixed present of these tests, in seconds, the unit the badges' schedule is compared in.
constexpr std::int64_t kNowSeconds = 1'800'000'000;

// An inventory record holding one badge message. The default schedule of 0 lies before the fixed
// present, so such a badge counts at once.
Inv::RuvadiInventoryItemProto Badge(const std::string& id, const std::string& feature, const std::string& context,
                                    std::int64_t scheduled = 0)
{
    Inv::RuvadiInventoryItemProto record;
    auto& message = record.MutableClientMessage();
    message.Id = id;
    auto& badge = message.MutableBadge();
    badge.FeatureBadge = feature;
    badge.ContextualData = context;
    badge.ScheduledTime = scheduled;
    return record;
}

class BadgeSubControllerTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(Messages.Startup(0), Core::RepeatCall::Done); }
    void TearDown() override { Messages.Dispose(); }
    // Puts the records into the stage's inventory. Tests that need badges call it before they make
    // the controller, which counts while it is being constructed.
    void Hold(const std::vector<Inv::RuvadiInventoryItemProto>& records)
    {
        std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> entries;
        for (const auto& record : records)
            entries.push_back(State::Testing::Entry(record));
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(Stage.Apply(std::move(entries)));
    }
    // Many badges of one feature, each with its own context.
    void HoldVault(int count)
    {
        std::vector<Inv::RuvadiInventoryItemProto> records;
        // A count of 2 gives the contexts "slot_0" and "slot_1".
        for (int i = 0; i < count; ++i)
            records.push_back(Badge("v" + std::to_string(i), "VAULT", "slot_" + std::to_string(i)));
        Hold(records);
    }
    // The pointers lead into the fixture, so a controller made from them must go before it does,
    // as a local of a test body does.
    [[nodiscard]] BadgeSubController::Sources Sources() const
    {
        return {.Messages = &Messages, .Inventory = Stage.Inventory.get(), .Clock = &Clock};
    }
    // What the badge shows: hidden, or the text it shows ("" for none).
    [[nodiscard]] static std::string Shown(const BadgeSubController& badge)
    {
        if (!badge.BadgeParent().Visible())
            return "hidden";
        // Checked on each call: whenever the parent shows, the image has to show with it.
        EXPECT_TRUE(badge.BadgeImage().Visible());
        return badge.BadgeText() != nullptr ? badge.BadgeText()->Data()._text : "";
    }

    Framework::Testing::ListingRegistry Registry;
    Core::Singleton<Framework::IElementRegistry>::Restore RegistrySwap =
        Core::Singleton<Framework::IElementRegistry>::Temp(Registry);
    Core::Testing::FakeFrameLoop Loop;
    State::Testing::ManagerStage Stage;
    State::MessageManager Messages;
    // The clock counts in milliseconds, hence the factor of 1000 over the seconds above.
    State::ClockManager Clock{[] { return kNowSeconds * 1000; },
                              [](std::int64_t)
                              {
                                  return std::int64_t{0};
                              }};
};

TEST_F(BadgeSubControllerTest, CountsTheMatchingBadgesAtOnce)
{
    Hold({Badge("m1", "SPAWN", "pack_1"), Badge("m2", "SPAWN_EVENT", "pack_2"), Badge("m3", "VAULT", "pack_1")});
    struct Case
    {
        const char* Name;
        std::vector<BadgeEntry> Requirements;
        int Count;
    };
    // Each requirement is counted by itself and the results are added. In the third case "SPAWN"
    // matches m1 and m2, and "pack_1" without a feature matches m1 and m3, so m1 counts twice and
    // the total is 4. An empty feature or context leaves that side open.
    const std::vector<Case> cases = {
        {.Name = "feature contained", .Requirements = {{.FeatureBadge = "SPAWN", .Context = ""}}, .Count = 2},
        {.Name = "context", .Requirements = {{.FeatureBadge = "SPAWN", .Context = "pack_2"}}, .Count = 1},
        {.Name = "two requirements count twice",
         .Requirements = {{.FeatureBadge = "SPAWN", .Context = ""}, {.FeatureBadge = "", .Context = "pack_1"}},
         .Count = 4},
        {.Name = "no match", .Requirements = {{.FeatureBadge = "CAMPAIGN", .Context = ""}}, .Count = 0},
        {.Name = "empty list", .Requirements = {}, .Count = 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        BadgeSubController badge(std::string("badge_") + c.Name, "Store_Controller", UIBadgeStyle::Numerical,
                                 c.Requirements, Sources());
        EXPECT_EQ(badge.TotalBadgeCount(), c.Count);
        // A total of zero hides the badge instead of showing "0".
        EXPECT_EQ(Shown(badge), c.Count == 0 ? "hidden" : std::to_string(c.Count));
    }
}

TEST_F(BadgeSubControllerTest, BadgeScheduledLaterDoesNotCountUntilItsTime)
{
    // The two times lie on either side of the limit: one second after the present does not count,
    // the present itself does.
    Hold({Badge("m1", "VAULT", "a", kNowSeconds + 1), Badge("m2", "VAULT", "b", kNowSeconds)});
    BadgeSubController badge("badge", "Map_Controller", UIBadgeStyle::Numerical, BadgeEntry{"VAULT", ""}, Sources());
    EXPECT_EQ(badge.TotalBadgeCount(), 1);
}

TEST_F(BadgeSubControllerTest, NumberStopsAtTheCap)
{
    HoldVault(16);
    struct Case
    {
        int Arbitrary;
        const char* Shown;
    };
    // 16 messages with a negative count from the owner give the totals 14, 15 and 16.
    for (const Case& c : std::vector<Case>{{-2, "14"}, {-1, "15+"}, {0, "15+"}})
    {
        SCOPED_TRACE(c.Shown);
        BadgeSubController badge("badge", "Map_Controller", UIBadgeStyle::Numerical, BadgeEntry{"VAULT", ""},
                                 Sources());
        badge.SetArbitraryBadgeCount(c.Arbitrary);
        // The owner's count is only stored by the setter, so the text needs this refresh.
        badge.UpdateBadgeStatus();
        EXPECT_EQ(Shown(badge), c.Shown);
    }
}

TEST_F(BadgeSubControllerTest, ArbitraryCountShowsFromTheNextRefresh)
{
    BadgeSubController badge("badge", "Map_Controller", UIBadgeStyle::Numerical, BadgeEntry{"VAULT", ""}, Sources());
    badge.SetArbitraryBadgeCount(3);
    // No badge is held, so the total was 0 at construction and the stored 3 does not show yet.
    EXPECT_EQ(Shown(badge), "hidden");
    badge.UpdateBadgeStatus();
    EXPECT_EQ(Shown(badge), "3");
}

TEST_F(BadgeSubControllerTest, NewStyleShowsTheNewLabel)
{
    HoldVault(2);
    BadgeSubController badge("badge", "Map_Controller", UIBadgeStyle::New, BadgeEntry{"VAULT", ""}, Sources());
    // Two badges match, but this style shows a text key in place of their number.
    EXPECT_EQ(Shown(badge), "UI.LOCS_ID_BADGE_NEW");
}

TEST_F(BadgeSubControllerTest, DotStyleHasNoTextAndShowsParentAndImage)
{
    HoldVault(2);
    BadgeSubController badge("badge", "Map_Controller", UIBadgeStyle::Dot, BadgeEntry{"VAULT", ""}, Sources());
    EXPECT_EQ(badge.BadgeText(), nullptr);
    // The empty text means shown without a label; a badge that does not show would read "hidden".
    EXPECT_EQ(Shown(badge), "");
    EXPECT_EQ(badge.BadgeParent().Id(), "badge.badge_parent");
}

TEST_F(BadgeSubControllerTest, NewRequirementsCountAgainAndAnEmptyListHides)
{
    HoldVault(2);
    BadgeSubController badge("badge", "Map_Controller", UIBadgeStyle::Numerical, BadgeEntry{"VAULT", "slot_1"},
                             Sources());
    EXPECT_EQ(Shown(badge), "1");
    // An empty context widens the match from "slot_1" alone to both badges. Unlike the owner's
    // count, new requirements show at once, without UpdateBadgeStatus.
    badge.SetRequirements({{.FeatureBadge = "VAULT", .Context = ""}});
    EXPECT_EQ(Shown(badge), "2");
    // With no requirements nothing can match, although both badges are still held.
    badge.SetRequirements({});
    EXPECT_EQ(badge.TotalBadgeCount(), 0);
    EXPECT_EQ(Shown(badge), "hidden");
}

} // namespace
} // namespace Ruvadi::UI::Screens
