#pragma once
// The stand-in of the device-lock check's Android service ("com.corvanelabs.platform.phoneauth.PhoneAuthApi"): it
// accepts "start" and answers "checkHasPhoneAuth" and "startPhoneAuth" under "cvx-phone-auth" through the fake
// bridge dispatcher, from a script: whether the phone has a lock, the status text the prompt ends with (a value's
// name, a number, a text that is no name, or no "Status" member at all), no answer to a request, a "start" that
// throws. It keeps the prompt titles it was asked to show. Answers may be made on any thread: the script is locked.

#include "engine/FakeJavaObject.h"

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class FakeManagedProxyManager;
struct BridgeMessage;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::PhoneAuth
{

class FakePhoneAuthApi final : public Ruvadi::Engine::FakeJavaObject
{
public:
    // Registers the class on the bridge and the two request responders on the dispatcher fake.
    static void Install(const std::shared_ptr<FakePhoneAuthApi>& api, Ruvadi::Engine::AndroidBridge& bridge,
                        Ruvadi::Engine::FakeManagedProxyManager& dispatcher);

    void SetHasPhoneAuth(bool hasPhoneAuth);
    // The "Status" text of the prompt's answer; none: an answer without the member.
    void SetStatusText(std::optional<std::string> statusText);
    // Requests of that name ("checkHasPhoneAuth", "startPhoneAuth") get no answer while set.
    void SetNoAnswer(const std::string& requestName, bool noAnswer);
    void SetStartThrows(bool startThrows);
    [[nodiscard]] std::vector<std::string> PromptTitles() const;

    bool Call(std::string_view method, const Ruvadi::Engine::AndroidArgs& args) override;

protected:
    bool OnCall(std::string_view method, const Ruvadi::Engine::AndroidArgs& args) override;

private:
    [[nodiscard]] std::optional<std::string> Answer(const Ruvadi::Engine::BridgeMessage& request);

    mutable std::mutex m_mutex;
    bool m_hasPhoneAuth = false;
    std::optional<std::string> m_statusText = "Success";
    std::set<std::string, std::less<>> m_unanswered;
    bool m_startThrows = false;
    std::vector<std::string> m_promptTitles;
};

} // namespace Corvane::Platform::PhoneAuth
