// Our stand-in of the native upload library, opened with dlopen and driven through its C entry points as the upload
// client drives it: whole sessions against the fake web side's object store (stored, rejected and failed chunks,
// the composition, the holds given back, nothing left alive), the worker-thread switch, the combined rate's order,
// the withdrawal that wakes a waiting claim, and null arguments reported as failures.

#include "Upload_generated.h"
#include "platform/native/ChaffwindNative.h"
#include "plugin/fakegame/web/FakeObjectStore.h"
#include "plugin/fakegame/web/tests/FakeWebFixture.h"
#include "plugin/spatik/SpatikControl.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <dlfcn.h>
#include <flatbuffers/flatbuffers.h>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Spatik::Chaffwind::Fake
{
namespace
{

namespace Schema = tulm::schema::upload;
using Bytes = std::vector<std::uint8_t>;

// The failures the library reported on this thread, as kind and parameter name.
thread_local std::vector<std::pair<std::int32_t, std::string>> t_failures;
void Record(std::int32_t kind, const char* /*message*/, const char* paramName)
{
    t_failures.emplace_back(kind, paramName != nullptr ? paramName : "");
}

// The entry points, resolved by name from the opened library.
struct Library
{
    void* Handle = dlopen(RUVADI_SPATIK_LIBRARY, RTLD_NOW | RTLD_LOCAL);

    template <typename F> F* Resolve(const char* name) const { return reinterpret_cast<F*>(dlsym(Handle, name)); }
};

const Library& Opened()
{
    static const Library s_library;
    return s_library;
}

template <typename F> F* Entry(const char* name)
{
    F* entry = Opened().Resolve<F>(name);
    EXPECT_NE(entry, nullptr) << name;
    return entry;
}

// A table built as the root of a buffer of its own; `Table()` is the lent form (its first byte, no size).
struct Built
{
    Bytes Buffer;
    [[nodiscard]] ChaffwindFBIntermediateBuffer Table() const
    {
        const auto rootOffset = flatbuffers::ReadScalar<flatbuffers::uoffset_t>(Buffer.data());
        return ChaffwindFBIntermediateBuffer{Buffer.data() + rootOffset, 0, 0};
    }
};

template <typename T> Built Build(const T& object)
{
    flatbuffers::FlatBufferBuilder builder(1024);
    builder.Finish(T::TableType::Pack(builder, &object));
    return Built{Bytes(builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize())};
}

std::unique_ptr<Schema::GCSSignedAuthT> SignedAuth(const nlohmann::json& grant)
{
    auto auth = std::make_unique<Schema::GCSSignedAuthT>();
    auth->authorization = grant.value("authorization", "");
    auth->date = grant.value("date", "");
    return auth;
}

std::string WithoutSlash(const std::string& path)
{
    return path.starts_with('/') ? path.substr(1) : path;
}

// One upload as the client sets it up: the description signed by the store, the bridges with their hold counts, and
// the file's bytes handed out chunk by chunk.
class Upload
{
public:
    Upload(const nlohmann::json& description, std::string file, int chunks)
        : m_description(description), m_file(std::move(file)), m_chunks(chunks)
    {
    }

    // The fetch of chunk i: every holder filled unless `fillBody` is off.
    void Fetch(ChaffwindChunkFetcherParams* params)
    {
        static auto* index = Entry<decltype(Chaffwind_ChunkFetcherParams_index)>("Chaffwind_ChunkFetcherParams_index");
        static auto* bodyOf =
            Entry<decltype(Chaffwind_ChunkFetcherParams_bodyReturn)>("Chaffwind_ChunkFetcherParams_bodyReturn");
        static auto* authOf =
            Entry<decltype(Chaffwind_ChunkFetcherParams_authReturn)>("Chaffwind_ChunkFetcherParams_authReturn");
        static auto* infoOf = Entry<decltype(Chaffwind_ChunkFetcherParams_serviceInfoReturn)>(
            "Chaffwind_ChunkFetcherParams_serviceInfoReturn");
        static auto* retBody = Entry<decltype(Chaffwind_UploadChunkBody_Ret_ret)>("Chaffwind_UploadChunkBody_Ret_ret");
        static auto* retAuth = Entry<decltype(Chaffwind_UploadAuth_Ret_ret)>("Chaffwind_UploadAuth_Ret_ret");
        static auto* retInfo =
            Entry<decltype(Chaffwind_UploadServiceInfo_Ret_ret)>("Chaffwind_UploadServiceInfo_Ret_ret");
        FetchThreads.push_back(std::this_thread::get_id());
        ++Fetches;
        const auto i = static_cast<std::size_t>(index(params));
        const auto& chunk = m_description["chunks"][i];

        Schema::UploadServiceInfoT info;
        auto target = std::make_unique<Schema::GCSServiceInfoT>();
        target->bucket = m_description["bucket"];
        target->object = WithoutSlash(chunk["path"]);
        info.serviceInfo.Set(std::move(*target));
        retInfo(infoOf(params), Build(info).Table());

        Schema::UploadAuthT auth;
        Schema::GCSSignedWriteURLT write;
        write.writeAuth = SignedAuth(WrongWrite ? chunk["delete"] : chunk["upload"]);
        write.deleteAuth = SignedAuth(chunk["delete"]);
        auth.serviceAuth.Set(std::move(write));
        retAuth(authOf(params), Build(auth).Table());

        if (!FillBody)
            return;
        const std::size_t size = m_file.size() / static_cast<std::size_t>(m_chunks);
        const std::size_t offset = i * size;
        const std::size_t length = i + 1 == static_cast<std::size_t>(m_chunks) ? m_file.size() - offset : size;
        Schema::UploadChunkBodyT body;
        body.data.assign(m_file.begin() + static_cast<std::ptrdiff_t>(offset),
                         m_file.begin() + static_cast<std::ptrdiff_t>(offset + length));
        retBody(bodyOf(params), Build(body).Table());
    }

    Built SessionInfo(std::uint64_t outOf) const
    {
        Schema::UploadSessionInfoT info;
        info.session = std::make_unique<tulm::schema::UUID>(7, 9);
        info.outOf = outOf;
        Schema::GCSServiceInfoT target;
        target.bucket = m_description["bucket"];
        target.object = WithoutSlash(m_description["compose"]["path"]);
        info.serviceInfo.Set(std::move(target));
        info.sessionAuth = std::make_unique<Schema::UploadAuthT>();
        Schema::GCSSignedComposeURLT compose;
        compose.composeAuth = SignedAuth(m_description["compose"]);
        info.sessionAuth->serviceAuth.Set(std::move(compose));
        return Build(info);
    }

    bool FillBody = true;
    bool WrongWrite = false;
    std::vector<std::thread::id> FetchThreads;
    std::atomic<int> Fetches{0};
    std::vector<std::pair<std::int8_t, std::string>> Responses; // status, message, in order
    std::vector<bool> Finished;
    // Holds the client took on each bridge; the library's release callback gives one back.
    std::atomic<int> FetcherHolds{1};
    std::atomic<int> FinishedHolds{1};
    std::atomic<int> ResponseHolds{1};

private:
    nlohmann::json m_description;
    std::string m_file;
    int m_chunks;
};

class SpatikStandInTest : public Ruvadi::Plugin::FakeGame::Testing::FakeWebFixture
{
protected:
    SpatikStandInTest() : FakeWebFixture("spatik-key") {}

    void SetUp() override
    {
        FakeWebFixture::SetUp();
        ASSERT_NE(Opened().Handle, nullptr) << dlerror();
        Entry<decltype(Chaffwind_setFailureReporter)>("Chaffwind_setFailureReporter")(&Record);
        Entry<void(SpatikControl*)>(kSpatikGetControlName)(&m_control);
        m_control.SetStorage(("https://" + m_web->Host() + "/storage").c_str(), m_web->CaFile().c_str(), 3000);
        m_control.SetWorkerThreads(0);
        m_baseline = m_control.LiveObjects();
        t_failures.clear();
    }

    nlohmann::json Sign(int chunks)
    {
        const auto answer =
            Send("POST", Ruvadi::Plugin::FakeGame::FakeObjectStore::kSignPath,
                 nlohmann::json{{"bucket", "captures"}, {"target", "/scans/room.bin"}, {"chunks", chunks}}.dump(),
                 "application/json");
        EXPECT_EQ(answer.StatusCode, 200);
        return nlohmann::json::parse(answer.Body);
    }

    // Runs a whole session with an unlimited rate, processing until it finishes (at most `steps` steps), and
    // releases every object the client made.
    void Run(Upload& upload, std::uint64_t outOf, int steps = 32)
    {
        auto* fetcherNew =
            Entry<decltype(Chaffwind_ApplicationChunkFetcherBridge_new)>("Chaffwind_ApplicationChunkFetcherBridge_new");
        auto* fetcherConnect = Entry<decltype(Chaffwind_ApplicationChunkFetcherBridge_connect)>(
            "Chaffwind_ApplicationChunkFetcherBridge_connect");
        auto* fetcherRelease = Entry<decltype(Chaffwind_ApplicationChunkFetcherBridge_release)>(
            "Chaffwind_ApplicationChunkFetcherBridge_release");
        auto* finishedNew =
            Entry<decltype(Chaffwind_FinishedCallbackBridge_new)>("Chaffwind_FinishedCallbackBridge_new");
        auto* finishedConnect =
            Entry<decltype(Chaffwind_FinishedCallbackBridge_connect)>("Chaffwind_FinishedCallbackBridge_connect");
        auto* finishedRelease =
            Entry<decltype(Chaffwind_FinishedCallbackBridge_release)>("Chaffwind_FinishedCallbackBridge_release");
        auto* responseNew =
            Entry<decltype(Chaffwind_ResponseCallbackBridge_new)>("Chaffwind_ResponseCallbackBridge_new");
        auto* responseConnect =
            Entry<decltype(Chaffwind_ResponseCallbackBridge_connect)>("Chaffwind_ResponseCallbackBridge_connect");
        auto* responseRelease =
            Entry<decltype(Chaffwind_ResponseCallbackBridge_release)>("Chaffwind_ResponseCallbackBridge_release");

        auto* fetcher = fetcherNew();
        fetcherConnect(
            fetcher, &upload,
            [](void* context, ChaffwindChunkFetcherParams* params) { static_cast<Upload*>(context)->Fetch(params); },
            [](void* context) { --static_cast<Upload*>(context)->FetcherHolds; });
        auto* finished = finishedNew();
        finishedConnect(
            finished, &upload,
            [](void* context, std::uint8_t success)
            { static_cast<Upload*>(context)->Finished.push_back(success != 0); },
            [](void* context) { --static_cast<Upload*>(context)->FinishedHolds; });
        auto* response = responseNew();
        responseConnect(
            response, &upload,
            [](void* context, ChaffwindFBIntermediateBuffer buffer)
            {
                // A whole finished buffer: verified and copied before it is read.
                const Bytes copy(buffer.ptr, buffer.ptr + buffer.size);
                flatbuffers::Verifier verifier(copy.data(), copy.size());
                ASSERT_EQ(buffer.hasSize, 1);
                ASSERT_TRUE(verifier.VerifyBuffer<Schema::UploadChunkResponse>(nullptr));
                const auto* table = flatbuffers::GetRoot<Schema::UploadChunkResponse>(copy.data());
                static_cast<Upload*>(context)->Responses.emplace_back(
                    static_cast<std::int8_t>(table->status()),
                    table->statusMessage() != nullptr ? table->statusMessage()->str() : "");
            },
            [](void* context) { --static_cast<Upload*>(context)->ResponseHolds; });

        const std::uint8_t stage[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        const std::uint8_t client[16] = {};
        auto* topology = Entry<decltype(Chaffwind_ChaffwindBackendTopology_createDefaultGCSTopology)>(
            "Chaffwind_ChaffwindBackendTopology_createDefaultGCSTopology")(stage);
        auto* database =
            Entry<decltype(Chaffwind_LocalUploadSessionDBAccessor_new)>("Chaffwind_LocalUploadSessionDBAccessor_new")();
        auto* databaseBase = Entry<decltype(Chaffwind_LocalUploadSessionDBAccessor_asUploadSessionDBAccessor)>(
            "Chaffwind_LocalUploadSessionDBAccessor_asUploadSessionDBAccessor")(database);
        auto* driver =
            Entry<decltype(Chaffwind_InterprocDriver_new)>("Chaffwind_InterprocDriver_new")(stage, databaseBase);
        auto* driverBase =
            Entry<decltype(Chaffwind_InterprocDriver_asDriver)>("Chaffwind_InterprocDriver_asDriver")(driver);
        auto* unlimited = Entry<decltype(Chaffwind_UnlimitedRate_new)>("Chaffwind_UnlimitedRate_new")();
        auto* rate = Entry<decltype(Chaffwind_UnlimitedRate_asRate)>("Chaffwind_UnlimitedRate_asRate")(unlimited);
        const Built info = upload.SessionInfo(outOf);
        auto* session = Entry<decltype(Chaffwind_Session_new)>("Chaffwind_Session_new")(
            client, info.Table(), driverBase, rate, fetcher, finished, response);
        ASSERT_NE(session, nullptr);
        // What the client hands over it may let go at once: the session keeps its own references.
        Entry<decltype(Chaffwind_Rate_release)>("Chaffwind_Rate_release")(rate);
        Entry<decltype(Chaffwind_UnlimitedRate_release)>("Chaffwind_UnlimitedRate_release")(unlimited);
        Entry<decltype(Chaffwind_Driver_release)>("Chaffwind_Driver_release")(driverBase);
        Entry<decltype(Chaffwind_InterprocDriver_release)>("Chaffwind_InterprocDriver_release")(driver);
        Entry<decltype(Chaffwind_UploadSessionDBAccessor_release)>("Chaffwind_UploadSessionDBAccessor_release")(
            databaseBase);
        Entry<decltype(Chaffwind_LocalUploadSessionDBAccessor_release)>(
            "Chaffwind_LocalUploadSessionDBAccessor_release")(database);

        auto* process = Entry<decltype(Chaffwind_Session_process)>("Chaffwind_Session_process");
        auto* isFinished = Entry<decltype(Chaffwind_Session_isFinished)>("Chaffwind_Session_isFinished");
        for (int step = 0; step < steps && isFinished(session) == 0; ++step)
            process(session);
        EXPECT_EQ(isFinished(session), 1);
        Entry<decltype(Chaffwind_Session_release)>("Chaffwind_Session_release")(session);
        Entry<decltype(Chaffwind_Topology_release)>("Chaffwind_Topology_release")(topology);
        fetcherRelease(fetcher);
        finishedRelease(finished);
        responseRelease(response);
    }

    SpatikControl m_control{};
    std::int64_t m_baseline = 0;
};

constexpr std::int8_t kStored = static_cast<std::int8_t>(Schema::ChunkStatus::stored);
constexpr std::int8_t kRejected = static_cast<std::int8_t>(Schema::ChunkStatus::rejected);
constexpr std::int8_t kBadState = static_cast<std::int8_t>(Schema::ChunkStatus::bad_state);

TEST_F(SpatikStandInTest, UploadsEveryChunkComposesThemAndLeavesNothingBehind)
{
    const std::string file = "0123456789";
    Upload upload(Sign(3), file, 3);
    Run(upload, 3);

    ASSERT_EQ(upload.Responses.size(), 3U);
    for (const auto& [status, message] : upload.Responses)
    {
        EXPECT_EQ(status, kStored);
        EXPECT_EQ(message, "HTTP 200");
    }
    EXPECT_EQ(upload.Finished, std::vector<bool>{true});
    EXPECT_EQ(m_web->Storage().Object("captures", "scans/room.bin"), file);
    EXPECT_EQ(m_web->Storage().Objects("captures"), std::vector<std::string>{"scans/room.bin"});
    EXPECT_EQ(upload.FetcherHolds, 0);
    EXPECT_EQ(upload.FinishedHolds, 0);
    EXPECT_EQ(upload.ResponseHolds, 0);
    EXPECT_EQ(m_control.OutstandingHolds(), 0);
    EXPECT_EQ(m_control.LiveObjects(), m_baseline);
    EXPECT_TRUE(t_failures.empty());
}

TEST_F(SpatikStandInTest, SendsARejectedChunkAgainAndStillFinishes)
{
    const auto description = Sign(3);
    m_web->Storage().ScriptChunk(1, Ruvadi::Plugin::FakeGame::StorageFault::Reject);
    Upload upload(description, "abcdefghij", 3);
    Run(upload, 3);

    ASSERT_EQ(upload.Responses.size(), 4U);
    EXPECT_EQ(upload.Responses[0].first, kStored);
    EXPECT_EQ(upload.Responses[1],
              (std::pair<std::int8_t, std::string>{kRejected, "HTTP 403: scripted rejection of chunk 1"}));
    EXPECT_EQ(upload.Responses[2].first, kStored);
    EXPECT_EQ(upload.Responses[3].first, kStored);
    EXPECT_EQ(upload.Finished, std::vector<bool>{true});
    EXPECT_EQ(m_web->Storage().Object("captures", "scans/room.bin"), "abcdefghij");
}

TEST_F(SpatikStandInTest, FinishesFalseAfterAChunkIsRejectedThreeTimes)
{
    Upload upload(Sign(2), "abcd", 2);
    upload.WrongWrite = true;
    Run(upload, 2);

    ASSERT_EQ(upload.Responses.size(), 3U);
    for (const auto& response : upload.Responses)
        EXPECT_EQ(response.first, kRejected);
    EXPECT_EQ(upload.Responses[0].second, "HTTP 403: the write authorisation does not match");
    EXPECT_EQ(upload.Finished, std::vector<bool>{false});
    EXPECT_FALSE(m_web->Storage().Object("captures", "scans/room.bin"));
    EXPECT_EQ(m_control.OutstandingHolds(), 0);
    EXPECT_EQ(m_control.LiveObjects(), m_baseline);
}

TEST_F(SpatikStandInTest, TreatsAnEmptyHolderAsAFailedChunk)
{
    Upload upload(Sign(1), "abcd", 1);
    upload.FillBody = false;
    Run(upload, 1);

    ASSERT_EQ(upload.Responses.size(), 3U);
    EXPECT_EQ(upload.Responses[0],
              (std::pair<std::int8_t, std::string>{kBadState, "the application handed back no chunk"}));
    EXPECT_EQ(upload.Finished, std::vector<bool>{false});
    EXPECT_TRUE(m_web->Storage().Objects("captures").empty());
}

TEST_F(SpatikStandInTest, ASessionWithoutChunksFinishesFalseAtItsFirstStep)
{
    Upload upload(Sign(1), "abcd", 1);
    Run(upload, 0);
    EXPECT_TRUE(upload.Responses.empty());
    EXPECT_EQ(upload.Finished, std::vector<bool>{false});
    EXPECT_EQ(m_control.OutstandingHolds(), 0);
}

TEST_F(SpatikStandInTest, TheWorkerThreadSwitchCallsTheBridgesFromAnotherThread)
{
    m_control.SetWorkerThreads(1);
    Upload upload(Sign(2), "abcd", 2);
    Run(upload, 2);
    m_control.SetWorkerThreads(0);

    ASSERT_EQ(upload.FetchThreads.size(), 2U);
    for (const auto& thread : upload.FetchThreads)
        EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_EQ(upload.Finished, std::vector<bool>{true});
}

TEST_F(SpatikStandInTest, HundredSessionsLeaveNoObjectAndNoHold)
{
    // Every tenth a whole upload through the store, the others failing their chunk without a transfer: both ends of
    // a session give everything back.
    const auto description = Sign(1);
    for (int i = 0; i < 100; ++i)
    {
        Upload upload(description, "x", 1);
        upload.FillBody = i % 10 == 0;
        Run(upload, 1);
        ASSERT_EQ(upload.Finished, std::vector<bool>{i % 10 == 0}) << "session " << i;
        ASSERT_EQ(upload.FetcherHolds + upload.FinishedHolds + upload.ResponseHolds, 0) << "session " << i;
    }
    EXPECT_EQ(m_control.OutstandingHolds(), 0);
    EXPECT_EQ(m_control.LiveObjects(), m_baseline);
}

// Application rates whose claims record their order and grant or refuse.
struct RecordingRate
{
    std::vector<std::string>* Calls;
    std::string Name;
    bool Grants = true;
};

ChaffwindApplicationRate* MakeRecordingRate(RecordingRate& rate)
{
    auto* made = Entry<decltype(Chaffwind_ApplicationRate_new)>("Chaffwind_ApplicationRate_new")();
    Entry<decltype(Chaffwind_ApplicationRate_connect)>("Chaffwind_ApplicationRate_connect")(
        made, &rate, nullptr, nullptr, nullptr,
        [](void* context, ChaffwindFBIntermediateBuffer request, ChaffwindRateTicketReturn* holder)
        {
            auto* self = static_cast<RecordingRate*>(context);
            self->Calls->push_back(self->Name + (request.hasSize == 1 && request.size > 0 ? " whole" : " lent"));
            if (!self->Grants)
                return;
            auto* ticket = Entry<decltype(Chaffwind_RateTicket_new)>("Chaffwind_RateTicket_new")();
            Entry<decltype(Chaffwind_RateTicketReturn_ret)>("Chaffwind_RateTicketReturn_ret")(holder, ticket);
            Entry<decltype(Chaffwind_RateTicket_release)>("Chaffwind_RateTicket_release")(ticket);
        });
    return made;
}

TEST_F(SpatikStandInTest, TheCombinedRateAsksItsMembersInOrderAndNeedsEveryGrant)
{
    std::vector<std::string> calls;
    RecordingRate first{&calls, "first"};
    RecordingRate second{&calls, "second", false};
    RecordingRate third{&calls, "third"};
    auto* vector = Entry<decltype(Chaffwind_RateVector_new)>("Chaffwind_RateVector_new")();
    std::vector<ChaffwindApplicationRate*> rates;
    for (auto* rate : {&first, &second, &third})
    {
        rates.push_back(MakeRecordingRate(*rate));
        auto* base =
            Entry<decltype(Chaffwind_ApplicationRate_asRate)>("Chaffwind_ApplicationRate_asRate")(rates.back());
        Entry<decltype(Chaffwind_RateVector_add)>("Chaffwind_RateVector_add")(vector, base);
        Entry<decltype(Chaffwind_Rate_release)>("Chaffwind_Rate_release")(base);
    }
    auto* multi = Entry<decltype(Chaffwind_MultiRate_create)>("Chaffwind_MultiRate_create")(vector);
    Entry<decltype(Chaffwind_RateVector_release)>("Chaffwind_RateVector_release")(vector);
    Schema::UploadChunkRequestT request;
    request.body = std::make_unique<Schema::UploadChunkBodyT>();
    request.body->data = {1, 2, 3};
    const Built built = Build(request);
    auto* tryClaim = Entry<decltype(Chaffwind_MultiRate_tryClaimTicket)>("Chaffwind_MultiRate_tryClaimTicket");

    EXPECT_EQ(tryClaim(multi, built.Table()), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"first whole", "second whole"}));

    second.Grants = true;
    calls.clear();
    auto* ticket = tryClaim(multi, built.Table());
    EXPECT_NE(ticket, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"first whole", "second whole", "third whole"}));
    Entry<decltype(Chaffwind_RateTicket_release)>("Chaffwind_RateTicket_release")(ticket);
    Entry<decltype(Chaffwind_MultiRate_release)>("Chaffwind_MultiRate_release")(multi);
    for (auto* rate : rates)
        Entry<decltype(Chaffwind_ApplicationRate_release)>("Chaffwind_ApplicationRate_release")(rate);
    EXPECT_EQ(m_control.LiveObjects(), m_baseline);
    EXPECT_TRUE(t_failures.empty());
}

TEST_F(SpatikStandInTest, ReleasingASessionWakesAClaimThatWaitsOnIt)
{
    // A blocking claim that waits (bounded) until the library withdraws it, as the Wi-Fi rate does while offline.
    struct Waiting
    {
        std::promise<std::uint8_t> Woken;
    } waiting;
    auto* waitWithdrawn =
        Entry<std::uint8_t(ChaffwindRateTicketReturn*, std::int32_t)>("Chaffwind_RateTicketReturn_waitWithdrawn");
    auto* rate = Entry<decltype(Chaffwind_ApplicationRate_new)>("Chaffwind_ApplicationRate_new")();
    static std::uint8_t (*s_wait)(ChaffwindRateTicketReturn*, std::int32_t) = nullptr;
    s_wait = waitWithdrawn;
    Entry<decltype(Chaffwind_ApplicationRate_connect)>("Chaffwind_ApplicationRate_connect")(
        rate, &waiting, nullptr, nullptr,
        [](void* context, ChaffwindFBIntermediateBuffer /*request*/, ChaffwindRateTicketReturn* holder)
        { static_cast<Waiting*>(context)->Woken.set_value(s_wait(holder, 10000)); },
        nullptr);
    auto* base = Entry<decltype(Chaffwind_ApplicationRate_asRate)>("Chaffwind_ApplicationRate_asRate")(rate);

    Upload upload(Sign(1), "abcd", 1);
    auto* fetcher =
        Entry<decltype(Chaffwind_ApplicationChunkFetcherBridge_new)>("Chaffwind_ApplicationChunkFetcherBridge_new")();
    Entry<decltype(Chaffwind_ApplicationChunkFetcherBridge_connect)>("Chaffwind_ApplicationChunkFetcherBridge_connect")(
        fetcher, &upload,
        [](void* context, ChaffwindChunkFetcherParams* params) { static_cast<Upload*>(context)->Fetch(params); },
        [](void* context) { --static_cast<Upload*>(context)->FetcherHolds; });
    auto* finished = Entry<decltype(Chaffwind_FinishedCallbackBridge_new)>("Chaffwind_FinishedCallbackBridge_new")();
    auto* response = Entry<decltype(Chaffwind_ResponseCallbackBridge_new)>("Chaffwind_ResponseCallbackBridge_new")();
    const std::uint8_t stage[16] = {9};
    const std::uint8_t client[16] = {};
    auto* database =
        Entry<decltype(Chaffwind_LocalUploadSessionDBAccessor_new)>("Chaffwind_LocalUploadSessionDBAccessor_new")();
    auto* databaseBase = Entry<decltype(Chaffwind_LocalUploadSessionDBAccessor_asUploadSessionDBAccessor)>(
        "Chaffwind_LocalUploadSessionDBAccessor_asUploadSessionDBAccessor")(database);
    auto* driver = Entry<decltype(Chaffwind_InterprocDriver_new)>("Chaffwind_InterprocDriver_new")(stage, databaseBase);
    auto* driverBase =
        Entry<decltype(Chaffwind_InterprocDriver_asDriver)>("Chaffwind_InterprocDriver_asDriver")(driver);
    const Built info = upload.SessionInfo(1);
    auto* session = Entry<decltype(Chaffwind_Session_new)>("Chaffwind_Session_new")(client, info.Table(), driverBase,
                                                                                    base, fetcher, finished, response);
    ASSERT_NE(session, nullptr);

    std::thread waiter(
        [session]
        { Entry<decltype(Chaffwind_Session_waitTillFinished)>("Chaffwind_Session_waitTillFinished")(session); });
    auto woken = waiting.Woken.get_future();
    // The claim is running once the fetch has happened; the release then withdraws it.
    while (upload.Fetches.load() == 0)
        std::this_thread::yield();
    Entry<decltype(Chaffwind_Session_release)>("Chaffwind_Session_release")(session);
    ASSERT_EQ(woken.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(woken.get(), 1);
    waiter.join();
    EXPECT_EQ(upload.FetcherHolds, 0);

    Entry<decltype(Chaffwind_Rate_release)>("Chaffwind_Rate_release")(base);
    Entry<decltype(Chaffwind_ApplicationRate_release)>("Chaffwind_ApplicationRate_release")(rate);
    Entry<decltype(Chaffwind_Driver_release)>("Chaffwind_Driver_release")(driverBase);
    Entry<decltype(Chaffwind_InterprocDriver_release)>("Chaffwind_InterprocDriver_release")(driver);
    Entry<decltype(Chaffwind_UploadSessionDBAccessor_release)>("Chaffwind_UploadSessionDBAccessor_release")(
        databaseBase);
    Entry<decltype(Chaffwind_LocalUploadSessionDBAccessor_release)>("Chaffwind_LocalUploadSessionDBAccessor_release")(
        database);
    Entry<decltype(Chaffwind_ApplicationChunkFetcherBridge_release)>("Chaffwind_ApplicationChunkFetcherBridge_release")(
        fetcher);
    Entry<decltype(Chaffwind_FinishedCallbackBridge_release)>("Chaffwind_FinishedCallbackBridge_release")(finished);
    Entry<decltype(Chaffwind_ResponseCallbackBridge_release)>("Chaffwind_ResponseCallbackBridge_release")(response);
    EXPECT_EQ(m_control.OutstandingHolds(), 0);
    EXPECT_EQ(m_control.LiveObjects(), m_baseline);
}

TEST_F(SpatikStandInTest, HoldsTakenAndGivenBackFromEightThreadsBalance)
{
    // One function bridge shared by eight threads, each making and ending function tickets over it: every hold the
    // client takes comes back once, every ticket's function runs once.
    struct Shared
    {
        std::atomic<int> Holds{0};
        std::atomic<int> Calls{0};
    } shared;
    auto* bridge =
        Entry<decltype(Chaffwind_FuncRateTicketCallbackBridge_new)>("Chaffwind_FuncRateTicketCallbackBridge_new")();
    Entry<decltype(Chaffwind_FuncRateTicketCallbackBridge_connect)>("Chaffwind_FuncRateTicketCallbackBridge_connect")(
        bridge, &shared, [](void* context) { ++static_cast<Shared*>(context)->Calls; },
        [](void* context) { --static_cast<Shared*>(context)->Holds; });
    auto* create = Entry<decltype(Chaffwind_FuncRateTicket_create)>("Chaffwind_FuncRateTicket_create");
    auto* release = Entry<decltype(Chaffwind_FuncRateTicket_release)>("Chaffwind_FuncRateTicket_release");
    constexpr int kThreads = 8;
    constexpr int kTickets = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < kTickets; ++i)
                {
                    ++shared.Holds; // the client's hold, given back by the library through the release callback
                    auto* ticket = create(bridge);
                    release(ticket);
                }
            });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(shared.Holds.load(), 0);
    EXPECT_EQ(shared.Calls.load(), kThreads * kTickets);
    EXPECT_EQ(m_control.OutstandingHolds(), 0);
    Entry<decltype(Chaffwind_FuncRateTicketCallbackBridge_release)>("Chaffwind_FuncRateTicketCallbackBridge_release")(
        bridge);
    EXPECT_EQ(m_control.LiveObjects(), m_baseline);
}

TEST_F(SpatikStandInTest, ReportsNullArgumentsAsNullReferenceFailures)
{
    const std::uint8_t stage[16] = {};
    EXPECT_EQ(Entry<decltype(Chaffwind_InterprocDriver_new)>("Chaffwind_InterprocDriver_new")(stage, nullptr), nullptr);
    Entry<decltype(Chaffwind_Session_process)>("Chaffwind_Session_process")(nullptr);
    EXPECT_EQ(Entry<decltype(Chaffwind_RateVector_getitem)>("Chaffwind_RateVector_getitem")(nullptr, 0), nullptr);
    ASSERT_EQ(t_failures.size(), 3U);
    EXPECT_EQ(t_failures[0], (std::pair<std::int32_t, std::string>{ChaffwindFailureNullReference, "uploadSessionDB"}));
    EXPECT_EQ(t_failures[1], (std::pair<std::int32_t, std::string>{ChaffwindFailureNullReference, "session"}));
    EXPECT_EQ(t_failures[2], (std::pair<std::int32_t, std::string>{ChaffwindFailureNullReference, "vector"}));
}

TEST_F(SpatikStandInTest, RateListBoundsFailNamingTheArgument)
{
    auto* vector = Entry<decltype(Chaffwind_RateVector_new)>("Chaffwind_RateVector_new")();
    EXPECT_EQ(Entry<decltype(Chaffwind_RateVector_getitem)>("Chaffwind_RateVector_getitem")(vector, 0), nullptr);
    Entry<decltype(Chaffwind_RateVector_removeRange)>("Chaffwind_RateVector_removeRange")(vector, 0, 1);
    Entry<decltype(Chaffwind_RateVector_release)>("Chaffwind_RateVector_release")(vector);
    ASSERT_EQ(t_failures.size(), 2U);
    EXPECT_EQ(t_failures[0], (std::pair<std::int32_t, std::string>{ChaffwindFailureArgumentOutOfRange, "index"}));
    EXPECT_EQ(t_failures[1], (std::pair<std::int32_t, std::string>{ChaffwindFailureArgumentOutOfRange, "count"}));
}

} // namespace
} // namespace Spatik::Chaffwind::Fake
