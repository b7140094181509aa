#include "app/MainRoad.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "platform/mirrin/AuthEvent.h"
#include "platform/mirrin/IAuthManager.h"
#include "platform/network/IGameRpc.h"
#include "platform/network/MessageExt.h"
#include "protocol/gamerpc/PlayerRpc.msg.h"
#include "protocol/platform/GameMasterRpc.msg.h"
#include "protocol/platform/SettingsAction.msg.h"

namespace Ruvadi::App
{
namespace
{
using namespace Ruvadi::Protos;
namespace Platform = Corvane::Platform::Internal::Protos;
namespace Mirrin = Corvane::Platform::Mirrin;
using Network::IGameRpc;
using Network::MessageExt;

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
    Mirrin::ListenerId Listener = 0;
    bool Started = false;
    bool Stopped = false; // the session ended: no further calls, so none is left in flight at exit
    bool Done = false;
    int Steps = 0;
    int TemplatePages = 0;
    std::size_t Templates = 0;
    std::int64_t InventoryTime = 0;

    template <typename TResponse, typename TRequest, typename TNext> void Call(const TRequest& request, TNext next)
    {
        if (Stopped)
            return;
        const auto* action = MessageExt::FindAction(TRequest::kMessageInfo);
        const auto method = MessageExt::CodeName(action != nullptr ? action->Code : 0);
        Log().Info("rpc > {0} {1} {2}", method, ShortName(TRequest::kMessageInfo.FullName),
                   OneLine(request.ToString()));
        const auto sent = Core::Singleton<IGameRpc>::Require().Send<TResponse>(
            request,
            [weak = weak_from_this(), method, next](const TResponse& reply)
            {
                Log().Info("rpc < {0} {1} {2}", method, ShortName(TResponse::kMessageInfo.FullName),
                           OneLine(reply.ToString()));
                if (const auto self = weak.lock())
                {
                    ++self->Steps;
                    next(*self, reply);
                }
            });
        const auto name = method + " " + std::string(ShortName(TRequest::kMessageInfo.FullName));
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
        Call<Platform::GetInventoryResponseProto>(
            Platform::GetInventoryProto{},
            [](State& self, const Platform::GetInventoryResponseProto& reply)
            {
                // What the inventory manager does with the full inventory.
                if (reply.Success)
                    (void)Core::Singleton<IGameRpc>::Require().ApplyInventoryDelta(*reply.InventoryDelta);
                self.Location();
            });
    }

    void Location()
    {
        Rpc::UpdatePlayerLocationRequestProto request;
        request.LatDegrees = kStandInLatDeg;
        request.LngDegrees = kStandInLngDeg;
        Call<Rpc::UpdatePlayerLocationResponseProto>(request,
                                                     [](State& self, const auto&)
                                                     {
                                                         self.Done = true;
                                                         Log().Info("main road: {0} calls answered", self.Steps);
                                                     });
    }
};

MainRoad::MainRoad() : m_state(std::make_shared<State>()) {}

MainRoad::~MainRoad()
{
    // The session listener holds the road only weakly (the plug-in may be gone already). The road's hooks go with it;
    // the game RPC client may already be cleared when the road outlives the services (a failed start).
    if (auto* rpc = Core::Singleton<IGameRpc>::Get())
    {
        rpc->SetInventoryUpdate({});
        rpc->SetInventoryUpdateTime({});
    }
}

void MainRoad::Start(Mirrin::IAuthManager& auth)
{
    auto& rpc = Core::Singleton<IGameRpc>::Require();
    rpc.SetInventoryUpdate(
        [weak = std::weak_ptr<State>(m_state)](const Network::InventoryDeltaProto& delta)
        {
            Log().Info("inventory delta {0} -> {1}, {2} records", delta.OriginalTimestamp, delta.NewTimestamp,
                       delta.InventoryItem.size());
            if (const auto self = weak.lock())
                self->InventoryTime = delta.NewTimestamp;
        });
    rpc.SetInventoryUpdateTime(
        [weak = std::weak_ptr<State>(m_state)]
        {
            const auto self = weak.lock();
            return self ? self->InventoryTime : 0;
        });

    m_state->Listener = auth.AddAuthEvents(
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

bool MainRoad::IsDone() const
{
    return m_state->Done;
}

} // namespace Ruvadi::App
