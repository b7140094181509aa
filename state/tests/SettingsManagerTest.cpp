/*
 * Drives a real SettingsManager against a scripted server and checks which actions each sent batch
 * carries, which settings are held and what a shutdown or a failed answer does to them. The kill
 * switch cases build on this: they feed settings through the same download and then ask
 * KillSwitchUtil, which finds the manager through its singleton. The device capability cases start
 * no settings manager; they merge templates for a given memory size. Tests that start a manager
 * shut it down again before it is destroyed.
 */
#include "state/SettingsManager.h"

#include "core/StaticCh.h"
#include "core/constants/KillSwitchConst.h"
#include "core/tests/LogCapture.h"
#include "protocol/gamerpc/PlayerRpc.msg.h"
#include "protocol/platform/SettingsAction.msg.h"
#include "state/GmtManager.h"
#include "state/KillSwitchUtil.h"
#include "state/SysCapManager.h"
#include "state/api/EvtSysCapValid.h"
#include "state/tests/StateFixture.h"

#include <gtest/gtest.h>

namespace Ruvadi::State::Testing
{
namespace
{
namespace Rpc = Protos::Rpc;
namespace Platform = Corvane::Platform::Internal::Protos;
// The method number under which the settings action shows up in a sent batch. The 2 beside it in
// the expected batches comes from the request in SendPlainCall.
constexpr std::int32_t kSettings = 10;

class SettingsManagerTest : public StateFixture
{
protected:
    // Counts batches, not actions: a batch of {10, 10, 2} adds 1. Tests that must rule out a
    // doubled action therefore compare the whole batch.
    [[nodiscard]] std::int32_t BatchesWith(std::int32_t method) const
    {
        std::int32_t count = 0;
        for (const auto& batch : SentBatches())
            count += std::count(batch.begin(), batch.end(), method) > 0 ? 1 : 0;
        return count;
    }
    // Returns the hashes in the order the requests were recorded. Each body must parse as a
    // settings request, since the parse result is dereferenced at once.
    [[nodiscard]] std::vector<std::string> SentSha1s(const ScriptedAnswer& answer) const
    {
        std::vector<std::string> sha1s;
        for (const auto& body : answer.Bodies)
            sha1s.push_back(Platform::DownloadSettingsActionProto::ParseFrom(body)->Sha1);
        return sha1s;
    }
    // Sends a call that has nothing to do with settings, so a settings action in its batch can
    // only have been added by the manager. The frame lets the batch go out.
    void SendPlainCall()
    {
        ASSERT_TRUE(Client.Send(Rpc::GetOrCreatePlayerRequestProto{}));
        Frame();
    }
};

TEST_F(SettingsManagerTest, RegistersAsSettingsManagerAfterTheTemplatesAndThePlugIn)
{
    // Construction alone has to register the system; the test never starts it.
    SettingsManager settings;
    EXPECT_EQ(Systems.Dependencies["settings_manager"], (std::vector<std::string>{"gmt_manager", "mirrin_manager"}));
}

TEST_F(SettingsManagerTest, ComesUpWithTheFirstSettingsAndEchoesTheirHashWithEveryLaterRequest)
{
    SettingsManager settings;
    EXPECT_EQ(settings.GetSettings(), nullptr);
    ASSERT_TRUE(StartSystem(settings));
    ASSERT_NE(settings.GetSettings(), nullptr);
    EXPECT_EQ(settings.Sha1(), Plugin::FakeGame::FakeGameServer::kSettingsSha1);
    // A copy, not the pointer: the comparison further down would otherwise set the settings
    // against themselves.
    const auto held = *settings.GetSettings();

    ScriptedAnswer download; // from now on the server's settings answers go through a spy
    Platform::DownloadSettingsResponseProto unchanged;
    // The answer carries a hash but no values. Had the manager taken over this hash, the second
    // call below would send "ignored" instead of the old one.
    unchanged.Sha1 = "ignored";
    download.Reply = unchanged.ToByteArray();
    Answer(kSettings, download);
    SendPlainCall();
    SendPlainCall();
    // Every batch after the first settings action carries one, with the hash held.
    EXPECT_EQ(SentSha1s(download), (std::vector<std::string>{"fake-settings-1", "fake-settings-1"}));
    EXPECT_EQ(*settings.GetSettings(), held); // an answer without values keeps settings and hash
    EXPECT_EQ(settings.Sha1(), Plugin::FakeGame::FakeGameServer::kSettingsSha1);
    const auto batches = SentBatches();
    // One batch from the start and one for each plain call. The check is fatal because the next
    // lines index into the list.
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[1], (std::vector<std::int32_t>{kSettings, 2}));
    EXPECT_EQ(batches[2], (std::vector<std::int32_t>{kSettings, 2}));
    (void)settings.Shutdown(0);
}

TEST_F(SettingsManagerTest, ThePreActionIsRegisteredOncePerStartAlsoAfterARestart)
{
    SettingsManager settings;
    ASSERT_TRUE(StartSystem(settings));
    // The shutdown must both drop the settings and remove the pre-action. If the action stayed
    // registered, the restart would add a second one and the last batch would read {10, 10, 2}.
    ASSERT_EQ(settings.Shutdown(0), Core::RepeatCall::Done);
    EXPECT_EQ(settings.GetSettings(), nullptr);
    SendPlainCall();
    EXPECT_EQ(SentBatches().back(), (std::vector<std::int32_t>{2})); // no pre-action after shutdown
    ASSERT_TRUE(StartSystem(settings));
    SendPlainCall();
    EXPECT_EQ(SentBatches().back(), (std::vector<std::int32_t>{kSettings, 2})); // one, not two
    (void)settings.Shutdown(0);
}

TEST_F(SettingsManagerTest, AnAnswerThatArrivesAfterTheShutdownIsDroppedWithoutAnError)
{
    // Created before the manager, so that it catches what is logged from construction on.
    Core::Testing::LogCapture capture;
    SettingsManager settings;
    ASSERT_TRUE(StartSystem(settings));
    // Another feature's call carries the settings action; the manager stops before the batch is answered.
    ASSERT_TRUE(Client.Send(Rpc::GetOrCreatePlayerRequestProto{}));
    // The settings action is already part of the waiting call here, as the batch checked below
    // still contains it. Its answer thus reaches a manager that has stopped.
    ASSERT_EQ(settings.Shutdown(0), Core::RepeatCall::Done);
    Frame();
    EXPECT_EQ(SentBatches().back(), (std::vector<std::int32_t>{kSettings, 2}));
    EXPECT_TRUE(capture.Containing("settings not received").empty());
    EXPECT_EQ(settings.GetSettings(), nullptr) << "nothing is held after the shutdown";
}

TEST_F(SettingsManagerTest, AFailedFirstAnswerIsAskedAgainAfterAPauseWhileNoSettingsAreHeld)
{
    // The fault makes the first download fail; the same call with 0 lifts it further down, so that
    // only the retry can succeed.
    Fake.SetRpcFault(kSettings, 6, 0, 0);
    SettingsManager settings;
    EXPECT_EQ(settings.Startup(0), Core::RepeatCall::Again);
    Frame();
    // The failed answer has arrived by now, yet the start must report Again, neither giving up nor
    // finishing without settings.
    EXPECT_EQ(settings.Startup(0.5F), Core::RepeatCall::Again);
    Fake.SetRpcFault(kSettings, 0, 0, 0);
    EXPECT_TRUE(FramesUntil([&] { return settings.Startup(0.5F) == Core::RepeatCall::Done; }, 20, 0.5F));
    // The failed request and the one that succeeded. A manager that asked again on each frame
    // without a pause could send more.
    EXPECT_EQ(BatchesWith(kSettings), 2);
    (void)settings.Shutdown(0);
}

// One row of the kill switch table. WithMap counts only together with WithSettings, and Value only
// together with WithMap.
struct KillSwitchCase
{
    const char* Name;
    bool Installed;
    bool WithSettings;
    bool WithMap;
    // Three states: empty leaves the key out of the map, while false and true store it with that
    // value.
    std::optional<bool> Value;
    bool Active;
};

class KillSwitch : public SettingsManagerTest, public testing::WithParamInterface<KillSwitchCase>
{
};

TEST_P(KillSwitch, IsActiveOnlyWhenTheMapSaysTrue)
{
    SettingsManager settings;
    if (GetParam().WithSettings)
    {
        Protos::GlobalSettingsProto values;
        values.PortraitBucket = "portraits"; // settings with all fields at their defaults would send no bytes
        if (GetParam().WithMap)
        {
            auto& map = values.KillSwitchSettings.Mutable().SwitchesMap;
            // A different switch that is on must not make the tested one active; the KeyAbsent
            // case depends on this.
            map.Set("other", true);
            map.Set("Heroic_Choice", true); // names match with their case
            if (GetParam().Value)
                map.Set(std::string(Core::Constants::KillSwitchConst::HEROIC_CHOICE_KILLSWITCH), *GetParam().Value);
        }
        Platform::DownloadSettingsResponseProto reply;
        reply.Sha1 = "s";
        // The settings travel as bytes inside the reply. Empty bytes would count as an answer
        // without values, which changes nothing.
        reply.Values = values.ToByteArray();
        ScriptedAnswer answer;
        answer.Reply = reply.ToByteArray();
        // Must be in place before the start, because the start already downloads the settings.
        Answer(kSettings, answer);
        ASSERT_TRUE(StartSystem(settings));
    }
    // Declared after the manager and so destroyed before it: the singleton is restored while the
    // manager still exists.
    auto swap = GetParam().Installed ? Core::Singleton<ISettingsManager>::Temp(settings)
                                     : Core::Singleton<ISettingsManager>::Temp(std::shared_ptr<ISettingsManager>());
    EXPECT_EQ(KillSwitchUtil::IsKillSwitchActive(Core::Constants::KillSwitchConst::HEROIC_CHOICE_KILLSWITCH),
              GetParam().Active);
    (void)settings.Shutdown(0);
}

// The first five rows each break one link on the way to the switch. In the first, the settings do
// say true but no manager is installed, so the result is still false.
INSTANTIATE_TEST_SUITE_P(Cases, KillSwitch,
                         testing::Values(KillSwitchCase{"NoSettingsManager", false, true, true, true, false},
                                         KillSwitchCase{"BeforeTheFirstAnswer", true, false, false, {}, false},
                                         KillSwitchCase{"NoSwitchMap", true, true, false, {}, false},
                                         KillSwitchCase{"KeyAbsent", true, true, true, {}, false},
                                         KillSwitchCase{"KeyFalse", true, true, true, false, false},
                                         KillSwitchCase{"KeyTrue", true, true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Each pair is a memory range of minimum and maximum, where a maximum of 0 means no upper limit:
// {2048, 0} fits 2048 and 5500 but not 2047. One fitting pair is enough, and a template without
// pairs never fits.
Protos::Gmt::RuvadiGMTProto Capability(const std::string& id, std::int32_t order, std::int32_t quality,
                                       std::vector<std::pair<std::int32_t, std::int32_t>> conditions)
{
    Protos::Gmt::RuvadiGMTProto envelope;
    envelope.TemplateId = id;
    auto& capability = envelope.MutableSysCap();
    capability.Order = order;
    capability.GraphicsQualityLevel = quality;
    for (const auto& [min, max] : conditions)
    {
        Protos::Gmt::SysCapProto_Condition condition;
        condition.GraphicsMemoryMin = min;
        condition.GraphicsMemoryMax = max;
        capability.Cond.push_back(condition);
    }
    return envelope;
}

struct CapabilityCase
{
    const char* Name;
    std::int32_t MemoryMb;
    std::int32_t Quality;
};

class DeviceCapability : public SettingsManagerTest, public testing::WithParamInterface<CapabilityCase>
{
};

TEST_P(DeviceCapability, MergesTheFittingTemplatesByOrderThenId)
{
    GmtManager gmt("");
    // Same order 1: "SYS_a" merges before "SYS_b", so "SYS_b" wins; order 0 comes first whatever its id.
    gmt.SetTemplates({Capability("SYS_b", 1, 3, {{2048, 0}}), Capability("SYS_a", 1, 2, {{2048, 0}}),
                      Capability("SYS_z", 0, 1, {{0, 0}}), Capability("SYS_never", 5, 9, {}),
                      Capability("SYS_small", 2, 4, {{0, 1024}, {5000, 6000}})});
    SysCapManager capabilities(GetParam().MemoryMb);
    int valid = 0;
    // Subscribed before the update so that the event is not missed. One event is expected per
    // update, however many templates were merged.
    auto sub = Core::StaticCh<EvtSysCapValid>::Subscribe([&](const EvtSysCapValid&) { ++valid; });
    EXPECT_EQ(capabilities.Current(), nullptr);
    capabilities.UpdateCurrent(gmt);
    ASSERT_NE(capabilities.Current(), nullptr);
    EXPECT_EQ(capabilities.Current()->GraphicsQualityLevel, GetParam().Quality);
    // The merged result must not carry over the conditions of the templates it came from.
    EXPECT_TRUE(capabilities.Current()->Cond.empty());
    EXPECT_EQ(valid, 1);
}

// At 2047 only SYS_z fits, which gives 1. At 2048 SYS_a and SYS_b join and the last one sets 3. At
// 5500 SYS_small follows with order 2 and sets 4, and at 512 it follows SYS_z directly through its
// first range.
INSTANTIATE_TEST_SUITE_P(Cases, DeviceCapability,
                         testing::Values(CapabilityCase{"JustBelowTheMinimum", 2047, 1},
                                         CapabilityCase{"AtTheMinimum", 2048, 3},
                                         CapabilityCase{"InTheSecondConditionOfALaterTemplate", 5500, 4},
                                         CapabilityCase{"SmallDevice", 512, 4}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::State::Testing
