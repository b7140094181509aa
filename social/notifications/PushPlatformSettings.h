#pragma once
// Which push messaging client and crash reporter the app installs: the fakes of this machine, or none (a build for a
// device that brings the platform library installs its own). Plain settings; the app fills them.

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::Social::Notifications
{

class ICrashReporter;
class IPushMessagingClient;

struct PushPlatformSettings
{
    enum class Client
    {
        Fake,
        None,
    };
    Client Kind = Client::Fake;
    // The data folder the fake's token is made from (one token per installation).
    std::string DataFolder;
    // The fake's dependency answer (0: available).
    int FakeDependencyStatus = 0;
};

struct PushPlatform
{
    std::shared_ptr<IPushMessagingClient> Messaging; // null with Client::None
    std::shared_ptr<ICrashReporter> Reporter;        // null with Client::None
};

// Posts a task to the main thread (the engine runtime's queue).
using MainThreadPost = std::function<void(std::function<void()>)>;

[[nodiscard]] PushPlatform MakePushPlatform(const PushPlatformSettings& settings, MainThreadPost post);

} // namespace Ruvadi::Social::Notifications
