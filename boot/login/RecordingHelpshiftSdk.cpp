/*
 * Every SDK method funnels into Record, which stores the call unmasked, sends it to watchers and
 * then throws if that call's name was marked. Masking happens only when Line turns a stored call
 * into text, so Calls, CallsNamed and the watchers see the real values. The name strings given to
 * Record are the keys that ThrowFrom, CallsNamed and Line compare against, so they must stay in
 * step.
 */
#include "boot/login/RecordingHelpshiftSdk.h"

#include "core/StaticCh.h"
#include "platform/mirrin/AuthManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace Corvane::Crm::Helpshift
{
namespace
{

// Keys whose values identify the player at the desk: the e-mail address and the desk user id (of the user map
// and of the custom issue fields), and the user's desk token.
constexpr std::string_view kMaskedKeys[] = {"userEmail", "userName", "user_email_address", "helpshift_user_id"};
// Values under these keys are replaced whole, without the first character or domain that a masked
// value keeps.
constexpr std::string_view kHiddenKeys[] = {"userAuthToken"};

bool Contains(std::span<const std::string_view> keys, std::string_view key)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string Masked(std::string_view text)
{
    return Platform::Mirrin::AuthManager::MaskedAccountName(text);
}

// Nested maps pass through the same function, so the two key lists apply at every depth.
nlohmann::json ToJson(const HelpshiftMap& map)
{
    // Made an object explicitly, since a default json value is null and an empty nested map would
    // print as null instead of {}.
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : map)
    {
        const bool masked = Contains(kMaskedKeys, key);
        // Tested before the value's kind, so a hidden key never shows its content, whether text,
        // pair or map. For a pair under a masked key only the second part is masked; the first
        // stays readable.
        if (Contains(kHiddenKeys, key))
            object[key] = "***";
        else if (const auto* text = value.Text())
            object[key] = masked ? Masked(*text) : *text;
        else if (const auto* pair = value.Pair())
            object[key] = nlohmann::json::array({pair->first, masked ? Masked(pair->second) : pair->second});
        else if (const auto* nested = value.Map())
            object[key] = ToJson(*nested);
    }
    return object;
}

std::string Flag(bool value)
{
    return value ? "true" : "false";
}

} // namespace

void RecordingHelpshiftSdk::Record(std::string name, std::vector<std::string> args, HelpshiftMap map)
{
    // The name is copied, not moved, because the throw check and the error message below still
    // read it.
    m_calls.push_back(HelpshiftSdkCall{name, std::move(args), std::move(map)});
    // Sent before the throw, so watchers also see a call that is about to fail.
    Ruvadi::Core::StaticCh<HelpshiftSdkCall>::Send(m_calls.back());
    if (m_throwing.contains(name))
        throw std::runtime_error("the support desk SDK failed in " + name);
}

void RecordingHelpshiftSdk::Install(const std::string& appId, const std::string& domainName,
                                    const HelpshiftMap& installMap)
{
    // Line shortens argument 0 of the call named "Install", so the app id has to stay first.
    Record("Install", {appId, domainName}, installMap);
}

void RecordingHelpshiftSdk::ShowFAQs(const HelpshiftMap& config)
{
    Record("ShowFAQs", {}, config);
}

void RecordingHelpshiftSdk::ShowFAQSection(const std::string& sectionPublishId, const HelpshiftMap& config)
{
    Record("ShowFAQSection", {sectionPublishId}, config);
}

void RecordingHelpshiftSdk::ShowSingleFAQ(const std::string& questionPublishId, const HelpshiftMap& config)
{
    Record("ShowSingleFAQ", {questionPublishId}, config);
}

void RecordingHelpshiftSdk::ShowConversation(const HelpshiftMap& config)
{
    Record("ShowConversation", {}, config);
}

void RecordingHelpshiftSdk::RequestUnreadMessageCount(bool shouldFetchFromServer)
{
    Record("RequestUnreadMessageCount", {Flag(shouldFetchFromServer)});
}

void RecordingHelpshiftSdk::HandlePushNotification(const HelpshiftMap& pushData)
{
    Record("HandlePushNotification", {}, pushData);
}

void RecordingHelpshiftSdk::RegisterPushToken(const std::string& deviceToken)
{
    // Line hides the token by this exact call name; under another name the token would print in
    // full.
    Record("RegisterPushToken", {deviceToken});
}

void RecordingHelpshiftSdk::Login(const HelpshiftMap& userData)
{
    Record("Login", {}, userData);
}

void RecordingHelpshiftSdk::Logout()
{
    Record("Logout", {});
}

void RecordingHelpshiftSdk::ClearAnonymousUserOnLogin(bool clearAnonymousUser)
{
    Record("ClearAnonymousUserOnLogin", {Flag(clearAnonymousUser)});
}

// Returns copies, so the result stays usable after ClearCalls or further calls.
std::vector<HelpshiftSdkCall> RecordingHelpshiftSdk::CallsNamed(std::string_view name) const
{
    std::vector<HelpshiftSdkCall> found;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(found),
                 [name](const HelpshiftSdkCall& call) { return call.Name == name; });
    return found;
}

std::string RecordingHelpshiftSdk::Line(const HelpshiftSdkCall& call)
{
    // Appended piece by piece: g++ 12 misreads "text" + std::string temporaries here as overlapping copies.
    std::string line = "helpshift sdk: ";
    line.append(call.Name);
    for (std::size_t i = 0; i < call.Args.size(); ++i)
    {
        const auto& arg = call.Args[i];
        line.push_back(' ');
        // A 64-character token prints as "(token of 64 bytes)". An app id "desk_app_123" has its
        // last underscore at index 8, so its first 9 characters are kept and it prints
        // "desk_app_***". Without an underscore, npos + 1 wraps to 0 and just "***" is printed.
        if (call.Name == "RegisterPushToken")
            line.append("(token of ").append(std::to_string(arg.size())).append(" bytes)");
        else if (call.Name == "Install" && i == 0)
            line.append(arg, 0, arg.rfind('_') + 1).append("***"); // the app id's part after its prefix is secret
        else
            line.append(arg);
    }
    // A call without a map, such as Logout, ends after its arguments instead of printing an empty
    // {}.
    if (!call.Map.empty())
        line.append(" ").append(ToJson(call.Map).dump());
    return line;
}

} // namespace Corvane::Crm::Helpshift
