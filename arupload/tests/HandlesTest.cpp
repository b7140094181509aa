/*
 * Checks the handle classes of the upload binding against a FakeNativeLibrary, which counts live
 * objects, logs calls by name and can be told to fail or return null next. An owning handle must
 * release its object once and a borrowing one not at all, while a bridge must hold itself as long
 * as the library has holds on it. Tables are lent by their address inside the builder's buffer, so
 * a builder has to outlive the calls that use its table. A failure is set with FailNext just
 * before the call it is meant for.
 */
#include "arupload/ChunkFetcherParams.h"
#include "arupload/Driver.h"
#include "arupload/FlatBufferReturn.h"
#include "arupload/FunctionApplicationBridge.h"
#include "arupload/Rate.h"
#include "arupload/RateTicket.h"
#include "arupload/Session.h"
#include "arupload/StageNamedInstance.h"
#include "arupload/Topology.h"
#include "arupload/UploadSessionDBAccessor.h"
#include "arupload/tests/FakeNativeLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Chaffwind
{
namespace
{

using Ruvadi::Core::Guid;
using Testing::FakeNativeLibrary;
using namespace Tulm::Schema::Upload;

class Handles : public testing::Test
{
protected:
    // A failure left pending belongs to the thread and not to the test, so it is taken here;
    // otherwise the next test on this thread would start with it.
    void TearDown() override { static_cast<void>(PendingFailure::Take()); }

    ChaffwindRate* NewRate() { return reinterpret_cast<ChaffwindRate*>(m_native.Make("rate", "rate")); }

    FakeNativeLibrary m_native;
};

// A finished request with a chunk index, its table at the root offset of its buffer.
struct BuiltRequest
{
    // Has to live as long as Request, which reads its fields out of this buffer.
    Builder Built{1024};
    UploadChunkRequest Request;
    BuiltRequest()
    {
        // The chunk info is created as an argument, hence complete before the request table is
        // begun; FlatBuffers does not allow one table to be built inside another.
        UploadChunkRequest::FinishUploadChunkRequestBuffer(
            Built,
            UploadChunkRequest::CreateUploadChunkRequest(Built, {}, UploadChunkInfo::CreateUploadChunkInfo(Built, 4)));
        Request = UploadChunkRequest::GetRootAsUploadChunkRequest(FinishedBuffer(Built));
    }
};

TEST_F(Handles, AnOwnedHolderIsReleasedOnceAndABorrowedOneNever)
{
    {
        UploadAuth_Ret owned;
        EXPECT_EQ(m_native.LiveObjects(), 1);
        owned.Dispose();
        owned.Dispose();
        EXPECT_EQ(m_native.Count("UploadAuth_Ret_release"), 1);
        EXPECT_EQ(UploadAuth_Ret::getCPtr(&owned), nullptr);
    }
    EXPECT_EQ(m_native.Count("UploadAuth_Ret_release"), 1); // the destructor found it released

    auto* lent = m_native.Make("lent", "holder");
    {
        // False marks the object as not owned: neither Dispose nor the destructor may release it,
        // so the test does so itself below to leave no live object.
        UploadAuth_Ret borrowed(reinterpret_cast<ChaffwindUploadAuth_Ret*>(lent), false);
        borrowed.Dispose();
    }
    EXPECT_EQ(m_native.Count("UploadAuth_Ret_release"), 1);
    EXPECT_EQ(m_native.LiveObjects(), 1);
    m_native.Release("cleanup", lent);
    EXPECT_EQ(UploadAuth_Ret::getCPtr(nullptr), nullptr);
}

TEST_F(Handles, RetLendsTheTableItselfNotTheBuffersStart)
{
    Builder builder(1024);
    builder.Finish(
        UploadAuth::CreateUploadAuth(builder, ServiceAuths::Anonymous,
                                     Anonymous::EndAnonymous(builder, Anonymous::StartAnonymous(builder)).Union()));
    const auto table = UploadAuth::GetRootAsUploadAuth(FinishedBuffer(builder));
    // A table at position 0 would make the address check below pass even if the buffer's start
    // were lent.
    ASSERT_GT(table.Position(), 0u);

    UploadAuth_Ret holder;
    holder.ret(table);

    ASSERT_EQ(m_native.Lent.size(), 1u);
    EXPECT_EQ(m_native.Lent[0].Address, builder.GetBufferPointer() + table.Position());
    EXPECT_EQ(m_native.Lent[0].Size, 0u);
    EXPECT_EQ(m_native.Lent[0].HasSize, 0);
}

TEST_F(Handles, RetOfATableWithoutBufferFailsBeforeTheLibrarySeesIt)
{
    UploadChunkBody_Ret holder;
    try
    {
        // A default table has no buffer, so there is no address to lend, and the wrapper has to
        // raise this itself.
        holder.ret(UploadChunkBody{});
        FAIL() << "nothing was raised";
    }
    catch (const NativeFailure& failure)
    {
        EXPECT_EQ(failure.Kind(), FailureKind::NullReference);
    }
    EXPECT_EQ(m_native.Count("UploadChunkBody_Ret_ret"), 0);
}

TEST_F(Handles, AFailureReportedDuringRetIsNotBlamedOnTheNextCall)
{
    BuiltRequest request;
    UploadServiceInfo_Ret holder;
    Builder builder(1024);
    builder.Finish(UploadServiceInfo::CreateUploadServiceInfo(builder));
    // Set after the holder exists, so that the failure falls into ret and not into the holder's
    // creation.
    m_native.FailNext(FailureKind::InvalidOperation, "late holder failure");

    EXPECT_NO_THROW(holder.ret(UploadServiceInfo::GetRootAsUploadServiceInfo(FinishedBuffer(builder))));
    // The failure is cleared by ret without being raised. Left pending, it would be raised by
    // tryClaimTicket, a call that did nothing wrong.
    EXPECT_FALSE(PendingFailure::IsPending());

    Rate rate(NewRate(), true);
    EXPECT_NO_THROW(static_cast<void>(rate.tryClaimTicket(request.Request)));
}

TEST_F(Handles, ATryClaimWithoutAFreeTicketGivesNoTicketAndNoError)
{
    BuiltRequest request;
    Rate rate(NewRate(), true);
    m_native.GrantTickets = false;

    EXPECT_EQ(rate.tryClaimTicket(request.Request), nullptr);
    EXPECT_FALSE(rate.areFreeTickets());
    ASSERT_EQ(m_native.Lent.size(), 1u);
    EXPECT_EQ(m_native.Lent[0].Address, request.Built.GetBufferPointer() + request.Request.Position());
}

TEST_F(Handles, AFailureDuringAClaimIsRaisedAndTheGrantedTicketIsStillReleased)
{
    BuiltRequest request;
    Rate rate(NewRate(), true);
    // The fake reports the failure and still returns a ticket, so the wrapper has to release that
    // ticket on its way out, or it would leak.
    m_native.FailNext(FailureKind::ArgumentOutOfRange, "chunk too large");

    EXPECT_THROW(static_cast<void>(rate.claimTicket(request.Request)), NativeFailure);
    EXPECT_EQ(m_native.LiveObjects(), 1); // only the rate: the ticket the call returned was released
    EXPECT_FALSE(PendingFailure::IsPending());
}

TEST_F(Handles, ATicketHandedToAHolderOutlivesItsHandle)
{
    RateTicketReturn holder;
    {
        RateTicket ticket;
        // The holder keeps a reference of its own, so the end of the RateTicket at the closing
        // brace does not end the native ticket.
        holder.ret(ticket);
    }
    EXPECT_EQ(m_native.LiveObjects(), 2); // the holder and the ticket it keeps
    holder.Dispose();
    EXPECT_EQ(m_native.LiveObjects(), 0);
}

TEST_F(Handles, TwoFunctionTicketsOnOneBridgeHoldItUntilBothAreGivenBack)
{
    int calls = 0;
    std::weak_ptr<FuncRateTicketCallback_FunctionApplicationBridge> watch;
    std::unique_ptr<FuncRateTicket> first;
    std::unique_ptr<FuncRateTicket> second;
    {
        // Each ticket takes one hold on the bridge, and a held bridge keeps itself alive. The
        // count stands at 2 after both tickets, then goes to 1 and 0 as the library releases; only
        // the last step lets the bridge end and release its native side.
        auto bridge = FuncRateTicketCallback_FunctionApplicationBridge::Create([&] { ++calls; });
        watch = bridge;
        first = FuncRateTicket::createFuncRateTicket(bridge);
        second = FuncRateTicket::createFuncRateTicket(bridge);
        EXPECT_EQ(bridge->RefCount(), 2u);
        EXPECT_TRUE(bridge->HoldsItself());
    }
    ASSERT_FALSE(watch.expired()); // the holds keep it although the application let it go
    auto* native = m_native.Bridges.at(0);
    m_native.CallFunction(native);
    EXPECT_EQ(calls, 1);

    m_native.CallRelease(native);
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(watch.lock()->RefCount(), 1u);
    m_native.CallRelease(native);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(m_native.Count("FuncRateTicketCallbackBridge_release"), 1);
}

TEST_F(Handles, GivingBackAHoldThatWasNeverTakenChangesNothing)
{
    auto bridge = FinishedCallback_FunctionApplicationBridge::Create([](bool) {});
    // With no hold taken the count must stay at 0 and not run below it, or later holds would be
    // counted wrongly.
    bridge->releaseApplicationCallback();
    EXPECT_EQ(bridge->RefCount(), 0u);
    EXPECT_FALSE(bridge->HoldsItself());
}

TEST_F(Handles, AFunctionThatRaisesReturnsNormallyAndTheBridgeStaysUsable)
{
    int calls = 0;
    auto bridge = FuncRateTicketCallback_FunctionApplicationBridge::Create(
        [&]
        {
            ++calls;
            throw std::runtime_error("application failure");
        });
    auto* native = m_native.Bridges.at(0);
    // An exception must not leave through the native caller, so the bridge ends it there; the
    // second call shows that the first left the bridge working.
    EXPECT_NO_THROW(m_native.CallFunction(native));
    EXPECT_NO_THROW(m_native.CallFunction(native));
    EXPECT_EQ(calls, 2);

    auto empty = FuncRateTicketCallback_FunctionApplicationBridge::Create({});
    EXPECT_NO_THROW(empty->invokeApplicationLogic());
}

TEST_F(Handles, AFunctionTicketWithoutBridgeFailsBeforeTheLibraryIsCalled)
{
    EXPECT_THROW(static_cast<void>(FuncRateTicket::createFuncRateTicket(nullptr)), NativeFailure);
    EXPECT_EQ(m_native.Count("FuncRateTicket_create"), 0);
}

TEST_F(Handles, NoFunctionTicketGivesTheHoldBack)
{
    auto bridge = FuncRateTicketCallback_FunctionApplicationBridge::Create([] {});
    // The fake returns null without reporting a failure, so the result is null and not an
    // exception. The hold must still go back, since no native ticket exists that would release it
    // later.
    m_native.ReturnNullNext();
    EXPECT_EQ(FuncRateTicket::createFuncRateTicket(bridge), nullptr);
    EXPECT_EQ(bridge->RefCount(), 0u);
    EXPECT_FALSE(bridge->HoldsItself());
}

TEST_F(Handles, AGuidCrossesInItsMixedByteOrder)
{
    const auto stage = Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");
    ASSERT_TRUE(stage.has_value());
    StageNamedInstance instance(*stage, std::string("main"));

    // The first three groups are stored least significant byte first and the last eight bytes as
    // written: 00112233 becomes 33 22 11 00, 4455 becomes 55 44, 6677 becomes 77 66, and 88 to ff
    // keep their order.
    const std::array<std::uint8_t, 16> expected{0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                                                0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    EXPECT_EQ(m_native.LastGuid, expected);
}

TEST_F(Handles, AStageNameCrossesAsUtf8WithOneZeroAndNoneAsNull)
{
    StageNamedInstance named(Guid{}, std::string("B\xC3\xBChne"));
    EXPECT_EQ(m_native.LastName, (std::vector<std::uint8_t>{'B', 0xC3, 0xBC, 'h', 'n', 'e', 0}));

    StageNamedInstance unnamed(Guid{}, std::nullopt);
    EXPECT_FALSE(m_native.LastName.has_value());

    named.Dispose();
    named.Dispose();
    EXPECT_EQ(m_native.Count("StageNamedInstance_release"), 1);
}

TEST_F(Handles, AFailureCreatingAStageInstanceIsRaisedAndKeepsNothing)
{
    m_native.FailNext(FailureKind::Argument, "unknown stage");
    // The destructor does not run for an object whose constructor throws, so the constructor
    // itself must leave nothing alive.
    EXPECT_THROW(StageNamedInstance(Guid{}, std::string("x")), NativeFailure);
    EXPECT_EQ(m_native.LiveObjects(), 0);
}

TEST_F(Handles, ADatabaseReleasesItsOwnReferenceThenItsBase)
{
    LocalUploadSessionDBAccessor database;
    EXPECT_EQ(m_native.LiveObjects(), 1);
    database.Dispose();
    database.Dispose();
    EXPECT_EQ(m_native.Count("LocalUploadSessionDBAccessor_release"), 1);
    EXPECT_EQ(m_native.Count("UploadSessionDBAccessor_release"), 1);
    EXPECT_EQ(m_native.LiveObjects(), 0);
    const auto local = std::find(m_native.Calls.begin(), m_native.Calls.end(), "LocalUploadSessionDBAccessor_release");
    const auto base = std::find(m_native.Calls.begin(), m_native.Calls.end(), "UploadSessionDBAccessor_release");
    EXPECT_LT(local, base);
}

TEST_F(Handles, AFailureReportedWhileMakingADatabaseIsLoggedNotLeftPending)
{
    m_native.FailNext(FailureKind::IO, "no disk");
    // Unlike StageNamedInstance, this constructor does not raise a reported failure; it must still
    // clear it so that the next call is not blamed.
    LocalUploadSessionDBAccessor database;
    EXPECT_FALSE(PendingFailure::IsPending());
}

TEST_F(Handles, ADriverKeepsItsDatabaseAfterTheDatabaseObjectGoes)
{
    auto database = std::make_unique<LocalUploadSessionDBAccessor>();
    InterprocDriver driver(Guid{}, *database);
    database.reset();
    EXPECT_EQ(m_native.LiveObjects(), 2); // the driver and the database it keeps
    driver.Dispose();
    driver.Dispose();
    EXPECT_EQ(m_native.LiveObjects(), 0);
}

TEST_F(Handles, SendChunkLendsTheRequestInPlaceAndTakesAHoldPerSend)
{
    LocalUploadSessionDBAccessor database;
    InterprocDriver driver(Guid{}, database);
    BuiltRequest request;
    auto callback = RequestCallback_FunctionApplicationBridge::Create([](const UploadChunkResponse&) {});

    driver.sendChunk(Guid{}, request.Request, callback);
    driver.sendChunk(Guid{}, request.Request, callback);

    EXPECT_EQ(callback->RefCount(), 2u);
    ASSERT_EQ(m_native.Lent.size(), 2u);
    EXPECT_EQ(m_native.Lent[0].Address, request.Built.GetBufferPointer() + request.Request.Position());
    auto* native = m_native.Bridges.at(0);
    m_native.CallRelease(native);
    m_native.CallRelease(native);
    EXPECT_EQ(callback->RefCount(), 0u);
}

TEST_F(Handles, AFailedSendGivesItsHoldBackAndRaises)
{
    LocalUploadSessionDBAccessor database;
    InterprocDriver driver(Guid{}, database);
    BuiltRequest request;
    auto callback = RequestCallback_FunctionApplicationBridge::Create([](const UploadChunkResponse&) {});
    m_native.FailNext(FailureKind::InvalidOperation, "driver stopped");

    EXPECT_THROW(driver.sendChunk(Guid{}, request.Request, callback), NativeFailure);
    // The hold taken for the failed send has to go back before the failure is raised, or the
    // bridge would go on holding itself.
    EXPECT_EQ(callback->RefCount(), 0u);
}

TEST_F(Handles, NoDefaultTopologyIsNoneAndItsFailureIsNotRaised)
{
    m_native.ReturnNullNext();
    m_native.FailNext(FailureKind::System, "no topology");
    // A missing default topology is an expected answer here: the failure reported with it is
    // cleared and the caller gets null.
    EXPECT_EQ(ChaffwindBackendTopology::createDefaultGCSTopology(Guid{}), nullptr);
    EXPECT_FALSE(PendingFailure::IsPending());

    auto topology = ChaffwindBackendTopology::createDefaultGCSTopology(Guid{});
    ASSERT_NE(topology, nullptr);
    topology->Dispose();
    topology->Dispose();
    EXPECT_EQ(m_native.Count("Topology_release"), 1);
}

TEST_F(Handles, HoldsTakenAndGivenBackFromEightThreadsLeaveTheBridgeFree)
{
    auto bridge = RequestCallback_FunctionApplicationBridge::Create([](const UploadChunkResponse&) {});
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
    {
        threads.emplace_back(
            [&bridge]
            {
                for (int i = 0; i < 2000; ++i)
                {
                    // Each thread gives back just what it took, so after 8 times 2000 pairs the
                    // count must be 0 again. An update lost between threads would leave it off, or
                    // leave the bridge holding itself.
                    bridge->allocApplicationCallback();
                    bridge->releaseApplicationCallback();
                }
            });
    }
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ(bridge->RefCount(), 0u);
    EXPECT_FALSE(bridge->HoldsItself());
    EXPECT_EQ(bridge.use_count(), 1);
}

} // namespace
} // namespace Chaffwind
