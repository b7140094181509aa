// Feeds arbitrary bytes to the client's readers of what the plug-in hands over, through the client as the app runs
// it: our own plug-in library, whose fake streams the input's map entities or answers the client's calls from the
// input's reply script (fuzz/ReplyScript.h), the plug-in client and the game RPC client. The first byte picks the
// reader; its value divided by five gives the reader's options.
//
//   0  map entities: each entry of the script is one entity's payload in one scene (the entry's status names one
//      of four entities, so later entries update earlier ones), read by the client's parser (MirrinInit);
//   1  the template download (GmtManager): its first download, then further polls while the script lasts, each
//      paged and over the basis the one before left;
//   2  the global settings (SettingsManager): its request at the start, asked again after a failure, then carried
//      by other calls as the pre-action it adds;
//   3  the newsfeed (NewsfeedService): two fetches merged into one list, then a mark of its unread articles as read
//      (option bit 0: verbose logging, which describes every record);
//   4  the support desk's e-mail lookup (HelpshiftManager) at the player's login to the desk.
//
// Nothing crashes, and the server answers every call once. The entity store holds what the client's parser reads
// from each entity's latest payload; the template download is never left waiting; the newsfeed tracks no request
// after its reply; the desk logs the player in with the first login's e-mail address exactly when the lookup
// succeeded with a list that reads ("" when it names none, and when the server has no account linking or the call
// was cancelled), and not at all when it failed.

#include "boot/MirrinInit.h"
#include "boot/login/HelpshiftManager.h"
#include "boot/login/IHelpshiftSdk.h"
#include "boot/login/RecordingHelpshiftSdk.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "device/marketing/NewsfeedConstants.h"
#include "device/marketing/NewsfeedService.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/PluginStage.h"
#include "fuzz/ReplyScript.h"
#include "platform/mirrin/IGameEntityManager.h"
#include "platform/mirrin/RpcStatus.h"
#include "platform/mirrin/tests/KestroFakeControl.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/inventory/PlexoEntity.msg.h"
#include "protocol/platform/AccountRpcClient.msg.h"
#include "state/GmtManager.h"
#include "state/SettingsManager.h"
#include "state/api/EvtGmtReceived.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace
{

namespace Mirrin = Corvane::Platform::Mirrin;
namespace Native = Mirrin::Native;
using Mirrin::Rpc::RpcStatus;
using Ruvadi::Fuzz::ReplyScript;
using Ruvadi::Fuzz::Require;

constexpr std::int32_t kTemplates = 340000;
constexpr auto kSettings = static_cast<std::int32_t>(Ruvadi::Protos::Method::DOWNLOAD_SETTINGS);
// Another feature's call, which the settings' pre-action rides on; the server answers it with nothing.
constexpr std::int32_t kCarrier = 999001;
constexpr int kMaxPolls = 8;
// The methods the script answers.
constexpr std::int32_t kScripted[] = {kTemplates, kSettings, Plexo::NewsfeedConstants::FETCH_NEWSFEED_ACTION,
                                      Plexo::NewsfeedConstants::MARK_NEWSFEED_READ_ACTION,
                                      Ruvadi::Boot::Login::HelpshiftManager::kListLoginAction};

// The actions of the scripted methods in every RPC sent since the fake's reset.
int ScriptedActionsSent(const Native::KestroFakeControl& fake)
{
    int actions = 0;
    for (std::int32_t i = 0; i < fake.SentRpcCount(); ++i)
    {
        Native::KestroFakeSentRpc sent{};
        Require(fake.GetSentRpc(i, &sent) == 1);
        for (std::int32_t action = 0; action < sent.count && action < 16; ++action)
            actions += std::count(std::begin(kScripted), std::end(kScripted), sent.methods[action]) > 0 ? 1 : 0;
    }
    return actions;
}

Ruvadi::Fuzz::PluginStage& Stage()
{
    static Ruvadi::Fuzz::PluginStage stage(&Ruvadi::Boot::MirrinInit::ParseEntity);
    return stage;
}

// Both empty, or of one type and with the same bytes (a position that is not a number is unequal to itself, so
// the messages' own equality cannot say that the store holds what was read).
template <typename... Kinds> bool SameEntity(const Mirrin::GameEntity& a, const Mirrin::GameEntity& b)
{
    if (!a.HasValue() || !b.HasValue())
        return a.HasValue() == b.HasValue();
    return a.Type() == b.Type() &&
           ((a.As<Kinds>() != nullptr && a.As<Kinds>()->ToByteArray() == b.As<Kinds>()->ToByteArray()) || ...);
}

void Entities(Ruvadi::Fuzz::PluginStage& stage, std::span<const std::uint8_t> input)
{
    using Native::GameEvent;
    const auto event =
        [&](GameEvent kind, const std::string& guid, std::uint64_t stamp = 0, const std::string& payload = {})
    {
        stage.Fake.QueueGameEvent(static_cast<std::int32_t>(kind), guid.empty() ? nullptr : guid.c_str(), stamp,
                                  reinterpret_cast<const std::uint8_t*>(payload.data()),
                                  static_cast<std::int32_t>(payload.size()));
    };
    std::map<std::string, std::string> latest;
    event(GameEvent::SCENE_BEGIN, {});
    std::uint64_t stamp = 0;
    for (const auto& entry : ReplyScript::Read(input))
    {
        const std::string guid = "entity-" + std::to_string(entry.Status & 3);
        event(GameEvent::GAME_ENTITY_TRANSLATE, guid, ++stamp, entry.Bytes);
        event(GameEvent::GAME_ENTITY_VISIBLE, guid);
        latest[guid] = entry.Bytes;
    }
    event(GameEvent::SCENE_END, {});
    // The drain runs in one frame, the listeners in the next.
    stage.Frame();
    stage.Frame();
    auto* entities = stage.Plugin().GameEntityManager();
    Require(entities != nullptr);
    for (const auto& [guid, payload] : latest)
    {
        const auto read = Ruvadi::Boot::MirrinInit::ParseEntity(
            guid, std::span(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size()));
        Require(SameEntity<Ruvadi::Protos::ClientStaticMapObjectProto, Ruvadi::Protos::IncidentSpawnProto,
                           Ruvadi::Protos::UpgradesMaterialBoxSpawnProto, Ruvadi::Protos::RiftRescueSpawnProto,
                           Ruvadi::Protos::FaceOffSpawnProto, Ruvadi::Protos::EncounterSpawnProto,
                           Ruvadi::Protos::DebugSpawnPointProto>(entities->FindEntity(guid), read));
    }
    // The next input starts from an empty store: its entities' times begin again at 1.
    event(GameEvent::SCENE_BEGIN, {});
    for (const auto& entry : latest)
        event(GameEvent::GAME_ENTITY_DISPOSE, entry.first);
    event(GameEvent::SCENE_END, {});
    stage.Frame();
    stage.Frame();
    for (const auto& entry : latest)
        Require(!entities->FindEntity(entry.first).HasValue());
}

void Templates(Ruvadi::Fuzz::PluginStage& stage)
{
    // No data folder: the templates live in memory, and each poll starts from the basis the one before left.
    Ruvadi::State::GmtManager gmt{std::string()};
    // A download asks page after page until the script ends, when the next page fails; a page a frame.
    const auto settle = [&]
    {
        for (int frame = 0; frame < 256 && gmt.DownloadInFlight(); ++frame)
            stage.Frame();
    };
    (void)gmt.Startup(0);
    settle();
    for (int poll = 0; poll < kMaxPolls && !stage.Script.Exhausted(); ++poll)
    {
        // Past the poll interval, and past any pause a failure armed.
        stage.Clock().Advance(static_cast<double>(Ruvadi::State::GmtManager::DEFAULT_GMT_UPDATE_FREQUENCY) + 1);
        (void)gmt.OnUpdate(1e6F);
        settle();
    }
    Require(!gmt.DownloadInFlight());
    (void)gmt.Count();
    (void)gmt.Shutdown(0);
}

std::int32_t AnswerNothing(void*, std::int32_t, const std::uint8_t*, std::int32_t, Native::KestroFakeWriteFn, void*)
{
    return static_cast<std::int32_t>(RpcStatus::Success);
}

void Settings(Ruvadi::Fuzz::PluginStage& stage)
{
    stage.Fake.SetRpcHandler(kCarrier, &AnswerNothing, nullptr);
    Ruvadi::State::SettingsManager settings;
    auto& rpc = stage.Plugin().RpcManager();
    for (int round = 0; round < kMaxPolls && !stage.Script.Exhausted(); ++round)
    {
        if (settings.GetSettings() == nullptr)
            // The start asks once; a later step asks again once the pause after a failure is over.
            (void)settings.Startup(round == 0 ? 0 : 1e6F);
        else
            // Every call of another feature carries the settings request with the hash held.
            (void)rpc.Send(
                rpc.CreateActionRequest(
                    kCarrier, "", [](const Mirrin::Tasks::IFuture<Mirrin::Rpc::IActionResponse>&) {}, nullptr),
                rpc.DefaultTimeoutMs(), rpc.DefaultRetryDelayMs());
        stage.Frame();
        stage.Frame();
    }
    (void)settings.Sha1();
    // The pre-action goes with the shutdown: no later call carries it.
    (void)settings.Shutdown(0);
}

void Newsfeed(Ruvadi::Fuzz::PluginStage& stage, bool verbose)
{
    using Plexo::Newsfeed::NewsArticle;
    Plexo::Newsfeed::NewsfeedService news([](std::vector<NewsArticle>) {});
    news.Initialize(nullptr, verbose, [] {});
    auto& rpc = stage.Plugin().RpcManager();
    const auto settle = [&]
    {
        stage.Frame();
        stage.Frame();
        Require(news.FetchRequestTracking().empty() && news.MarkRequestTracking().empty());
    };
    news.FetchAllNews(rpc, "en", [] {});
    settle();
    news.FetchNewsfeed(rpc, "en", [] {});
    settle();
    std::vector<NewsArticle> unread;
    for (const auto& article : news.NewsArticles())
        if (!article.IsRead)
            unread.push_back(article);
    if (unread.empty())
        unread.emplace_back().ID = "fuzz-post";
    news.MarkArticlesRead(rpc, unread);
    settle();
    Require(stage.Script.Calls() == 3);
}

void DeskLogin(Ruvadi::Fuzz::PluginStage& stage, const ReplyScript::Reply& answer)
{
    namespace Crm = Corvane::Crm::Helpshift;
    const auto sdk = std::make_shared<Crm::RecordingHelpshiftSdk>();
    const auto sdkSwap = Ruvadi::Core::Singleton<Crm::IHelpshiftSdk>::Temp(sdk);
    Ruvadi::Boot::Login::HelpshiftManager desk;
    Require(desk.Startup(0) == Ruvadi::Core::RepeatCall::Done && desk.IsInitDone());
    // The first template delivery marks the player as logged in; no login provider is the guest's, so the desk
    // asks for the account's e-mail address.
    Ruvadi::Core::StaticCh<Ruvadi::State::EvtGmtReceived>::Send(Ruvadi::State::EvtGmtReceived{});
    sdk->ClearCalls();
    desk.Login();
    stage.Frame();
    stage.Frame();
    Require(stage.Script.Calls() == 1);
    const auto logins = sdk->CallsNamed("Login");
    std::optional<std::string> email;
    if (answer.Status == static_cast<std::int32_t>(RpcStatus::DispatchError) ||
        answer.Status == static_cast<std::int32_t>(RpcStatus::CancelledRequest))
        email = "";
    else if (answer.Status == static_cast<std::int32_t>(RpcStatus::Success))
        if (const auto list = Corvane::Platform::Internal::Protos::ListLoginActionOutProto::ParseFrom(answer.Bytes))
            email = list->LoginDetail.empty() ? std::string() : list->LoginDetail.front().Email;
    Require(logins.size() == (email ? 1U : 0U));
    if (email)
        Require(logins.front().Map.at("userEmail") == Crm::HelpshiftValue(*email));
    (void)desk.Shutdown(0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    auto& stage = Stage();
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const int options = data[0] / 5;
    stage.ResetFake(kScripted);
    auto replies = ReplyScript::Read(rest);
    const ReplyScript::Reply first =
        replies.empty() ? ReplyScript::Reply{static_cast<std::int32_t>(RpcStatus::ServerError), {}} : replies.front();
    stage.Script.Reset(std::move(replies));
    switch (data[0] % 5)
    {
    case 0:
        Entities(stage, rest);
        return 0;
    case 1:
        Templates(stage);
        break;
    case 2:
        Settings(stage);
        break;
    case 3:
        Newsfeed(stage, (options & 1) != 0);
        break;
    default:
        DeskLogin(stage, first);
        break;
    }
    // Every scripted action sent was answered once, and every answer was delivered.
    Require(ScriptedActionsSent(stage.Fake) == stage.Script.Calls() && stage.Fake.PendingCount() == 0);
    return 0;
}
