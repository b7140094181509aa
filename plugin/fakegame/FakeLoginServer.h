#pragma once
// The login answers of the fake servers behind our plug-in stand-in, over the shared account store: the session's
// token requests (the stand-in's login handler), the guest secret's rotation (platform action 250011) and the
// attachment of a provider login to the session's account (platform action 600006). The link's next answers can be
// scripted (a status, with success false, or a failed RPC); the rotation's next statuses can be scripted
// (UNKNOWN_ERROR, UNAUTHORIZED, INVALID_AUTH_TOKEN or a number the status names no value for); time-outs come from the
// stand-in's SetRpcFault. The stand-in calls both on the thread that requests the token or sends the RPC (the client's
// main thread); the script is locked.
//
//     FakeLoginServer login(control, accounts);
//     login.Install();                              // uninstalled when the object goes
//     login.ScriptRotation({kRotationUnauthorized});

#include "platform/mirrin/tests/KestroFakeControl.h"
#include "plugin/fakegame/FakeAccountStore.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeLoginServer
{
public:
    static constexpr std::int32_t kRotateAction = 250011;
    static constexpr std::int32_t kLinkAction = 600006;
    // A scripted link answer that fails the RPC instead of answering a status.
    static constexpr std::int32_t kLinkRpcFailure = -1;

    FakeLoginServer(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control,
                    std::shared_ptr<FakeAccountStore> accounts);
    ~FakeLoginServer();
    FakeLoginServer(const FakeLoginServer&) = delete;
    FakeLoginServer& operator=(const FakeLoginServer&) = delete;

    // Sets the stand-in's login handler and the rotation's RPC handler.
    void Install();
    // The next rotations answer these statuses, with no new secret and the secret unchanged.
    void ScriptRotation(std::vector<std::int32_t> statuses);

    // The next links answer these LinkToAccountLoginResponseProto statuses with success false (any number, also one
    // the status names no value for), or fail the RPC (kLinkRpcFailure); nothing is attached.
    void ScriptLink(std::vector<std::int32_t> statuses);

    // The channel-auth events that answer one token request.
    [[nodiscard]] std::vector<std::uint32_t> AnswerToken(std::string_view providerId, std::string_view credential,
                                                         bool preventAccountCreation);
    // The serialized rotation response to a serialized rotation request.
    [[nodiscard]] std::string AnswerRotation(std::string_view request);
    // The serialized link response to a serialized link request, for the account of the last authorized session;
    // none for a failed RPC.
    [[nodiscard]] std::optional<std::string> AnswerLink(std::string_view request);

    [[nodiscard]] FakeAccountStore& Accounts() { return *m_accounts; }
    // The account of the last authorized token request ("" before one).
    [[nodiscard]] std::string SessionAccount();

private:
    static std::int32_t OnToken(void* user, const char* providerId, const std::uint8_t* credential, std::int32_t size,
                                std::int32_t preventAccountCreation, std::uint32_t* events, std::int32_t capacity);
    static std::int32_t OnRotation(void* user, std::int32_t method, const std::uint8_t* body, std::int32_t size,
                                   Corvane::Platform::Mirrin::Native::KestroFakeWriteFn write, void* writeContext);
    static std::int32_t OnLink(void* user, std::int32_t method, const std::uint8_t* body, std::int32_t size,
                               Corvane::Platform::Mirrin::Native::KestroFakeWriteFn write, void* writeContext);

    Corvane::Platform::Mirrin::Native::KestroFakeControl m_control;
    std::shared_ptr<FakeAccountStore> m_accounts;
    std::mutex m_mutex;
    std::deque<std::int32_t> m_rotationScript;
    std::deque<std::int32_t> m_linkScript;
    std::string m_sessionAccount; // the account of the last authorized token request
    bool m_installed = false;
};

} // namespace Ruvadi::Plugin::FakeGame
