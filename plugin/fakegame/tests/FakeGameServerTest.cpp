// The main road's first calls through the whole stack: the game RPC client, the plug-in client, our
// libCorvaneLabsPlugin.so and the fake game server's answers.

#include "plugin/fakegame/FakeGameServer.h"

#include "core/ISystemManager.h"
#include "core/StaticCh.h"
#include "core/tests/RecordingSystems.h"
#include "platform/network/GameRpc.h"
#include "platform/network/MessageExt.h"
#include "platform/network/SasUpdateListener.h"
#include "plugin/fakegame/FakeAllowanceHandlers.h"
#include "plugin/fakegame/FakeChoiceHandlers.h"
#include "plugin/fakegame/FakeCraftHandlers.h"
#include "plugin/fakegame/FakeHeroHandlers.h"
#include "plugin/fakegame/FakeMessageHandlers.h"
#include "plugin/fakegame/FakeWorld.h"
#include "plugin/fakegame/tests/FakeGameFixture.h"
#include "protocol/core/EnemyPoiAttack.msg.h"
#include "protocol/core/RuvadiClientSettings.msg.h"
#include "protocol/gamerpc/AllowanceRpc.msg.h"
#include "protocol/gamerpc/AltRealityRpc.msg.h"
#include "protocol/gamerpc/BlueprintRpc.msg.h"
#include "protocol/gamerpc/CharacterRpc.msg.h"
#include "protocol/gamerpc/CombatSystemRpc.msg.h"
#include "protocol/gamerpc/ConsumableRpc.msg.h"
#include "protocol/gamerpc/LoadoutRpc.msg.h"
#include "protocol/gamerpc/MessageRpc.msg.h"
#include "protocol/gamerpc/PlayerRpc.msg.h"
#include "protocol/gamerpc/QuestGiverRpc.msg.h"
#include "protocol/gamerpc/TeamUpServiceRpc.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/platform/GameMasterRpc.msg.h"
#include "protocol/platform/SettingsAction.msg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using namespace Ruvadi::Protos;
namespace Platform = Corvane::Platform::Internal::Protos;

// Plays requests through the client stack to the fake game server and checks the replies,
// inventory deltas and pushed messages that come back. Call sends a request, runs a frame, returns
// the reply and notes "response" in Events, where deltas appear as "delta" with their time stamp,
// so comparing Events shows which reached the client first. Tests set InventoryTime to choose
// between a delta of changes and the whole inventory, and script the server to force failures. The
// plain TEST cases check the page arithmetic and the fixture data without a client.
class FakeGameServerTest : public Testing::FakeGameFixture
{
protected:
    // Sends one request and returns its reply after the next frame.
    template <typename TResponse, typename TRequest> TResponse Call(const TRequest& request)
    {
        // The callback writes to this local by reference, so the single Frame below has to deliver
        // the reply before Call returns.
        std::optional<TResponse> reply;
        const auto id = Client.Send<TResponse>(request,
                                               [&](const TResponse& response)
                                               {
                                                   reply = response;
                                                   Events.push_back("response");
                                               });
        EXPECT_TRUE(id);
        Frame();
        EXPECT_TRUE(reply.has_value());
        // Without a reply the expectation above has already failed the test; a default message
        // lets it run on without reading an empty optional.
        return reply.value_or(TResponse{});
    }
};

TEST_F(FakeGameServerTest, DownloadsSettingsOnceAndThenReportsThemCurrent)
{
    const auto first = Call<Platform::DownloadSettingsResponseProto>(Platform::DownloadSettingsActionProto{});
    EXPECT_EQ(first.Sha1, FakeGameServer::kSettingsSha1);
    const auto settings = GlobalSettingsProto::ParseFrom(first.Values);
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->AssetsCdnUrlBase.empty());

    Platform::DownloadSettingsActionProto again;
    // Sending back the digest of the first answer tells the server what the client holds, so it
    // confirms the digest and leaves Values empty.
    again.Sha1 = first.Sha1;
    const auto second = Call<Platform::DownloadSettingsResponseProto>(again);
    EXPECT_EQ(second.Sha1, first.Sha1);
    EXPECT_TRUE(second.Values.empty());
}

TEST_F(FakeGameServerTest, TheSettingsNameThePortraitCdnOfTheWebSideOnceItIsKnown)
{
    struct Case
    {
        const char* Name = "";
        std::string Base; // empty: the server is not told
        std::string Expected;
    };
    // The order of the rows matters: both use the same server, and a base once set stays set, so
    // the row that relies on the default has to come first.
    for (const Case& row : {Case{"NotTold", "", FakeGameServer::kDefaultPortraitCdnUrlBase},
                            Case{"WebSide", "https://127.0.0.1:40443/", "https://127.0.0.1:40443/"}})
    {
        SCOPED_TRACE(row.Name);
        if (!row.Base.empty())
        {
            Game->SetPortraitCdnUrlBase(row.Base);
        }
        const auto answer = Call<Platform::DownloadSettingsResponseProto>(Platform::DownloadSettingsActionProto{});
        const auto settings = GlobalSettingsProto::ParseFrom(answer.Values);
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->PortraitCdnUrlBase, row.Expected);
        EXPECT_EQ(settings->PortraitBucket, "portraits");
        EXPECT_EQ(settings->PortraitSuffix, ".png");
    }
}

TEST_F(FakeGameServerTest, AnAwayMissionsPlacePictureIsAnsweredOnTheWebSideOnceItIsKnown)
{
    using Kind = Inventory::RuvadiInventoryItemProto::TypeOneofCase;
    // Fetches the whole inventory anew at each call and lists its away missions as "ID PATH", so
    // it shows what the server sends at that moment and not what it stores.
    const auto picturesOut = [this]
    {
        std::vector<std::string> paths;
        const auto reply = Call<Platform::GetInventoryResponseProto>(Platform::GetInventoryProto{});
        for (const auto& item : reply.InventoryDelta->InventoryItem)
            if (const auto record = Inventory::RuvadiInventoryItemProto::ParseFrom(item.Item());
                record && record->TypeCase() == Kind::AwayMissionStatus)
                paths.push_back(record->AwayMissionStatus().Id + " " + record->AwayMissionStatus().PoiImagePath);
        return paths;
    };
    // The data files' own records name the placeholder host, which nothing serves.
    const std::vector<std::string> placeholder = {
        "DailyMission_DailyAway.Scout https://cdn.localhost/portraits/poi_Scout.png",
        "Field.Scout https://cdn.localhost/portraits/poi_Scout.png"};
    EXPECT_EQ(picturesOut(), placeholder) << "not told of a web side: as the data files have them";

    // From here on the host part of the placeholder pictures is replaced while a record is being
    // sent; the path after it stays the same.
    Game->SetPortraitCdnUrlBase("https://127.0.0.1:40443/");
    EXPECT_EQ(picturesOut(),
              (std::vector<std::string>{"DailyMission_DailyAway.Scout https://127.0.0.1:40443/portraits/poi_Scout.png",
                                        "Field.Scout https://127.0.0.1:40443/portraits/poi_Scout.png"}));
    // Reads the world directly, past the sending step, to show that the replacement is made on the
    // outgoing copy. A replacement written into the world would lose the original path.
    std::vector<std::string> kept;
    for (const auto& record : Game->World()->All(Kind::AwayMissionStatus))
        kept.push_back(record.AwayMissionStatus().Id + " " + record.AwayMissionStatus().PoiImagePath);
    EXPECT_EQ(kept, placeholder) << "the world keeps the records as they were";

    // A picture elsewhere, and one on the placeholder host outside the portraits path, go out untouched.
    Inventory::RuvadiInventoryItemProto other;
    other.MutableAwayMissionStatus().Id = "Field.Elsewhere";
    other.MutableAwayMissionStatus().PoiImagePath = "https://pictures.example/poi.png";
    Inventory::RuvadiInventoryItemProto assets;
    assets.MutableAwayMissionStatus().Id = "Field.Assets";
    assets.MutableAwayMissionStatus().PoiImagePath = "https://cdn.localhost/assets/poi.png";
    (void)Game->World()->Put(other);
    (void)Game->World()->Put(assets);
    // The two new records are looked up one by one because the reply still holds the two rewritten
    // missions as well.
    const auto out = picturesOut();
    EXPECT_NE(std::find(out.begin(), out.end(), "Field.Elsewhere https://pictures.example/poi.png"), out.end());
    EXPECT_NE(std::find(out.begin(), out.end(), "Field.Assets https://cdn.localhost/assets/poi.png"), out.end());
}

TEST_F(FakeGameServerTest, CreatesThePlayerOnlyWhenAskedAndOnlyOnce)
{
    Rpc::GetOrCreatePlayerRequestProto request;
    // CreateIfNeeded is still unset here, so the server has to report the missing player and not
    // create one as a side effect; the WasCreated check below would fail if it did.
    const auto missing = Call<Rpc::GetOrCreatePlayerResponseProto>(request);
    EXPECT_FALSE(missing.Success);
    EXPECT_EQ(missing.Reason, Rpc::GetOrCreatePlayerResponseProto::Types::Reason::PLAYER_NOT_FOUND_AND_NOT_REQUESTED);

    request.CreateIfNeeded = true;
    const auto created = Call<Rpc::GetOrCreatePlayerResponseProto>(request);
    EXPECT_TRUE(created.Success);
    EXPECT_TRUE(created.WasCreated);
    EXPECT_FALSE(created.Player->PlayerId.empty());
    // The same request, with CreateIfNeeded still set, now finds the player: it succeeds again but
    // reports no creation.
    const auto existing = Call<Rpc::GetOrCreatePlayerResponseProto>(request);
    EXPECT_TRUE(existing.Success);
    EXPECT_FALSE(existing.WasCreated);
}

TEST_F(FakeGameServerTest, AssignsAValidCodeNameOnce)
{
    using Status = Rpc::SetCodenameResponseProto::Types::Status;
    const auto codename = [this](const char* name)
    {
        Rpc::SetCodenameRequestProto request;
        request.DesiredCodename = name;
        return Call<Rpc::SetCodenameResponseProto>(request).Status;
    };
    // The name itself is valid, as the ASSIGNED below shows; it is turned down because no player
    // exists yet.
    EXPECT_EQ(codename("Agent7"), Status::PLAYER_NONEXISTENT);
    Rpc::GetOrCreatePlayerRequestProto create;
    create.CreateIfNeeded = true;
    (void)Call<Rpc::GetOrCreatePlayerResponseProto>(create);
    // The two refused names do not use up the assignment: "Agent7" is still ASSIGNED after them,
    // and only repeating it gives UNCHANGED.
    EXPECT_EQ(codename("ab"), Status::INVALID);
    EXPECT_EQ(codename("bad name!"), Status::INVALID);
    EXPECT_EQ(codename("Agent7"), Status::ASSIGNED);
    EXPECT_EQ(codename("Agent7"), Status::UNCHANGED);
    EXPECT_EQ(Game->Codename(), "Agent7");
}

TEST_F(FakeGameServerTest, DownloadsEveryFixtureTemplateInPages)
{
    using Result = Platform::DownloadGmTemplatesResponseProto::Types::Result;
    const auto data = FakeGameData::Load(FakeGameData::DefaultFolder());
    ASSERT_TRUE(data);
    Platform::DownloadGmTemplatesRequestProto request;
    std::vector<std::string> ids;
    int pages = 0;
    for (;;)
    {
        const auto page = Call<Platform::DownloadGmTemplatesResponseProto>(request);
        ++pages;
        ASSERT_LE(page.Template.size(), static_cast<std::size_t>(Game->PageSize().MaxTemplates));
        for (const auto& entry : page.Template)
        {
            // Each entry carries its id twice, once beside the data and once inside it, and the
            // two have to agree.
            const auto decoded = Ruvadi::Protos::Gmt::RuvadiGMTProto::ParseFrom(entry.Data);
            ASSERT_TRUE(decoded);
            EXPECT_EQ(decoded->TemplateId, entry.TemplateId);
            ids.push_back(decoded->TemplateId);
        }
        if (page.Result != Result::MORE_RESULTS)
        {
            EXPECT_EQ(page.Result, Result::COMPLETE);
            break;
        }
        // A server that never says COMPLETE would page for ever: no more pages than there are templates.
        ASSERT_LT(pages, static_cast<int>(data->Templates.size()));
        // The next request has to name the batch and the offset the server just returned, or the
        // download would not continue where it stopped. The cast is needed because the id is
        // unsigned in the reply and signed in the request.
        request.BatchId = static_cast<std::int64_t>(page.BatchId);
        request.PageOffset = page.PageOffset;
        request.ApplyExperiments = true;
    }
    // Every fixture template once, in the fixture's order, in the pages of the default size: more than one, as
    // the fixture is larger than one page.
    std::vector<std::string> expected;
    for (const auto& fixture : data->Templates)
        expected.push_back(fixture.TemplateId);
    EXPECT_EQ(ids, expected);
    // The server's own count, worked out with a default TemplatePageSize, has to match the number
    // of replies the loop needed.
    EXPECT_EQ(pages, static_cast<int>(FakeGameServer::TemplatePageCount(data->Templates, TemplatePageSize{})));
    EXPECT_GT(pages, 1);
    // The expected list above comes from the same data the server loaded, so it would follow a
    // reordering of the fixture. These six ids are spelled out to pin the start of the order
    // itself.
    EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 6),
              (std::vector<std::string>{"EN_starter_pack", "EN_daily_bonus", "SCI_landing", "SCI_map", "SCI_roster",
                                        "CSET_ClientSettings"}));
}

// Templates whose ids and data together are of these byte sizes (an id of one letter, the rest data).
std::vector<FakeGameData::Template> TemplatesOfSizes(const std::vector<std::size_t>& sizes)
{
    // Sizes {10, 30} give id "a" with 9 bytes of data and id "b" with 29. A size has to be at
    // least 1: size - 1 is unsigned, so 0 would wrap round to a huge length. After 26 templates
    // the letters repeat, so ids are not unique in longer lists.
    std::vector<FakeGameData::Template> list;
    for (const auto size : sizes)
        list.push_back({std::string(1, static_cast<char>('a' + list.size() % 26)), std::string(size - 1, 'x')});
    return list;
}

TEST(TemplatePageSize, EndsAPageAtItsCountOrItsBytesWhicheverComesFirst)
{
    struct Case
    {
        const char* Name;
        std::vector<std::size_t> Sizes; // bytes of each template
        std::size_t Offset;
        TemplatePageSize Size;
        // The index just past the page's last template, counted from the start of the list and not
        // from Offset: two templates from offset 2 end at 4.
        std::size_t ExpectedEnd;
    };
    // Size is the largest count, then the largest number of bytes. A limit of 25 bytes takes 10 +
    // 10 = 20 and stops before 30; a limit of 30 takes all three, so the limit is inclusive. In
    // "CountBeforeBytes" the count would allow 3 templates, but the bytes already end the page at
    // 2. A template over the limit gets a page of its own, since an empty page would leave the
    // offset where it was and the download would never advance.
    const Case cases[] = {
        {"ByCount", {10, 10, 10, 10, 10}, 0, {2, 1000}, 2},
        {"ByCountFromAnOffset", {10, 10, 10, 10, 10}, 2, {2, 1000}, 4},
        {"ByBytes", {10, 10, 10, 10, 10}, 0, {100, 25}, 2},
        {"BytesExactlyFull", {10, 10, 10, 10, 10}, 0, {100, 30}, 3},
        {"ByBytesFromAnOffset", {10, 10, 30, 10, 10}, 1, {100, 35}, 2},
        {"CountBeforeBytes", {10, 10, 10, 10, 10}, 0, {3, 25}, 2},
        {"AllThatIsLeft", {10, 10, 10}, 1, {100, 1000}, 3},
        {"TooLargeGoesAlone", {10, 500, 10}, 1, {100, 100}, 2},
        {"TooLargeFirstOfAll", {500, 10, 10}, 0, {100, 100}, 1},
        {"TooLargeEndsTheOneBefore", {10, 500, 10}, 0, {100, 100}, 1},
        {"ACountBelowOneIsOne", {10, 10, 10}, 0, {0, 1000}, 1},
        {"AtTheEnd", {10, 10}, 2, {100, 1000}, 2},
        {"Empty", {}, 0, {100, 1000}, 0},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.Name);
        const auto list = TemplatesOfSizes(row.Sizes);
        EXPECT_EQ(FakeGameServer::TemplatePageEnd(list, row.Offset, row.Size), row.ExpectedEnd);
    }
}

TEST(TemplatePageSize, CountsThePagesOfAWholeDownload)
{
    struct Case
    {
        const char* Name;
        std::vector<std::size_t> Sizes;
        TemplatePageSize Size;
        std::size_t ExpectedPages;
    };
    // Five templates at two a page make 2 + 2 + 1, so 3 pages, and a limit of 20 bytes splits them
    // the same way. An empty list still counts as one page, because the client needs one answer
    // that says COMPLETE.
    const Case cases[] = {
        {"OnePage", {10, 10, 10}, {100, 1000}, 1},       {"ByCount", {10, 10, 10, 10, 10}, {2, 1000}, 3},
        {"ByBytes", {10, 10, 10, 10, 10}, {100, 20}, 3}, {"EachTooLargeAlone", {500, 500, 500}, {100, 100}, 3},
        {"EmptyIsOneCompletePage", {}, {100, 1000}, 1},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(FakeGameServer::TemplatePageCount(TemplatesOfSizes(row.Sizes), row.Size), row.ExpectedPages);
    }
}

TEST_F(FakeGameServerTest, PagesTheDownloadByThePageSizeItIsGiven)
{
    using Result = Platform::DownloadGmTemplatesResponseProto::Types::Result;
    const auto data = FakeGameData::Load(FakeGameData::DefaultFolder());
    ASSERT_TRUE(data);
    // With seven templates or fewer the first page would hold them all and nothing would be left
    // for the second request.
    ASSERT_GT(data->Templates.size(), 7u);
    // The byte limit is set high enough for the count of 7 to be what ends the page.
    Game->SetTemplatePageSize({7, 1024 * 1024});
    Platform::DownloadGmTemplatesRequestProto request;
    const auto first = Call<Platform::DownloadGmTemplatesResponseProto>(request);
    EXPECT_EQ(first.Result, Result::MORE_RESULTS);
    EXPECT_EQ(first.Template.size(), 7u);
    // The offset counts templates and not pages, so it is 7 after the first page. That is why the
    // page size can change in the middle of a download without skipping or repeating a template.
    EXPECT_EQ(first.PageOffset, 7);

    // The rest in one page of a size that holds them all.
    Game->SetTemplatePageSize({100000, 64 * 1024 * 1024});
    request.BatchId = static_cast<std::int64_t>(first.BatchId);
    request.PageOffset = first.PageOffset;
    const auto rest = Call<Platform::DownloadGmTemplatesResponseProto>(request);
    EXPECT_EQ(rest.Result, Result::COMPLETE);
    EXPECT_EQ(rest.Template.size(), data->Templates.size() - 7);
}

TEST_F(FakeGameServerTest, RefusesATemplatePageOfAnotherBatch)
{
    Platform::DownloadGmTemplatesRequestProto request;
    // The server is serving batch 7001, so a request to continue batch 1 is refused; mixing pages
    // of two batches would give the client an inconsistent set.
    request.BatchId = 1;
    EXPECT_EQ(Call<Platform::DownloadGmTemplatesResponseProto>(request).Result,
              Platform::DownloadGmTemplatesResponseProto::Types::Result::BATCH_ID_NOT_LIVE);
}

TEST_F(FakeGameServerTest, AnswersATemplateDownloadByItsBasis)
{
    using Result = Platform::DownloadGmTemplatesResponseProto::Types::Result;
    const auto data = FakeGameData::Load(FakeGameData::DefaultFolder());
    ASSERT_TRUE(data);
    Platform::DownloadGmTemplatesRequestProto request;
    // The basis is the batch the client already holds. When it is the current one there is nothing
    // to send: the answer is COMPLETE with no templates.
    request.BasisBatchId = Game->TemplateBatchId();
    const auto current = Call<Platform::DownloadGmTemplatesResponseProto>(request);
    EXPECT_EQ(current.Result, Result::COMPLETE);
    EXPECT_TRUE(current.Template.empty());
    EXPECT_EQ(current.BatchId, 7001u);

    // For a batch the server does not know it cannot work out a difference, so it rejects the
    // basis and sends no partial list.
    request.BasisBatchId = 42;
    EXPECT_EQ(Call<Platform::DownloadGmTemplatesResponseProto>(request).Result, Result::INVALID_BASIS_BATCH_ID);

    Ruvadi::Protos::Gmt::RuvadiGMTProto changed;
    changed.TemplateId = "CSET_ClientSettings";
    changed.MutableClientSettings().UpdateGmtPollFrequency = 30;
    // The new batch lists only what differs from the one before: one changed template, one deleted
    // id and one experiment id. A client on 7001 therefore receives exactly one template and not
    // the whole set.
    Game->PublishTemplateBatch(TemplateBatch{7002, {{changed.TemplateId, changed.ToByteArray()}}, {"SCI_map"}, {5}});
    request.BasisBatchId = 7001;
    const auto next = Call<Platform::DownloadGmTemplatesResponseProto>(request);
    EXPECT_EQ(next.Result, Result::COMPLETE);
    EXPECT_EQ(next.BatchId, 7002u);
    ASSERT_EQ(next.Template.size(), 1u);
    EXPECT_EQ(next.Template[0].Data, changed.ToByteArray());
    EXPECT_EQ(next.DeletedTemplate, (std::vector<std::string>{"SCI_map"}));
    EXPECT_EQ(next.ExperimentId, (std::vector<std::int32_t>{5}));
}

// The batch a data folder's client downloads follows the templates: a cache of older templates is never told it is
// complete because the batch id stayed.
TEST_F(FakeGameServerTest, TheTemplateBatchFollowsTheTemplatesTheWorldWasServed)
{
    using Result = Platform::DownloadGmTemplatesResponseProto::Types::Result;
    constexpr auto kFirst = FakeGameServer::kFirstTemplateBatchId;
    // Loads the data afresh for each server, as the server takes it over. Dropping the last
    // template is enough to make the set count as changed.
    const auto Served = [](bool changed)
    {
        auto data = FakeGameData::Load(FakeGameData::DefaultFolder());
        EXPECT_TRUE(data);
        if (changed)
            data->Templates.pop_back();
        return std::move(*data);
    };
    // Stands for one start of the server over a given world: the server is gone when the lambda
    // returns, and whatever has to outlast it must be in the world. It is never installed, so the
    // fixture's own server keeps answering calls.
    const auto BatchOf = [&](const std::shared_ptr<FakeWorld>& world, bool changed, bool earlierWorldExisted)
    {
        FakeGameServer server(Fake, Served(changed), world);
        server.FollowTemplatesInWorld(earlierWorldExisted);
        return server.TemplateBatchId();
    };

    struct Case
    {
        const char* Name;
        std::optional<std::string> Kept; // the world's record before, or none ("SAME" stands for today's digest)
        bool Changed;
        bool EarlierWorldExisted;
        std::int64_t Batch;
    };
    const auto world = std::make_shared<FakeWorld>();
    // Run for its effect on the world: this first start stores the record that the cases below
    // reuse, so its result is dropped.
    BatchOf(world, false, false);
    const auto sameRecord = *world->ServerRecord(FakeGameServer::kTemplateBatchRecord);
    // The record starts with the batch number and a space. The cases below cut it at positions 4
    // and 5 to put another number in front of the same rest, which works only while the number has
    // four digits.
    EXPECT_EQ(sameRecord.substr(0, 5), "7001 ");
    // A readable record with matching templates keeps its batch, so 7005 stays 7005. Changed
    // templates, an unreadable record or a batch below the first give 7002. With no record at all,
    // the flag decides: a new folder starts at 7001, while a world that existed before moves on to
    // 7002, because nothing tells which templates its clients received.
    const std::vector<Case> cases{
        {"a new folder", std::nullopt, false, false, kFirst},
        {"an older build's world", std::nullopt, false, true, kFirst + 1},
        {"the same templates", sameRecord, false, true, kFirst},
        {"the same templates in a later batch", "7005" + sameRecord.substr(4), false, true, 7005},
        {"changed templates", sameRecord, true, false, kFirst + 1},
        {"a record that does not read", "seven 0123", false, false, kFirst + 1},
        {"a batch below the first", "12 " + sameRecord.substr(5), false, false, kFirst + 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Each case gets a world of its own, since a start writes its record and would otherwise
        // decide the next case.
        auto kept = std::make_shared<FakeWorld>();
        if (c.Kept)
            kept->PutServerRecord(FakeGameServer::kTemplateBatchRecord, *c.Kept);
        // The second start below passes true for an earlier world. For "a new folder" that would
        // give 7002 if this first start had stored no record, so its 7001 shows that the record
        // was written.
        EXPECT_EQ(BatchOf(kept, c.Changed, c.EarlierWorldExisted), c.Batch);
        // The world remembers what it was served, so the next start with the same templates keeps the batch.
        EXPECT_EQ(BatchOf(kept, c.Changed, true), c.Batch);
    }

    // A client whose cache holds the batch before a change is told to start over, not handed an empty change list.
    Game.reset();
    // The world still holds the record of the full template set at batch 7001, so serving the
    // shortened set from it moves the batch to 7002.
    Game = std::make_unique<FakeGameServer>(Fake, Served(true), world);
    Game->FollowTemplatesInWorld(true);
    Game->Install();
    Platform::DownloadGmTemplatesRequestProto request;
    request.BasisBatchId = kFirst;
    EXPECT_EQ(Call<Platform::DownloadGmTemplatesResponseProto>(request).Result, Result::INVALID_BASIS_BATCH_ID);
    // A basis of 0 means the client holds nothing, which is how it starts over after the
    // rejection: it gets the templates themselves under the new batch id.
    request.BasisBatchId = 0;
    const auto all = Call<Platform::DownloadGmTemplatesResponseProto>(request);
    EXPECT_EQ(all.BatchId, static_cast<std::uint64_t>(kFirst + 1));
    EXPECT_FALSE(all.Template.empty());
}

TEST_F(FakeGameServerTest, AnswersScriptedCodeNameStatusesInOrder)
{
    using Status = Rpc::SetCodenameResponseProto::Types::Status;
    // Scripted statuses replace the server's own checks: no player is created in this test, and
    // still the second request is ASSIGNED and its name is kept.
    Game->ScriptCodenameStatuses({Status::INVALID, Status::ASSIGNED});
    Rpc::SetCodenameRequestProto request;
    request.DesiredCodename = "Hero1";
    EXPECT_EQ(Call<Rpc::SetCodenameResponseProto>(request).Status, Status::INVALID);
    EXPECT_EQ(Call<Rpc::SetCodenameResponseProto>(request).Status, Status::ASSIGNED);
    EXPECT_EQ(Game->Codename(), "Hero1");
}

TEST_F(FakeGameServerTest, SendsTheWholeInventoryAsACompleteDelta)
{
    const auto reply = Call<Platform::GetInventoryResponseProto>(Platform::GetInventoryProto{});
    EXPECT_TRUE(reply.Success);
    // An original stamp of 0 marks the delta as a complete inventory and not as changes on top of
    // an earlier one.
    EXPECT_EQ(reply.InventoryDelta->OriginalTimestamp, 0);
    EXPECT_EQ(reply.InventoryDelta->NewTimestamp, Game->InventoryTime());
    const auto data = FakeGameData::Load(FakeGameData::DefaultFolder());
    ASSERT_TRUE(data);
    ASSERT_EQ(reply.InventoryDelta->InventoryItem.size(), data->InventoryItems.size());
    for (const auto& item : reply.InventoryDelta->InventoryItem)
        EXPECT_TRUE(Inventory::RuvadiInventoryItemProto::ParseFrom(item.Item()));
}

TEST_F(FakeGameServerTest, AnswersAPlayerLocationAsAnInventoryChangingCall)
{
    Rpc::UpdatePlayerLocationRequestProto request;
    request.LatDegrees = 51.5;
    request.LngDegrees = -0.12;
    const auto reply = Call<Rpc::UpdatePlayerLocationResponseProto>(request);
    EXPECT_TRUE(reply.Success);
    // The delta is applied before the reply callback runs, so code handling a reply can already
    // read the new inventory. The stamp stays at 1000 because this call changes no record; a call
    // that does change one moves it to 1001.
    EXPECT_EQ(Events, (std::vector<std::string>{"delta 1000", "response"}));
    EXPECT_EQ(Game->LocationUpdates(), 1);
}

TEST_F(FakeGameServerTest, AFeaturesChangedRecordsReachTheInventoryBeforeItsReply)
{
    Inventory::RuvadiInventoryItemProto record;
    record.MutablePlayerEntitlement().Id = "EN_reward";
    // Takes over the answer to this one method. The handler returns the changed records and the
    // serialised reply separately, and the server builds the delta around the records. It reads
    // record by reference, so record has to be alive whenever the call is made.
    Game->SetMutatingHandler(static_cast<std::int32_t>(Method::START_COMBAT),
                             [&](std::int32_t, std::string_view request)
                             {
                                 MutatingAnswer answer;
                                 answer.ChangedItems.push_back(record.ToByteArray());
                                 Rpc::StartCombatResponseProto reply;
                                 reply.ErrorStatus =
                                     Rpc::StartCombatRequestProto::ParseFrom(request)->CombatToken == "fight-1"
                                         ? StatusCode::SUCCESS
                                         : StatusCode::ERR;
                                 answer.TypedReply = reply.ToByteArray();
                                 return answer;
                             });
    Rpc::StartCombatRequestProto request;
    // The handler answers SUCCESS for this token alone, so a SUCCESS below also proves that the
    // request's bytes reached it intact.
    request.CombatToken = "fight-1";
    InventoryTime = 1000; // the client's time stamp: only what changed since
    const auto reply = Call<Rpc::StartCombatResponseProto>(request);
    EXPECT_EQ(reply.ErrorStatus, StatusCode::SUCCESS);
    EXPECT_EQ(Events, (std::vector<std::string>{"delta 1001", "response"}));
    ASSERT_EQ(Deltas.size(), 1u);
    // The delta runs from the client's stamp, 1000, to the server's new one, 1001, and holds only
    // the record that changed in between.
    EXPECT_EQ(Deltas[0].OriginalTimestamp, 1000);
    ASSERT_EQ(Deltas[0].InventoryItem.size(), 1u);
    EXPECT_EQ(Deltas[0].InventoryItem[0].Item(), record.ToByteArray());
}

TEST_F(FakeGameServerTest, AChangeAgainstTimeStampZeroAnswersTheWholeInventoryWithTheChange)
{
    Inventory::RuvadiInventoryItemProto record;
    record.MutablePlayerEntitlement().RefEnEntitlementId = "EN_reward";
    Game->SetMutatingHandler(static_cast<std::int32_t>(Method::START_COMBAT),
                             [&](std::int32_t, std::string_view)
                             {
                                 MutatingAnswer answer;
                                 answer.ChangedItems.push_back(record.ToByteArray());
                                 return answer;
                             });
    // Taken before the change, as the size to compare with: the delta below has to hold exactly
    // one record more, with the new one at the end.
    const auto whole = Call<Platform::GetInventoryResponseProto>(Platform::GetInventoryProto{});
    InventoryTime = 0;
    (void)Call<Rpc::StartCombatResponseProto>(Rpc::StartCombatRequestProto{});
    ASSERT_EQ(Deltas.size(), 1u);
    EXPECT_EQ(Deltas[0].OriginalTimestamp, 0);
    EXPECT_EQ(Deltas[0].InventoryItem.size(), whole.InventoryDelta->InventoryItem.size() + 1);
    EXPECT_EQ(Deltas[0].InventoryItem.back().Item(), record.ToByteArray());
}

TEST_F(FakeGameServerTest, AScriptedSuccessCanCarryNoDeltaBytes)
{
    Game->SetMutatingHandler(static_cast<std::int32_t>(Method::START_COMBAT),
                             [](std::int32_t, std::string_view)
                             {
                                 MutatingAnswer answer;
                                 // The call still succeeds, but its envelope brings no delta, so
                                 // the client has nothing to apply and Deltas stays empty.
                                 answer.OmitDelta = true;
                                 return answer;
                             });
    (void)Call<Rpc::StartCombatResponseProto>(Rpc::StartCombatRequestProto{});
    EXPECT_TRUE(Deltas.empty());
}

TEST_F(FakeGameServerTest, AnswersEveryOtherInventoryChangingCallWithAnEmptySuccess)
{
    const auto reply = Call<Rpc::UpdateEquipableLoadoutResponseProto>(Rpc::UpdateEquipableLoadoutRequestProto{});
    // Nothing is set up for this method, so the reply equals a default message. The delta still
    // arrives, with the stamp unmoved at 1000.
    EXPECT_EQ(reply, Rpc::UpdateEquipableLoadoutResponseProto{});
    EXPECT_EQ(Events, (std::vector<std::string>{"delta 1000", "response"}));
}

// A client whose request table has one row's envelope flag turned over, as a wrong row in the game's table would.
std::vector<Ruvadi::Platform::Network::MessageExt::Row> TableWithFlippedRow(const Protocol::MessageInfo& request)
{
    // Works on a copy, so the table the fixture's client uses is not touched. If no row belongs to
    // the request, the copy equals the original.
    std::vector<Ruvadi::Platform::Network::MessageExt::Row> rows(Ruvadi::Platform::Network::MessageExt::Rows().begin(),
                                                                 Ruvadi::Platform::Network::MessageExt::Rows().end());
    for (auto& row : rows)
    {
        // Rows are matched by the address of the message info and not by name, so the caller has
        // to pass the message's own static kMessageInfo.
        if (row.Request == &request)
            row.Binding.MutatesInventory = !row.Binding.MutatesInventory;
    }
    return rows;
}

TEST_F(FakeGameServerTest, RefusesACallWhoseClientRowHasTheWrongEnvelopeForItsMethod)
{
    Rpc::UpdatePlayerLocationRequestProto location;
    location.LatDegrees = 51.5;
    location.LngDegrees = -0.12;
    // The cases below hold pointers to these two tables, so both have to live until the loop is
    // done.
    const auto locationRows = TableWithFlippedRow(Rpc::UpdatePlayerLocationRequestProto::kMessageInfo);
    const auto codenameRows = TableWithFlippedRow(Rpc::SetCodenameRequestProto::kMessageInfo);
    Rpc::SetCodenameRequestProto codename;
    codename.DesiredCodename = "Agent7";

    struct FlipCase
    {
        const char* Name;
        const std::vector<Ruvadi::Platform::Network::MessageExt::Row>* Rows;
        // Sends the case's request on the given client and lets the reply callback set the flag to
        // whether the reply reported success.
        std::function<Core::Result<std::int32_t>(Ruvadi::Platform::Network::GameRpc&, bool&)> Send;
    };
    const FlipCase cases[] = {
        {"LocationSentPlain", &locationRows,
         [&](Ruvadi::Platform::Network::GameRpc& client, bool& succeeded)
         {
             return client.Send<Rpc::UpdatePlayerLocationResponseProto>(
                 location, [&](const Rpc::UpdatePlayerLocationResponseProto& reply) { succeeded = reply.Success; });
         }},
        {"CodenameSentInTheEnvelope", &codenameRows,
         [&](Ruvadi::Platform::Network::GameRpc& client, bool& succeeded)
         {
             return client.Send<Rpc::SetCodenameResponseProto>(
                 codename, [&](const Rpc::SetCodenameResponseProto& reply)
                 { succeeded = reply.Status == Rpc::SetCodenameResponseProto::Types::Status::ASSIGNED; });
         }},
    };
    std::int32_t refusedBefore = Game->RefusedCalls();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // A second client beside the fixture's one, built on the altered table. It needs inventory
        // callbacks of its own; its deltas are accepted and dropped, so they do not show up in
        // Deltas.
        Ruvadi::Platform::Network::GameRpc flipped(*c.Rows);
        flipped.SetInventoryUpdate([](const Ruvadi::Platform::Network::InventoryDeltaProto&)
                                   { return Core::Result<void>::Ok(); });
        flipped.SetInventoryUpdateTime([] { return std::int64_t{1000}; });
        // Starts as true on purpose: only a reply callback can turn it false, so the check below
        // also proves that a reply arrived and reported no success.
        bool succeeded = true;
        ASSERT_TRUE(c.Send(flipped, succeeded));
        Frame();
        EXPECT_FALSE(succeeded);
        EXPECT_EQ(Game->RefusedCalls(), refusedBefore + 1);
        refusedBefore = Game->RefusedCalls();
    }
    // The game's own table gets the same calls answered.
    const auto reply = Call<Rpc::UpdatePlayerLocationResponseProto>(location);
    EXPECT_TRUE(reply.Success);
    // The fixture's client sends the same location request with its unaltered row, and the count
    // of refusals does not move. It is the row, then, and not the request's content that was
    // refused above.
    EXPECT_EQ(Game->RefusedCalls(), refusedBefore);
}

TEST_F(FakeGameServerTest, EachLocationReportBringsTheTeamMate15MetresEastAndOnceTheOwnId)
{
    auto systems = Core::Singleton<Core::ISystemManager>::Temp(std::make_shared<Core::Testing::RecordingSystems>());
    Ruvadi::Platform::Network::SasUpdateListener listener;
    ASSERT_EQ(listener.Startup(0), Core::RepeatCall::Done);
    std::vector<Rpc::TeamMateLocationBroadcastProto> broadcasts;
    auto subscription = Core::StaticCh<Rpc::TeamMateLocationBroadcastProto>::Subscribe(
        [&](const Rpc::TeamMateLocationBroadcastProto& message) { broadcasts.push_back(message); });
    Rpc::UpdatePlayerLocationRequestProto request;
    request.LatDegrees = 51.5;
    request.LngDegrees = -0.12;
    request.Heading = 30;
    // Three reports bring 1 + 2 + 1 = 4 broadcasts: the team mate each time, and once, with the
    // second report, the player's own id after the mate's.
    for (int report = 0; report < 3; ++report)
    {
        ASSERT_TRUE(Call<Rpc::UpdatePlayerLocationResponseProto>(request).Success);
        // Call has already run one frame for the reply; this one gives the broadcasts of the
        // report time to arrive before the next report.
        Frame();
    }
    ASSERT_EQ(broadcasts.size(), 4u);
    std::vector<std::string> ids;
    for (const auto& broadcast : broadcasts)
        ids.push_back(broadcast.PlayerId);
    EXPECT_EQ(ids, (std::vector<std::string>{FakeGameServer::kTeamMateId, FakeGameServer::kTeamMateId,
                                             FakeGameServer::kFakePlayerId, FakeGameServer::kTeamMateId}));
    const auto& mate = broadcasts[0];
    // About 111,319 metres for one degree along the equator. A degree of longitude shrinks with
    // the cosine of the latitude, so at 51.5 degrees it is about 69,298 metres and the mate's 15
    // metres are roughly 0.000216 degrees. Without the cosine the distance would come out at about
    // 24 metres.
    const double metresPerDegree = 6378137.0 * 3.14159265358979323846 / 180.0;
    const double eastM = (mate.PlayerLocation->LonDegrees - request.LngDegrees) * metresPerDegree *
                         std::cos(request.LatDegrees * 3.14159265358979323846 / 180.0);
    EXPECT_NEAR(eastM, 15.0, 1e-6);
    EXPECT_DOUBLE_EQ(mate.PlayerLocation->LatDegrees, request.LatDegrees);
    EXPECT_DOUBLE_EQ(mate.Heading, 30.0);
    // The broadcast naming the player stands where the player is.
    EXPECT_DOUBLE_EQ(broadcasts[2].PlayerLocation->LonDegrees, request.LngDegrees);
}

TEST_F(FakeGameServerTest, PushesReachTheirChannelsAfterTheirDeltas)
{
    auto systems = Core::Singleton<Core::ISystemManager>::Temp(std::make_shared<Core::Testing::RecordingSystems>());
    Ruvadi::Platform::Network::SasUpdateListener listener;
    ASSERT_EQ(listener.Startup(0), Core::RepeatCall::Done);
    auto subscription = Core::StaticCh<Websocket::POIUpdateMessageProto>::Subscribe(
        [this](const Websocket::POIUpdateMessageProto& message) { Events.push_back("poi " + message.Id); });

    Platform::InventoryDeltaProto delta;
    delta.NewTimestamp = 2000;
    Websocket::POIUpdateMessageProto poi;
    poi.Id = "poi-9";
    MutatingSasUpdate update;
    update.RpcMethod = Method::POI_UPDATE_MESSAGE;
    update.InventoryDelta = delta.ToByteArray();
    update.Message = poi.ToByteArray();
    // The same update twice in one push. The expected order shows that each message follows its
    // own delta directly; applying both deltas first and then both messages would fail the
    // comparison.
    Game->Push({update, update});
    Frame();
    EXPECT_EQ(Events, (std::vector<std::string>{"delta 2000", "poi poi-9", "delta 2000", "poi poi-9"}));
}

TEST(FakeGameData, HoldsTheUISampleScreenWithAGroupANewPlayerDoesNotSee)
{
    using Ruvadi::Protos::Gmt::RuvadiGMTProto;
    using Case = RuvadiGMTProto::MessageTypeOneofCase;
    const auto data = FakeGameData::Load(FakeGameData::DefaultFolder());
    ASSERT_TRUE(data) << data.Error().Message;
    std::map<std::string, RuvadiGMTProto> templates;
    for (const auto& entry : data->Templates)
    {
        auto decoded = RuvadiGMTProto::ParseFrom(entry.Data);
        ASSERT_TRUE(decoded) << entry.TemplateId;
        templates.emplace(entry.TemplateId, std::move(*decoded));
    }

    // The test follows the references a client would: the screen, then the group's element, then
    // the condition that element names, then the entitlement the condition reads.
    const auto screen = templates.find("SCI_uisample");
    ASSERT_NE(screen, templates.end());
    ASSERT_EQ(screen->second.MessageTypeCase(), Case::ScreenInfo);
    EXPECT_EQ(screen->second.ScreenInfo().SceneAddressableName, "UISample");

    // A control finds its element template by the control id.
    const RuvadiGMTProto* locked = nullptr;
    // The map is keyed by template id, while the control id is a field inside the element, so all
    // templates have to be searched.
    for (const auto& [id, gmt] : templates)
        if (gmt.MessageTypeCase() == Case::UiElement && gmt.UiElement().Id == "UISample_Controller.grp_locked")
            locked = &gmt;
    ASSERT_NE(locked, nullptr);
    const auto condition = templates.find(locked->UiElement().RefCondActive);
    ASSERT_NE(condition, templates.end()) << locked->UiElement().RefCondActive;
    ASSERT_EQ(condition->second.MessageTypeCase(), Case::Conditional);

    // The condition asks for more of an entitlement than the new player's records hold.
    const auto& test = condition->second.Conditional().NumTest();
    ASSERT_EQ(test.Op, Ruvadi::Protos::Gmt::NumTest_OpEnum::OP_GREATER_EQUAL);
    const std::string entitlement = test.Left->Entitlement().RefEnEntitlementId;
    ASSERT_FALSE(entitlement.empty());
    // Adds up every record of the entitlement, so several records count together and none at all
    // counts as 0.
    std::int64_t held = 0;
    for (const auto& bytes : data->InventoryItems)
    {
        const auto item = Ruvadi::Protos::Inventory::RuvadiInventoryItemProto::ParseFrom(bytes);
        ASSERT_TRUE(item);
        if (item->TypeCase() == Ruvadi::Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase::PlayerEntitlement &&
            item->PlayerEntitlement().RefEnEntitlementId == entitlement)
            held += item->PlayerEntitlement().Value;
    }
    // The condition holds when the left side is at least the right side, so a smaller held amount
    // means that it is false and the group is inactive for a new player.
    EXPECT_LT(static_cast<double>(held), test.Right->Value()) << entitlement;
}

TEST(FakeGameData, AMissingOrCorruptFixtureIsAnError)
{
    // The process id in the name keeps test runs at the same time from writing into each other's
    // folder.
    const auto folder = std::filesystem::path(testing::TempDir()) / ("fakegame-corrupt-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto missing = FakeGameData::Load((folder / "nowhere").string());
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.Error().Code, Core::ErrorCode::NotFound);
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before Load reads it.
    std::ofstream(folder / "Templates.bin", std::ios::binary) << std::string("\x0a\x7f", 2);
    // This file is present but empty, so the second load cannot fail because a file is missing;
    // the templates file is what makes it Corrupt.
    std::ofstream(folder / "Inventory.bin", std::ios::binary) << "";
    const auto corrupt = FakeGameData::Load(folder.string());
    ASSERT_FALSE(corrupt);
    EXPECT_EQ(corrupt.Error().Code, Core::ErrorCode::Corrupt);
}

// The message calls remove the messages they name through the reply's delta; unknown ids change nothing.
TEST_F(FakeGameServerTest, ConsumedAndDeletedMessagesLeaveThroughTheDelta)
{
    InventoryTime = 1000;
    // Reads only the last delta and keeps the keys of client messages, so at least one delta must
    // have arrived before it is called.
    const auto deletedIds = [this]
    {
        std::vector<std::string> ids;
        for (const auto& entry : Deltas.back().InventoryItem)
            if (const auto key = Inventory::RuvadiInventoryKeyProto::ParseFrom(entry.DeletedItemKey());
                key && key->TypeCase() == Inventory::RuvadiInventoryKeyProto::TypeOneofCase::ClientMessage)
                ids.push_back(key->ClientMessage());
        return ids;
    };
    Rpc::ConsumeMessagesRequestProto several;
    // The unknown id stands between two held ones: it is passed over without an error, and the id
    // after it is still consumed.
    several.MessageId = {"badge_roster", "no_such_message", "badge_vault"};
    EXPECT_EQ(Call<Rpc::ConsumeMessagesResponseProto>(several).Status, StatusCode::SUCCESS);
    EXPECT_EQ(deletedIds(), (std::vector<std::string>{"badge_roster", "badge_vault"}));
    Rpc::DeleteMessageRequestProto one;
    one.MessageId = "msg_toast";
    EXPECT_EQ(Call<Rpc::DeleteMessageResponseProto>(one).Status, StatusCode::SUCCESS);
    EXPECT_EQ(deletedIds(), (std::vector<std::string>{"msg_toast"}));
    EXPECT_FALSE(Game->Messages().Held().contains("msg_toast"));

    // Applies to the next single consume only. The answer is ERR and the message stays held, so a
    // client could try again.
    Game->Messages().ScriptStatus(FakeMessageHandlers::kConsumeMessage, StatusCode::ERR);
    Rpc::ConsumeMessageRequestProto consume;
    consume.MessageId = "msg_rank";
    EXPECT_EQ(Call<Rpc::ConsumeMessageResponseProto>(consume).Status, StatusCode::ERR);
    EXPECT_TRUE(Game->Messages().Held().contains("msg_rank")) << "a failing answer changes nothing";
}

TEST_F(FakeGameServerTest, TheScenariosQuestToastIsHeldAndConsumedLikeTheFixturesMessages)
{
    const auto record = Inventory::RuvadiInventoryItemProto::ParseFrom(FakeMessageHandlers::QuestToastRecord());
    ASSERT_TRUE(record);
    ASSERT_EQ(record->TypeCase(), Inventory::RuvadiInventoryItemProto::TypeOneofCase::ClientMessage);
    const auto& message = record->ClientMessage();
    EXPECT_EQ(message.Id, FakeMessageHandlers::kQuestToastId);
    ASSERT_EQ(message.TypeCase(), Inventory::ClientMessageProto::TypeOneofCase::SimpleTextToast);
    EXPECT_EQ(message.SimpleTextToast().ToastType, "TOAST_QUEST_COMPLETED");
    EXPECT_EQ(message.SimpleTextToast().ContextualData, (std::vector<std::string>{"T1", "QG_T1"}));
    EXPECT_EQ(message.SimpleTextToast().ScheduledTime, 0);

    EXPECT_FALSE(Game->Messages().Held().contains(FakeMessageHandlers::kQuestToastId)) << "not in the fixture";
    auto data = FakeGameData::Load(FakeGameData::DefaultFolder());
    ASSERT_TRUE(data);
    // The message has to be in the data before the server is built from it; the server of the
    // fixture has its own data and never sees this record.
    data->InventoryItems.push_back(FakeMessageHandlers::QuestToastRecord());
    // The old server is destroyed first. Assigning the new one directly would build it while the
    // old one still stood over the same Fake.
    Game.reset();
    Game = std::make_unique<FakeGameServer>(Fake, std::move(*data));
    Game->Install();
    ASSERT_TRUE(Game->Messages().Held().contains(FakeMessageHandlers::kQuestToastId));
    Rpc::ConsumeMessageRequestProto consume;
    consume.MessageId = FakeMessageHandlers::kQuestToastId;
    EXPECT_EQ(Call<Rpc::ConsumeMessageResponseProto>(consume).Status, StatusCode::SUCCESS);
    EXPECT_FALSE(Game->Messages().Held().contains(FakeMessageHandlers::kQuestToastId));
}

// The names of the awarded vault items of a reply, each with its quantity.
template <class Reply> std::vector<std::pair<std::string, std::int32_t>> AwardedVaultItems(const Reply& reply)
{
    std::vector<std::pair<std::string, std::int32_t>> items;
    for (const auto& reward : reply.Rewards)
    {
        if (!reward.Item.HasValue() ||
            reward.Item->TypeCase() != Inventory::RuvadiInventoryItemProto::TypeOneofCase::PlayerVaultItem)
        {
            // An award of another kind gets a placeholder instead of being skipped, so the list
            // keeps its length and order and a comparison with the expected awards fails visibly.
            items.emplace_back("(not a vault item)", 0);
            continue;
        }
        items.emplace_back(reward.Item->PlayerVaultItem().RefViId, reward.Item->PlayerVaultItem().Quantity);
    }
    return items;
}

using Awards = std::vector<std::pair<std::string, std::int32_t>>;

TEST_F(FakeGameServerTest, WithoutAnAwardNoConsumeReplyCarriesRewards)
{
    Rpc::ConsumeMessageRequestProto consume;
    consume.MessageId = FakeMessageHandlers::kLevelUpMessageId;
    // Consumes the very message that other tests attach an award to. Its empty rewards show that
    // the award comes from AwardOnConsume and not from the message itself.
    const auto reply = Call<Rpc::ConsumeMessageResponseProto>(consume);
    EXPECT_EQ(reply.Status, StatusCode::SUCCESS);
    EXPECT_TRUE(reply.Rewards.empty());
    Rpc::ConsumeMessagesRequestProto several;
    several.MessageId = {"msg_rank", "msg_unlock"};
    const auto batch = Call<Rpc::ConsumeMessagesResponseProto>(several);
    EXPECT_EQ(batch.Status, StatusCode::SUCCESS);
    EXPECT_TRUE(batch.Rewards.empty());
}

// What the level-up scenario sets: only consuming the hero level-up message awards, and only once.
TEST_F(FakeGameServerTest, TheLevelUpAwardRidesOnlyOnTheConsumeOfItsMessage)
{
    Game->Messages().AwardOnConsume(FakeMessageHandlers::kLevelUpMessageId, FakeMessageHandlers::LevelUpRewards());
    Rpc::ConsumeMessageRequestProto consume;
    // A different message is consumed while the award is waiting; it must neither receive the
    // award nor use it up.
    consume.MessageId = "msg_rank";
    const auto other = Call<Rpc::ConsumeMessageResponseProto>(consume);
    EXPECT_EQ(other.Status, StatusCode::SUCCESS);
    EXPECT_TRUE(other.Rewards.empty());

    consume.MessageId = FakeMessageHandlers::kLevelUpMessageId;
    const auto levelUp = Call<Rpc::ConsumeMessageResponseProto>(consume);
    EXPECT_EQ(levelUp.Status, StatusCode::SUCCESS);
    EXPECT_EQ(AwardedVaultItems(levelUp), (Awards{{"Credits", 50}, {"Medkit", 1}}));
    EXPECT_FALSE(Game->Messages().Held().contains(FakeMessageHandlers::kLevelUpMessageId));

    // Consuming a message that is no longer held still answers SUCCESS, so the status does not
    // tell the two calls apart; only the empty rewards do.
    const auto again = Call<Rpc::ConsumeMessageResponseProto>(consume);
    EXPECT_EQ(again.Status, StatusCode::SUCCESS);
    EXPECT_TRUE(again.Rewards.empty()) << "a message already consumed awards nothing a second time";
}

TEST_F(FakeGameServerTest, ABatchConsumeAwardsWhatItsMessagesCarryAndADeleteAwardsNothing)
{
    Game->Messages().AwardOnConsume(FakeMessageHandlers::kLevelUpMessageId, FakeMessageHandlers::LevelUpRewards());
    Rpc::ConsumeMessagesRequestProto several;
    // One id carries the award, one is held without an award and one does not exist. The reply's
    // rewards are those of the one id alone.
    several.MessageId = {"msg_rank", FakeMessageHandlers::kLevelUpMessageId, "no_such_message"};
    const auto batch = Call<Rpc::ConsumeMessagesResponseProto>(several);
    EXPECT_EQ(batch.Status, StatusCode::SUCCESS);
    EXPECT_EQ(AwardedVaultItems(batch), (Awards{{"Credits", 50}, {"Medkit", 1}}));

    Game->Messages().AwardOnConsume("msg_unlock", FakeMessageHandlers::LevelUpRewards());
    Rpc::DeleteMessageRequestProto remove;
    remove.MessageId = "msg_unlock";
    // Deleting removes the message together with its chance of an award: the consume that follows
    // finds nothing to pay out.
    EXPECT_EQ(Call<Rpc::DeleteMessageResponseProto>(remove).Status, StatusCode::SUCCESS);
    Rpc::ConsumeMessageRequestProto consume;
    consume.MessageId = "msg_unlock";
    EXPECT_TRUE(Call<Rpc::ConsumeMessageResponseProto>(consume).Rewards.empty()) << "deleted, so never awarded";
}

TEST_F(FakeGameServerTest, AScriptedFailureOfTheLevelUpConsumeAwardsNothingAndKeepsTheMessage)
{
    Game->Messages().AwardOnConsume(FakeMessageHandlers::kLevelUpMessageId, FakeMessageHandlers::LevelUpRewards());
    Game->Messages().ScriptStatus(FakeMessageHandlers::kConsumeMessage, StatusCode::ERR);
    Rpc::ConsumeMessageRequestProto consume;
    consume.MessageId = FakeMessageHandlers::kLevelUpMessageId;
    const auto failed = Call<Rpc::ConsumeMessageResponseProto>(consume);
    EXPECT_EQ(failed.Status, StatusCode::ERR);
    EXPECT_TRUE(failed.Rewards.empty());
    // The same request again: the scripted failure is used up, and as it neither removed the
    // message nor spent the award, both are still there.
    const auto retried = Call<Rpc::ConsumeMessageResponseProto>(consume);
    EXPECT_EQ(AwardedVaultItems(retried), (Awards{{"Credits", 50}, {"Medkit", 1}})) << "the retry still awards";
}

// The fixture's hero and player messages tell a story the fixture's records agree with: the hero they name is
// one the player holds, at the level and rank each message starts from.
TEST(FakeGameData, TheCharacterMessagesNameAHeldHeroAtItsCurrentFigures)
{
    auto data = FakeGameData::Load(FakeGameData::DefaultFolder());
    ASSERT_TRUE(data);
    // Heroes are keyed by their character info reference, because that is the value the messages
    // below name them by.
    std::map<std::string, Inventory::PlayerCharacter> heroes;
    std::map<std::string, Inventory::ClientMessageProto> messages;
    std::set<std::string> vaultItems;
    for (const auto& bytes : data->InventoryItems)
    {
        const auto item = Inventory::RuvadiInventoryItemProto::ParseFrom(bytes);
        ASSERT_TRUE(item);
        if (item->TypeCase() == Inventory::RuvadiInventoryItemProto::TypeOneofCase::PlayerCharacter)
            heroes[item->PlayerCharacter().RefCiCharacterInfo] = item->PlayerCharacter();
        else if (item->TypeCase() == Inventory::RuvadiInventoryItemProto::TypeOneofCase::ClientMessage)
            messages[item->ClientMessage().Id] = item->ClientMessage();
        else if (item->TypeCase() == Inventory::RuvadiInventoryItemProto::TypeOneofCase::PlayerVaultItem)
            vaultItems.insert(item->PlayerVaultItem().RefViId);
    }
    using Type = Inventory::ClientMessageProto::TypeOneofCase;
    // Looking up a missing id with [] would add an empty message, so the type is asserted before
    // any field is read. A message missing from the fixture fails here.
    ASSERT_EQ(messages[FakeMessageHandlers::kLevelUpMessageId].TypeCase(), Type::CharacterLevelUp);
    const auto& levelUp = messages[FakeMessageHandlers::kLevelUpMessageId].CharacterLevelUp();
    ASSERT_TRUE(heroes.contains(levelUp.RefPcCharacterId)) << levelUp.RefPcCharacterId;
    // The message has to start from the level the hero's record holds now and end one above it, or
    // the level-up shown would contradict the roster.
    EXPECT_EQ(levelUp.OldLevel, heroes[levelUp.RefPcCharacterId].Level);
    EXPECT_EQ(levelUp.NewLevel, levelUp.OldLevel + 1);

    ASSERT_EQ(messages["msg_rank"].TypeCase(), Type::CharacterRankUp);
    const auto& rankUp = messages["msg_rank"].CharacterRankUp();
    ASSERT_TRUE(heroes.contains(rankUp.RefPcCharacterId)) << rankUp.RefPcCharacterId;
    EXPECT_EQ(rankUp.OldRank, heroes[rankUp.RefPcCharacterId].Rank);
    EXPECT_EQ(rankUp.NewRank, rankUp.OldRank + 1);

    ASSERT_EQ(messages["msg_unlock"].TypeCase(), Type::CharacterUnlock);
    EXPECT_TRUE(heroes.contains(messages["msg_unlock"].CharacterUnlock().RefPcCharacterId));

    ASSERT_EQ(messages["msg_level_2"].TypeCase(), Type::PlayerLevelUp);
    ASSERT_EQ(messages["msg_level_3"].TypeCase(), Type::PlayerLevelUp);
    // The two player messages form a chain: the second starts at the level where the first ends,
    // and the loop below checks that each rises by exactly one.
    EXPECT_EQ(messages["msg_level_2"].PlayerLevelUp().NewLevel, messages["msg_level_3"].PlayerLevelUp().OldLevel);
    for (const auto* id : {"msg_level_2", "msg_level_3"})
        EXPECT_EQ(messages[id].PlayerLevelUp().NewLevel, messages[id].PlayerLevelUp().OldLevel + 1) << id;

    // A reply filled in by hand, never sent, just so that AwardedVaultItems can read the rewards.
    // An award that is not a vault item would come back under the placeholder name and fail the
    // lookup below.
    Rpc::ConsumeMessageResponseProto award;
    award.Rewards = FakeMessageHandlers::LevelUpRewards();
    for (const auto& [id, quantity] : AwardedVaultItems(award))
    {
        EXPECT_TRUE(vaultItems.contains(id)) << id << ": the level-up award names a vault item the player lacks";
        EXPECT_GT(quantity, 0) << id;
    }
}

// The hero calls: each answers with the records it changes, and a scripted status makes the next one fail.
TEST_F(FakeGameServerTest, PutsAnUnlockedHeroIntoALoadoutSlot)
{
    Rpc::UpdateCharacterLoadoutRequestProto request;
    request.CharacterId = "Vexa";
    request.SlotIndex = 1;
    InventoryTime = 1000;
    EXPECT_EQ(Call<Rpc::UpdateCharacterLoadoutResponseProto>(request).Status, StatusCode::SUCCESS);
    ASSERT_EQ(Deltas.size(), 1u);
    // Filling a slot changes the profile record alone, and the whole profile is sent, not just the
    // slot.
    ASSERT_EQ(Deltas[0].InventoryItem.size(), 1u);
    const auto profile = Inventory::RuvadiInventoryItemProto::ParseFrom(Deltas[0].InventoryItem[0].Item());
    ASSERT_TRUE(profile);
    // Find returns a pointer, null when the slot is empty, so it is asserted before it is read.
    const auto* slot = profile->PlayerProfile().CharacterLoadout->SelectedCharacterLoadout.Find(1);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(*slot, "Vexa");
    EXPECT_EQ(profile->PlayerProfile().PlayerName, "Agent") << "the rest of the profile stays";

    request.CharacterId = "Quill"; // locked
    EXPECT_EQ(Call<Rpc::UpdateCharacterLoadoutResponseProto>(request).Status, StatusCode::ERR);
    // The request that follows is a valid one, as its repeat shows, so its ERR can come only from
    // the script.
    Game->Heroes().ScriptStatus(FakeHeroHandlers::kUpdateLoadout, StatusCode::ERR);
    request.CharacterId = "Vexa";
    EXPECT_EQ(Call<Rpc::UpdateCharacterLoadoutResponseProto>(request).Status, StatusCode::ERR);
    EXPECT_EQ(Call<Rpc::UpdateCharacterLoadoutResponseProto>(request).Status, StatusCode::SUCCESS)
        << "a scripted status holds for one call";
}

TEST_F(FakeGameServerTest, DeveloperCallsUnlockLevelAndDeleteHeroes)
{
    InventoryTime = 1000;
    Rpc::DevUnlockCharacterRequestProto unlock;
    unlock.RefCiCharacters = {"Quill", "Vexa"};
    const auto unlocked = Call<Rpc::DevUnlockCharacterResponseProto>(unlock);
    ASSERT_EQ(unlocked.Characters.size(), 1u) << "Vexa was unlocked already";
    EXPECT_EQ(unlocked.Characters[0].RefCiCharacterInfo, "Quill");
    EXPECT_EQ(unlocked.Characters[0].Level, 1);

    Rpc::DevSetCharacterLevelRequestProto level;
    level.RefCiCharacters = {"Quill"};
    level.Level = 5;
    // With this set, the hero's rank is raised along with the level: level 5 gives rank 3 below.
    level.SetRank = true;
    (void)Call<Rpc::DevSetCharacterLevelResponseProto>(level);
    // The count runs through the test: the unlock brought the first delta, this call the second,
    // and the deletion below the third.
    ASSERT_EQ(Deltas.size(), 2u);
    const auto raised = Inventory::RuvadiInventoryItemProto::ParseFrom(Deltas[1].InventoryItem.at(0).Item());
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->PlayerCharacter().Level, 5);
    EXPECT_EQ(raised->PlayerCharacter().Rank, 3);

    Rpc::DevChangeInventoryItemsRequestProto lock;
    // A deletion names the hero by key, and the delta answers in the same way: one entry with the
    // deleted key and no record.
    lock.Deleted.emplace_back().SetCharacter("Quill");
    (void)Call<Rpc::DevChangeInventoryItemsReplyProto>(lock);
    ASSERT_EQ(Deltas.size(), 3u);
    ASSERT_EQ(Deltas[2].InventoryItem.size(), 1u);
    const auto deleted = Inventory::RuvadiInventoryKeyProto::ParseFrom(Deltas[2].InventoryItem[0].DeletedItemKey());
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->Character(), "Quill");

    Game->Heroes().ScriptStatus(FakeHeroHandlers::kDevSetLevel, StatusCode::ERR);
    (void)Call<Rpc::DevSetCharacterLevelResponseProto>(level);
    EXPECT_EQ(Deltas.size(), 3u) << "a failing status changes nothing";
}

TEST_F(FakeGameServerTest, CraftsABlueprintIntoItsCollectable)
{
    Rpc::CraftBlueprintRequestProto request;
    request.AvcoRef = "WardenSash";
    InventoryTime = 1000;
    // The failure comes first, so that the same request succeeding afterwards also shows that the
    // failed attempt left the blueprint to craft from.
    Game->Crafts().ScriptStatus(FakeCraftHandlers::kCraftBlueprint, StatusCode::ERR);
    EXPECT_EQ(Call<Rpc::CraftBlueprintResponseProto>(request).Result, StatusCode::ERR);
    EXPECT_TRUE(Deltas.empty()) << "a failing status changes nothing";
    EXPECT_EQ(Call<Rpc::CraftBlueprintResponseProto>(request).Result, StatusCode::SUCCESS);
    ASSERT_EQ(Deltas.size(), 1u);
    // The crafted collectable is the last entry of the delta, so it is read from the back whatever
    // else the delta carries.
    const auto crafted = Inventory::RuvadiInventoryItemProto::ParseFrom(Deltas[0].InventoryItem.back().Item());
    ASSERT_TRUE(crafted);
    EXPECT_EQ(crafted->PlayerAvatarCollectable().RefAvcoId, "WardenSash");
    EXPECT_FALSE(crafted->PlayerAvatarCollectable().IsBlueprint);
}

// The player's choices: quests, realities, consumption and ability loadouts answer with the records they change.
TEST_F(FakeGameServerTest, PlaysAQuestFromItsAddThroughThePushedTaskToItsClaim)
{
    InventoryTime = 1000;
    Rpc::AddQuestGiverTaskRequestProto add;
    add.EncounterId = "FixtureQuest";
    // Selects the spawn as the quest's source; the message inside needs no fields.
    add.Source.Mutable().MutableSpawn();
    const auto added = Call<Rpc::AddQuestGiverTaskResponseProto>(add);
    ASSERT_EQ(added.Status, StatusCode::SUCCESS);
    EXPECT_EQ(added.QuestGiverItem->RefTaTaskProto, "FixtureTask");
    ASSERT_EQ(Deltas.size(), 1u);
    const auto record = Inventory::RuvadiInventoryItemProto::ParseFrom(Deltas[0].InventoryItem.at(0).Item());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->QuestGiverItem().Id, "FixtureQuest");
    EXPECT_EQ(record->QuestGiverItem().Progress, 0);
    EXPECT_EQ(Call<Rpc::AddQuestGiverTaskResponseProto>(add).Status, StatusCode::ERR) << "held already";

    Rpc::ClaimQuestGiverRewardRequestProto claim;
    claim.QuestItemId = "FixtureQuest";
    EXPECT_EQ(Call<Rpc::ClaimQuestGiverRewardResponseProto>(claim).Status, StatusCode::ERR) << "the task is not done";

    auto systems = Core::Singleton<Core::ISystemManager>::Temp(std::make_shared<Core::Testing::RecordingSystems>());
    Ruvadi::Platform::Network::SasUpdateListener listener;
    ASSERT_EQ(listener.Startup(0), Core::RepeatCall::Done);
    // Completing a task is not an answer to a call: the server pushes the changed record, which is
    // why the listener has to be started before and a frame has to run after.
    EXPECT_TRUE(Game->Choices().CompleteQuestTask("FixtureQuest"));
    // A quest that is not held gives false and pushes nothing; otherwise the count of two deltas
    // below would be three.
    EXPECT_FALSE(Game->Choices().CompleteQuestTask("NotHeld"));
    Frame();
    ASSERT_EQ(Deltas.size(), 2u);
    const auto pushed = Inventory::RuvadiInventoryItemProto::ParseFrom(Deltas[1].InventoryItem.at(0).Item());
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->QuestGiverItem().Progress, 3);
    // The push starts from the stamp where the delta of the add ended. The refused add and the
    // refused claim in between sent no delta and moved no stamp.
    EXPECT_EQ(Deltas[1].OriginalTimestamp, Deltas[0].NewTimestamp) << "on top of what the client holds";

    // The same request that was refused earlier; only the pushed progress of 3 has changed since.
    const auto claimed = Call<Rpc::ClaimQuestGiverRewardResponseProto>(claim);
    ASSERT_EQ(claimed.Status, StatusCode::SUCCESS);
    ASSERT_EQ(claimed.Rewards.size(), 1u);
    EXPECT_EQ(claimed.Rewards[0].Item->PlayerVaultItem().RefViId, "FixturePotion");
    ASSERT_EQ(Deltas.size(), 3u);
    // The delta of a claim can carry other records beside the deletion, so the entries are
    // searched for the deleted key and no position is assumed.
    bool deleted = false;
    for (const auto& entry : Deltas[2].InventoryItem)
        if (entry.InventoryItemCase() == Platform::InventoryItemProto::InventoryItemOneofCase::DeletedItemKey)
            deleted = Inventory::RuvadiInventoryKeyProto::ParseFrom(entry.DeletedItemKey())->QuestGiverItem() ==
                      "FixtureQuest";
    EXPECT_TRUE(deleted) << "a claimed quest is gone";

    Rpc::RemoveQuestGiverTaskRequestProto remove;
    remove.QuestItemId = "FixtureQuest";
    EXPECT_EQ(Call<Rpc::RemoveQuestGiverTaskResponseProto>(remove).Status, StatusCode::ERR);
    add.EncounterId = "NoSuchQuest";
    EXPECT_EQ(Call<Rpc::AddQuestGiverTaskResponseProto>(add).Status, StatusCode::ERR);
}

TEST_F(FakeGameServerTest, RemovesAHeldQuestButNeverOneItsGiverKeeps)
{
    InventoryTime = 1000;
    Rpc::AddQuestGiverTaskRequestProto add;
    add.Source.Mutable().MutableSpawn();
    Rpc::RemoveQuestGiverTaskRequestProto remove;
    // Both quests are held before the removals start, so the refusal below cannot be due to a
    // quest that was never added.
    for (const char* quest : {"FixtureQuest", "FixtureKeepsake"})
    {
        add.EncounterId = quest;
        ASSERT_EQ(Call<Rpc::AddQuestGiverTaskResponseProto>(add).Status, StatusCode::SUCCESS) << quest;
    }
    // The refused removal must leave this count as it is, and the accepted one must raise it by
    // exactly one.
    const auto held = Deltas.size();

    remove.QuestItemId = "FixtureKeepsake";
    EXPECT_EQ(Call<Rpc::RemoveQuestGiverTaskResponseProto>(remove).Status, StatusCode::ERR) << "undeletable";
    EXPECT_EQ(Deltas.size(), held) << "a refusal changes nothing";

    remove.QuestItemId = "FixtureQuest";
    EXPECT_EQ(Call<Rpc::RemoveQuestGiverTaskResponseProto>(remove).Status, StatusCode::SUCCESS);
    ASSERT_EQ(Deltas.size(), held + 1);
    const auto& entry = Deltas.back().InventoryItem.at(0);
    ASSERT_EQ(entry.InventoryItemCase(), Platform::InventoryItemProto::InventoryItemOneofCase::DeletedItemKey);
    EXPECT_EQ(Inventory::RuvadiInventoryKeyProto::ParseFrom(entry.DeletedItemKey())->QuestGiverItem(), "FixtureQuest");
    EXPECT_EQ(Call<Rpc::RemoveQuestGiverTaskResponseProto>(remove).Status, StatusCode::ERR) << "no longer held";
}

TEST_F(FakeGameServerTest, SwitchesOnlyToARealityWithATemplate)
{
    InventoryTime = 1000;
    Rpc::SwitchRealityRequestProto request;
    request.TargetRealityId = "Mirror";
    EXPECT_EQ(Call<Rpc::SwitchRealityResponseProto>(request).Result, StatusCode::SUCCESS);
    ASSERT_EQ(Deltas.size(), 1u);
    const auto record = Inventory::RuvadiInventoryItemProto::ParseFrom(Deltas[0].InventoryItem.at(0).Item());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->PlayerAltReality().RefArpCurrentRealityId, "Mirror");
    request.TargetRealityId = "Nowhere";
    EXPECT_EQ(Call<Rpc::SwitchRealityResponseProto>(request).Result, StatusCode::ERR);
    EXPECT_EQ(Deltas.size(), 1u) << "a failing status changes nothing";
    Game->Choices().ScriptStatus(FakeChoiceHandlers::kSwitchReality, StatusCode::ERR);
    // "Prime" is a reality the player can switch to when nothing is scripted, so this ERR comes
    // from the script and not from a missing template.
    request.TargetRealityId = "Prime";
    EXPECT_EQ(Call<Rpc::SwitchRealityResponseProto>(request).Result, StatusCode::ERR);
}

TEST_F(FakeGameServerTest, ASwitchPaysItsCostBoxAndIsRefusedWithoutIt)
{
    InventoryTime = 1000;
    Rpc::SwitchRealityRequestProto request;
    request.TargetRealityId = "Mirror";
    ASSERT_EQ(Call<Rpc::SwitchRealityResponseProto>(request).Result, StatusCode::SUCCESS);
    ASSERT_EQ(Deltas.size(), 1u);
    // The reality and the payment arrive in one delta, the reality first, so a client never sees
    // one change without the other.
    ASSERT_EQ(Deltas[0].InventoryItem.size(), 2u) << "the reality and the rift energy paid";
    const auto paid = Inventory::RuvadiInventoryItemProto::ParseFrom(Deltas[0].InventoryItem[1].Item());
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->PlayerVaultItem().RefViId, "Currency_RiftEnergy");
    EXPECT_EQ(paid->PlayerVaultItem().Quantity, 10) << "30 held, 20 paid";

    // The first switch left 10 rift energy and the cost is 20, so the second is refused with a
    // status of its own and not with a plain ERR.
    EXPECT_EQ(Call<Rpc::SwitchRealityResponseProto>(request).Result, StatusCode::ERR_INSUFFICIENT_ITEMS_FOR_COST_BOX);
    EXPECT_EQ(Deltas.size(), 1u) << "a refused switch pays nothing and stays where it is";
    request.TargetRealityId = "Prime";
    EXPECT_EQ(Call<Rpc::SwitchRealityResponseProto>(request).Result, StatusCode::SUCCESS) << "Prime costs nothing";
    EXPECT_EQ(Game->TakeCallLines(),
              (std::vector<std::string>{"fake game: SWITCH_REALITY Mirror -> SUCCESS",
                                        "fake game: SWITCH_REALITY Mirror -> ERR_INSUFFICIENT_ITEMS_FOR_COST_BOX",
                                        "fake game: SWITCH_REALITY Prime -> SUCCESS"}));
}

TEST_F(FakeGameServerTest, ConsumesHeldItemsAndFillsAbilitySlots)
{
    InventoryTime = 1000;
    Rpc::ConsumeItemsRequestProto consume;
    auto& spend = consume.Items.emplace_back();
    spend.RefViConsumableId = "Shard_Vexa";
    // Spending 5 leaves 7, so the player starts with 12. The delta carries the amount left and not
    // the amount spent.
    spend.Quantity = 5;
    EXPECT_EQ(Call<Rpc::ConsumeItemsResponseProto>(consume).Status, StatusCode::SUCCESS);
    ASSERT_EQ(Deltas.size(), 1u);
    const auto left = Inventory::RuvadiInventoryItemProto::ParseFrom(Deltas[0].InventoryItem.at(0).Item());
    ASSERT_TRUE(left);
    EXPECT_EQ(left->PlayerVaultItem().Quantity, 7);
    // One more than is held: the request is refused as a whole and the 7 are not used up.
    consume.Items[0].Quantity = 8;
    EXPECT_EQ(Call<Rpc::ConsumeItemsResponseProto>(consume).Status, StatusCode::ERR) << "only 7 held";

    Rpc::UpdateAbilityLoadoutRequestProto loadout;
    // The loadout belongs either to the player or to a hero. This picks the player, whose
    // abilities are kept in the profile record; SetCharacterId further down turns the same request
    // towards a hero.
    loadout.SetIsPlayer(true);
    loadout.RefCcoaAbilityId = "Punch";
    loadout.SlotIndex = 1;
    EXPECT_EQ(Call<Rpc::UpdateAbilityLoadoutResponseProto>(loadout).Status, StatusCode::SUCCESS);
    const auto profile = Inventory::RuvadiInventoryItemProto::ParseFrom(Deltas.back().InventoryItem.at(0).Item());
    ASSERT_TRUE(profile);
    ASSERT_NE(profile->PlayerProfile().AbilityData->SelectedAbilities.Find(1), nullptr);
    EXPECT_EQ(*profile->PlayerProfile().AbilityData->SelectedAbilities.Find(1), "Punch");
    EXPECT_EQ(profile->PlayerProfile().PlayerName, "Agent");
    loadout.SetCharacterId("Quill"); // locked
    EXPECT_EQ(Call<Rpc::UpdateAbilityLoadoutResponseProto>(loadout).Status, StatusCode::ERR);
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

// The free-key tracker of the last delta: the keys waiting and the reset time.
std::pair<std::int32_t, std::int64_t> TrackerOf(const Platform::InventoryDeltaProto& delta)
{
    // Returns the values of the first tracker found, adding up all of its waiting entries.
    for (const auto& entry : delta.InventoryItem)
    {
        const auto record = Inventory::RuvadiInventoryItemProto::ParseFrom(entry.Item());
        if (!record || record->TypeCase() != Inventory::RuvadiInventoryItemProto::TypeOneofCase::AllowanceTracker)
            continue;
        const auto& time = record->AllowanceTracker().AllowanceTimeTracker();
        std::int32_t waiting = 0;
        for (const auto& ready : time.ReadyToCollectAllowanceFromTime)
            waiting += ready.Quantity;
        return {waiting, time.AllowanceFromTimeIntervalTracker.Get().ResetTime};
    }
    // No tracker in the delta gives a pair that no expected step holds, so a missing record cannot
    // pass for an empty one.
    return {-1, -1};
}

TEST_F(FakeGameServerTest, AccruesFreeKeysOverTimeAndCollectsThemIntoTheVault)
{
    InventoryTime = 1000;
    std::int64_t now = 5'000'000;
    // The server reads the local now by reference, so assigning to it in the loop below moves the
    // server's time without any waiting.
    Game->Allowances().SetClock([&] { return now; });
    constexpr auto kInterval = FakeAllowanceHandlers::kKeyIntervalMillis;
    Rpc::UpdateAllowanceTrackerByIdRequestProto update;
    update.TrackerId = "FreeKeysTimeConfig";
    struct Step
    {
        std::int64_t Now;
        bool Stale;
        std::int32_t Waiting;
        std::int64_t ResetTime;
    };
    // The new player has 2 keys waiting and no reset time yet.
    const std::vector<Step> steps = {
        {5'000'000, false, 2, 5'000'000 + kInterval},                           // the first update starts the accrual
        {5'000'000 + kInterval - 1, false, 2, 5'000'000 + kInterval},           // not due yet: nothing moves
        {5'000'000 + kInterval, false, 3, 5'000'000 + 2 * kInterval},           // due: one key accrues
        {6'000'000 + 2 * kInterval, true, 3, 6'000'000 + 2 * kInterval - 1000}, // scripted: left in the past
    };
    for (const auto& step : steps)
    {
        now = step.Now;
        if (step.Stale)
            Game->Allowances().ScriptStaleReset();
        // Emptied at each step, so that Deltas[0] is the delta of this step's update.
        Deltas.clear();
        EXPECT_EQ(Call<Rpc::UpdateAllowanceTrackerByIdResponseProto>(update).Result, StatusCode::SUCCESS);
        ASSERT_EQ(Deltas.size(), 1u);
        EXPECT_EQ(TrackerOf(Deltas[0]), std::make_pair(step.Waiting, step.ResetTime)) << step.Now;
    }

    Rpc::CollectAllowanceByIdRequestProto collect;
    collect.TrackerId = "FreeKeysTimeConfig";
    // Of the 3 waiting keys the first collection takes 1 and the second the other 2. The vault
    // goes from 3 to 4 and then to 6, and a partial collection has a success status of its own.
    Game->Allowances().ScriptPartialCollection(1);
    EXPECT_EQ(Call<Rpc::CollectAllowanceByIdResponseProto>(collect).Result,
              StatusCode::SUCCESS_ALLOWANCE_PARTIALLY_COLLECTED);
    EXPECT_EQ(Game->Allowances().KeysHeld(), 4);
    EXPECT_EQ(Call<Rpc::CollectAllowanceByIdResponseProto>(collect).Result, StatusCode::SUCCESS);
    EXPECT_EQ(Game->Allowances().KeysHeld(), 6);
    EXPECT_EQ(TrackerOf(Deltas.back()).first, 0);
    // Nothing is left to collect, which is reported as an error of its own and not as a success
    // with no keys.
    EXPECT_EQ(Call<Rpc::CollectAllowanceByIdResponseProto>(collect).Result,
              StatusCode::ERR_ALLOWANCE_EMPTY_READY_TO_COLLECT);
    Game->Allowances().ScriptStatus(FakeAllowanceHandlers::kUpdateTracker, StatusCode::ERR);
    EXPECT_EQ(Call<Rpc::UpdateAllowanceTrackerByIdResponseProto>(update).Result, StatusCode::ERR);
    // The scripted ERR went to the call before, so this one is really looked up, and an unknown
    // tracker id gets its own status.
    update.TrackerId = "Elsewhere";
    EXPECT_EQ(Call<Rpc::UpdateAllowanceTrackerByIdResponseProto>(update).Result,
              StatusCode::ERR_ALLOWANCE_TRACKER_NOT_FOUND);
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
