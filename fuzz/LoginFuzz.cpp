// Text that the login libraries decode from preferences, the secure store and the wire: base64url parts of tokens,
// Base64 of cached secrets (also as the guest credential source reads a cached guest token), and encrypted
// preference values. Each gives a value or an error, never a crash or a read past the end of its input.

#include "login/auth/CoreUtil.h"
#include "login/auth/TextEncryption.h"
#include "login/providers/GuestAuthSource.h"
#include "login/providers/GuestTokenCache.h"
#include "platform/mirrin/AsyncTaskQueue.h"
#include "protocol/platform/GuestLoginClient.msg.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using Corvane::Platform::Auth::CoreUtil;
using Corvane::Platform::Auth::TextEncryption;

namespace
{

namespace Tasks = Corvane::Platform::Mirrin::Tasks;

// Runs main-thread work at once: the fuzzer is the main thread.
class InlineQueue final : public Tasks::IAsyncTaskQueue
{
public:
    void DispatchOnMain(Tasks::Action action, Tasks::TokenPtr) override { action(); }
    void DispatchAsync(Tasks::Action action, Tasks::Action complete, Tasks::TokenPtr) override
    {
        action();
        if (complete)
        {
            complete();
        }
    }
    std::int32_t ProcessOnMain(double) override { return 0; }
};

// The credential the guest source makes of a cached token: none, or a GuestLoginAuthToken whose secret is exactly
// what the text decodes to.
void CheckGuestCredential(const std::string& text)
{
    InlineQueue queue;
    auto cache = std::make_shared<Corvane::Platform::Auth::GuestTokenCacheRuntimeOnly>();
    cache->SetToken(text).Dispose();
    auto source = std::make_shared<Corvane::Platform::Auth::GuestAuthSource>(cache, "key", "device", queue);
    bool answered = false;
    std::optional<std::vector<std::uint8_t>> credential;
    source->GetCredentials(
        [&](std::optional<std::vector<std::uint8_t>> bytes)
        {
            answered = true;
            credential = std::move(bytes);
        });
    const auto decoded = CoreUtil::Base64Decode(text);
    if (!answered || credential.has_value() != (decoded.HasValue() && !text.empty()))
    {
        std::abort();
    }
    if (credential)
    {
        const auto token = Corvane::Platform::Internal::Protos::GuestLoginAuthToken::ParseFrom(
            std::string_view(reinterpret_cast<const char*>(credential->data()), credential->size()));
        if (!token || token->Secret != std::string(decoded->begin(), decoded->end()))
        {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly the input's bytes, so the sanitizer sees any read beyond them.
    const std::string text(reinterpret_cast<const char*>(data), size);

    const auto urlDecoded = CoreUtil::Base64UrlDecode(text);
    if (urlDecoded && urlDecoded->size() > size)
    {
        std::abort();
    }

    const auto decoded = CoreUtil::Base64Decode(text);
    if (decoded)
    {
        // A text that decodes encodes back to itself but for unused low bits of the last digit.
        if (CoreUtil::Base64Encode(*decoded).size() != text.size())
        {
            std::abort();
        }
    }

    CheckGuestCredential(text);

    const auto decrypted = TextEncryption::DecryptText(text);
    if (decrypted && TextEncryption::DecryptText(TextEncryption::EncryptText(*decrypted)).ValueOr({}) != *decrypted)
    {
        std::abort();
    }
    return 0;
}
