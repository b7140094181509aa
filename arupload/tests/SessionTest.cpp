/*
 * Drives a Session through the fake library: the fixture hands it a driver, a rate and three
 * application bridges, and the tests then play the library's part by calling the bridges,
 * releasing them or setting the session finished. Constructing a session takes one hold on each
 * bridge, which the library later gives back. Calls into the application must come back as normal
 * returns, even when the application throws or the buffer is malformed. The last two tests need no
 * session and check how ChaffwindLibrary::Load refuses a folder or a wrong library.
 */
#include "arupload/Session.h"

#include "arupload/ChaffwindLibrary.h"
#include "arupload/ChunkFetcherParams.h"
#include "arupload/Driver.h"
#include "arupload/Rate.h"
#include "arupload/tests/FakeNativeLibrary.h"
#include "engine/tests/ScratchFolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Chaffwind
{
namespace
{

using Ruvadi::Core::Guid;
using Testing::FakeNativeLibrary;
using namespace Tulm::Schema::Upload;

class SessionTest : public testing::Test
{
protected:
    SessionTest()
    {
        // OutOf can only be added between Start and End, and the root can only be read once Finish
        // has closed the buffer. m_info then points into m_infoBuilder, which is why both are
        // members.
        const auto start = UploadSessionInfo::StartUploadSessionInfo(m_infoBuilder);
        UploadSessionInfo::AddOutOf(m_infoBuilder, 3);
        m_infoBuilder.Finish(UploadSessionInfo::EndUploadSessionInfo(m_infoBuilder, start));
        m_info = UploadSessionInfo::GetRootAsUploadSessionInfo(FinishedBuffer(m_infoBuilder));
    }
    void TearDown() override { static_cast<void>(PendingFailure::Take()); }

    std::unique_ptr<Session> MakeSession()
    {
        return std::make_unique<Session>(Guid{}, m_info, m_driver, m_rate, m_fetcher, m_finished, m_response);
    }

    // Member order matters. The fake comes first because the handles below depend on it and are
    // destroyed before it, and each bridge follows the members its function writes. The bridges
    // are created as fetcher, finished, response, which gives them the places 0, 1 and 2 in
    // Bridges.
    FakeNativeLibrary m_native;
    Builder m_infoBuilder{1024};
    UploadSessionInfo m_info;
    LocalUploadSessionDBAccessor m_database;
    InterprocDriver m_driver{Guid{}, m_database};
    Rate m_rate{reinterpret_cast<ChaffwindRate*>(m_native.Make("rate", "rate")), true};
    std::vector<std::uint64_t> m_fetched;
    std::vector<std::pair<ChunkStatus, std::optional<std::string>>> m_responses;
    std::optional<UploadChunkResponse> m_kept;
    std::shared_ptr<ApplicationChunkFetcher_FunctionApplicationBridge> m_fetcher =
        ApplicationChunkFetcher_FunctionApplicationBridge::Create(
            [this](ChunkFetcherParams& params)
            {
                m_fetched.push_back(params.index());
                if (params.index() == 13)
                    throw std::runtime_error("cannot read chunk 13");
            });
    std::optional<bool> m_result;
    std::shared_ptr<FinishedCallback_FunctionApplicationBridge> m_finished =
        FinishedCallback_FunctionApplicationBridge::Create([this](bool success) { m_result = success; });
    std::shared_ptr<ResponseCallback_FunctionApplicationBridge> m_response =
        ResponseCallback_FunctionApplicationBridge::Create(
            [this](const UploadChunkResponse& response)
            {
                m_responses.emplace_back(response.Status(), response.StatusMessage());
                m_kept = response;
            });
};

Testing::FakeObject* BridgeNamed(FakeNativeLibrary& native, std::size_t index)
{
    return native.Bridges.at(index);
}

std::vector<std::uint8_t> Response(ChunkStatus status, const char* message)
{
    Builder builder(1024);
    const auto text = builder.CreateString(message);
    UploadChunkResponse::FinishUploadChunkResponseBuffer(
        builder, UploadChunkResponse::CreateUploadChunkResponse(builder, {}, {}, status, text));
    // Copied out, since the builder and its buffer end with this function.
    return {builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize()};
}

TEST_F(SessionTest, EachFreshBridgeIsHeldOnceAndHoldsItselfEvenWhenTheApplicationLetsGo)
{
    std::weak_ptr<ApplicationBridge> fetcher = m_fetcher;
    auto session = MakeSession();
    // From here the session's hold is the only thing that keeps the fetcher bridge alive; the weak
    // pointer watches without adding an owner.
    m_fetcher.reset();

    ASSERT_FALSE(fetcher.expired());
    EXPECT_EQ(fetcher.lock()->RefCount(), 1u);
    EXPECT_TRUE(fetcher.lock()->HoldsItself());
    EXPECT_EQ(m_finished->RefCount(), 1u);
    EXPECT_EQ(m_response->RefCount(), 1u);
    ASSERT_EQ(m_native.Lent.size(), 1u);
    EXPECT_EQ(m_native.Lent[0].Address, m_infoBuilder.GetBufferPointer() + m_info.Position());

    m_native.CallRelease(BridgeNamed(m_native, 0)); // the library gives the fetcher back: it ends
    EXPECT_TRUE(fetcher.expired());
}

TEST_F(SessionTest, NoSessionGivesTheThreeHoldsBackAndRaisesTheReportedFailure)
{
    // The null result means no session, and the second call supplies the failure to raise. The
    // three holds were taken for a session that does not exist, so nothing would release them
    // later.
    m_native.ReturnNullNext();
    m_native.FailNext(FailureKind::ArgumentNull, "sessionInfo");

    EXPECT_THROW(MakeSession(), NativeFailure);
    EXPECT_EQ(m_fetcher->RefCount(), 0u);
    EXPECT_EQ(m_finished->RefCount(), 0u);
    EXPECT_EQ(m_response->RefCount(), 0u);
}

TEST_F(SessionTest, AFetcherThatRaisesLeavesTheLibraryANormalReturnAndStaysUsable)
{
    auto session = MakeSession();
    auto* fetcher = BridgeNamed(m_native, 0);
    // 13 is the index the fixture's function throws on. The exception has to end inside the
    // bridge, because the caller stands for native code that cannot handle it.
    EXPECT_NO_THROW(m_native.CallFetcher(fetcher, 13));
    EXPECT_NO_THROW(m_native.CallFetcher(fetcher, 2));
    EXPECT_EQ(m_fetched, (std::vector<std::uint64_t>{13, 2}));
    EXPECT_EQ(m_native.Count("ChunkFetcherParams_release"), 0); // lent for the call, never released here
}

TEST_F(SessionTest, TheFetcherFindsThreeBorrowedHoldersAndNoneWhereTheRequestHasNone)
{
    std::vector<bool> present;
    auto fetcher = ApplicationChunkFetcher_FunctionApplicationBridge::Create(
        [&](ChunkFetcherParams& params)
        {
            present = {params.bodyReturn() != nullptr, params.authReturn() != nullptr,
                       params.serviceInfoReturn() != nullptr};
            auto body = params.bodyReturn();
            // The holder is only lent, so disposing it must not release the native object; the
            // count of 0 below checks this.
            body->Dispose();
        });
    // The fixture has already made three bridges, so the new one is the last.
    auto* native = m_native.Bridges.back();
    m_native.CallFetcher(native, 0);
    EXPECT_EQ(present, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(m_native.Count("UploadChunkBody_Ret_release"), 0);

    // A bare FakeObject has no holders to give; passing false keeps ChunkFetcherParams from
    // releasing this object on the stack.
    Testing::FakeObject empty;
    ChunkFetcherParams lent(reinterpret_cast<ChaffwindChunkFetcherParams*>(&empty), false);
    EXPECT_EQ(lent.bodyReturn(), nullptr);
    EXPECT_EQ(lent.serviceInfoReturn(), nullptr);
}

TEST_F(SessionTest, AResponseIsACopyThatStaysReadableAfterTheCallback)
{
    auto session = MakeSession();
    m_native.CallResponse(BridgeNamed(m_native, 2), Response(ChunkStatus::rejected, "bad signature"));

    ASSERT_EQ(m_responses.size(), 1u);
    EXPECT_EQ(m_responses[0].first, ChunkStatus::rejected);
    EXPECT_EQ(m_responses[0].second, "bad signature");
    ASSERT_TRUE(m_kept.has_value());
    EXPECT_EQ(m_kept->StatusMessage(), "bad signature"); // the library's bytes are overwritten by now
}

TEST_F(SessionTest, AResponseThatIsNoFinishedBufferIsDropped)
{
    auto session = MakeSession();
    auto* bridge = BridgeNamed(m_native, 2);
    auto good = Response(ChunkStatus::stored, "ok");
    // Each entry breaks the buffer differently: no bytes, 3 bytes where the root offset alone
    // takes 4, a good buffer without its last 3 bytes, and 64 bytes of FF whose root offset of
    // 4294967295 points far outside.
    const std::vector<std::vector<std::uint8_t>> bad{
        {},
        {1, 2, 3},
        std::vector<std::uint8_t>(good.begin(), good.end() - 3),
        std::vector<std::uint8_t>(64, 0xFF),
    };
    for (const auto& bytes : bad)
        EXPECT_NO_THROW(m_native.CallResponse(bridge, bytes));
    EXPECT_TRUE(m_responses.empty());

    // Called by hand to set hasSize to 0: the bytes and the size are right, yet without the mark
    // the size may not be relied on.
    reinterpret_cast<ChaffwindBufferInvoke>(bridge->Invoke)(
        bridge->Context, ChaffwindFBIntermediateBuffer{.ptr = good.data(), .size = good.size(), .hasSize = 0});
    EXPECT_TRUE(m_responses.empty()); // a buffer without its size is no whole buffer

    m_native.CallResponse(bridge, good);
    EXPECT_EQ(m_responses.size(), 1u);
}

TEST_F(SessionTest, TheFinishedBridgePassesTheResult)
{
    auto session = MakeSession();
    m_native.CallFinished(BridgeNamed(m_native, 1), true);
    EXPECT_EQ(m_result, true);
}

TEST_F(SessionTest, TheRoutineOfAFinishedSessionEndsWithoutProcessing)
{
    auto session = MakeSession();
    m_native.Finished = true;
    auto routine = session->waitTillFinishedRoutine();
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_EQ(m_native.Count("Session_processBounded"), 0);
}

TEST_F(SessionTest, TheRoutineProcessesOncePerFrameUntilFinishedAndCannotRestart)
{
    auto session = MakeSession();
    auto routine = session->waitTillFinishedRoutine(2);
    EXPECT_TRUE(routine.MoveNext());
    EXPECT_TRUE(routine.MoveNext());
    // MoveNext looks at the finished state before it processes, so the third call ends the routine
    // and the count stays at 2.
    m_native.Finished = true;
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_EQ(m_native.Count("Session_processBounded"), 2);
    EXPECT_THROW(routine.Reset(), std::logic_error);
}

TEST_F(SessionTest, AReportedProcessingFailureIsRaisedOnceAndAReleaseTwiceDoesNothing)
{
    auto session = MakeSession();
    m_native.FailNext(FailureKind::InvalidOperation, "stage gone");
    EXPECT_THROW(session->process(), NativeFailure);
    EXPECT_NO_THROW(session->process());

    session->Dispose();
    session->Dispose();
    EXPECT_EQ(m_native.Count("Session_release"), 1);
}

TEST(ChaffwindLibraryLoad, AFolderWithoutTheLibraryFails)
{
    const Ruvadi::Engine::Testing::ScratchFolder folder("arupload-no-library");
    const auto result = ChaffwindLibrary::Load(folder.Path().string());
    ASSERT_FALSE(result.HasValue());
    EXPECT_EQ(result.Error().Code, Ruvadi::Core::ErrorCode::NotFound);
}

TEST(ChaffwindLibraryLoad, ALibraryLackingEntryPointsIsRefusedNamingThem)
{
    const Ruvadi::Engine::Testing::ScratchFolder folder("arupload-wrong-library");
    // Any shared object that is not the upload library: the C++ runtime this test runs on.
    Dl_info runtime{};
    // A return of 0 means failure for dladdr, unlike calls that return 0 for success. It gives the
    // file in which std::terminate was found.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&std::terminate), &runtime), 0);
    // The link bears the name Load looks for, so the file is found and the refusal comes from the
    // missing entry points.
    std::filesystem::create_symlink(std::filesystem::canonical(runtime.dli_fname),
                                    folder.Path() / ChaffwindLibrary::kLibraryFile);
    const auto result = ChaffwindLibrary::Load(folder.Path().string());
    ASSERT_FALSE(result.HasValue());
    EXPECT_EQ(result.Error().Code, Ruvadi::Core::ErrorCode::Unsupported);
    EXPECT_NE(result.Error().Message.find("lacks 120 entry points"), std::string::npos) << result.Error().Message;
    EXPECT_NE(result.Error().Message.find("Chaffwind_Session_new"), std::string::npos);
}

} // namespace
} // namespace Chaffwind
