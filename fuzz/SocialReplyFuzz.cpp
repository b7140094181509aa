// Feeds arbitrary bytes to the social client as the social proxy's answers, through the whole stack as the app runs
// it: the services, the social transport, our own plug-in library and its fake, whose control answers action 5012
// with the bytes. The first byte picks the road: the bytes as the proxy's reply envelope, or as the payload of a
// COMPLETED envelope read by one of the services' reply types (the operation picked by the byte). Each call ends
// exactly once, with a reply or a failed future (the parse error among them), and nothing crashes.

#include "core/Singleton.h"
#include "engine/EngineLog.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "fuzz/FuzzSupport.h"
#include "platform/mirrin/AsyncTaskQueue.h"
#include "platform/mirrin/KestroEntryPoints.h"
#include "platform/mirrin/LogApi.h"
#include "platform/mirrin/MirrinPluginInitializer.h"
#include "platform/mirrin/tests/KestroFakeControl.h"
#include "protocol/platform/ProxyRpc.msg.h"
#include "social/client/ClientSettingsService.h"
#include "social/client/CrossGameSocialService.h"
#include "social/client/NotificationService.h"
#include "social/client/OnboardingService.h"
#include "social/client/SocialService.h"

#include <cstddef>
#include <cstdint>
#include <dlfcn.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace Mirrin = Corvane::Platform::Mirrin;
namespace Native = Corvane::Platform::Mirrin::Native;
namespace Social = Corvane::Platform::SocialClientApis;
namespace Promises = Corvane::Platform::Promises;
namespace Protos = Corvane::Platform::Internal::Protos;
using Ruvadi::Core::Singleton;
using Ruvadi::Fuzz::Require;

// An elapsed-time source stuck at zero for the task queue, so nothing the queue measures with it
// depends on how fast the machine runs an input.
class FrozenElapsed final : public Mirrin::Tasks::IElapsedTime
{
public:
    [[nodiscard]] double Seconds() const override { return 0; }
    [[nodiscard]] double Milliseconds() const override { return 0; }
};

// The reply of the current input and the fake's handler that hands it out. The entry point sets
// Reply before it makes the call, since Write reads whatever is there when the RPC is sent.
struct Answer
{
    std::string Reply;

    static std::int32_t Write(void* user, std::int32_t, const std::uint8_t*, std::int32_t,
                              Native::KestroFakeWriteFn write, void* writeContext)
    {
        // The user pointer is the address given to SetRpcHandler, so the object has to stay in
        // place for as long as the handler is set.
        auto& self = *static_cast<Answer*>(user);
        write(writeContext, reinterpret_cast<const std::uint8_t*>(self.Reply.data()),
              static_cast<std::int32_t>(self.Reply.size()));
        // The return value is the RPC's status, as in ReplyScript::Answer; the bytes have already
        // gone through write.
        return 1;
    }
};

// The client stack that every input shares. It is built once because loading the library and
// starting the plug-in are per-process steps; what changes between inputs is the fake's state, the
// reply and the services made over the plug-in.
struct Stage
{
    Stage()
    {
        (void)Ruvadi::Engine::EngineLog::SetConsoleWriter([](Ruvadi::Engine::LogType, std::string_view) {});
        // The bindings come first: the dlsym below needs the library handle.
        Require(static_cast<bool>(Mirrin::KestroEntryPoints::LoadApiBindings()));
        auto* getControl = reinterpret_cast<Native::GetKestroFakeControlFn>(
            dlsym(Mirrin::KestroEntryPoints::LibraryHandle(), Native::kGetKestroFakeControlName));
        Require(getControl != nullptr && getControl(&fake) == 0);
        fake.Reset(Native::kFakeDeliveryManual);
        Mirrin::LogApi::SetLogHandler([](Mirrin::LogLevelInternal, const std::string&) {});
        Ruvadi::Engine::AppInfo app;
        app.FirstScene.clear();
        runtime = std::make_unique<Ruvadi::Engine::Runtime>(clock, app, Ruvadi::Engine::DeviceInfo{});
        // The runtime becomes the singleton before the initializer is built and run, so a lookup
        // during the plug-in's start finds this one.
        runtimeSwap = Singleton<Ruvadi::Engine::Runtime>::Temp(*runtime);
        initializer = std::make_unique<Mirrin::MirrinPluginInitializer>(*runtime);
        Mirrin::PluginStartInfo info;
        info.ProductName = "ruvadi-fuzz";
        info.ProductVersion = "1.0";
        auto started = initializer->Initialize(std::move(info), queue);
        Require(static_cast<bool>(started));
        plugin = *started;
        // Set again after Initialize, so the silent handler is in force for the inputs whatever
        // handler the start left.
        Mirrin::LogApi::SetLogHandler([](Mirrin::LogLevelInternal, const std::string&) {});
    }

    // Called before each input's reply is set. The handler goes in after the reset, and for the
    // social proxy action alone.
    void ResetFake()
    {
        fake.Reset(Native::kFakeDeliveryManual);
        fake.SetRpcHandler(Social::Internal::SocialRpcHandler::kProxySocialAction, &Answer::Write, &answer);
    }

    // One app frame of 1/30 s. Pending replies are delivered before the tick, so the tick already
    // sees them.
    void Frame()
    {
        fake.DeliverPending();
        clock->Advance(1.0 / 30);
        runtime->Tick();
    }

    Native::KestroFakeControl fake{};
    std::shared_ptr<Ruvadi::Engine::ManualClock> clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Mirrin::Tasks::AsyncTaskQueueImpl queue{std::make_shared<FrozenElapsed>(),
                                            &Mirrin::Tasks::AsyncTaskQueueImpl::RunInline};
    std::unique_ptr<Ruvadi::Engine::Runtime> runtime;
    std::unique_ptr<Mirrin::MirrinPluginInitializer> initializer;
    // Not owned here; it points at what Initialize returned.
    Mirrin::IMirrinPlugin* plugin = nullptr;
    Answer answer;
    // Declared last, so it is destroyed first, while the runtime it was made for still exists.
    Singleton<Ruvadi::Engine::Runtime>::Restore runtimeSwap;
};

// Counts how the future ended.
struct Ends
{
    int Successes = 0;
    int Failures = 0;
};
// Counts into the caller's Ends by reference, so that object must outlive the future's callbacks.
template <typename T> void Watch(Promises::Future<T> future, Ends& ends)
{
    // A Future<void> has no value to pass, so its success callback takes no argument.
    if constexpr (std::is_void_v<T>)
        future.OnSucceeded([&ends] { ++ends.Successes; });
    else
        future.OnSucceeded([&ends](const T&) { ++ends.Successes; });
    // A failure must carry an error with a text. One without adds 100 instead of 1, which makes
    // the final check for a total of 1 fail.
    future
        .OnFailed([&ends](const Promises::ExceptionPtr& error)
                  { ends.Failures += error != nullptr && error->what() != nullptr ? 1 : 100; })
        .Dispose();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The selector needs one byte, and size - 1 would wrap round at zero.
    if (size == 0)
        return 0;
    static Stage stage;
    stage.ResetFake();
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::uint8_t selector = data[0];
    // The low bit picks the road and the other bits the operation. Selector 47 is odd, so the
    // bytes are wrapped, and 47 / 2 = 23, 23 % 20 = 3 picks GetCurrentGameFriendsList; 46 sends
    // the same call with the bytes as the envelope.
    if (selector % 2 == 0)
        stage.answer.Reply = bytes; // the envelope itself
    else
    {
        Protos::ProxyResponseProto envelope;
        // The status is fixed so that the arbitrary bytes are tried as a payload rather than
        // stopped by the envelope.
        envelope.Status = Protos::ProxyResponseProto::Types::Status::COMPLETED;
        envelope.Payload = bytes;
        stage.answer.Reply = envelope.ToByteArray();
    }

    auto& rpc = stage.plugin->RpcManager();
    // The services are made anew for each input, so nothing they hold carries over. The client
    // settings and onboarding services are given others to work through, so those are declared
    // before them.
    Social::SocialServiceV2 social(rpc);
    Social::CrossGameSocialServiceV2 crossGame(rpc);
    Social::NotificationService notifications(rpc);
    Social::ClientSettingsService clientSettings;
    clientSettings.Initialize(crossGame, "US");
    Social::OnboardingService onboarding(social);
    Ends ends;
    // One operation per reply type the services read.
    const std::vector<std::function<void()>> calls = {
        [&] { Watch(social.SearchPlayer("1"), ends); },
        [&] { Watch(social.AcceptFriendInvite("a"), ends); },
        [&] { Watch(social.ListIncomingFriendInvites(), ends); },
        [&] { Watch(social.GetCurrentGameFriendsList(), ends); },
        [&] { Watch(social.GetCurrentGameFriendDetails({}, true), ends); },
        [&] { Watch(social.GetFacebookFriendList("t", 1, ""), ends); },
        [&] { Watch(social.GetAccountSettings(), ends); },
        [&] { Watch(onboarding.GetCompletedTutorials(), ends); },
        [&] { Watch(social.GetSignedUrl(), ends); },
        [&] { Watch(social.GetPhotos(std::vector<std::string>{"p"}, {}), ends); },
        [&] { Watch(crossGame.GetCrossGameFriendsList(), ends); },
        [&] { Watch(crossGame.GetCrossGameFriendDetails({}), ends); },
        [&] { Watch(crossGame.GetMyProfile(), ends); },
        [&] { Watch(clientSettings.GetClientSettings(), ends); },
        [&] { Watch(crossGame.GetIncomingGameInvites(), ends); },
        [&] { Watch(crossGame.SyncContactList({}, "US"), ends); },
        [&] { Watch(crossGame.HasContactsWithNewAccounts(), ends); },
        [&] { Watch(notifications.GetInbox(false, false, 0), ends); },
        [&] { Watch(notifications.OptOutPushNotificationCategories({}), ends); },
        [&] { Watch(notifications.UpdateNotification({}, {}, Protos::NotificationState::VIEWED), ends); },
    };
    // The entries are lambdas, so only the picked operation is sent.
    calls[(selector / 2) % calls.size()]();
    // No frame runs if the call has already ended; otherwise it has four frames to do so.
    for (int frame = 0; frame < 4 && ends.Successes + ends.Failures == 0; ++frame)
        stage.Frame();
    // Either outcome is fine, but just one: 0 means the call never ended, 2 that it ended twice.
    Require(ends.Successes + ends.Failures == 1);
    return 0;
}
