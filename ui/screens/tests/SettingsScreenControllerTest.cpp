// The settings screen's controller: its elements, the e-mail and StrideLink toggles with their replies and
// failures, the back key and the hide animation, the logout prompt, the download-all flow (sizes, progress, the
// end, a stall and failed bundles), the pages, the developer unlock and the volume sliders.

#include "ui/screens/SettingsScreenController.h"

#include "boot/services/EvtSystemBackPressed.h"
#include "boot/tests/FakeLoginSystem.h"
#include "cinematics/audio/api/IAudioManager.h"
#include "cinematics/audio/testing/QuietAudioManager.h"
#include "core/BuildConstants.h"
#include "core/EvtAssetDownloading.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "device/api/IStrideLinkManager.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/UrlOpener.h"
#include "engine/tween/Animator.h"
#include "engine/ui/UiEvent.h"
#include "login/api/IAccountDeletionManager.h"
#include "protocol/gamerpc/PlayerSettingsRpc.msg.h"
#include "protocol/inventory/PlayerSettings.msg.h"
#include "state/api/IDevRosterManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/tests/ReadOnlyInventory.h"
#include "state/tests/StateTestFakes.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/SliderElement.h"
#include "ui/framework/tests/RequirementTestKit.h"
#include "ui/framework/tests/UIManagerTestKit.h"
#include "ui/screens/tests/LoadingTestKit.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace F = Framework;
using Self = SettingsScreenController;

// At most the player's settings record, under the key "true".
class SettingsInventory final : public State::Testing::ReadOnlyInventory
{
public:
    // Empty stands for a player without a settings record. Tests fill it before the screen opens,
    // since the opening is when the subscription is shown.
    std::optional<Protos::Inventory::PlayerSettings> Settings;

    // A lookup with the wrong kind or key gets the same answer as a missing record, so a
    // controller that asks wrongly shows a subscribed player as unsubscribed and fails the
    // Subscribed case.
    [[nodiscard]] std::optional<Protocol::MessageRef> FindRecord(std::int32_t kind, std::string_view key) const override
    {
        if (!Settings || kind != Protos::Inventory::Type2Enum<Protos::Inventory::PlayerSettings>() || key != "true")
            return std::nullopt;
        return Protocol::RefTo(*Settings);
    }
};

// A device whose fitness services may or may not accept tracking.
class FakeStrideLink final : public Device::IStrideLinkManager
{
public:
    // TryEnable copies this into Enabled, so with the default of false an attempt leaves the link
    // off.
    bool Supported = false;
    bool Enabled = false;
    // Tries and Disables count the calls, so that a test can tell a refused attempt from a
    // switch-off, which both leave Enabled false.
    int Tries = 0;
    int Disables = 0;

    [[nodiscard]] bool IsEnabled() const override { return Enabled; }
    void TryEnable() override
    {
        ++Tries;
        Enabled = Supported;
    }
    void DisableStrideLink() override
    {
        ++Disables;
        Enabled = false;
    }
};

// Keeps the arguments of each unlock request and unlocks nothing. Locking and level changes are
// ignored.
class RecordingDevRoster final : public State::IDevRosterManager
{
public:
    struct Unlock
    {
        std::vector<std::string> Keys;
        bool ShowPopup = true;
    };
    std::vector<Unlock> Unlocks;

    void DevUnlockPlayableCharacters(const std::vector<std::string>& keys, bool showPopup) override
    {
        Unlocks.push_back({keys, showPopup});
    }
    void DevLockPlayableCharacters(const std::vector<std::string>&) override {}
    void DevSetPlayerCharacterLevels(const std::vector<std::string>&, int, bool, bool) override {}
};

// Counts the launches without running a deletion: there is no active flow, and the result event is
// never raised here.
class RecordingDeletion final : public Login::IAccountDeletionManager
{
public:
    int Launches = 0;
    void LaunchAccountDeletionProcess() override { ++Launches; }
    [[nodiscard]] bool TemplateLoaded() const override { return true; }
    [[nodiscard]] Corvane::Platform::DeleteAccount::DeleteAccountManager* ActiveFlow() const override
    {
        return nullptr;
    }
    Engine::UiEvent<const Corvane::Platform::DeleteAccount::DeleteAccountResult&>& OnDeletionResult() override
    {
        return m_results;
    }

private:
    // OnDeletionResult hands out a reference to this event, so it lives as long as the fake.
    Engine::UiEvent<const Corvane::Platform::DeleteAccount::DeleteAccountResult&> m_results;
};

// Serves and stores both volumes in plain fields, so a write by the screen shows up as a changed
// value.
class RecordingAudio final : public Cinematics::Audio::Testing::QuietAudioManager
{
public:
    // The two starting volumes differ, so that music and effects cannot be mixed up unnoticed.
    float Music = 0.25F;
    float Sfxs = 0.75F;
    [[nodiscard]] float MusicVolume() const override { return Music; }
    void SetMusicVolume(float volume) override { Music = volume; }
    [[nodiscard]] float SfxsVolume() const override { return Sfxs; }
    void SetSfxsVolume(float volume) override { Sfxs = volume; }
};

// The content store as the settings screen sees it: sizes known once SizedAfter frames have asked, Step bytes per
// update until the total (0: no progress), and bundles that fail.
struct DownloadScript
{
    std::int64_t Total = 0;
    std::int64_t Done = 0;
    std::int64_t Step = 0;
    int SizedAfter = 0;
    int Failed = 0;
    // Made counts the calls of the factory and Disposed the calls of Dispose. The script belongs
    // to the fixture, so both can still be read after the downloader is gone.
    int Made = 0;
    int Disposed = 0;
    mutable int SizeAsks = 0;
};

// Plays a DownloadScript to the controller. It holds the script by reference, so the script must
// outlive it, and the progress it makes stays readable in the fixture after the controller has
// dropped it.
class ScriptedDownload final : public ISettingsContentDownload
{
public:
    explicit ScriptedDownload(DownloadScript& script) : m_script(script) {}
    [[nodiscard]] bool CompletedCalculatingFileSize() const override
    {
        // The ask is counted before the comparison, so the sizes are known from ask SizedAfter + 1
        // on. With SizedAfter at 2, the first two asks get false and the third gets true.
        return ++m_script.SizeAsks > m_script.SizedAfter;
    }
    [[nodiscard]] std::int64_t TotalDownload() const override { return m_script.Total; }
    [[nodiscard]] std::int64_t CurrentDownload() const override { return m_script.Done; }
    bool UpdateDownload() override
    {
        // Capping at the total keeps Done from overshooting. With Total 3000 and Step 1000 the
        // calls leave 1000, 2000 and 3000, and return true, true and false. With Step 0 and no
        // failed bundle, Done stays where it is and the answer stays true, which is how a stall is
        // played.
        m_script.Done = std::min(m_script.Total, m_script.Done + m_script.Step);
        return InFlight();
    }
    [[nodiscard]] int Pending() const override { return 0; }
    [[nodiscard]] int FailedBundles() const override { return m_script.Failed; }
    // Counts every call, so a test that expects 1 also catches a second disposal.
    void Dispose() override { ++m_script.Disposed; }

private:
    // A failed bundle leaves nothing in flight; otherwise requests run until the total is reached.
    [[nodiscard]] bool InFlight() const { return m_script.Failed == 0 && m_script.Done < m_script.Total; }
    DownloadScript& m_script;
};

// The value the controller last gave the animator's Visible parameter, or nothing when the element
// does not hold that parameter. A test can so tell an animator that was never touched from one
// that was told to hide.
std::optional<bool> Visible(const F::AnimatorElement& animator)
{
    const auto data = animator.GetData();
    // The element stores the hash of the parameter's name, so the name has to be hashed for the
    // comparison.
    if (data._animatorParamHash != Engine::Animator::StringToHash("Visible"))
        return std::nullopt;
    return data._paramBoolValue;
}

// Stands in for the animation that reports its end: it finds the handler registered under the
// notification's name and calls it. A name without a handler fails the test and is printed.
void Notify(const F::AnimatorElement& animator, const char* notification)
{
    const auto data = animator.GetData();
    const auto found = data.notificationDictionary->find(notification);
    ASSERT_NE(found, data.notificationDictionary->end()) << notification;
    // Called through a copy, so the call does not depend on the dictionary's entry staying in
    // place while the handler runs.
    const auto action = found->second;
    action(F::AnimatorUIControlNotification(notification, {}, {}));
}

std::string TextOf(const F::TextElement& text)
{
    return text.Data()._text;
}

std::string LabelOf(const F::ButtonElement& button)
{
    return button.Data()._text;
}

// A serialized reply with only its status set, in the form that Rpc.NextReply and a kept reply
// reader take.
std::string PlayerSettingsReply(Protos::StatusCode status)
{
    Protos::Rpc::PlayerSettingsResponseProto reply;
    reply.Result = status;
    return reply.ToByteArray();
}

// Puts fakes behind the services the settings screen uses, then lets a test build the controller,
// announce the opening, tap elements and step the frame loop by hand. Each fake is declared ahead
// of the swap that installs it, so the swap is undone before the fake is destroyed. Tests hold the
// controller in a local variable, so it is gone before any of these members. A fake's answer has
// to be set before the call that asks for it.
class SettingsScreenTest : public testing::Test
{
protected:
    // The controller receives a factory and not a downloader. Each call of the factory adds one to
    // Download.Made, so a test can see when and how often a downloader was made. The lambda
    // captures the fixture, which outlives the controllers built here.
    std::unique_ptr<Self> Make()
    {
        return std::make_unique<Self>(
            [this]() -> std::unique_ptr<ISettingsContentDownload>
            {
                ++Download.Made;
                return std::make_unique<ScriptedDownload>(Download);
            });
    }
    // Sets the screen that the UI manager reports as current. It announces nothing; that is left
    // to Opened(), which the opening tests call afterwards.
    void Current(const char* screen)
    {
        Stage.Ui.Current = std::make_shared<F::UIScreenData>(std::string(screen), F::UIScreenData::ContextMap(), true,
                                                             std::nullopt, false, std::string());
    }
    // Sends the opening event alone and leaves the current screen as it is.
    static void Opened(const char* screen = "settings")
    {
        Core::StaticCh<F::EvtScreenOpened>::Send(F::EvtScreenOpened{screen});
    }
    void Frames(int count, float seconds = 1.0F / 60.0F)
    {
        for (int i = 0; i < count; ++i)
            Stage.Loop.Frame(seconds);
    }
    // Runs the sizing frames and the short pause that follows until the size prompt is up.
    void SizePrompt()
    {
        // Sizing asks once a frame, so the answer comes on frame SizedAfter + 1, and even a
        // SizedAfter of 0 needs one frame. The next two frames add 0.05 and 0.06 seconds, together
        // 0.11, which outlasts the pause.
        Frames(Download.SizedAfter + 1);
        Frames(1, 0.05F);
        Frames(1, 0.06F);
    }

    // Declared first and so destroyed last: the frame loop and the basic services are still there
    // while the other members go.
    Testing::ScreenStage Stage;
    std::shared_ptr<SettingsInventory> Inventory = std::make_shared<SettingsInventory>();
    Core::Singleton<State::IInventoryManager>::Restore InventorySwap =
        Core::Singleton<State::IInventoryManager>::Temp(Inventory);
    // NextReply and NextFails script how the next request ends, and RefuseToSend makes the sending
    // itself fail. With none of them set, a request stays unanswered.
    State::Testing::ScriptedRpc Rpc;
    Core::Singleton<Platform::Network::IGameRpc>::Restore RpcSwap =
        Core::Singleton<Platform::Network::IGameRpc>::Temp(Rpc);
    FakeStrideLink StrideLink;
    Core::Singleton<Device::IStrideLinkManager>::Restore StrideLinkSwap =
        Core::Singleton<Device::IStrideLinkManager>::Temp(StrideLink);
    std::shared_ptr<F::Testing::GenericRoster> Roster = std::make_shared<F::Testing::GenericRoster>();
    Core::Singleton<State::IRosterManager>::Restore RosterSwap = Core::Singleton<State::IRosterManager>::Temp(Roster);
    RecordingDevRoster DevRoster;
    Core::Singleton<State::IDevRosterManager>::Restore DevRosterSwap =
        Core::Singleton<State::IDevRosterManager>::Temp(DevRoster);
    Testing::FixedPlayer Player;
    Core::Singleton<State::IPlayerManager>::Restore PlayerSwap = Core::Singleton<State::IPlayerManager>::Temp(Player);
    Testing::RecordingDesk Desk;
    Core::Singleton<Boot::Login::IHelpshiftManager>::Restore DeskSwap =
        Core::Singleton<Boot::Login::IHelpshiftManager>::Temp(Desk);
    Boot::Testing::FakeLoginSystem Auth;
    Core::Singleton<Boot::IAuthManager>::Restore AuthSwap = Core::Singleton<Boot::IAuthManager>::Temp(Auth);
    RecordingDeletion Deletion;
    Core::Singleton<Login::IAccountDeletionManager>::Restore DeletionSwap =
        Core::Singleton<Login::IAccountDeletionManager>::Temp(Deletion);
    RecordingAudio Audio;
    Core::Singleton<Cinematics::Audio::IAudioManager>::Restore AudioSwap =
        Core::Singleton<Cinematics::Audio::IAudioManager>::Temp(Audio);
    F::Testing::ScriptedScenes Scenes;
    Core::Singleton<Boot::ISceneManager>::Restore ScenesSwap = Core::Singleton<Boot::ISceneManager>::Temp(Scenes);
    // Shared by the factory in Make() and the downloaders it makes. Tests set the script before
    // they tap the download button and read its counters afterwards.
    DownloadScript Download;
    Core::Testing::LogCapture Logs;
};

TEST_F(SettingsScreenTest, TheFortyElementsCarryTheScreensIdsAndTheirFirstState)
{
    const auto settings = Make();
    const auto fields = settings->FieldElements();
    ASSERT_EQ(fields.size(), 40U);
    std::vector<std::string> ids;
    for (const auto& field : fields)
        ids.push_back(field->Id());
    // Only the two ends of the list and one id between them are checked by name. The rest is
    // covered by the count and by the set, which would hold fewer than 40 ids if one were
    // repeated.
    EXPECT_EQ(ids.front(), "settings_img_background");
    EXPECT_EQ(ids.back(), "settings_btn_enable_strdlnk");
    EXPECT_NE(std::find(ids.begin(), ids.end(), "rect_loading"), ids.end());
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 40U) << "every element has its own id";

    EXPECT_FALSE(settings->PromptPanel().Visible());
    EXPECT_FALSE(settings->EnvRect().Visible());
    EXPECT_FALSE(settings->BuildRect().Visible());
    EXPECT_FALSE(settings->ResetPlayerButton().Visible());
    // Click returns false only when the element has no click action, so the reset button is inert
    // as well as hidden.
    EXPECT_FALSE(Testing::Click(settings->ResetPlayerButton()));
    EXPECT_EQ(TextOf(settings->BuildText()), std::to_string(Core::BuildConstants::BuildNumber));
    EXPECT_EQ(TextOf(settings->VersionText()), Core::BuildConstants::BuildVersion);
    EXPECT_EQ(TextOf(settings->EnvText()), Core::BuildConstants::BundleId);
    EXPECT_EQ(TextOf(settings->PlayerIdText()), "player-42");
}

TEST_F(SettingsScreenTest, APlayerIdKnownOnlyAfterTheStartIsReadWhenTheScreenOpens)
{
    // Set before Make(), because the constructor already shows an id that is known by then. A
    // missing one has to give an empty text until the opening.
    Player.Id = std::nullopt;
    const auto settings = Make();
    EXPECT_EQ(TextOf(settings->PlayerIdText()), "");
    Player.Id = "late-7";
    Current("settings");
    Opened();
    EXPECT_EQ(TextOf(settings->PlayerIdText()), "late-7");
    Player.Id = "other";
    Opened();
    EXPECT_EQ(TextOf(settings->PlayerIdText()), "late-7") << "the id is read once";
}

// One case of the opening test: what the server's record says, if there is one, and whether the
// link is already on when the controller is built.
struct OpenCase
{
    const char* Name;
    std::optional<bool> Subscribed; // none: no settings record
    bool StrideLinkOn;
};

// The base fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second testing::Test. EmailToggle and
// DownloadSizes are built the same way.
class SettingsOpening : public SettingsScreenTest, public testing::WithParamInterface<OpenCase>
{
};

TEST_P(SettingsOpening, ShowsTheServersEmailStateAndTheDevicesStrideLinkState)
{
    if (GetParam().Subscribed)
    {
        Inventory->Settings.emplace();
        Inventory->Settings->EmailSubscription = *GetParam().Subscribed;
    }
    StrideLink.Enabled = GetParam().StrideLinkOn;
    const auto settings = Make();
    Current("settings");
    Opened();
    // A missing record counts as unsubscribed, so the NoRecord and Unsubscribed cases expect the
    // same screen.
    const bool subscribed = GetParam().Subscribed.value_or(false);
    EXPECT_EQ(settings->EmailSubscriptionShown(), subscribed);
    EXPECT_EQ(TextOf(settings->EmailText()),
              subscribed ? Self::LOC_EMAIL_SUB_ENABLE_TEXT : Self::LOC_EMAIL_SUB_DISABLE_TEXT);
    // The image marks the off state, so it is visible exactly when the toggle is off. The
    // StrideLink image below follows the same rule.
    EXPECT_EQ(settings->EmailImage().Visible(), !subscribed);
    EXPECT_EQ(settings->StrideLinkShown(), GetParam().StrideLinkOn);
    // StrideLink shares the on and off texts of the e-mail toggle, so a change to those constants
    // reaches both.
    EXPECT_EQ(TextOf(settings->StrideLinkText()),
              GetParam().StrideLinkOn ? Self::LOC_EMAIL_SUB_ENABLE_TEXT : Self::LOC_EMAIL_SUB_DISABLE_TEXT);
    EXPECT_EQ(settings->StrideLinkImage().Visible(), !GetParam().StrideLinkOn);
    EXPECT_EQ(Visible(settings->Animator()), true);
}

INSTANTIATE_TEST_SUITE_P(Records, SettingsOpening,
                         testing::Values(OpenCase{"NoRecord", std::nullopt, false}, OpenCase{"Subscribed", true, true},
                                         OpenCase{"Unsubscribed", false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SettingsScreenTest, AnotherScreenOpeningLeavesTheSettingsHidden)
{
    // The record says subscribed, so a controller that reacted to the wrong screen would show true
    // below. Without a record the last check would pass either way.
    Inventory->Settings.emplace();
    Inventory->Settings->EmailSubscription = true;
    const auto settings = Make();
    Current("map");
    Opened("map");
    // No value is expected here, and not false: the animator must not have been told to hide, but
    // left alone.
    EXPECT_EQ(Visible(settings->Animator()), std::nullopt);
    EXPECT_FALSE(settings->EmailSubscriptionShown());
}

// How the server treats the request: a reply with a good status, a reply with an error status, a
// call that fails without a reply, or no answer yet.
enum class Reply
{
    Success,
    FailedStatus,
    FailedCall,
    None,
};

// One outcome of a tap that starts from off. ShownAfter is the state on screen once the tap
// returns, Pending whether the controller still waits for an answer, and Logged whether the
// failure was logged.
struct EmailCase
{
    const char* Name;
    Reply Answer;
    bool ShownAfter;
    bool Pending;
    bool Logged;
};

class EmailToggle : public SettingsScreenTest, public testing::WithParamInterface<EmailCase>
{
};

// The tap shows the new state without waiting for the server. Success keeps it, both kinds of
// failure put the old state back and log, and without an answer the new state stays on screen with
// the request pending.
TEST_P(EmailToggle, ShowsTheNewStateAtOnceAndTheServersStateWhenTheReplyFails)
{
    const auto settings = Make(); // no record: off
    Current("settings");
    Opened();
    // The outcome is scripted before the tap because it takes effect during the tap: the checks
    // below run without a frame in between.
    switch (GetParam().Answer)
    {
    case Reply::Success:
        Rpc.NextReply = PlayerSettingsReply(Protos::StatusCode::SUCCESS);
        break;
    case Reply::FailedStatus:
        Rpc.NextReply = PlayerSettingsReply(Protos::StatusCode::ERR);
        break;
    case Reply::FailedCall:
        Rpc.NextFails = true;
        break;
    case Reply::None:
        break;
    }
    ASSERT_TRUE(Testing::Click(settings->EmailButton()));

    ASSERT_EQ(Rpc.Requests.size(), 1U);
    // The request carries the state wanted and not the state held, so from an unsubscribed screen
    // it has to say true.
    const auto sent = Protos::Rpc::PlayerSettingsRequestProto::ParseFrom(Rpc.Requests[0].Bytes);
    ASSERT_TRUE(sent);
    EXPECT_TRUE(sent->EmailSubscription);
    EXPECT_EQ(settings->EmailSubscriptionShown(), GetParam().ShownAfter);
    EXPECT_EQ(TextOf(settings->EmailText()),
              GetParam().ShownAfter ? Self::LOC_EMAIL_SUB_ENABLE_TEXT : Self::LOC_EMAIL_SUB_DISABLE_TEXT);
    EXPECT_EQ(settings->EmailImage().Visible(), !GetParam().ShownAfter);
    EXPECT_EQ(settings->EmailReplyPending(), GetParam().Pending);
    // The controller logs this same text for a failed subscription, as here, and for a failed
    // unsubscription, as in the next test.
    EXPECT_EQ(Logs.Containing("Failed to unsubscribe to Email").size(), GetParam().Logged ? 1U : 0U);
}

INSTANTIATE_TEST_SUITE_P(Replies, EmailToggle,
                         testing::Values(EmailCase{"Success", Reply::Success, true, false, false},
                                         EmailCase{"FailedStatus", Reply::FailedStatus, false, false, true},
                                         EmailCase{"FailedCall", Reply::FailedCall, false, false, true},
                                         EmailCase{"NoReply", Reply::None, true, true, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The mirror image of the FailedStatus case. Starting from on, the request carries false and the
// error brings on back, so the controller has to return to the state before the tap and not to a
// fixed off.
TEST_F(SettingsScreenTest, UnsubscribingThatFailsShowsTheSubscriptionAgain)
{
    Inventory->Settings.emplace();
    Inventory->Settings->EmailSubscription = true;
    const auto settings = Make();
    Current("settings");
    Opened();
    Rpc.NextReply = PlayerSettingsReply(Protos::StatusCode::ERR);
    ASSERT_TRUE(Testing::Click(settings->EmailButton()));
    const auto sent = Protos::Rpc::PlayerSettingsRequestProto::ParseFrom(Rpc.Requests.at(0).Bytes);
    ASSERT_TRUE(sent);
    EXPECT_FALSE(sent->EmailSubscription);
    EXPECT_TRUE(settings->EmailSubscriptionShown());
    EXPECT_EQ(Logs.Containing("Failed to unsubscribe to Email").size(), 1U);
}

// No answer is scripted, so the first request stays pending. The second tap still runs the
// button's action, which is why Click returns true, but it must neither send again nor flip the
// toggle back.
TEST_F(SettingsScreenTest, APressWhileTheReplyIsOutstandingSendsNothingMore)
{
    const auto settings = Make();
    ASSERT_TRUE(Testing::Click(settings->EmailButton()));
    ASSERT_TRUE(Testing::Click(settings->EmailButton()));
    EXPECT_EQ(Rpc.Requests.size(), 1U);
    EXPECT_TRUE(settings->EmailSubscriptionShown());
}

// Here the request never goes out, unlike the FailedCall case, where it is recorded and then
// fails. No reply can follow, so the pending flag has to be cleared at once; left set, it would
// make later presses do nothing.
TEST_F(SettingsScreenTest, ARefusedSendShowsTheStateBeforeAndLogs)
{
    Rpc.RefuseToSend = true;
    const auto settings = Make();
    ASSERT_TRUE(Testing::Click(settings->EmailButton()));
    EXPECT_FALSE(settings->EmailSubscriptionShown());
    EXPECT_FALSE(settings->EmailReplyPending());
    EXPECT_FALSE(Logs.Containing("Failed to unsubscribe to Email").empty());
}

// Keeps the reply reader, destroys the controller and only then delivers an error reply, as a slow
// server would. The reader has to notice that its controller is gone: it returns no value, and the
// failure is not logged.
TEST_F(SettingsScreenTest, AReplyAfterTheControllerIsGoneIsDropped)
{
    Platform::Network::ReplyReader kept;
    // A network fake for this test alone that stores the reply reader in place of answering. Its
    // other members are there to satisfy the interface.
    class KeepingRpc final : public Platform::Network::IGameRpc
    {
    public:
        explicit KeepingRpc(Platform::Network::ReplyReader& kept) : m_kept(kept) {}
        void SetInventoryUpdate(InventoryUpdateFn) override {}
        void SetInventoryUpdateTime(InventoryUpdateTimeFn) override {}
        [[nodiscard]] bool HasInventoryUpdate() const override { return true; }
        [[nodiscard]] bool HasInventoryUpdateTime() const override { return true; }
        [[nodiscard]] Core::Result<void> ApplyInventoryDelta(const Platform::Network::InventoryDeltaProto&) override
        {
            return Core::Result<void>::Ok();
        }
        [[nodiscard]] Core::Result<std::int32_t> SendRequest(const Protocol::MessageInfo&, std::string,
                                                             Platform::Network::ReplyReader reader,
                                                             Platform::Network::ErrorCallback,
                                                             Platform::Network::CancelTokenPtr) override
        {
            // Stored through a reference to the test's own variable, so the reader outlives the
            // send and the controller. Returning a value and no error makes the send count as
            // accepted.
            m_kept = std::move(reader);
            return 1;
        }
        [[nodiscard]] Corvane::Platform::Mirrin::Rpc::ActionRequestPtr
        BuildActionRequest(std::string, std::int32_t, bool, std::string_view, Platform::Network::ReplyReader,
                           Platform::Network::ErrorCallback, Platform::Network::CancelTokenPtr) override
        {
            return nullptr;
        }

    private:
        Platform::Network::ReplyReader& m_kept;
    } keeping(kept);
    // Takes the place of the fixture's Rpc for this test. It is declared after the fake it
    // installs and before the controller, so both are torn down in the right order.
    const auto swap = Core::Singleton<Platform::Network::IGameRpc>::Temp(keeping);
    auto settings = Make();
    ASSERT_TRUE(Testing::Click(settings->EmailButton()));
    settings.reset();
    // An ASSERT, because the next line calls the reader.
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept(PlayerSettingsReply(Protos::StatusCode::ERR)).has_value());
    EXPECT_TRUE(Logs.Containing("Failed to unsubscribe to Email").empty());
}

// The refused attempt leaves Enabled false, so the screen must show what the device reports after
// the attempt and not what the tap asked for. Because the shown state stays off, the second press
// is another attempt, which gives Tries 2 and Disables 0.
TEST_F(SettingsScreenTest, StrideLinkThatTheDeviceRefusesShowsOffAndIsTriedAgainOnTheNextPress)
{
    const auto settings = Make();
    ASSERT_TRUE(Testing::Click(settings->StrideLinkButton()));
    EXPECT_EQ(StrideLink.Tries, 1);
    EXPECT_FALSE(settings->StrideLinkShown());
    EXPECT_TRUE(settings->StrideLinkImage().Visible());
    EXPECT_EQ(TextOf(settings->StrideLinkText()), Self::LOC_EMAIL_SUB_DISABLE_TEXT);
    ASSERT_TRUE(Testing::Click(settings->StrideLinkButton()));
    EXPECT_EQ(StrideLink.Tries, 2);
    EXPECT_EQ(StrideLink.Disables, 0);
    EXPECT_FALSE(settings->StrideLinkShown());
}

TEST_F(SettingsScreenTest, StrideLinkOnASupportingDeviceSwitchesOnAndOff)
{
    StrideLink.Supported = true;
    const auto settings = Make();
    ASSERT_TRUE(Testing::Click(settings->StrideLinkButton()));
    EXPECT_TRUE(settings->StrideLinkShown());
    EXPECT_FALSE(settings->StrideLinkImage().Visible());
    // The shown state is now on, so the same button switches the link off and makes no further
    // attempt.
    ASSERT_TRUE(Testing::Click(settings->StrideLinkButton()));
    EXPECT_EQ(StrideLink.Disables, 1);
    EXPECT_FALSE(settings->StrideLinkShown());
}

// Sends the same event in three situations: another screen is current, no screen is current, and
// settings is current. Since Pops collects over the whole test, the single entry at the end also
// confirms that the first two sent nothing.
TEST_F(SettingsScreenTest, TheBackKeyPopsOnlyWhileSettingsIsTheCurrentScreen)
{
    const auto settings = Make();
    Current("map");
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send(Boot::Services::EvtSystemBackPressed{});
    EXPECT_TRUE(Stage.Ui.Pops.empty());
    // No current screen is a case of its own, because the controller then gets an empty pointer
    // and has no screen name to compare.
    Stage.Ui.Current.reset();
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send(Boot::Services::EvtSystemBackPressed{});
    EXPECT_TRUE(Stage.Ui.Pops.empty());
    Current("settings");
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send(Boot::Services::EvtSystemBackPressed{});
    EXPECT_EQ(Stage.Ui.Pops, std::vector<bool>{false});
}

// The button only starts the hide animation. The pop waits for the animation's notification, which
// no fake sends by itself, so the test has to deliver it with Notify.
TEST_F(SettingsScreenTest, TheBackButtonHidesAndTheEndOfTheHidePopsAndClearsThePromptsActions)
{
    const auto settings = Make();
    Current("settings");
    Opened();
    ASSERT_TRUE(Testing::Click(settings->BackButton()));
    EXPECT_EQ(Visible(settings->Animator()), false);
    EXPECT_TRUE(Stage.Ui.Pops.empty());
    // Gives the prompt's two buttons their actions. Without this call the last two checks would
    // pass even if the end of the hide cleared nothing.
    settings->OnLogoutClicked();
    Notify(settings->Animator(), "settings-hide");
    EXPECT_EQ(Stage.Ui.Pops, std::vector<bool>{false});
    EXPECT_FALSE(Testing::Click(settings->PromptYes()));
    EXPECT_FALSE(Testing::Click(settings->PromptNo()));
}

// The two answers close the prompt differently. No plays the hide animation, and the panel stays
// up until prompt-hide arrives; Yes takes the panel down at once and calls Logout.
TEST_F(SettingsScreenTest, LogoutAsksFirstAndLogsOutOnlyOnYes)
{
    const auto settings = Make();
    settings->OnLogoutClicked();
    EXPECT_EQ(TextOf(settings->PromptHeader()), "Log Out?");
    EXPECT_EQ(TextOf(settings->PromptText()), "Are you sure? Reset the client if you proceed.");
    EXPECT_TRUE(settings->PromptPanel().Visible());
    EXPECT_EQ(Visible(settings->PromptAnimator()), true);

    ASSERT_TRUE(Testing::Click(settings->PromptNo()));
    EXPECT_EQ(Visible(settings->PromptAnimator()), false);
    EXPECT_TRUE(settings->PromptPanel().Visible()) << "the panel goes when the hide animation ends";
    Notify(settings->PromptAnimator(), "prompt-hide");
    EXPECT_FALSE(settings->PromptPanel().Visible());
    EXPECT_TRUE(Auth.Calls.empty());

    // A second round on the same controller: after a No, the prompt must come up again with
    // working buttons.
    settings->OnLogoutClicked();
    ASSERT_TRUE(Testing::Click(settings->PromptYes()));
    EXPECT_FALSE(settings->PromptPanel().Visible());
    EXPECT_EQ(Auth.Calls, std::vector<std::string>{"Logout"});
}

// One total and the prompt it leads to. Body is the whole text, compared exactly, and NoShown
// tells whether there is a choice to make: with nothing to download, the prompt offers only its
// OK.
struct SizeCase
{
    const char* Name;
    std::int64_t Bytes;
    const char* Body;
    bool NoShown;
};

class DownloadSizes : public SettingsScreenTest, public testing::WithParamInterface<SizeCase>
{
};

// Follows the prompt through its three stages: sizes being computed, panel hidden for a short
// pause, and panel back with the result. The case's bytes matter only in the last stage.
TEST_P(DownloadSizes, TheSizePromptFollowsTheComputedTotal)
{
    Download.Total = GetParam().Bytes;
    // Keeps the answer back for two frames, so the sizes cannot be known yet while the spinner and
    // the grey button are checked.
    Download.SizedAfter = 2;
    const auto settings = Make();
    ASSERT_TRUE(Testing::Click(settings->DownloadButton()));
    // While the sizes are computed: a spinner and a greyed OK that cannot be pressed.
    EXPECT_TRUE(settings->PromptPanel().Visible());
    EXPECT_TRUE(settings->LoadingRect().Visible());
    EXPECT_EQ(TextOf(settings->PromptHeader()), "Download All Assets");
    EXPECT_EQ(LabelOf(settings->PromptYes()), "OK");
    EXPECT_FALSE(settings->PromptYes().Data()._isEnabled);
    EXPECT_EQ(settings->PromptYesFill().Data()._color, (Engine::Color{0.3F, 0.3F, 0.3F, 1.0F}));
    EXPECT_FALSE(settings->PromptNo().Visible());
    EXPECT_FALSE(settings->PromptAlert().Visible());

    Frames(Download.SizedAfter + 1);
    EXPECT_FALSE(settings->LoadingRect().Visible());
    EXPECT_FALSE(settings->PromptPanel().Visible()) << "hidden for the pause";
    // After 0.05 seconds the pause must still run, and after 0.11 in total it must be over. A
    // pause outside that span needs new steps here and in SizePrompt().
    Frames(1, 0.05F);
    EXPECT_FALSE(settings->PromptPanel().Visible());
    Frames(1, 0.06F);
    EXPECT_TRUE(settings->PromptPanel().Visible());
    EXPECT_TRUE(settings->PromptAlert().Visible());
    EXPECT_TRUE(settings->PromptYes().Data()._isEnabled);
    EXPECT_EQ(settings->PromptYesFill().Data()._color, Engine::Color::White());
    EXPECT_EQ(TextOf(settings->PromptText()), GetParam().Body);
    EXPECT_EQ(settings->PromptNo().Visible(), GetParam().NoShown);
    // Once the prompt is up, neither the sizing check nor the pause may be left in the frame loop.
    EXPECT_EQ(Stage.Loop.Count(), 0U);
}

// Sizes are given in whole megabytes of 1048576 bytes, rounded down: 1048575 bytes give 0MB, and 5
// * 1048576 + 1 = 5242881 bytes give 5MB. The choice of prompt goes by the bytes and not by the
// rounded figure, so a download shown as 0MB is still offered.
INSTANTIATE_TEST_SUITE_P(
    Totals, DownloadSizes,
    testing::Values(SizeCase{"Nothing", 0, Self::kNoAssets, false},
                    SizeCase{"JustBelowAMegabyte", 1048575,
                             "Do you want to download all content? It is recommended to be connected to wifi. "
                             "Download size: 0MB",
                             true},
                    SizeCase{"FiveMegabytesAndAByte", 5 * 1048576 + 1,
                             "Do you want to download all content? It is recommended to be connected to wifi. "
                             "Download size: 5MB",
                             true}),
    [](const auto& info) { return std::string(info.param.Name); });

// The script's Total stays at its default of 0, which leads to the prompt without a choice. The
// logout question uses the same panel, so OK has to bring back the No button and the Yes and No
// labels.
TEST_F(SettingsScreenTest, OkOnTheNoAssetsPromptDropsTheDownloaderAndRestoresTheButtons)
{
    const auto settings = Make();
    ASSERT_TRUE(Testing::Click(settings->DownloadButton()));
    SizePrompt();
    ASSERT_TRUE(Testing::Click(settings->PromptYes()));
    EXPECT_FALSE(settings->Downloading());
    EXPECT_EQ(Download.Disposed, 1);
    EXPECT_FALSE(settings->PromptPanel().Visible());
    EXPECT_TRUE(settings->PromptNo().Visible());
    EXPECT_EQ(LabelOf(settings->PromptYes()), "Yes");
    EXPECT_EQ(LabelOf(settings->PromptNo()), "No");
}

TEST_F(SettingsScreenTest, ADownloadShowsItsProgressAndEndsWithTheDonePrompt)
{
    Download.Total = 3000;
    Download.Step = 1000;
    std::vector<Core::EvtAssetDownloading> progress;
    // Declared after the vector that its handler fills, so it is destroyed first.
    const Core::ChList hearing = Core::StaticCh<Core::EvtAssetDownloading>::Subscribe(
        [&progress](const Core::EvtAssetDownloading& evt) { progress.push_back(evt); });
    const auto settings = Make();
    ASSERT_TRUE(Testing::Click(settings->DownloadButton()));
    SizePrompt();
    ASSERT_TRUE(Testing::Click(settings->PromptYes()));
    // Accepting loads the loading screen on top of the current scene and starts the check that
    // runs each frame.
    EXPECT_EQ(Scenes.Additive, std::vector<std::string>{"LoadingScreen"});
    EXPECT_FALSE(settings->PromptPanel().Visible());
    EXPECT_TRUE(settings->DownloadCheckRunning());

    // Three frames are enough, with 1000, 2000 and 3000 bytes done. The two frames to spare must
    // add no further event, which shows that the check has stopped.
    Frames(5);
    ASSERT_EQ(progress.size(), 3U);
    EXPECT_EQ(progress[0].AssetsDownloaded, 1000);
    EXPECT_EQ(progress[2].AssetsDownloaded, 3000);
    EXPECT_EQ(progress[2].TotalAssetsToDownload, 3000);
    EXPECT_FALSE(settings->DownloadCheckRunning());
    EXPECT_FALSE(settings->Downloading());
    EXPECT_EQ(Download.Disposed, 1);
    EXPECT_EQ(Scenes.LoadingScreenHides, 1);
    EXPECT_TRUE(settings->PromptPanel().Visible());
    EXPECT_EQ(TextOf(settings->PromptText()), Self::kAllDownloaded);
    EXPECT_FALSE(settings->PromptNo().Visible());
    // Dismissing the done prompt must restore the shared panel in the same way as the prompt
    // without assets does.
    ASSERT_TRUE(Testing::Click(settings->PromptYes()));
    EXPECT_FALSE(settings->PromptPanel().Visible());
    EXPECT_TRUE(settings->PromptNo().Visible());
    EXPECT_EQ(LabelOf(settings->PromptYes()), "Yes");
    EXPECT_EQ(LabelOf(settings->PromptNo()), "No");
}

// With Step at 0 the bundles stay in flight and no bytes arrive, so nothing but the controller's
// own count of frames without progress can end the download.
TEST_F(SettingsScreenTest, AStalledDownloadEndsTheLoadingScreenWithAnErrorPrompt)
{
    Download.Total = 3000;
    Download.Step = 0;
    const auto settings = Make();
    ASSERT_TRUE(Testing::Click(settings->DownloadButton()));
    SizePrompt();
    ASSERT_TRUE(Testing::Click(settings->PromptYes()));
    Frames(Self::kStalledFrames);
    EXPECT_TRUE(settings->DownloadCheckRunning()) << "still within the frames allowed";
    EXPECT_EQ(Scenes.LoadingScreenHides, 0);
    // The limit is inclusive: kStalledFrames frames without progress are tolerated, and the next
    // one ends the download.
    Frames(1);
    EXPECT_FALSE(settings->DownloadCheckRunning());
    EXPECT_FALSE(settings->Downloading());
    EXPECT_EQ(Scenes.LoadingScreenHides, 1);
    EXPECT_TRUE(settings->PromptPanel().Visible());
    // The message is filled with the bytes done and the total, here 0 and 3000.
    EXPECT_EQ(TextOf(settings->PromptText()), Core::Format(Self::kDownloadFailed, 0, 3000));
    EXPECT_EQ(Stage.Loop.Count(), 0U);
    ASSERT_TRUE(Testing::Click(settings->PromptYes()));
    EXPECT_FALSE(settings->PromptPanel().Visible());
}

// In the one frame Done rises to 1000, but the failed bundle makes UpdateDownload return false
// with 2000 bytes still to come. An end short of the total is an error, and it must not wait for
// the stall limit.
TEST_F(SettingsScreenTest, FailedBundlesEndTheDownloadWithAnErrorPromptAtOnce)
{
    Download.Total = 3000;
    Download.Step = 1000;
    Download.Failed = 1;
    const auto settings = Make();
    ASSERT_TRUE(Testing::Click(settings->DownloadButton()));
    SizePrompt();
    ASSERT_TRUE(Testing::Click(settings->PromptYes()));
    Frames(1);
    EXPECT_FALSE(settings->DownloadCheckRunning());
    EXPECT_EQ(Scenes.LoadingScreenHides, 1);
    EXPECT_EQ(TextOf(settings->PromptText()), Core::Format(Self::kDownloadFailed, 1000, 3000));
    EXPECT_EQ(Logs.Containing("1 bundles failed").size(), 1U);
}

TEST_F(SettingsScreenTest, ASizeComputationThatNeverEndsEndsInAPromptThatCanBeDismissed)
{
    // Twice the limit, so the sizes cannot arrive before the controller gives up.
    Download.SizedAfter = Self::kSizingFrames * 2;
    const auto settings = Make();
    ASSERT_TRUE(Testing::Click(settings->DownloadButton()));
    // One frame short of the limit the spinner is still up; the next frame is number kSizingFrames
    // and ends the wait.
    Frames(Self::kSizingFrames - 1);
    EXPECT_TRUE(settings->LoadingRect().Visible());
    EXPECT_FALSE(settings->PromptYes().Data()._isEnabled);
    Frames(1);
    EXPECT_FALSE(settings->LoadingRect().Visible());
    EXPECT_FALSE(settings->Downloading());
    EXPECT_EQ(Download.Disposed, 1);
    EXPECT_TRUE(settings->PromptYes().Data()._isEnabled);
    EXPECT_EQ(TextOf(settings->PromptText()), Self::kSizingFailed);
    ASSERT_TRUE(Testing::Click(settings->PromptYes()));
    EXPECT_FALSE(settings->PromptPanel().Visible());
    // One more frame after the dismissal, so that anything still registered would have had its
    // turn before the loop is checked.
    Frames(1);
    EXPECT_EQ(Stage.Loop.Count(), 0U);
}

// The large SizedAfter and the absence of frames hold the first downloader in its sizing stage.
// Both taps run the button's action, so only the count of downloaders made shows that the second
// was ignored.
TEST_F(SettingsScreenTest, ASecondDownloadPressWhileOneRunsMakesNoSecondDownloader)
{
    Download.SizedAfter = 100;
    const auto settings = Make();
    ASSERT_TRUE(Testing::Click(settings->DownloadButton()));
    ASSERT_TRUE(Testing::Click(settings->DownloadButton()));
    EXPECT_EQ(Download.Made, 1);
}

TEST_F(SettingsScreenTest, DestroyingTheScreenMidDownloadLeavesNothingInTheFrameLoop)
{
    Download.Total = 3000;
    // Without progress the download cannot finish, so the controller is destroyed while its check
    // is still registered.
    Download.Step = 0;
    auto settings = Make();
    ASSERT_TRUE(Testing::Click(settings->DownloadButton()));
    SizePrompt();
    ASSERT_TRUE(Testing::Click(settings->PromptYes()));
    Frames(1);
    ASSERT_TRUE(settings->DownloadCheckRunning());
    settings.reset();
    Frames(1); // a check left in the loop would run on the destroyed controller
    EXPECT_EQ(Stage.Loop.Count(), 0U);
    // The destructor has to dispose of the running downloader, and only once.
    EXPECT_EQ(Download.Disposed, 1);
}

struct AddressCase
{
    const char* Address;
    bool Opens;
};

class PageAddresses : public testing::TestWithParam<AddressCase>
{
};

// IsSecureAddress is static, so the test needs neither a controller nor the stage.
TEST_P(PageAddresses, OnlyHttpsAddressesWithAHostOpen)
{
    EXPECT_EQ(Self::IsSecureAddress(GetParam().Address), GetParam().Opens) << GetParam().Address;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, PageAddresses,
    testing::Values(AddressCase{"https://example.com/privacy", true}, AddressCase{"http://example.com/privacy", false},
                    AddressCase{"https://", false}, AddressCase{"", false}, AddressCase{"https:///etc/passwd", false},
                    AddressCase{"javascript:alert(1)", false}, AddressCase{"file:///etc/passwd", false},
                    AddressCase{"https://example.com/a b", false}, AddressCase{"HTTPS://example.com", false}));

TEST_F(SettingsScreenTest, ThePrivacyAndTermsButtonsOpenTheBuildsPages)
{
    const auto clock = std::make_shared<Engine::ManualClock>();
    // The UrlOpener that records the opened pages is an extension of the runtime, so this test
    // needs a runtime of its own. It is declared before the controller and outlives it.
    Engine::Runtime runtime{clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    const auto swap = Core::Singleton<Engine::Runtime>::Temp(runtime);
    const auto settings = Make();
    ASSERT_TRUE(Testing::Click(settings->PrivacyButton()));
    ASSERT_TRUE(Testing::Click(settings->TermsButton()));
    // The licences button has no action, so it adds nothing to the pages compared below.
    EXPECT_FALSE(Testing::Click(settings->LicencesButton()));
    const std::vector<std::string> pages{std::string(Core::BuildConstants::PrivacyPolicyURL()),
                                         std::string(Core::BuildConstants::TermsOfServiceURL())};
    // Checked first, so that a page address the rule refuses is reported as such and not merely as
    // a difference in the list of opened pages.
    ASSERT_TRUE(Self::IsSecureAddress(pages[0]) && Self::IsSecureAddress(pages[1]))
        << "the build's pages are https addresses";
    EXPECT_EQ(runtime.Extension<Engine::UrlOpener>().Opened(), pages);
}

// Both methods are called directly, without a tap, so this covers the calls to the services and
// not how buttons are wired to them.
TEST_F(SettingsScreenTest, HelpAndAccountDeletionReachTheirServices)
{
    const auto settings = Make();
    settings->ShowHelpshiftFaqs();
    settings->StartAccountDeleteProcess();
    EXPECT_EQ(Desk.Faqs, std::vector<std::string>{"Logged-in_Main-Menu"});
    EXPECT_EQ(Deletion.Launches, 1);
}

TEST_F(SettingsScreenTest, UnlockAllCharactersSendsTheLockedHeroesInDevelopmentBuildsOnly)
{
    // The keys sent are the playable heroes without the unlocked ones, in the roster's order: Vexa
    // and Torrin drop out, and Quill and Nyx remain.
    Roster->Playable = {"Vexa", "Quill", "Torrin", "Nyx"};
    Roster->Unlocked = {"Vexa", "Torrin"};
    const auto settings = Make();
    const bool clicked = Testing::Click(settings->UnlockCharactersButton());
    // One test serves both kinds of build. Without developer buttons, the button has to be hidden
    // and without an action, and no request may reach the roster.
    if (!Self::DeveloperButtonsEnabled())
    {
        EXPECT_FALSE(clicked);
        EXPECT_FALSE(settings->UnlockCharactersButton().Visible());
        EXPECT_TRUE(DevRoster.Unlocks.empty());
        return;
    }
    ASSERT_TRUE(clicked);
    ASSERT_EQ(DevRoster.Unlocks.size(), 1U);
    EXPECT_EQ(DevRoster.Unlocks[0].Keys, (std::vector<std::string>{"Quill", "Nyx"}));
    EXPECT_FALSE(DevRoster.Unlocks[0].ShowPopup);
}

// The sliders' own volume handlers read and store the volumes (one writer a volume): the screen does neither.
TEST_F(SettingsScreenTest, TheSlidersLeaveTheVolumesToTheirOwnHandlers)
{
    const auto settings = Make();
    EXPECT_LT(settings->MusicSlider().GetData()._overridenValue, 0.0F) << "no value of the screen's own";
    EXPECT_LT(settings->SfxSlider().GetData()._overridenValue, 0.0F);
    // Both handlers are run with a value, to show that a slider's change does not reach the audio
    // manager through the screen.
    settings->OnMusicSliderChanged(50.0F);
    settings->OnSFXSliderChanged(150.0F);
    EXPECT_FLOAT_EQ(Audio.Music, 0.25F);
    EXPECT_FLOAT_EQ(Audio.Sfxs, 0.75F);
}

} // namespace
} // namespace Ruvadi::UI::Screens
