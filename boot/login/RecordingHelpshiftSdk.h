#pragma once
// The support desk SDK's stand-in: keeps every call with its arguments and maps, in order, and can be told to throw
// from any of them (the call is kept first). Each call also reads as one line for the app's road, with the player's
// e-mail address, desk user id and tokens masked. Each call is also sent on StaticCh<HelpshiftSdkCall> as it is kept,
// so a watcher follows the calls without reaching the recorder behind the SDK's slot. Installed by the boot code as
// the desk SDK; main thread only.
//
//     auto sdk = std::make_shared<RecordingHelpshiftSdk>();
//     sdk->ThrowFrom("ShowFAQs");
//     ...
//     for (const auto& call : sdk->Calls()) print(RecordingHelpshiftSdk::Line(call));  // "helpshift sdk: Login {...}"

#include "boot/login/IHelpshiftSdk.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Crm::Helpshift
{

// One call of the SDK: its name ("Install", "ShowFAQs", "Login", ...), its plain arguments as text ("true" and
// "false" for flags) and its map (empty for calls without one).
struct HelpshiftSdkCall
{
    std::string Name;
    std::vector<std::string> Args;
    HelpshiftMap Map;

    bool operator==(const HelpshiftSdkCall&) const = default;
};

class RecordingHelpshiftSdk final : public IHelpshiftSdk
{
public:
    void Install(const std::string& appId, const std::string& domainName, const HelpshiftMap& installMap) override;
    void ShowFAQs(const HelpshiftMap& config) override;
    void ShowFAQSection(const std::string& sectionPublishId, const HelpshiftMap& config) override;
    void ShowSingleFAQ(const std::string& questionPublishId, const HelpshiftMap& config) override;
    void ShowConversation(const HelpshiftMap& config) override;
    void RequestUnreadMessageCount(bool shouldFetchFromServer) override;
    void HandlePushNotification(const HelpshiftMap& pushData) override;
    void RegisterPushToken(const std::string& deviceToken) override;
    void Login(const HelpshiftMap& userData) override;
    void Logout() override;
    void ClearAnonymousUserOnLogin(bool clearAnonymousUser) override;

    // Every later call of that name is kept, then throws std::runtime_error.
    void ThrowFrom(std::string callName) { m_throwing.insert(std::move(callName)); }
    void StopThrowing() { m_throwing.clear(); }

    [[nodiscard]] const std::vector<HelpshiftSdkCall>& Calls() const { return m_calls; }
    // The calls of that name, in order.
    [[nodiscard]] std::vector<HelpshiftSdkCall> CallsNamed(std::string_view name) const;
    void ClearCalls() { m_calls.clear(); }

    // "helpshift sdk: NAME [ARGS...] [MAP as JSON]", personal values masked (first character, and the domain of an
    // e-mail address); a push token shows as its length, the app id of the installation as its prefix.
    [[nodiscard]] static std::string Line(const HelpshiftSdkCall& call);

private:
    void Record(std::string name, std::vector<std::string> args, HelpshiftMap map = {});

    std::vector<HelpshiftSdkCall> m_calls;
    std::set<std::string, std::less<>> m_throwing;
};

} // namespace Corvane::Crm::Helpshift
