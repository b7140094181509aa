// Reads arbitrary text as a shared login token record and the same bytes as the shared-login settings file: nothing
// crashes; a record that reads is written back and read again unchanged, its credential is made or refused, and
// every lookup of the settings finds an entry of the file or nothing.

#include "login/sharedlogin/LoginTokenProvider.h"
#include "login/sharedlogin/LoginTokenUtil.h"
#include "login/sharedlogin/SharedLoginAuthSource.h"
#include "login/sharedlogin/SharedLoginSettingsUtil.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvane::Platform::SharedLogin;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto token = LoginTokenProvider::TryParseLoginToken(text))
    {
        const auto again =
            LoginTokenProvider::TryParseLoginToken(Corvane::Platform::NativeUtil::JsonPayload::Write(*token));
        if (!again || !(*again == *token))
            std::abort();
        (void)SharedLoginAuthSource::Credential(*token, "device");
    }

    if (const auto settings = SharedLoginSettingsUtil::ParseSettings(text))
    {
        for (const auto& app : settings->AppSettings)
        {
            const auto* found = SharedLoginSettingsUtil::GetAppSettingsForAppKey(*settings, app.AppKey);
            if (found == nullptr || found->AppKey != app.AppKey)
                std::abort();
            const auto* consumer = SharedLoginSettingsUtil::ConsumerOf(found);
            (void)SharedLoginSettingsUtil::IsConsumerEnabled(consumer);
            if (const auto token = LoginTokenProvider::TryParseLoginToken(text))
                (void)LoginTokenUtil::SelectLoginToken({token, token}, consumer, 0);
        }
        (void)SharedLoginSettingsUtil::GetProviderIdsFromSettings(*settings);
        (void)SharedLoginSettingsUtil::GetTokenProducerSettingsForAppKey(*settings, "valorgrid");
    }
    return 0;
}
