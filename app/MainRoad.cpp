#include "app/MainRoad.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "platform/mirrin/AuthEvent.h"
#include "platform/mirrin/IAuthManager.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/KestroEntryPoints.h"
#include "platform/network/IMessageExt.h"
#include "plugin/KestroFakeControl.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "protocol/gamerpc/PlayerRpc.msg.h"
#include "protocol/platform/GameMasterRpc.msg.h"
#include "protocol/platform/SettingsAction.msg.h"

#include <dlfcn.h>

namespace Ruvadi::App
{
namespace
{
using namespace Ruvadi::Protos;
namespace Platform = Corvane::Platform::Internal::Protos;
namespace Mirrin = Corvane::Platform::Mirrin;
using Network::IMessageExt;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("app.main_road", Core::LogLevel::Info);
    return s_log;
}

// Where the stand-in's device stands until the location system exists (degrees).
constexpr double kStandInLatDeg = 51.5074;
constexpr double kStandInLngDeg = -0.1278;
constexpr int kMaxTemplatePages = 64;
constexpr std::size_t kMaxLineChars = 200;

// One printable line of a message: control and non-ASCII bytes of byte fields shown as '.', long texts cut.
std::string OneLine(std::string text)
{
    for (auto& c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f)
            c = '.';
    }
    if (text.size() > kMaxLineChars)
        text = text.substr(0, kMaxLineChars) + "...";
    return text;
}

std::string ShortName(std::string_view fullName)
{
    const auto dot = fullName.rfind('.');
    return std::string(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
}
} // namespace

struct MainRoad::State : std::enable_shared_from_this<MainRoad::State>
{
    std::unique_ptr<FakeGame::FakeGameServer> Game;
    Mirrin::IMirrinPlugin* Plugin = nullptr;
    Mirrin::ListenerId Listener = 0;
    bool Started = false;
    bool Stopped = false; // the session ended: no further calls, so none is left in flight at exit
    int Steps = 0;
    int TemplatePages = 0;
    std::size_t Templates = 0;
    std::int64_t InventoryTime = 0;

    template <typename TResponse, typename TRequest, typename TNext> void Call(const TRequest& request, TNext next)
    {
        if (Stopped)
            return;
        const auto* action = IMessageExt::FindAction(TRequest::kMessageInfo);
        const auto name = IMessageExt::CodeName(action != nullptr ? action->Code : 0) + " " +
                          ShortName(TRequest::kMessageInfo.FullName);
        Log().Info("rpc > {0} {1}", name, OneLine(request.ToString()));
        const auto sent = IMessageExt::Send<TResponse>(request,
                                                       [weak = weak_from_this(), name, next](const TResponse& reply)
                                                       {
                                                           Log().Info("rpc < {0} {1}", name, OneLine(reply.ToString()));
                                                           if (const auto self = weak.lock())
                                                           {
                                                               ++self->Steps;
                                                               next(*self, reply);
                                                           }
                                                       });
        if (!sent)
            Log().Error("rpc {0} not sent: {1}", name, sent.Error().Message);
    }

    void Begin()
    {
        if (Started)
            return;
        Started = true;
        Call<Platform::DownloadSettingsResponseProto>(Platform::DownloadSettingsActionProto{},
                                                      [](State& self, const auto&) { self.Player(); });
    }

    void Player()
    {
        Rpc::GetOrCreatePlayerRequestProto request;
        request.CreateIfNeeded = true;
        Call<Rpc::GetOrCreatePlayerResponseProto>(request,
                                                  [](State& self, const Rpc::GetOrCreatePlayerResponseProto& reply)
                                                  {
                                                      if (!reply.Success)
                                                          return;
                                                      if (reply.Player->Codename.empty())
                                                          self.Codename();
                                                      else
                                                          self.TemplatePage({});
                                                  });
    }

    void Codename()
    {
        Rpc::SetCodenameRequestProto request;
        request.DesiredCodename = "Agent1";
        Call<Rpc::SetCodenameResponseProto>(request, [](State& self, const auto&) { self.TemplatePage({}); });
    }

    void TemplatePage(const Platform::DownloadGmTemplatesRequestProto& request)
    {
        Call<Platform::DownloadGmTemplatesResponseProto>(
            request,
            [](State& self, const Platform::DownloadGmTemplatesResponseProto& reply)
            {
                self.Templates += reply.Template.size();
                if (reply.Result == Platform::DownloadGmTemplatesResponseProto::Types::Result::MORE_RESULTS &&
                    ++self.TemplatePages < kMaxTemplatePages)
                {
                    Platform::DownloadGmTemplatesRequestProto next;
                    next.BatchId = static_cast<std::int64_t>(reply.BatchId);
                    next.PageOffset = reply.PageOffset;
                    next.ExperimentId = reply.ExperimentId;
                    next.ApplyExperiments = true;
                    self.TemplatePage(next);
                    return;
                }
                Log().Info("templates downloaded: {0}", self.Templates);
                self.Inventory();
            });
    }

    void Inventory()
    {
        Call<Platform::GetInventoryResponseProto>(Platform::GetInventoryProto{},
                                                  [](State& self, const Platform::GetInventoryResponseProto& reply)
                                                  {
                                                      // What the inventory manager does with the full inventory.
                                                      if (reply.Success)
                                                          (void)IMessageExt::ApplyInventoryDelta(*reply.InventoryDelta);
                                                      self.Location();
                                                  });
    }

    void Location()
    {
        Rpc::UpdatePlayerLocationRequestProto request;
        request.LatDegrees = kStandInLatDeg;
        request.LngDegrees = kStandInLngDeg;
        Call<Rpc::UpdatePlayerLocationResponseProto>(request, [](State& self, const auto&)
                                                     { Log().Info("main road: {0} calls answered", self.Steps); });
    }
};

MainRoad::MainRoad() : m_state(std::make_shared<State>()) {}

MainRoad::~MainRoad()
{
    // The session listener holds the road only weakly; the plug-in may already be stopped here.
    IMessageExt::SetInventoryUpdate({});
    IMessageExt::SetInventoryUpdateTime({});
    Core::Singleton<Mirrin::IMirrinPlugin>::Set(nullptr);
}

void MainRoad::Start(Mirrin::IMirrinPlugin& plugin)
{
    m_state->Plugin = &plugin;
    // Borrowed: the plug-in initializer owns the plug-in.
    Core::Singleton<Mirrin::IMirrinPlugin>::Set(
        std::shared_ptr<Mirrin::IMirrinPlugin>(std::shared_ptr<void>{}, &plugin));

    if (auto* getControl = reinterpret_cast<Mirrin::Native::GetKestroFakeControlFn>(
            dlsym(Mirrin::KestroEntryPoints::LibraryHandle(), Mirrin::Native::kGetKestroFakeControlName));
        getControl != nullptr)
    {
        Mirrin::Native::KestroFakeControl control{};
        auto data = FakeGame::FakeGameData::Load(FakeGame::FakeGameData::DefaultFolder());
        if (getControl(&control) == 0 && data)
        {
            m_state->Game = std::make_unique<FakeGame::FakeGameServer>(control, std::move(*data));
            m_state->Game->Install();
            Log().Info("fake game server answering on the stand-in");
        }
        else if (!data)
            Log().Error("fake game server not installed: {0}", data.Error().Message);
    }

    IMessageExt::SetInventoryUpdate(
        [weak = std::weak_ptr<State>(m_state)](const Network::InventoryDeltaProto& delta)
        {
            Log().Info("inventory delta {0} -> {1}, {2} records", delta.OriginalTimestamp, delta.NewTimestamp,
                       delta.InventoryItem.size());
            if (const auto self = weak.lock())
                self->InventoryTime = delta.NewTimestamp;
        });
    IMessageExt::SetInventoryUpdateTime(
        [weak = std::weak_ptr<State>(m_state)]
        {
            const auto self = weak.lock();
            return self ? self->InventoryTime : 0;
        });

    m_state->Listener = plugin.AuthManager().AddAuthEvents(
        [weak = std::weak_ptr<State>(m_state)](Mirrin::AuthEvent event)
        {
            const auto self = weak.lock();
            if (!self)
                return;
            if (event == Mirrin::AuthEvent::Authorized)
                self->Begin();
            else if (event == Mirrin::AuthEvent::SessionStopped)
                self->Stopped = true;
        });
}

int MainRoad::StepsDone() const
{
    return m_state->Steps;
}

} // namespace Ruvadi::App
