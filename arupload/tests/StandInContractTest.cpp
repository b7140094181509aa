// The handles against our stand-in of the native upload library, opened as the client opens it: every entry point
// resolves, and the holds the handles take on bridges come back and the objects they make go, so nothing is left
// alive in the library. A program of its own: it loads the real library into the one process-wide table.

#include "arupload/ChaffwindLibrary.h"
#include "arupload/Driver.h"
#include "arupload/FlatBufferReturn.h"
#include "arupload/FunctionApplicationBridge.h"
#include "arupload/Rate.h"
#include "arupload/RateTicket.h"
#include "arupload/Session.h"
#include "arupload/StageNamedInstance.h"
#include "arupload/Topology.h"
#include "arupload/UploadSessionDBAccessor.h"
#include "plugin/spatik/SpatikControl.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace Chaffwind
{
namespace
{

using Ruvadi::Core::Guid;
using namespace Tulm::Schema::Upload;

class StandInContract : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const auto loaded = ChaffwindLibrary::Load(RUVADI_SPATIK_DIR);
        ASSERT_TRUE(loaded.HasValue()) << loaded.Error().Message;
        auto* get =
            reinterpret_cast<SpatikGetControlFn>(dlsym(ChaffwindLibrary::LibraryHandle(), kSpatikGetControlName));
        ASSERT_NE(get, nullptr);
        get(&s_control);
    }

    // The library's own unlimited rate, as its Rate reference.
    static std::unique_ptr<Rate> UnlimitedRate()
    {
        const auto& entries = ChaffwindLibrary::Entries();
        auto* own = entries.UnlimitedRate_new();
        auto* asRate = entries.UnlimitedRate_asRate(own);
        entries.UnlimitedRate_release(own);
        return std::make_unique<Rate>(asRate, true);
    }

    static SpatikControl s_control;
};

SpatikControl StandInContract::s_control{};

TEST_F(StandInContract, HoldersTakeTheirTablesAndGoAway)
{
    const auto before = s_control.LiveObjects();
    {
        Builder builder(1024);
        const auto object = builder.CreateString("chunks/0");
        builder.Finish(UploadServiceInfo::CreateUploadServiceInfo(
            builder, ServiceInfos::GCSServiceInfo, GCSServiceInfo::CreateGCSServiceInfo(builder, object).Union()));
        UploadServiceInfo_Ret holder;
        holder.ret(UploadServiceInfo::GetRootAsUploadServiceInfo(FinishedBuffer(builder)));
        EXPECT_FALSE(PendingFailure::IsPending());
    }
    EXPECT_EQ(s_control.LiveObjects(), before);
}

TEST_F(StandInContract, AFunctionTicketGivesItsBridgeBackWhenItEnds)
{
    auto bridge = FuncRateTicketCallback_FunctionApplicationBridge::Create([] {});
    auto ticket = FuncRateTicket::createFuncRateTicket(bridge);
    ASSERT_NE(ticket, nullptr);
    EXPECT_EQ(bridge->RefCount(), 1u);

    ticket.reset();
    EXPECT_EQ(bridge->RefCount(), 0u);
    EXPECT_FALSE(bridge->HoldsItself());
}

TEST_F(StandInContract, ASessionReleasedUnfinishedLeavesNoHoldAndNoObject)
{
    const auto objectsBefore = s_control.LiveObjects();
    std::weak_ptr<ApplicationBridge> fetcher;
    {
        Builder builder(1024);
        const auto start = UploadSessionInfo::StartUploadSessionInfo(builder);
        UploadSessionInfo::AddSession(builder, Tulm::Schema::UUID::CreateUUID(builder, 1, 2));
        UploadSessionInfo::AddOutOf(builder, 2);
        builder.Finish(UploadSessionInfo::EndUploadSessionInfo(builder, start));

        const auto topology = ChaffwindBackendTopology::createDefaultGCSTopology(Guid{});
        ASSERT_NE(topology, nullptr);
        LocalUploadSessionDBAccessor database;
        InterprocDriver driver(Guid{}, database);
        const auto rate = UnlimitedRate();
        auto fetch = ApplicationChunkFetcher_FunctionApplicationBridge::Create([](ChunkFetcherParams&) {});
        fetcher = fetch;
        Session session(Guid{}, UploadSessionInfo::GetRootAsUploadSessionInfo(FinishedBuffer(builder)), driver, *rate,
                        fetch, FinishedCallback_FunctionApplicationBridge::Create([](bool) {}),
                        ResponseCallback_FunctionApplicationBridge::Create([](const UploadChunkResponse&) {}));
        EXPECT_EQ(s_control.OutstandingHolds(), 3);
        EXPECT_FALSE(session.isFinished());
    }
    EXPECT_EQ(s_control.OutstandingHolds(), 0);
    EXPECT_TRUE(fetcher.expired());
    EXPECT_EQ(s_control.LiveObjects(), objectsBefore);
}

TEST_F(StandInContract, AHundredSessionsLeaveNothingBehind)
{
    const auto objectsBefore = s_control.LiveObjects();
    Builder builder(1024);
    const auto start = UploadSessionInfo::StartUploadSessionInfo(builder);
    UploadSessionInfo::AddOutOf(builder, 1);
    builder.Finish(UploadSessionInfo::EndUploadSessionInfo(builder, start));
    const auto info = UploadSessionInfo::GetRootAsUploadSessionInfo(FinishedBuffer(builder));
    for (int i = 0; i < 100; ++i)
    {
        LocalUploadSessionDBAccessor database;
        InterprocDriver driver(Guid{}, database);
        const auto rate = UnlimitedRate();
        Session session(Guid{}, info, driver, *rate,
                        ApplicationChunkFetcher_FunctionApplicationBridge::Create([](ChunkFetcherParams&) {}),
                        FinishedCallback_FunctionApplicationBridge::Create([](bool) {}),
                        ResponseCallback_FunctionApplicationBridge::Create([](const UploadChunkResponse&) {}));
    }
    EXPECT_EQ(s_control.OutstandingHolds(), 0);
    EXPECT_EQ(s_control.LiveObjects(), objectsBefore);
}

TEST_F(StandInContract, AStageInstanceWithAName)
{
    StageNamedInstance instance(Guid{}, std::string("B\xC3\xBChne"));
    EXPECT_NE(StageNamedInstance::getCPtr(&instance), nullptr);
}

} // namespace
} // namespace Chaffwind
