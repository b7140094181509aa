/*
 * Imitates push messaging in memory: requests and events become tasks handed to the given post
 * function, and handlers run when the task does. Answers carry values captured at the time of the
 * request, while events share the handler lists and read them when they run. MakePushPlatform
 * pairs the client with a crash reporter, or returns an empty platform.
 */
#include "social/notifications/FakePushMessagingClient.h"

#include "social/notifications/FakeCrashReporter.h"

#include <cstdint>
#include <cstdio>

namespace Ruvadi::Social::Notifications
{

std::string_view ToString(DependencyStatus status)
{
    switch (status)
    {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached by a value outside the enum, which MakePushPlatform's cast of a settings number can
    // produce.
    return "Unknown";
}

FakePushMessagingClient::FakePushMessagingClient(MainThreadPost post, std::string_view dataFolder,
                                                 DependencyStatus status)
    : m_post(std::move(post)), m_token(TokenFor(dataFolder)), m_status(status),
      m_tokenHandlers(std::make_shared<std::vector<std::pair<HandlerId, TokenHandler>>>()),
      m_messageHandlers(std::make_shared<std::vector<std::pair<HandlerId, MessageHandler>>>())
{
}

std::string FakePushMessagingClient::TokenFor(std::string_view dataFolder)
{
    // FNV-1a: stable across runs and builds, unlike std::hash.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : dataFolder)
    {
        // Goes through unsigned char because plain char may be signed: byte 0xE9 would widen to
        // 0xFFFFFFFFFFFFFFE9 and give another token on such a platform.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    // Sixteen digits and the closing null; the zero padding keeps the token at 26 characters.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("fake-push-") + digits;
}

void FakePushMessagingClient::CheckAndFixDependenciesAsync(StatusHandler onStatus)
{
    // The status is copied now, so SetDependencyStatus affects later checks, not one already
    // posted. As this is not captured, the task may outlive the client.
    m_post([onStatus = std::move(onStatus), status = m_status] { onStatus(status); });
}

void FakePushMessagingClient::GetTokenAsync(TokenHandler onToken)
{
    m_post([onToken = std::move(onToken), token = m_token] { onToken(token); });
}

IPushMessagingClient::HandlerId FakePushMessagingClient::OnTokenReceived(TokenHandler handler)
{
    // One counter serves both lists and starts at 1, so an id is in one list at most,
    // RemoveHandler can search both, and 0 names no handler.
    m_tokenHandlers->emplace_back(m_nextHandler, std::move(handler));
    return m_nextHandler++;
}

IPushMessagingClient::HandlerId FakePushMessagingClient::OnMessageReceived(MessageHandler handler)
{
    m_messageHandlers->emplace_back(m_nextHandler, std::move(handler));
    return m_nextHandler++;
}

void FakePushMessagingClient::RemoveHandler(HandlerId id)
{
    std::erase_if(*m_tokenHandlers, [id](const auto& entry) { return entry.first == id; });
    std::erase_if(*m_messageHandlers, [id](const auto& entry) { return entry.first == id; });
}

void FakePushMessagingClient::RefreshToken(std::string token)
{
    // Stored at once, so a GetTokenAsync made before the event runs already answers the new token.
    m_token = token;
    m_post(
        [handlers = m_tokenHandlers, token = std::move(token)]
        {
            const auto current = *handlers; // a handler may remove itself
            for (const auto& [id, handler] : current)
                handler(token);
        });
}

void FakePushMessagingClient::Push(PushMessage message)
{
    m_post(
        [handlers = m_messageHandlers, message = std::move(message)]
        {
            // The copy fixes who gets this message: a handler removed by an earlier one in this
            // pass is still called, and one added waits for the next message.
            const auto current = *handlers;
            for (const auto& [id, handler] : current)
                handler(message);
        });
}

PushPlatform MakePushPlatform(const PushPlatformSettings& settings, MainThreadPost post)
{
    if (settings.Kind == PushPlatformSettings::Client::None)
        return {};
    return PushPlatform{
        .Messaging = std::make_shared<FakePushMessagingClient>(
            std::move(post), settings.DataFolder, static_cast<DependencyStatus>(settings.FakeDependencyStatus)),
        .Reporter = std::make_shared<FakeCrashReporter>(),
    };
}

} // namespace Ruvadi::Social::Notifications
