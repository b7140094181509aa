/*
 * Runs a GmtManager against a fake game server and checks which download requests it sends, which
 * templates it holds and announces, and what its cache file contains afterwards. A test usually
 * prepares the cache file and the server's answers first, then creates the manager, drives its
 * startup frame by frame, and finally compares requests, announcements, reports and file. The
 * order matters, because the manager reads the cache and sends its first request during startup.
 * Other tests put templates straight into the manager to check the timed poll and the typed
 * lookups. The helpers at the top build envelopes and serialized replies, and the fixture class
 * records what the manager publishes.
 */
#include "state/GmtManager.h"

#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "protocol/gmt/ClientSettings.msg.h"
#include "protocol/gmt/SysCap.msg.h"
#include "protocol/world/Ui.msg.h"
#include "state/GmtCache.h"
#include "state/api/EvtGmtReceived.h"
#include "state/api/StateChannels.h"
#include "state/tests/ReportRecorder.h"
#include "state/tests/StateFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace Ruvadi::State::Testing
{
namespace
{
using Protos::Gmt::ClientSettingsProto;
using Protos::Gmt::RuvadiGMTProto;
namespace Platform = Corvane::Platform::Internal::Protos;
using ResultCode = Platform::DownloadGmTemplatesResponseProto_Result;
// The method number under which the tests answer, fault and count the template download. All three
// must use the same number as the manager's request, or an answer or fault would miss it.
constexpr std::int32_t kDownload = 340000;

// The fixture's templates, which the download brings in pages of the fake's default size.
std::size_t FixtureTemplates()
{
    // The folder is loaded afresh on every call. A load that fails gives 0 instead of ending the
    // test here.
    const auto data = Plugin::FakeGame::FakeGameData::Load(Plugin::FakeGame::FakeGameData::DefaultFolder());
    return data ? data->Templates.size() : 0;
}

// Besides being compared with the number of requests, this sizes the frame budget of a startup:
// one page arrives per frame, so the tests allow the page count plus 20 frames.
int FixturePages()
{
    const auto data = Plugin::FakeGame::FakeGameData::Load(Plugin::FakeGame::FakeGameData::DefaultFolder());
    return data ? static_cast<int>(Plugin::FakeGame::FakeGameServer::TemplatePageCount(
                      data->Templates, Plugin::FakeGame::TemplatePageSize{}))
                : 0;
}

// The id is the full template id with its prefix, such as "CSET_A", while PollOf and the typed
// lookups take the name without it, "A".
RuvadiGMTProto Settings(const std::string& id, std::uint32_t pollSeconds)
{
    RuvadiGMTProto envelope;
    envelope.TemplateId = id;
    envelope.MutableClientSettings().UpdateGmtPollFrequency = pollSeconds;
    return envelope;
}

// Builds an answer that carries no templates and leaves the page offset at its default, so it can
// stand for a refusal or for a complete answer without changes.
std::string Reply(ResultCode result, std::uint64_t batch, std::vector<std::int32_t> experiments = {})
{
    Platform::DownloadGmTemplatesResponseProto reply;
    reply.Result = result;
    reply.BatchId = batch;
    reply.ExperimentId = std::move(experiments);
    return reply.ToByteArray();
}

// The poll interval of the client settings template of that name, -1 when it is not held.
std::int64_t PollOf(const GmtManager& gmt, const std::string& name)
{
    const auto* settings = gmt.TryGet<ClientSettingsProto>(name);
    // Widening to 64 bits keeps -1 apart from every poll interval, since the field is an unsigned
    // 32-bit number.
    return settings == nullptr ? -1 : static_cast<std::int64_t>(settings->UpdateGmtPollFrequency);
}

// The server's answers to the download, one per request in order; the last one answers every request after it.
struct SequencedAnswer
{
    // Needs at least one entry before the first request arrives, because the index in Answer is
    // the smaller of the two sizes minus one.
    std::vector<std::string> Replies;
    // The raw request bodies in order of arrival. Their number also selects the reply, so clearing
    // the list would start the sequence again.
    std::vector<std::string> Bodies;

    // A static function with a user pointer, as the handler is a plain function pointer. The
    // object behind the pointer must stay alive while requests can arrive, so the tests declare it
    // before the manager.
    static std::int32_t Answer(void* user, std::int32_t /*method*/, const std::uint8_t* body, std::int32_t size,
                               Corvane::Platform::Mirrin::Native::KestroFakeWriteFn write, void* writeContext)
    {
        auto& self = *static_cast<SequencedAnswer*>(user);
        self.Bodies.emplace_back(reinterpret_cast<const char*>(body), static_cast<std::size_t>(size));
        // The current body is already counted here. With three replies, request 1 takes index
        // min(1, 3) - 1 = 0, request 3 takes index 2, and request 5 takes min(5, 3) - 1 = 2 again.
        const auto& reply = self.Replies[std::min(self.Bodies.size(), self.Replies.size()) - 1];
        write(writeContext, reinterpret_cast<const std::uint8_t*>(reply.data()),
              static_cast<std::int32_t>(reply.size()));
        return 1;
    }
};

// A page of the download with the given entries (id and bytes).
std::string Page(ResultCode result, std::uint64_t batch, std::vector<std::pair<std::string, std::string>> entries,
                 std::vector<std::int32_t> experiments = {}, std::int32_t pageOffset = 0)
{
    Platform::DownloadGmTemplatesResponseProto reply;
    reply.Result = result;
    reply.BatchId = batch;
    // This is the offset that the next request has to name, not the place where this page began: a
    // MORE_RESULTS page sent with 1 is followed by a request with PageOffset 1.
    reply.PageOffset = pageOffset;
    reply.ExperimentId = std::move(experiments);
    for (auto& [id, bytes] : entries)
    {
        auto& entry = reply.Template.emplace_back();
        entry.TemplateId = id;
        entry.Data = bytes;
    }
    return reply.ToByteArray();
}

// Bytes that do not parse as an envelope: a field that claims more bytes than follow.
const std::string kUnreadable("\x0a\x7f", 2);

// Subscribes before any manager exists, so that whatever is published during a startup is
// recorded, and gives the tests access to the cache file and the sent requests.
class GmtManagerTest : public StateFixture
{
protected:
    void SetUp() override
    {
        StateFixture::SetUp();
        // Only templates of the ClientSettingsProto kind are recorded. That is why a download of
        // the whole fixture set leaves a single id in Announced.
        m_subs.Move(StateChannels::SubscribeTemplates<ClientSettingsProto>(
            [this](const GmtPair<ClientSettingsProto>& pair) { Announced.push_back(pair.TemplateId); }));
        m_subs.Move(Core::StaticCh<EvtGmtReceived>::Subscribe([this](const EvtGmtReceived&) { ++Received; }));
    }

    // The download requests sent so far, as the server read them.
    [[nodiscard]] std::vector<Platform::DownloadGmTemplatesRequestProto> Requests(const ScriptedAnswer& answer) const
    {
        std::vector<Platform::DownloadGmTemplatesRequestProto> requests;
        for (const auto& body : answer.Bodies)
            requests.push_back(Platform::DownloadGmTemplatesRequestProto::ParseFrom(body).Value());
        return requests;
    }
    // Puts a cache file in place before the manager is created, so that its startup finds a basis
    // to ask from. The assertion ends only this helper when it fails; the calling test goes on.
    void WriteCache(std::int64_t basis, std::vector<std::int32_t> experiments, std::vector<RuvadiGMTProto> templates)
    {
        // The pointers refer to elements of the by-value parameter, which lives until the function
        // returns. The loop has to take each envelope by reference, since a pointer to a loop copy
        // would dangle.
        std::vector<const RuvadiGMTProto*> pointers;
        for (const auto& envelope : templates)
            pointers.push_back(&envelope);
        ASSERT_TRUE(GmtCache::Save(CacheFile(), GmtCache::Serialize(basis, experiments, pointers)));
    }
    // Must name the file the manager uses inside the folder given to its constructor; otherwise
    // prepared caches would not be found and the checks would look at the wrong place.
    [[nodiscard]] std::filesystem::path CacheFile() const { return Folder / "gmt.dat"; }
    // Returns the file unparsed, so that two states can be compared byte for byte. A file that
    // cannot be opened reads as an empty string.
    [[nodiscard]] std::string CacheBytes() const
    {
        std::ifstream in(CacheFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A second overload is needed because the two answer types share no base; both just collect
    // request bodies.
    [[nodiscard]] std::vector<Platform::DownloadGmTemplatesRequestProto> Requests(const SequencedAnswer& answer) const
    {
        std::vector<Platform::DownloadGmTemplatesRequestProto> requests;
        for (const auto& body : answer.Bodies)
            requests.push_back(Platform::DownloadGmTemplatesRequestProto::ParseFrom(body).Value());
        return requests;
    }
    // Counts the single download calls, not the batches that carry them: a batch with two
    // downloads adds 2.
    [[nodiscard]] std::int32_t DownloadBatches() const
    {
        std::int32_t count = 0;
        for (const auto& batch : SentBatches())
            count += static_cast<std::int32_t>(std::count(batch.begin(), batch.end(), kDownload));
        return count;
    }

    // Full template ids in the order they were announced. A test that runs two managers in a row
    // clears this between them.
    std::vector<std::string> Announced;
    int Received = 0;
    // Collects the manager's reports as text. A request line gives the basis, the batch and the
    // page offset, so "request 7001 0 0" asks for changes since 7001 and names no batch yet; a
    // written line gives the number of templates and the basis.
    ReportRecorder Reports;

private:
    // The handlers write to Announced and Received. Members are destroyed in reverse order, so
    // this list, declared last, goes before the fields its handlers use.
    Core::ChList m_subs;
};

TEST_F(GmtManagerTest, RegistersAsGmtManagerAfterLoginAndThePlayer)
{
    // Constructing the manager is enough to register it; no startup is needed for the dependencies
    // to be listed.
    GmtManager gmt(Folder.string());
    EXPECT_EQ(Systems.Dependencies["gmt_manager"], (std::vector<std::string>{"auth_manager", "player_manager"}));
}

TEST_F(GmtManagerTest, AColdStartDownloadsEveryPageFromBasisZeroAndWritesTheCache)
{
    GmtManager gmt(Folder.string());
    ASSERT_TRUE(StartSystem(gmt, FixturePages() + 20)); // a page a frame
    // Equality rather than a lower bound: each page is asked for exactly once.
    EXPECT_EQ(DownloadBatches(), FixturePages());
    EXPECT_EQ(gmt.BasisBatchId(), 7001);
    EXPECT_EQ(Received, 1);
    EXPECT_EQ(Announced, (std::vector<std::string>{"CSET_ClientSettings"}));
    ASSERT_NE(gmt.TryGet<ClientSettingsProto>("ClientSettings"), nullptr);
    EXPECT_EQ(gmt.TryGet<ClientSettingsProto>("ClientSettings")->UpdateGmtPollFrequency, 10u);

    const auto cache = GmtCache::Load(CacheFile());
    ASSERT_TRUE(cache) << cache.Error().Message;
    EXPECT_EQ(cache->BasisBatchId, 7001);
    // The file holds the complete set, not just the templates of the last page.
    EXPECT_EQ(cache->Templates.size(), gmt.Count());
    std::ifstream file(CacheFile(), std::ios::binary);
    // The first byte of the file is the cache version. A file that starts with 2 is refused in a
    // later test with "cache version 2, not 3".
    EXPECT_EQ(file.get(), 3);
    // Every request and page is reported, the file's absence first and its writing last.
    std::vector<std::string> expected = {"cache Missing"};
    const auto fixtures = Plugin::FakeGame::FakeGameData::Load(Plugin::FakeGame::FakeGameData::DefaultFolder());
    ASSERT_TRUE(fixtures);
    const auto templates = fixtures->Templates.size();
    // Walks the same page borders as the fake server. If five templates came two to a page, the
    // pages would be 0 to 2, 2 to 4 and 4 to 5: the requests name offsets 0, 2 and 4, and only the
    // last page says COMPLETE.
    for (std::size_t offset = 0, end = 0; offset < templates; offset = end)
    {
        end = Plugin::FakeGame::FakeGameServer::TemplatePageEnd(fixtures->Templates, offset,
                                                                Plugin::FakeGame::TemplatePageSize{});
        // The first request knows no batch yet; the pages after it continue the fake's batch.
        expected.push_back("request 0 " + std::string(offset == 0 ? "0" : "7001") + " " + std::to_string(offset));
        expected.push_back("page " + std::to_string(end - offset) + " 0 " +
                           (end >= templates ? "COMPLETE" : "MORE_RESULTS"));
    }
    // The cache is written once, after the last page, and not after each one.
    expected.push_back("written " + std::to_string(templates) + " 7001");
    EXPECT_EQ(Reports.Texts, expected);
}

TEST_F(GmtManagerTest, AWarmStartSendsItsBasisAnnouncesTheCachedTemplatesOnceAndWritesNothing)
{
    {
        // This manager only fills the cache file. It is gone before the second one starts, which
        // therefore gets its templates from the file.
        GmtManager cold(Folder.string());
        ASSERT_TRUE(StartSystem(cold, FixturePages() + 20)); // a page a frame
    }
    const auto before = std::filesystem::last_write_time(CacheFile());
    // Drops what the cold start announced and reported, since the expectations below are about the
    // second manager alone.
    Announced.clear();
    Reports.Texts.clear();
    ScriptedAnswer downloads;
    // The same batch as the cached basis and no entries: the server has nothing newer, so there is
    // nothing to write.
    downloads.Reply = Reply(ResultCode::COMPLETE, 7001);
    Answer(kDownload, downloads);
    GmtManager warm(Folder.string());
    ASSERT_TRUE(StartSystem(warm, FixturePages() + 20));
    EXPECT_EQ(Reports.Texts, (std::vector<std::string>{"cache Read " + std::to_string(FixtureTemplates()) + " 7001",
                                                       "request 7001 0 0", "page 0 0 COMPLETE"}));
    ASSERT_EQ(downloads.Bodies.size(), 1u);
    EXPECT_EQ(Requests(downloads)[0].BasisBatchId, 7001);
    EXPECT_TRUE(Requests(downloads)[0].ApplyExperiments);
    EXPECT_EQ(Announced, (std::vector<std::string>{"CSET_ClientSettings"}));
    // An unchanged modification time shows that the file was not even rewritten with equal
    // content.
    EXPECT_EQ(std::filesystem::last_write_time(CacheFile()), before);
    EXPECT_EQ(warm.Count(), FixtureTemplates());
}

TEST_F(GmtManagerTest, APageChainKeepsTheOldBasisUntilTheLastPage)
{
    {
        GmtManager cold(Folder.string());
        ASSERT_TRUE(StartSystem(cold, FixturePages() + 20)); // a page a frame
    }
    // Publishes a batch on top of 7001 with three changed templates, a list of ids to remove and
    // the batch's experiments. SCI_map is one of the removed ids and must be gone from the held
    // set afterwards.
    Game->PublishTemplateBatch(
        Plugin::FakeGame::TemplateBatch{7002,
                                        {{"CSET_A", Settings("CSET_A", 1).ToByteArray()},
                                         {"CSET_B", Settings("CSET_B", 2).ToByteArray()},
                                         {"CSET_ClientSettings", Settings("CSET_ClientSettings", 20).ToByteArray()}},
                                        {"SCI_map", "SCI_unknown"},
                                        {3, 4}});
    // Two templates a page: the batch's three changes come as a chain of two pages.
    Game->SetTemplatePageSize({2, Plugin::FakeGame::TemplatePageSize{}.MaxBytes});
    Announced.clear();
    GmtManager warm(Folder.string());
    ASSERT_TRUE(StartSystem(warm, FixturePages() + 20));
    EXPECT_EQ(DownloadBatches(), FixturePages() + 2); // the cold start's pages, then the batch's two
    EXPECT_EQ(warm.BasisBatchId(), 7002);
    EXPECT_EQ(warm.BasisExperiments(), (std::vector<std::int32_t>{3, 4}));
    EXPECT_EQ(warm.FindTemplate("SCI_map"), nullptr);
    // The cold start held 10 here, so 20 proves that the value came from the new batch and not
    // from the cache.
    EXPECT_EQ(warm.TryGet<ClientSettingsProto>("ClientSettings")->UpdateGmtPollFrequency, 20u);
    // Changed templates as their page arrives; none of the cached ones is left unchanged of this kind.
    EXPECT_EQ(Announced, (std::vector<std::string>{"CSET_A", "CSET_B", "CSET_ClientSettings"}));
    const auto cache = GmtCache::Load(CacheFile());
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->BasisBatchId, 7002);
    EXPECT_EQ(cache->Experiments, (std::vector<std::int32_t>{3, 4}));
}

TEST_F(GmtManagerTest, APageRequestNamesTheOldBasisAndPassesTheAnswersBatchPageAndExperiments)
{
    // The cached experiment differs from the one in the answer, 1 against 8, so that the checks
    // below can tell the two experiment lists of a request apart.
    WriteCache(7001, {1}, {Settings("CSET_ClientSettings", 10)});
    ScriptedAnswer downloads;
    Platform::DownloadGmTemplatesResponseProto more;
    // The scripted answer is the same for every request and always promises more, so this download
    // cannot finish. The test therefore steps the frames itself instead of waiting for a completed
    // startup.
    more.Result = ResultCode::MORE_RESULTS;
    more.BatchId = 7005;
    more.PageOffset = 2;
    more.ExperimentId = {8};
    downloads.Reply = more.ToByteArray();
    Answer(kDownload, downloads);
    GmtManager gmt(Folder.string());
    (void)gmt.Startup(0);
    Frame();
    // A lower bound, because every answer triggers another request; only the second one is
    // examined.
    ASSERT_GE(downloads.Bodies.size(), 2u);
    const auto page = Requests(downloads)[1];
    EXPECT_EQ(page.BasisBatchId, 7001);
    EXPECT_EQ(page.BatchId, 7005);
    EXPECT_EQ(page.PageOffset, 2);
    EXPECT_EQ(page.BasisExperimentId, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(page.ExperimentId, (std::vector<std::int32_t>{8}));
    // Batch 7005 was announced by a page but is not complete, so it must not become the basis yet.
    EXPECT_EQ(gmt.BasisBatchId(), 7001);
}

// A result by which the server turns down the basis, together with the name the test gets in the
// output.
struct DropCase
{
    const char* Name;
    ResultCode Result;
};

class InvalidBasis : public GmtManagerTest, public testing::WithParamInterface<DropCase>
{
};

TEST_P(InvalidBasis, AsksForEverythingAndKeepsTheHeldSetAndTheCacheUntilItArrives)
{
    WriteCache(7001, {1, 2}, {Settings("CSET_ClientSettings", 10)});
    const auto before = CacheBytes();
    ScriptedAnswer downloads;
    // The refusal answers every request, so both the request for changes and the request for
    // everything that follows it are turned down.
    downloads.Reply = Reply(GetParam().Result, 0);
    Answer(kDownload, downloads);
    GmtManager gmt(Folder.string());
    (void)gmt.Startup(0);
    Frame();
    ASSERT_GE(downloads.Bodies.size(), 2u);
    const auto requests = Requests(downloads);
    EXPECT_EQ(requests[0].BasisBatchId, 7001);
    // Basis 0 together with an empty list of basis experiments is how the manager asks for
    // everything.
    EXPECT_EQ(requests[1].BasisBatchId, 0);
    EXPECT_TRUE(requests[1].BasisExperimentId.empty());
    EXPECT_TRUE(requests[1].ApplyExperiments);
    // The full request refused as well: no loop of requests, but a pause as after a failure.
    Frame();
    Frame();
    // Two more frames have passed without a third request.
    EXPECT_EQ(downloads.Bodies.size(), 2u);
    EXPECT_TRUE(ConsoleHas("the server refused a download of everything"));
    // Nothing replaced them, so the templates and their cache are as they were.
    EXPECT_EQ(gmt.Count(), 1u);
    ASSERT_NE(gmt.TryGet<ClientSettingsProto>("ClientSettings"), nullptr);
    // The second request named basis 0, but that concerned the request alone; the manager still
    // reports the basis of the templates it holds.
    EXPECT_EQ(gmt.BasisBatchId(), 7001);
    EXPECT_EQ(CacheBytes(), before);
}

// All these results take the same path, including UNSET, the result of an answer that states none.
INSTANTIATE_TEST_SUITE_P(Results, InvalidBasis,
                         testing::Values(DropCase{"Unset", ResultCode::UNSET},
                                         DropCase{"BatchIdNotLive", ResultCode::BATCH_ID_NOT_LIVE},
                                         DropCase{"InvalidBasisBatchId", ResultCode::INVALID_BASIS_BATCH_ID},
                                         DropCase{"WrongExperiments", ResultCode::WRONG_EXPERIMENTS}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GmtManagerTest, AFailedFullRequestAfterARefusedBasisLosesNoTemplate)
{
    WriteCache(7001, {1}, {Settings("CSET_ClientSettings", 10), Settings("CSET_Old", 5)});
    const auto before = CacheBytes();
    ScriptedAnswer downloads;
    downloads.Reply = Reply(ResultCode::INVALID_BASIS_BATCH_ID, 0);
    Answer(kDownload, downloads);
    GmtManager gmt(Folder.string());
    (void)gmt.Startup(0);
    // Set after the first Startup call, so that the first request still gets the refusal. Set any
    // earlier, the request for changes would fail instead and the basis would never be refused.
    Fake.SetRpcFault(kDownload, 6, 0, 0); // the full request fails: ServerError
    Frame();
    Frame();
    // One request for changes and one for everything; the failed one is not repeated within these
    // frames.
    EXPECT_EQ(DownloadBatches(), 2);
    EXPECT_TRUE(ConsoleHas("template download failed"));
    // CSET_Old would be lost if the held set were cleared when the basis is refused rather than
    // when the replacement is complete.
    EXPECT_EQ(gmt.Count(), 2u);
    EXPECT_EQ(PollOf(gmt, "Old"), 5);
    EXPECT_EQ(gmt.BasisBatchId(), 7001);
    EXPECT_EQ(CacheBytes(), before);
}

TEST_F(GmtManagerTest, AReplacementAfterARefusedBasisTakesOverWholeOnceItsLastPageArrives)
{
    WriteCache(7001, {1}, {Settings("CSET_ClientSettings", 10), Settings("CSET_Old", 5)});
    SequencedAnswer downloads;
    // A refusal, then a replacement in two pages. CSET_Old is in neither page, so it has to
    // disappear once the replacement takes over.
    downloads.Replies = {
        Reply(ResultCode::WRONG_EXPERIMENTS, 0),
        Page(ResultCode::MORE_RESULTS, 8000, {{"CSET_New", Settings("CSET_New", 1).ToByteArray()}}, {5}, 1),
        Page(ResultCode::COMPLETE, 8000, {{"CSET_ClientSettings", Settings("CSET_ClientSettings", 30).ToByteArray()}},
             {5}),
    };
    Fake.SetRpcHandler(kDownload, &SequencedAnswer::Answer, &downloads);
    GmtManager gmt(Folder.string());
    (void)gmt.Startup(0);
    Frame(); // refused: the full request goes out
    Frame(); // its first page
    // The request from basis 7001, the request for everything, and the one for the second page.
    ASSERT_EQ(downloads.Bodies.size(), 3u);
    // Until the last page the held set is the old one, and nothing of the new one is announced.
    EXPECT_NE(gmt.FindTemplate("CSET_Old"), nullptr);
    EXPECT_EQ(gmt.FindTemplate("CSET_New"), nullptr);
    EXPECT_EQ(PollOf(gmt, "ClientSettings"), 10);
    EXPECT_TRUE(Announced.empty());
    const auto page = Requests(downloads)[2];
    // The pages of a replacement keep asking from basis 0, although the manager still holds the
    // set of 7001.
    EXPECT_EQ(page.BasisBatchId, 0);
    EXPECT_TRUE(page.BasisExperimentId.empty());
    EXPECT_EQ(page.BatchId, 8000);
    EXPECT_EQ(page.PageOffset, 1);

    // Continues the startup by hand until it reports Done, as the checks in between needed it
    // stopped halfway.
    ASSERT_TRUE(FramesUntil([&] { return gmt.Startup(1.0F / 30) == Core::RepeatCall::Done; }));
    EXPECT_EQ(gmt.Count(), 2u);
    EXPECT_EQ(gmt.FindTemplate("CSET_Old"), nullptr);
    EXPECT_NE(gmt.FindTemplate("CSET_New"), nullptr);
    EXPECT_EQ(PollOf(gmt, "ClientSettings"), 30);
    EXPECT_EQ(gmt.BasisBatchId(), 8000);
    EXPECT_EQ(gmt.BasisExperiments(), (std::vector<std::int32_t>{5}));
    // CSET_New came with the first page yet is announced second: the new set is announced after
    // its last page, and the expected order is that of the ids, not of arrival.
    EXPECT_EQ(Announced, (std::vector<std::string>{"CSET_ClientSettings", "CSET_New"}));
    EXPECT_EQ(Received, 1);
    const auto cache = GmtCache::Load(CacheFile());
    ASSERT_TRUE(cache) << cache.Error().Message;
    EXPECT_EQ(cache->BasisBatchId, 8000);
    EXPECT_EQ(cache->Templates.size(), 2u);
}

TEST_F(GmtManagerTest, AnEntryThatDoesNotParseKeepsTheOldBasisAndTheBatchIsAskedForAgain)
{
    WriteCache(7001, {1}, {Settings("CSET_ClientSettings", 10), Settings("CSET_A", 1)});
    SequencedAnswer downloads;
    // Both answers carry batch 7002. In the first, CSET_A cannot be parsed while CSET_B can; in
    // the second, both can.
    downloads.Replies = {
        Page(ResultCode::COMPLETE, 7002, {{"CSET_A", kUnreadable}, {"CSET_B", Settings("CSET_B", 2).ToByteArray()}},
             {1, 3}),
        Page(ResultCode::COMPLETE, 7002,
             {{"CSET_A", Settings("CSET_A", 9).ToByteArray()}, {"CSET_B", Settings("CSET_B", 2).ToByteArray()}},
             {1, 3}),
    };
    Fake.SetRpcHandler(kDownload, &SequencedAnswer::Answer, &downloads);
    GmtManager gmt(Folder.string());
    ASSERT_TRUE(StartSystem(gmt));
    // The rest of the page is in use; the unreadable one stays as it was, and so does the basis.
    EXPECT_EQ(PollOf(gmt, "B"), 2);
    EXPECT_EQ(PollOf(gmt, "A"), 1);
    EXPECT_EQ(gmt.BasisBatchId(), 7001);
    EXPECT_EQ(gmt.BasisExperiments(), (std::vector<std::int32_t>{1}));
    auto cache = GmtCache::Load(CacheFile());
    ASSERT_TRUE(cache) << cache.Error().Message;
    // The file holds the new CSET_B but still names 7001. Had it named 7002, a later start would
    // ask only for changes after that batch and CSET_A would stay outdated.
    EXPECT_EQ(cache->BasisBatchId, 7001);
    // The settings, the old CSET_A and the new CSET_B.
    EXPECT_EQ(cache->Templates.size(), 3u);

    // After the pause the old basis is asked from again, and the entry, readable now, brings the new one.
    gmt.AfterStartup();
    // Allows up to 120 frames of 0.1 s, about 12 s, for the pause to pass and the second answer to
    // arrive.
    EXPECT_TRUE(FramesUntil([&] { return gmt.BasisBatchId() == 7002; }, 120, 0.1F));
    ASSERT_EQ(downloads.Bodies.size(), 2u);
    EXPECT_EQ(Requests(downloads)[1].BasisBatchId, 7001);
    EXPECT_EQ(PollOf(gmt, "A"), 9);
    EXPECT_EQ(gmt.BasisExperiments(), (std::vector<std::int32_t>{1, 3}));
    cache = GmtCache::Load(CacheFile());
    ASSERT_TRUE(cache) << cache.Error().Message;
    EXPECT_EQ(cache->BasisBatchId, 7002);
    // Every test here that calls AfterStartup also calls BeforeShutdown before its manager is
    // destroyed.
    gmt.BeforeShutdown();
}

TEST_F(GmtManagerTest, AnUnreadableEntryOfAReplacementKeepsItsHeldVersionAndClaimsNoBasis)
{
    WriteCache(7001, {1}, {Settings("CSET_ClientSettings", 10), Settings("CSET_A", 1), Settings("CSET_Old", 5)});
    SequencedAnswer downloads;
    downloads.Replies = {
        Reply(ResultCode::INVALID_BASIS_BATCH_ID, 0),
        Page(ResultCode::COMPLETE, 8000,
             {{"CSET_ClientSettings", Settings("CSET_ClientSettings", 10).ToByteArray()}, {"CSET_A", kUnreadable}},
             {5}),
    };
    Fake.SetRpcHandler(kDownload, &SequencedAnswer::Answer, &downloads);
    GmtManager gmt(Folder.string());
    ASSERT_TRUE(StartSystem(gmt));
    EXPECT_EQ(gmt.FindTemplate("CSET_Old"), nullptr);
    EXPECT_EQ(PollOf(gmt, "A"), 1);
    // Neither basis describes this set: CSET_Old of 7001 is gone, and the CSET_A of 8000 could not
    // be read. With 0 the next download asks for everything again.
    EXPECT_EQ(gmt.BasisBatchId(), 0);
    const auto cache = GmtCache::Load(CacheFile());
    ASSERT_TRUE(cache) << cache.Error().Message;
    EXPECT_EQ(cache->BasisBatchId, 0);
    // The settings from the replacement and the held CSET_A, kept because its new version did not
    // parse.
    EXPECT_EQ(cache->Templates.size(), 2u);
}

TEST_F(GmtManagerTest, AnEmptyCompleteAnswerWritesNothingAndAnnouncesTheCacheOnce)
{
    WriteCache(7001, {1}, {Settings("CSET_ClientSettings", 10)});
    const auto before = std::filesystem::last_write_time(CacheFile());
    ScriptedAnswer downloads;
    // Batch and experiments both equal the cached ones. A difference in the experiments alone
    // would cause a write, as the next test shows.
    downloads.Reply = Reply(ResultCode::COMPLETE, 7001, {1});
    Answer(kDownload, downloads);
    GmtManager gmt(Folder.string());
    ASSERT_TRUE(StartSystem(gmt, FixturePages() + 20)); // a page a frame
    EXPECT_EQ(Announced, (std::vector<std::string>{"CSET_ClientSettings"}));
    // The event is sent even when the answer brought no change, so a listener can rely on it to
    // learn that the download is through.
    EXPECT_EQ(Received, 1);
    EXPECT_EQ(std::filesystem::last_write_time(CacheFile()), before);
}

TEST_F(GmtManagerTest, TheSameExperimentsInAnotherOrderAreAdoptedAndSaved)
{
    WriteCache(7001, {1, 2}, {Settings("CSET_ClientSettings", 10)});
    ScriptedAnswer downloads;
    // The same batch and no templates; just the order of the experiments differs from the cached
    // {1, 2}. The lists are compared in order, so this counts as a change and the file is written
    // again.
    downloads.Reply = Reply(ResultCode::COMPLETE, 7001, {2, 1});
    Answer(kDownload, downloads);
    GmtManager gmt(Folder.string());
    ASSERT_TRUE(StartSystem(gmt, FixturePages() + 20)); // a page a frame
    EXPECT_EQ(gmt.BasisExperiments(), (std::vector<std::int32_t>{2, 1}));
    const auto cache = GmtCache::Load(CacheFile());
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->Experiments, (std::vector<std::int32_t>{2, 1}));
}

TEST_F(GmtManagerTest, ACorruptCacheIsDeletedAndTheDownloadStartsFromBasisZero)
{
    // The first byte, 2, is read as the cache version. The escape ends before the "g", which is no
    // hexadecimal digit, so the literal has 1 + 7 = 8 bytes.
    std::ofstream(CacheFile(), std::ios::binary) << std::string("\x02garbage", 8);
    ScriptedAnswer downloads;
    downloads.Reply = Reply(ResultCode::COMPLETE, 9000);
    Answer(kDownload, downloads);
    GmtManager gmt(Folder.string());
    ASSERT_TRUE(StartSystem(gmt, FixturePages() + 20)); // a page a frame
    ASSERT_EQ(downloads.Bodies.size(), 1u);
    EXPECT_EQ(Requests(downloads)[0].BasisBatchId, 0);
    EXPECT_TRUE(Requests(downloads)[0].BasisExperimentId.empty());
    const auto cache = GmtCache::Load(CacheFile());
    ASSERT_TRUE(cache) << cache.Error().Message; // rebuilt from the answer
    EXPECT_EQ(cache->BasisBatchId, 9000);
    EXPECT_EQ(Reports.Of("cache"), (std::vector<std::string>{"cache Dropped: cache version 2, not 3"}));
    // A set without templates is written too, because the basis moved from 0 to 9000 and the next
    // start has to know it.
    EXPECT_EQ(Reports.Of("written"), (std::vector<std::string>{"written 0 9000"}));
}

// One way in which the cache file can fail, and the text of the log line expected for it.
struct CacheFaultCase
{
    const char* Name;
    bool CacheIsAFolder; // else a file of another version
    const char* Line;
};

class CacheFault : public GmtManagerTest, public testing::WithParamInterface<CacheFaultCase>
{
};

TEST_P(CacheFault, IsLoggedAtTheExceptionLevel)
{
    if (GetParam().CacheIsAFolder)
    {
        // Neither read nor replaced: a folder that is not empty stays where the file would go.
        std::filesystem::create_directories(CacheFile() / "inside");
    }
    else
        std::ofstream(CacheFile(), std::ios::binary) << std::string("\x02garbage", 8);
    // Collects the level of each line that contains the expected text. Comparing with a list of
    // one entry checks the level and also that the line is logged just once.
    std::vector<Core::LogLevel> levels;
    // The subscription is held for the whole test and made before the manager exists, since the
    // load error is logged during startup.
    const auto subscription = Core::StaticCh<Core::LogGroup::EvtLog>::Subscribe(
        [&](const Core::LogGroup::EvtLog& line)
        {
            if (line.Message.find(GetParam().Line) != std::string::npos)
                levels.push_back(line.Level);
        });
    ScriptedAnswer downloads;
    downloads.Reply = Reply(ResultCode::COMPLETE, 9000);
    Answer(kDownload, downloads);
    GmtManager gmt(Folder.string());
    // A cache that cannot be read or written does not stop the startup from completing.
    ASSERT_TRUE(StartSystem(gmt));
    EXPECT_EQ(levels, (std::vector<Core::LogLevel>{Core::LogLevel::Exception}));
}

INSTANTIATE_TEST_SUITE_P(Cases, CacheFault,
                         testing::Values(CacheFaultCase{"Unreadable", false, "Error loading cached GMTs."},
                                         CacheFaultCase{"Unwritable", true, "Error saving GMTs to cache."}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A cache beyond the cap is not read at all (an 8 GiB sparse file would otherwise be taken into memory whole).
TEST_F(GmtManagerTest, AnOversizedCacheIsDroppedUnreadAndDownloadedAgain)
{
    {
        // The file only gets a size, without any data being written, so it takes hardly any disk
        // space. The block closes the descriptor before the manager opens the file.
        const int fd = ::open(CacheFile().c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        // 8 << 30 is 8,589,934,592 bytes. The shift has to be done in off_t, as the result does
        // not fit a 32-bit int.
        ASSERT_EQ(::ftruncate(fd, off_t{8} << 30), 0);
        ::close(fd);
    }
    ScriptedAnswer downloads;
    downloads.Reply = Reply(ResultCode::COMPLETE, 9000);
    Answer(kDownload, downloads);
    GmtManager gmt(Folder.string());
    ASSERT_TRUE(StartSystem(gmt, FixturePages() + 20)); // a page a frame
    ASSERT_EQ(downloads.Bodies.size(), 1u);
    EXPECT_EQ(Requests(downloads)[0].BasisBatchId, 0);
    const auto reports = Reports.Of("cache");
    ASSERT_EQ(reports.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests for a prefix. The message
    // is compared in parts, which leaves its remaining wording open.
    EXPECT_EQ(reports[0].rfind("cache Dropped: ", 0), 0u) << reports[0];
    EXPECT_NE(reports[0].find("larger than"), std::string::npos) << reports[0];
    const auto cache = GmtCache::Load(CacheFile());
    ASSERT_TRUE(cache) << cache.Error().Message; // rebuilt from the answer
    EXPECT_EQ(cache->BasisBatchId, 9000);
}

TEST_F(GmtManagerTest, AFailedCallKeepsTheCacheAndBasisAndIsAskedAgainAfterAPause)
{
    WriteCache(7001, {}, {Settings("CSET_ClientSettings", 10)});
    const auto bytes = [this]
    {
        std::ifstream in(CacheFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const auto before = bytes();
    // Set before the startup, so that the very first request fails.
    Fake.SetRpcFault(kDownload, 6, 0, 0); // ServerError
    GmtManager gmt(Folder.string());
    (void)gmt.Startup(0);
    // One frame of 1/30 s each: the first pause is 2 s, so the second try goes out after about 60 frames.
    for (int i = 0; i < 30; ++i)
        (void)gmt.Startup(1.0F / 30);
    Frame();
    // Thirty steps of 1/30 s make about 1 s, half of the 2 s pause, so the failed request is still
    // the only one.
    EXPECT_EQ(DownloadBatches(), 1);
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(gmt.BasisBatchId(), 7001);
    EXPECT_FALSE(gmt.GotAll());
    EXPECT_TRUE(ConsoleHas("template download failed"));

    // Clears the fault, so that the second try is answered by the fake server.
    Fake.SetRpcFault(kDownload, 0, 0, 0);
    // Steps of 0.25 s use up the rest of the pause quickly; the 40 steps are only an upper bound.
    EXPECT_TRUE(FramesUntil([&] { return gmt.Startup(0.25F) == Core::RepeatCall::Done; }, 40, 0.25F));
    EXPECT_EQ(DownloadBatches(), 2);
    EXPECT_EQ(gmt.BasisBatchId(), 7001);
    // The failed attempt sent no event; the one counted here belongs to the successful retry.
    EXPECT_EQ(Received, 1);
    // The retry is a request of its own; the poll started none.
    EXPECT_EQ(Reports.Of("request"), (std::vector<std::string>{"request 7001 0 0", "request 7001 0 0"}));
    EXPECT_TRUE(Reports.Of("poll").empty());
}

TEST_F(GmtManagerTest, WithoutADataFolderTheTemplatesStayInMemoryAndNoFileIsWritten)
{
    GmtManager gmt("");
    ASSERT_TRUE(StartSystem(gmt, FixturePages() + 20)); // a page a frame
    EXPECT_EQ(gmt.Count(), FixtureTemplates());
    // Without a path there is neither a read nor a write: NoDataFolder is the only cache report,
    // and no written report follows.
    EXPECT_FALSE(gmt.CachePath().has_value());
    EXPECT_TRUE(std::filesystem::is_empty(Folder));
    EXPECT_EQ(Reports.Of("cache"), (std::vector<std::string>{"cache NoDataFolder"}));
    EXPECT_TRUE(Reports.Of("written").empty());
}

// Interval is in seconds and is used only when WithSettings is true. WaitMs is how far the clock
// moves before the poll is checked, and it may be negative.
struct PollCase
{
    const char* Name;
    bool WithSettings;
    std::uint32_t Interval;
    std::int64_t WaitMs;
    bool Polls;
};

class TemplatePoll : public GmtManagerTest, public testing::WithParamInterface<PollCase>
{
};

TEST_P(TemplatePoll, StartsADownloadOnlyOnceTheIntervalHasPassed)
{
    GmtManager gmt(Folder.string());
    std::vector<RuvadiGMTProto> templates;
    if (GetParam().WithSettings)
        templates.push_back(Settings("CSET_ClientSettings", GetParam().Interval));
    // Puts the set in place without a download, so a request counted below can only come from the
    // poll.
    gmt.SetTemplates(std::move(templates));
    gmt.AfterStartup();
    // The poll goes by this clock and not by frame time: a single frame of 0.1 s follows, however
    // long the wait is.
    m_clock->SetUnixMillis(m_clock->UnixMillis() + GetParam().WaitMs);
    Loop.Frame(0.1F);
    EXPECT_EQ(gmt.DownloadInFlight(), GetParam().Polls);
    EXPECT_EQ(DownloadBatches(), GetParam().Polls ? 1 : 0);
    EXPECT_EQ(Reports.Of("poll").size(), GetParam().Polls ? 1u : 0u);
    gmt.BeforeShutdown();
}

// The cases fix a comparison of whole seconds that must exceed the interval: 10,000 ms gives 10,
// not more than 10, so no poll, while 11,000 ms gives 11 and polls. With interval 0, 500 ms gives
// 0 and waits, and 1,000 ms gives 1 and polls. A clock that moved back polls at once, so a wrong
// earlier time cannot hold the poll up.
INSTANTIATE_TEST_SUITE_P(Cases, TemplatePoll,
                         testing::Values(PollCase{"IntervalNotYetPassed", true, 10, 10'000, false},
                                         PollCase{"IntervalPassed", true, 10, 11'000, true},
                                         PollCase{"IntervalZeroWithinTheSecond", true, 0, 500, false},
                                         PollCase{"IntervalZeroAfterAWholeSecond", true, 0, 1'000, true},
                                         PollCase{"NoSettingsTemplateWaitsAnHour", false, 0, 3'600'000, false},
                                         PollCase{"NoSettingsTemplateAfterAnHour", false, 0, 3'601'000, true},
                                         PollCase{"TheClockMovedBack", true, 10, -5'000, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GmtManagerTest, APollStartsNoDownloadWhileOneRuns)
{
    GmtManager gmt(Folder.string());
    // With interval 0, each of the 5 s jumps below is enough for a poll. The second starts nothing
    // because the first download is still running.
    gmt.SetTemplates({Settings("CSET_ClientSettings", 0)});
    gmt.AfterStartup();
    m_clock->SetUnixMillis(m_clock->UnixMillis() + 5'000);
    Loop.Frame(0.1F);
    m_clock->SetUnixMillis(m_clock->UnixMillis() + 5'000);
    Loop.Frame(0.1F);
    EXPECT_EQ(DownloadBatches(), 1);
    gmt.BeforeShutdown();
}

TEST_F(GmtManagerTest, LookupsByKindAndName)
{
    GmtManager gmt(Folder.string());
    RuvadiGMTProto capability;
    // A capability under the prefix of the client settings, to show that the lists go by the
    // payload's kind and not by the id.
    capability.TemplateId = "CSET_Caps";
    capability.MutableSysCap().Order = 1;
    gmt.SetTemplates({Settings("CSET_ClientSettings", 10), Settings("CSET_Other", 5), capability});
    EXPECT_EQ(gmt.TryGet<ClientSettingsProto>("Missing"), nullptr);
    EXPECT_EQ(gmt.Get<ClientSettingsProto>("ClientSettings").UpdateGmtPollFrequency, 10u);
    try
    {
        (void)gmt.Get<ClientSettingsProto>("Missing");
        ADD_FAILURE() << "no failure";
    }
    catch (const StateNotFoundError& e)
    {
        // The message names the entry as the caller asked for it, without the prefix.
        EXPECT_STREQ(e.what(), "No ClientSettingsProto entry named 'Missing' found");
    }

    const auto all = gmt.GetAll<ClientSettingsProto>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].first, "CSET_ClientSettings");
    EXPECT_EQ(all[1].first, "CSET_Other");
    // The same shared list is returned until the templates change, so repeated calls do not build
    // it again.
    EXPECT_EQ(gmt.GetAll<ClientSettingsProto>().Shared(), all.Shared());
    // SetTemplates replaces the whole set, so one template is left, not three.
    gmt.SetTemplates({Settings("CSET_Third", 1)});
    EXPECT_EQ(gmt.GetAll<ClientSettingsProto>().size(), 1u);
    EXPECT_EQ(all.size(), 2u); // the earlier list stays whole for its holder
    EXPECT_EQ(all[1].second.UpdateGmtPollFrequency, 5u);
}

// The names a refusal offers: those of the one kind, each without its prefix once, as Find takes them; a template of
// another kind under the kind's prefix is no name of it.
TEST_F(GmtManagerTest, NamesOfAKindAreItsTemplatesIdsWithoutThePrefix)
{
    GmtManager gmt(Folder.string());
    RuvadiGMTProto capability;
    capability.TemplateId = "CSET_Caps";
    capability.MutableSysCap().Order = 1;
    gmt.SetTemplates({Settings("CSET_ClientSettings", 10), Settings("CSET_CSET_Twice", 5), capability});
    // The prefix is taken off once, so "CSET_CSET_Twice" becomes "CSET_Twice"; TrimPrefix would
    // leave just "Twice". The result is sorted, upper-case "S" before lower-case "l", although the
    // settings were passed in first.
    EXPECT_EQ(gmt.NamesOf<ClientSettingsProto>(), (std::vector<std::string>{"CSET_Twice", "ClientSettings"}));
    gmt.SetTemplates({capability});
    EXPECT_TRUE(gmt.NamesOf<ClientSettingsProto>().empty());
}

TEST_F(GmtManagerTest, TheFakesScreensAndKillSwitchAreFoundByTheirIdsAfterADownload)
{
    GmtManager gmt(Folder.string());
    ASSERT_TRUE(StartSystem(gmt, FixturePages() + 20)); // a page a frame
    // The expected values of one screen. The flags default to false, so the table below names only
    // those that are set.
    struct Screen
    {
        std::string Id;
        std::string Scene;
        bool TriggerTutorial = false;
        bool DeepLinks = false;
    };
    for (const Screen& screen :
         {Screen{.Id = "landing", .Scene = "Landing", .TriggerTutorial = true},
          Screen{.Id = "map", .Scene = "Map", .DeepLinks = true}, Screen{.Id = "roster", .Scene = "Roster"},
          Screen{.Id = "store", .Scene = "Store"}, Screen{.Id = "vault", .Scene = "Vault"}})
    {
        SCOPED_TRACE(screen.Id);
        const auto* info = gmt.TryGet<Protos::Gmt::ScreenInfoProto>(screen.Id);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->SceneAddressableName, screen.Scene);
        EXPECT_EQ(info->TriggerTutorialOnScreenOpen, screen.TriggerTutorial);
        EXPECT_EQ(info->SupportsDeepLinkingNavigation, screen.DeepLinks);
    }
    EXPECT_EQ(gmt.TryGet<Protos::Gmt::ScreenInfoProto>("SCI_store"), nullptr); // the id, not the template id

    // A control finds its kill switch by the control id, whatever the template is called; both conditions exist.
    std::optional<Protos::Gmt::UIElementProto> buy;
    for (const auto& [templateId, element] : gmt.GetAll<Protos::Gmt::UIElementProto>())
    {
        // Compares the element's own id, not the template id, and keeps the first match. The copy
        // stays valid after the list from GetAll is gone.
        if (!buy && element.Id == "Store_Controller.btn_buy")
            buy = element;
    }
    ASSERT_TRUE(buy);
    EXPECT_EQ(buy->RefCondEnabled, "COND_StoreBuyEnabled");
    EXPECT_EQ(buy->RefCondActive, "COND_StoreBuyShown");
    // FindTemplate takes the full template id, so the reference is passed on with its prefix.
    EXPECT_NE(gmt.FindTemplate(buy->RefCondEnabled), nullptr);
    EXPECT_NE(gmt.FindTemplate(buy->RefCondActive), nullptr);
}

TEST_F(GmtManagerTest, ATemplateOfAnotherKindThanItsPrefixIsAnErrorValueAndReadsAsAbsentWhereAbsenceIsAllowed)
{
    GmtManager gmt(Folder.string());
    RuvadiGMTProto capability; // the server filed a capability under the settings' prefix
    capability.TemplateId = "CSET_Caps";
    capability.MutableSysCap().Order = 1;
    gmt.SetTemplates({Settings("CSET_ClientSettings", 10), capability});

    // Find tells three cases apart: an error for a template of another kind, success with a null
    // pointer for a missing one, and success with a pointer for a match. TryGet returns null for
    // the first two, and Get throws for both.
    const auto found = gmt.Find<ClientSettingsProto>("Caps");
    ASSERT_FALSE(found);
    EXPECT_EQ(found.Error().Code, Core::ErrorCode::InvalidInput);
    EXPECT_EQ(found.Error().Message, "template 'CSET_Caps' holds a SysCapProto, not a ClientSettingsProto");
    EXPECT_EQ(gmt.TryGet<ClientSettingsProto>("Caps"), nullptr);
    try
    {
        (void)gmt.Get<ClientSettingsProto>("Caps");
        ADD_FAILURE() << "no failure";
    }
    catch (const StateNotFoundError& e)
    {
        // Get passes on the message from Find here, so the caller can tell a wrong kind from a
        // missing entry.
        EXPECT_STREQ(e.what(), "template 'CSET_Caps' holds a SysCapProto, not a ClientSettingsProto");
    }
    // The rest of the set reads as before, and the kind's list holds only its own payloads.
    const auto held = gmt.Find<ClientSettingsProto>("ClientSettings");
    ASSERT_TRUE(held);
    ASSERT_NE(*held, nullptr);
    EXPECT_EQ((*held)->UpdateGmtPollFrequency, 10u);
    EXPECT_EQ(gmt.GetAll<ClientSettingsProto>().size(), 1u);
    const auto missing = gmt.Find<ClientSettingsProto>("Missing");
    ASSERT_TRUE(missing);
    EXPECT_EQ(*missing, nullptr);
}

TEST_F(GmtManagerTest, ClientSettingsOfAnotherKindPollAtTheDefaultHour)
{
    GmtManager gmt(Folder.string());
    RuvadiGMTProto capability;
    // The id is the one the poll looks up, but the payload is of another kind, so no interval can
    // be read from it and the default applies.
    capability.TemplateId = "CSET_ClientSettings";
    capability.MutableSysCap().Order = 1;
    gmt.SetTemplates({capability});
    gmt.AfterStartup();
    // 3,599 s is within the hour, so nothing is sent. The 2 s added below make 3,601 s, which is
    // more than 3,600.
    m_clock->SetUnixMillis(m_clock->UnixMillis() + 3'599'000);
    Loop.Frame(0.1F);
    EXPECT_EQ(DownloadBatches(), 0);
    m_clock->SetUnixMillis(m_clock->UnixMillis() + 2'000);
    Loop.Frame(0.1F);
    EXPECT_EQ(DownloadBatches(), 1);
    gmt.BeforeShutdown();
}

struct TrimCase
{
    const char* Name;
    const char* Id;
    const char* Expected;
};

// Needs no fixture, because TrimPrefix is static and depends on neither a manager nor a server.
class TrimPrefix : public testing::TestWithParam<TrimCase>
{
};

TEST_P(TrimPrefix, RemovesEveryOccurrenceOfTheKindsPrefix)
{
    EXPECT_EQ(IGmtManager::TrimPrefix<ClientSettingsProto>(GetParam().Id), GetParam().Expected);
}

// The prefix includes its underscore and is removed wherever it occurs: "X_CSET_Y" loses "CSET_"
// and becomes "X_Y", while "CSETA" has no match and stays as it is.
INSTANTIATE_TEST_SUITE_P(Cases, TrimPrefix,
                         testing::Values(TrimCase{"Leading", "CSET_ClientSettings", "ClientSettings"},
                                         TrimCase{"Twice", "CSET_CSET_A", "A"}, TrimCase{"Inside", "X_CSET_Y", "X_Y"},
                                         TrimCase{"WithoutUnderscore", "CSETA", "CSETA"}, TrimCase{"Empty", "", ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::State::Testing
