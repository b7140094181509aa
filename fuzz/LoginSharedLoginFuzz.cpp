// Shared-login settings and token records from arbitrary bytes. Two bytes (little end first) give the length of the
// settings file's bytes, which come next; the rest holds up to three token records as text, split at NUL bytes.
// Nothing crashes; a record that reads is written back and read again unchanged and its credential is made or
// refused; every lookup of the settings finds an entry of the file or nothing; and the records chosen for each app's
// consumer settings are one of those read, valid under those settings.
//
// Edges (scripts/fuzz-coverage --functions, 60 s corpus): the readers ParseSettings 7/17, TryParseLoginToken 6/14,
// SelectLoginToken 7/13, TokenIsValid 6/12, Credential 9/19; the rest of the files is the providers' sessions and
// writers (56/298 in all). A function whose every line runs shows well under all its edges: UBSan's checks each add a
// branch to a handler.

#include "login/sharedlogin/LoginTokenProvider.h"
#include "login/sharedlogin/LoginTokenUtil.h"
#include "login/sharedlogin/SharedLoginAuthSource.h"
#include "login/sharedlogin/SharedLoginSettingsUtil.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace
{

constexpr std::size_t kMaxTokens = 3;
// A time inside the seeds' validity windows, so that expiry is crossed both ways.
constexpr std::int64_t kNowMs = 1700000000000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvane::Platform::SharedLogin;
    if (size < 2)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::size_t split =
        (static_cast<std::size_t>(data[0]) | static_cast<std::size_t>(data[1]) << 8) % (bytes.size() + 1);
    const std::string_view settingsBytes = bytes.substr(0, split);
    std::string_view tokenText = bytes.substr(split);

    std::vector<std::optional<SharedLoginToken>> tokens;
    while (tokens.size() < kMaxTokens)
    {
        const auto end = tokenText.find('\0');
        auto token = LoginTokenProvider::TryParseLoginToken(tokenText.substr(0, end));
        if (token)
        {
            const auto again =
                LoginTokenProvider::TryParseLoginToken(Corvane::Platform::NativeUtil::JsonPayload::Write(*token));
            if (!again || !(*again == *token))
                std::abort();
            (void)SharedLoginAuthSource::Credential(*token, "device");
        }
        tokens.push_back(std::move(token));
        if (end == std::string_view::npos)
            break;
        tokenText.remove_prefix(end + 1);
    }

    const auto settings = SharedLoginSettingsUtil::ParseSettings(settingsBytes);
    if (!settings)
        return 0;
    for (const auto& app : settings->AppSettings)
    {
        const auto* found = SharedLoginSettingsUtil::GetAppSettingsForAppKey(*settings, app.AppKey);
        if (found == nullptr || found->AppKey != app.AppKey)
            std::abort();
        const auto* consumer = SharedLoginSettingsUtil::ConsumerOf(found);
        (void)SharedLoginSettingsUtil::IsConsumerEnabled(consumer);
        const auto picked = LoginTokenUtil::SelectLoginToken(tokens, consumer, kNowMs);
        if (!picked)
            continue;
        bool known = false;
        for (const auto& token : tokens)
            known = known || (token && *token == *picked);
        if (!known || !LoginTokenUtil::TokenIsValid(picked, consumer, kNowMs))
            std::abort();
    }
    (void)SharedLoginSettingsUtil::GetProviderIdsFromSettings(*settings);
    (void)SharedLoginSettingsUtil::GetTokenProducerSettingsForAppKey(*settings, "valorgrid");
    return 0;
}
