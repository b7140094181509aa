// The chunked upload service, its rates and the rate list over our stand-in of the native upload library (opened
// as the client opens it) and the fake web side's object store: whole uploads and their composed objects, a
// rejected chunk, a short description, the refusals before the library is reached, the disposed session, the rate
// list's conveniences and the Wi-Fi rate's claims, its wake at the session's end included.

#include "arupload/BackendTopology.h"
#include "arupload/ChaffwindLibrary.h"
#include "arupload/GcsSignedUrlUploadService.h"
#include "arupload/MultiRate.h"
#include "arupload/NativeFailure.h"
#include "arupload/RateVector.h"
#include "arupload/UnlimitedRate.h"
#include "arupload/WifiOnlyRate.h"
#include "engine/tests/ScratchFolder.h"
#include "plugin/fakegame/web/FakeObjectStore.h"
#include "plugin/fakegame/web/tests/FakeWebFixture.h"
#include "plugin/spatik/SpatikControl.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <dlfcn.h>
#include <future>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace Spatik::Chaffwind
{
namespace
{

using ::Chaffwind::FailureKind;
using ::Chaffwind::NativeFailure;
using ::Chaffwind::Rate;
using Tulm::Schema::Upload::ChunkStatus;

SpatikControl& Control()
{
    static SpatikControl s_control = []
    {
        SpatikControl control{};
        const auto loaded = ::Chaffwind::ChaffwindLibrary::Load();
        EXPECT_TRUE(loaded) << loaded.Error().Message;
        const auto get = reinterpret_cast<SpatikGetControlFn>(
            dlsym(::Chaffwind::ChaffwindLibrary::LibraryHandle(), kSpatikGetControlName));
        EXPECT_NE(get, nullptr);
        if (get != nullptr)
            get(&control);
        return control;
    }();
    return s_control;
}

// The failure a call raises, or none.
template <typename Work> std::optional<NativeFailure> FailureOf(Work&& work)
{
    try
    {
        work();
    }
    catch (const NativeFailure& failure)
    {
        return failure;
    }
    return std::nullopt;
}

struct Response
{
    std::optional<std::uint64_t> Index;
    ChunkStatus Status;
    std::string Message;
};

class UploadServiceTest : public Ruvadi::Plugin::FakeGame::Testing::FakeWebFixture
{
protected:
    UploadServiceTest() : FakeWebFixture("upload-key") {}

    void SetUp() override
    {
        FakeWebFixture::SetUp();
        ASSERT_NE(Control().SetStorage, nullptr);
        Control().SetStorage(("https://" + m_web->Host() + "/storage").c_str(), m_web->CaFile().c_str(), 3000);
        m_baseline = Control().LiveObjects();
    }

    std::shared_ptr<const ChaffwindUploadData> Sign(int chunks)
    {
        const auto answer =
            Send("POST", Ruvadi::Plugin::FakeGame::FakeObjectStore::kSignPath,
                 nlohmann::json{{"bucket", "captures"}, {"target", "/scans/room.bin"}, {"chunks", chunks}}.dump(),
                 "application/json");
        EXPECT_EQ(answer.StatusCode, 200);
        const auto json = nlohmann::json::parse(answer.Body);
        const auto auth = [](const nlohmann::json& grant)
        {
            return Authentication(grant["authorization"], grant["date"]);
        };
        std::vector<ChunkData> entries;
        for (const auto& chunk : json["chunks"])
            entries.emplace_back(chunk["path"], auth(chunk["upload"]), auth(chunk["delete"]));
        return std::make_shared<const ChaffwindUploadData>(
            json["bucket"], chunks, ComposeData(json["compose"]["path"], auth(json["compose"])), std::move(entries));
    }

    // One upload with an unlimited rate, processed until it finishes (at most `steps` steps), then disposed.
    void Upload(const std::shared_ptr<const ChaffwindUploadData>& data, int chunks, int steps = 40)
    {
        ::Chaffwind::UnlimitedRate unlimited;
        const std::vector<Rate*> rates = {&unlimited};
        auto session = m_service.CreateChaffwindUploadSession(
            m_topology.Stage(), m_file, data, chunks, &rates, [this](bool success) { Finished.push_back(success); },
            [this](const IChaffwindUploadChunkResponse& response) {
                Responses.push_back(
                    {response.ChunkIndex(), response.Status(), response.StatusMessage().value_or("<none>")});
            });
        for (int step = 0; step < steps && !session->IsFinished(); ++step)
            session->Process();
        EXPECT_TRUE(session->IsFinished());
        session->Dispose();
    }

    std::optional<std::string> Composed() { return m_web->Storage().Object("captures", "scans/room.bin"); }

    // First: the library is open before the topology below asks it for its stage's topology.
    const bool m_loaded = Control().LiveObjects != nullptr;
    Ruvadi::Engine::Testing::ScratchFolder m_folder{"upload_service"};
    std::filesystem::path m_file = m_folder.Path() / "capture.bin";
    std::mt19937_64 m_stages{7};
    Ruvadi::Engine::RandomSource m_random{11};
    GcsSignedUrlUploadService m_service{m_random};
    BackendTopology m_topology{m_stages};
    std::int64_t m_baseline = 0;
    std::vector<bool> Finished;
    std::vector<Response> Responses;
};

TEST_F(UploadServiceTest, UploadsTenBytesInThreeChunksAndComposesTheFile)
{
    Ruvadi::Engine::Testing::WriteFile(m_file, "0123456789");
    ASSERT_TRUE(m_topology.HasTopology());
    Upload(Sign(3), 3);

    ASSERT_EQ(Responses.size(), 3U);
    for (std::uint64_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(Responses[i].Index, i);
        EXPECT_EQ(Responses[i].Status, ChunkStatus::stored);
    }
    EXPECT_EQ(Finished, std::vector<bool>{true});
    EXPECT_EQ(Composed(), "0123456789");
    // The chunks went after the composition.
    EXPECT_EQ(m_web->Storage().Objects("captures"), std::vector<std::string>{"scans/room.bin"});
    EXPECT_EQ(Control().OutstandingHolds(), 0);
}

TEST_F(UploadServiceTest, AFileShorterThanItsCountStillComposes)
{
    Ruvadi::Engine::Testing::WriteFile(m_file, "ab");
    Upload(Sign(3), 3);
    EXPECT_EQ(Finished, std::vector<bool>{true});
    EXPECT_EQ(Composed(), "ab");
}

TEST_F(UploadServiceTest, ARejectedChunkReachesTheCallerWithItsMessageAndIsSentAgain)
{
    Ruvadi::Engine::Testing::WriteFile(m_file, "0123456789");
    const auto data = Sign(3);
    m_web->Storage().ScriptChunk(1, Ruvadi::Plugin::FakeGame::StorageFault::Reject);
    Upload(data, 3);

    ASSERT_EQ(Responses.size(), 4U);
    EXPECT_EQ(Responses[1].Index, 1U);
    EXPECT_EQ(Responses[1].Status, ChunkStatus::rejected);
    EXPECT_EQ(Responses[1].Message, "HTTP 403: scripted rejection of chunk 1");
    EXPECT_EQ(Responses[2].Status, ChunkStatus::stored);
    EXPECT_EQ(Finished, std::vector<bool>{true});
    EXPECT_EQ(Composed(), "0123456789");
}

TEST_F(UploadServiceTest, AChunkMissingFromTheDescriptionFailsTheUpload)
{
    Ruvadi::Engine::Testing::WriteFile(m_file, "0123456789");
    Upload(Sign(2), 3);
    EXPECT_EQ(Finished, std::vector<bool>{false});
    EXPECT_FALSE(Composed());
    EXPECT_EQ(Control().OutstandingHolds(), 0);
}

TEST_F(UploadServiceTest, RefusesACountBelowOneNoDescriptionAndNoRatesBeforeTheLibrary)
{
    Ruvadi::Engine::Testing::WriteFile(m_file, "0123456789");
    ::Chaffwind::UnlimitedRate unlimited;
    const std::vector<Rate*> rates = {&unlimited};
    const auto before = Control().LiveObjects();
    const auto count = FailureOf(
        [&] { (void)m_service.CreateChaffwindUploadSession(m_topology.Stage(), m_file, Sign(1), 0, &rates, {}, {}); });
    ASSERT_TRUE(count);
    EXPECT_EQ(count->Kind(), FailureKind::ArgumentOutOfRange);
    EXPECT_EQ(count->ParamName(), "chunkCount");
    const auto data = FailureOf(
        [&] { (void)m_service.CreateChaffwindUploadSession(m_topology.Stage(), m_file, nullptr, 1, &rates, {}, {}); });
    ASSERT_TRUE(data);
    EXPECT_EQ(data->ParamName(), "data");
    const auto noRates = FailureOf(
        [&] { (void)m_service.CreateChaffwindUploadSession(m_topology.Stage(), m_file, Sign(1), 1, nullptr, {}, {}); });
    ASSERT_TRUE(noRates);
    EXPECT_EQ(noRates->Kind(), FailureKind::ArgumentNull);
    EXPECT_EQ(noRates->ParamName(), "c");
    EXPECT_EQ(Control().LiveObjects(), before);
}

TEST_F(UploadServiceTest, ADisposedSessionIsFinishedAndItsProcessIsANullReferenceFailure)
{
    Ruvadi::Engine::Testing::WriteFile(m_file, "0123456789");
    ::Chaffwind::UnlimitedRate unlimited;
    const std::vector<Rate*> rates = {&unlimited};
    auto session = m_service.CreateChaffwindUploadSession(m_topology.Stage(), m_file, Sign(1), 1, &rates, {}, {});
    EXPECT_FALSE(session->IsFinished());
    session->Dispose();
    session->Dispose();
    EXPECT_TRUE(session->IsFinished());
    const auto failure = FailureOf([&] { session->Process(); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Kind(), FailureKind::NullReference);
    EXPECT_EQ(Control().OutstandingHolds(), 0);
}

TEST_F(UploadServiceTest, HundredSessionsLeaveNoNativeObjectAndNoHold)
{
    Ruvadi::Engine::Testing::WriteFile(m_file, "x");
    const auto data = Sign(1);
    for (int i = 0; i < 100; ++i)
    {
        ::Chaffwind::UnlimitedRate unlimited;
        const std::vector<Rate*> rates = {&unlimited};
        auto session = m_service.CreateChaffwindUploadSession(m_topology.Stage(), m_file, data, 1, &rates, {}, {});
        // Every tenth runs to its end; the others are dropped unprocessed.
        if (i % 10 == 0)
            while (!session->IsFinished())
                session->Process();
    }
    EXPECT_EQ(Control().OutstandingHolds(), 0);
    EXPECT_EQ(Control().LiveObjects(), m_baseline);
}

TEST_F(UploadServiceTest, TheBackendTopologyKeepsItsStageAfterDisposal)
{
    const auto stage = m_topology.Stage();
    EXPECT_FALSE(stage.IsEmpty());
    m_topology.Dispose();
    m_topology.Dispose();
    EXPECT_EQ(m_topology.Stage(), stage);
    EXPECT_FALSE(m_topology.HasTopology());
    std::mt19937_64 other(8);
    EXPECT_NE(BackendTopology(other).Stage(), stage);
}

TEST(UploadMocks, AnswerAsNothingSetThem)
{
    MockSession session;
    EXPECT_FALSE(session.IsFinished());
    EXPECT_THROW(session.Process(), std::logic_error);
    EXPECT_THROW(session.Dispose(), std::logic_error);
    MockBackendTopology topology;
    EXPECT_TRUE(topology.Stage().IsEmpty());
    EXPECT_THROW(topology.Dispose(), std::logic_error);
    MockChaffwindUploadData data;
    EXPECT_TRUE(data.GcsBucket().empty());
    EXPECT_EQ(data.NumberOfChunks(), 0);
    EXPECT_TRUE(data.ChunkData().empty());
    MockUploadChunkResponse response;
    response.SetStatus(ChunkStatus::rejected);
    response.SetStatusMessage("no");
    EXPECT_EQ(response.Status(), ChunkStatus::rejected);
    EXPECT_EQ(response.StatusMessage(), "no");
}

TEST(UploadSessionInfo, DrawsEachUuidHalfBelowTheBoundAndKeepsTheCount)
{
    ChaffwindUploadData data("captures", 3, ComposeData("/scans/room.bin", Authentication("a", "d")), {});
    Ruvadi::Engine::RandomSource random(3);
    const auto first = GcsSignedUrlUploadService::BuildSessionInfo(data, 3, random);
    const auto second = GcsSignedUrlUploadService::BuildSessionInfo(data, 3, random);
    using Tulm::Schema::Upload::UploadSessionInfo;
    const auto a = UploadSessionInfo::GetRootAsUploadSessionInfo(Tulm::Schema::Upload::FinishedBuffer(*first));
    const auto b = UploadSessionInfo::GetRootAsUploadSessionInfo(Tulm::Schema::Upload::FinishedBuffer(*second));
    ASSERT_TRUE(a.Session());
    ASSERT_TRUE(b.Session());
    EXPECT_LT(a.Session()->Upper(), 2147483647U);
    EXPECT_LT(a.Session()->Lower(), 2147483647U);
    EXPECT_NE(std::make_pair(a.Session()->Upper(), a.Session()->Lower()),
              std::make_pair(b.Session()->Upper(), b.Session()->Lower()));
    EXPECT_EQ(a.OutOf(), 3U);
    const auto target = a.ServiceInfo<Tulm::Schema::Upload::GCSServiceInfo>();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Object(), "scans/room.bin");
    EXPECT_EQ(target->Bucket(), "captures");
}

// The rate list's conveniences, over the library's list.
class RateListTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(Control().LiveObjects, nullptr); }
};

TEST_F(RateListTest, CreateMultiRateRefusesANullArrayNamingC)
{
    const auto before = Control().LiveObjects();
    const auto failure = FailureOf(
        [] { (void)::Chaffwind::MultiRate::createMultiRate(static_cast<const std::vector<Rate*>*>(nullptr)); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Kind(), FailureKind::ArgumentNull);
    EXPECT_EQ(failure->ParamName(), "c");
    EXPECT_EQ(Control().LiveObjects(), before);
}

TEST_F(RateListTest, KeepsTheArraysOrderAndCountsItsMembers)
{
    ::Chaffwind::UnlimitedRate first;
    ::Chaffwind::UnlimitedRate second;
    const std::vector<Rate*> array = {&first, &second};
    ::Chaffwind::RateVector list(&array);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(Rate::getCPtr(list.GetItem(0).get()), Rate::getCPtr(&first));
    EXPECT_EQ(Rate::getCPtr(list.GetItem(1).get()), Rate::getCPtr(&second));
    // Two reads are two objects over the same native rate; disposing one leaves the other and the list.
    auto a = list.GetItem(0);
    auto b = list.GetItem(0);
    a->Dispose();
    EXPECT_EQ(Rate::getCPtr(b.get()), Rate::getCPtr(&first));
    EXPECT_EQ(list.Count(), 2);
    auto combined = ::Chaffwind::MultiRate::createMultiRate(&array);
    ASSERT_NE(combined, nullptr);
    combined->Dispose();
    combined->Dispose();
}

TEST_F(RateListTest, CapacityBelowTheCountIsRefusedNamingCapacity)
{
    ::Chaffwind::UnlimitedRate rate;
    ::Chaffwind::RateVector list;
    list.Add(rate);
    list.Add(rate);
    list.SetCapacity(2);
    EXPECT_GE(list.Capacity(), 2);
    const auto failure = FailureOf([&] { list.SetCapacity(1); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Kind(), FailureKind::ArgumentOutOfRange);
    EXPECT_EQ(failure->ParamName(), "Capacity");
}

TEST_F(RateListTest, CopyToChecksItsRangeBeforeReadingAnElement)
{
    ::Chaffwind::UnlimitedRate rate;
    ::Chaffwind::RateVector list;
    list.Add(rate);
    list.Add(rate);
    std::vector<std::unique_ptr<Rate>> array(2);
    list.CopyTo(2, &array, 0, 0);
    EXPECT_EQ(array[0], nullptr);
    struct Case
    {
        const char* Name;
        int Index;
        int ArrayIndex;
        int Count;
        FailureKind Kind;
        const char* Param;
        const char* Message;
    };
    const std::vector<Case> cases = {
        {"negative index", -1, 0, 1, FailureKind::ArgumentOutOfRange, "index", "Value is less than zero"},
        {"negative array index", 0, -1, 1, FailureKind::ArgumentOutOfRange, "arrayIndex", "Value is less than zero"},
        {"negative count", 0, 0, -1, FailureKind::ArgumentOutOfRange, "count", "Value is less than zero"},
        {"one past the list", 0, 0, 3, FailureKind::Argument, "", "Number of elements to copy is too large."},
        {"one past the array", 1, 1, 2, FailureKind::Argument, "", "Number of elements to copy is too large."},
    };
    for (const auto& c : cases)
    {
        const auto failure = FailureOf([&] { list.CopyTo(c.Index, &array, c.ArrayIndex, c.Count); });
        ASSERT_TRUE(failure) << c.Name;
        EXPECT_EQ(failure->Kind(), c.Kind) << c.Name;
        EXPECT_EQ(failure->ParamName(), c.Param) << c.Name;
        EXPECT_STREQ(failure->what(), c.Message) << c.Name;
    }
    const auto noArray = FailureOf([&] { list.CopyTo(0, nullptr, 0, 1); });
    ASSERT_TRUE(noArray);
    EXPECT_EQ(noArray->ParamName(), "array");
    const auto copied = list.ToArray();
    ASSERT_EQ(copied.size(), 2U);
    EXPECT_EQ(Rate::getCPtr(copied[1].get()), Rate::getCPtr(&rate));
}

TEST_F(RateListTest, EnumerationEndsAndTellsWhyCurrentIsRefused)
{
    ::Chaffwind::UnlimitedRate rate;
    ::Chaffwind::RateVector list;
    list.Add(rate);
    auto walk = list.GetEnumerator();
    const auto notStarted = FailureOf([&] { (void)walk.Current(); });
    ASSERT_TRUE(notStarted);
    EXPECT_STREQ(notStarted->what(), "Enumeration not started.");
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(Rate::getCPtr(&walk.Current()), Rate::getCPtr(&rate));
    EXPECT_FALSE(walk.MoveNext());
    const auto finished = FailureOf([&] { (void)walk.Current(); });
    ASSERT_TRUE(finished);
    EXPECT_STREQ(finished->what(), "Enumeration finished.");

    auto modified = list.GetEnumerator();
    ASSERT_TRUE(modified.MoveNext());
    list.Add(rate);
    EXPECT_FALSE(modified.MoveNext());
    const auto changed = FailureOf([&] { (void)modified.Current(); });
    ASSERT_TRUE(changed);
    EXPECT_STREQ(changed->what(), "Collection modified.");
    const auto reset = FailureOf([&] { modified.Reset(); });
    ASSERT_TRUE(reset);
    EXPECT_STREQ(reset->what(), "Collection modified.");
}

// The Wi-Fi rate over a reachability the test sets and a pause that counts.
class WifiOnlyRateTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(Control().LiveObjects, nullptr); }

    std::unique_ptr<::Chaffwind::WifiOnlyRate> Make(std::chrono::nanoseconds interval)
    {
        return std::make_unique<::Chaffwind::WifiOnlyRate>(
            interval, [this] { return Network.load(); },
            [this](::Chaffwind::RateTicketReturn& /*claim*/, std::chrono::milliseconds pause)
            {
                Pauses.push_back(pause);
                // The network comes back after the third pause.
                if (Pauses.size() == 3)
                    Network = Ruvadi::Engine::InternetReachability::ReachableViaLocalAreaNetwork;
                return false;
            });
    }

    static Tulm::Schema::Upload::Builder& Request(Tulm::Schema::Upload::Builder& builder)
    {
        using namespace Tulm::Schema::Upload; // NOLINT
        builder.Finish(UploadChunkRequest::CreateUploadChunkRequest(builder));
        return builder;
    }

    std::atomic<Ruvadi::Engine::InternetReachability> Network{Ruvadi::Engine::InternetReachability::NotReachable};
    std::vector<std::chrono::milliseconds> Pauses;
};

TEST_F(WifiOnlyRateTest, ATryClaimIsGrantedOnlyOnALocalAreaNetwork)
{
    using Ruvadi::Engine::InternetReachability;
    auto rate = Make(std::chrono::milliseconds(5));
    Tulm::Schema::Upload::Builder builder(256);
    const auto request = Tulm::Schema::Upload::UploadChunkRequest::GetRootAsUploadChunkRequest(
        Tulm::Schema::Upload::FinishedBuffer(Request(builder)));
    for (const auto& [network, granted] : {std::pair{InternetReachability::ReachableViaLocalAreaNetwork, true},
                                           std::pair{InternetReachability::ReachableViaCarrierDataNetwork, false},
                                           std::pair{InternetReachability::NotReachable, false}})
    {
        Network = network;
        EXPECT_EQ(rate->areFreeTickets(), granted);
        EXPECT_EQ(rate->tryClaimTicket(request) != nullptr, granted);
    }
    EXPECT_TRUE(Pauses.empty());
}

TEST_F(WifiOnlyRateTest, ABlockingClaimTestsOncePerIntervalUntilALocalAreaNetwork)
{
    auto rate = Make(std::chrono::microseconds(2500));
    Tulm::Schema::Upload::Builder builder(256);
    const auto request = Tulm::Schema::Upload::UploadChunkRequest::GetRootAsUploadChunkRequest(
        Tulm::Schema::Upload::FinishedBuffer(Request(builder)));
    EXPECT_NE(rate->claimTicket(request), nullptr);
    // Fractions of a millisecond are dropped from the pause.
    EXPECT_EQ(Pauses, std::vector<std::chrono::milliseconds>(3, std::chrono::milliseconds(2)));
}

TEST_F(WifiOnlyRateTest, AnIntervalOfZeroRetestsWithoutPausingAndOneOutOfRangeGrantsNothing)
{
    Tulm::Schema::Upload::Builder builder(256);
    const auto request = Tulm::Schema::Upload::UploadChunkRequest::GetRootAsUploadChunkRequest(
        Tulm::Schema::Upload::FinishedBuffer(Request(builder)));
    auto zero = Make(std::chrono::milliseconds(0));
    EXPECT_NE(zero->claimTicket(request), nullptr);
    EXPECT_EQ(Pauses, std::vector<std::chrono::milliseconds>(3, std::chrono::milliseconds(0)));

    Pauses.clear();
    Network = Ruvadi::Engine::InternetReachability::NotReachable;
    auto tooLong = Make(std::chrono::milliseconds(2147483648LL));
    EXPECT_EQ(tooLong->claimTicket(request), nullptr);
    EXPECT_TRUE(Pauses.empty());
    // Found at once, the refused interval never matters.
    Network = Ruvadi::Engine::InternetReachability::ReachableViaLocalAreaNetwork;
    EXPECT_NE(tooLong->claimTicket(request), nullptr);
}

// A one-chunk session over a rate, with all it uses; its blocking run goes on another thread.
struct OneChunkSession
{
    explicit OneChunkSession(::Chaffwind::Rate& rate) : folder("wifi_wake")
    {
        using namespace ::Chaffwind; // NOLINT: the handles' long names
        Ruvadi::Engine::Testing::WriteFile(file, "abc");
        Ruvadi::Engine::RandomSource random(1);
        info = GcsSignedUrlUploadService::BuildSessionInfo(description, 1, random);
        session = std::make_unique<Session>(
            Ruvadi::Core::Guid{},
            Tulm::Schema::Upload::UploadSessionInfo::GetRootAsUploadSessionInfo(
                Tulm::Schema::Upload::FinishedBuffer(*info)),
            driver, rate,
            ApplicationChunkFetcher_FunctionApplicationBridge::Create(
                [this](ChunkFetcherParams& params)
                {
                    const auto chunk = ChunkFetch::Fetch(file, description, 1, params.index());
                    ASSERT_TRUE(chunk);
                    params.serviceInfoReturn()->ret(chunk->ServiceInfo.Table);
                    params.authReturn()->ret(chunk->Auth.Table);
                    params.bodyReturn()->ret(chunk->Body.Table);
                }),
            FinishedCallback_FunctionApplicationBridge::Create([this](bool) { finished = true; }),
            ResponseCallback_FunctionApplicationBridge::Create({}));
        running = std::async(std::launch::async, [this] { session->waitTillFinished(); });
    }

    // Ends the session and waits for its run to return.
    void End()
    {
        session->Dispose();
        ASSERT_EQ(running.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        running.get();
    }

    Ruvadi::Engine::Testing::ScratchFolder folder;
    std::filesystem::path file = folder.Path() / "capture.bin";
    ChaffwindUploadData description{"captures",
                                    1,
                                    ComposeData("/t", Authentication("a", "d")),
                                    {ChunkData("/t.part-0", Authentication("w", "d"), Authentication("x", "d"))}};
    std::mt19937_64 stages{1};
    BackendTopology topology{stages};
    ::Chaffwind::LocalUploadSessionDBAccessor database;
    ::Chaffwind::InterprocDriver driver{topology.Stage(), database};
    std::unique_ptr<Tulm::Schema::Upload::Builder> info;
    std::atomic<bool> finished{false};
    std::unique_ptr<::Chaffwind::Session> session;
    std::future<void> running;
};

// Waits until `done` holds, for at most ten seconds.
template <typename Done> bool WaitUntil(Done&& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    return done();
}

TEST_F(WifiOnlyRateTest, TheSessionsEndWakesAClaimThatWaitsOfflineAndItGrantsNothing)
{
    using namespace ::Chaffwind; // NOLINT: the handles' long names
    // The library's own pause, with an interval far above the test's bound: only the wake can end the wait.
    std::atomic<int> tests{0};
    WifiOnlyRate rate(std::chrono::seconds(30),
                      [&tests]
                      {
                          ++tests;
                          return Ruvadi::Engine::InternetReachability::NotReachable;
                      });
    OneChunkSession upload(rate);
    ASSERT_TRUE(WaitUntil([&tests] { return tests.load() >= 1; }));
    upload.End();
    EXPECT_EQ(tests.load(), 1);
    EXPECT_FALSE(upload.finished.load());
    EXPECT_EQ(Control().OutstandingHolds(), 0);
}

TEST_F(WifiOnlyRateTest, DroppingTheRateWaitsForTheClaimThatRunsOnTheLibrarysThread)
{
    using namespace ::Chaffwind; // NOLINT: the handles' long names
    std::mutex eventsMutex;
    std::vector<std::string> events;
    const auto record = [&](std::string event)
    {
        std::lock_guard lock(eventsMutex);
        events.push_back(std::move(event));
    };
    std::atomic<bool> pausing{false};
    // Offline, and a pause that ends only when the session withdraws the claim: the claim runs inside the rate's
    // own function objects until then.
    const auto libraryPause = WifiOnlyRate::LibraryPause();
    auto rate = std::make_unique<WifiOnlyRate>(
        std::chrono::milliseconds(1), [] { return Ruvadi::Engine::InternetReachability::NotReachable; },
        [&](RateTicketReturn& claim, std::chrono::milliseconds interval)
        {
            pausing = true;
            while (!libraryPause(claim, interval))
            {
            }
            record("claim ends");
            return true;
        });
    OneChunkSession upload(*rate);
    ASSERT_TRUE(WaitUntil([&pausing] { return pausing.load(); }));

    auto dropping = std::async(std::launch::async,
                               [&]
                               {
                                   rate.reset();
                                   record("rate dropped");
                               });
    // The drop has every chance to finish early if it does not wait for the claim.
    EXPECT_EQ(dropping.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    upload.End();
    ASSERT_EQ(dropping.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    dropping.get();
    EXPECT_EQ(events, (std::vector<std::string>{"claim ends", "rate dropped"}));
    EXPECT_FALSE(upload.finished.load());
    EXPECT_EQ(Control().OutstandingHolds(), 0);
}

} // namespace
} // namespace Spatik::Chaffwind
