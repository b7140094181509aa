// Text that the kid-safe and Apple logins read from the wire and from preferences: access tokens' claims, the form
// body that the Apple page posts, the hexadecimal text of stored byte strings and the stored kid-safe credentials.
// Each gives a value or a failure, never a crash or a read past the end of its input.
//
// Edges (scripts/fuzz-coverage --functions, 60 s corpus): the readers FromJWT 34/87, ParseAppleResponse 21/68,
// FromHexString 24/33, ReadCredentials 8/15; the rest of the files is the kid-safe and Apple login sessions
// (SuperAwesomeAuthSource.cpp 8/726), not decoders (91/1163 in all). A function whose every line runs shows well
// under all its edges: UBSan's checks each add a branch to a handler.

#include "login/auth/PlayerPrefsHelper.h"
#include "login/providers/AppleAuthUtil.h"
#include "login/providers/SuperAwesomeAuthSource.h"
#include "login/providers/SuperAwesomeParsedToken.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace Corvane::Platform::Auth;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly the input's bytes, so the sanitizer sees any read beyond them.
    const std::string text(reinterpret_cast<const char*>(data), size);

    const auto claims = SuperAwesomeParsedToken::FromJWT(text);
    if (claims && claims->Permissions.size() > size)
    {
        std::abort();
    }

    const auto credentials = AppleAuthUtil::ParseAppleResponse(text);
    if (credentials && credentials->IdentityToken.size() + credentials->AuthorizationCode.size() > size)
    {
        std::abort();
    }

    const auto bytes = PlayerPrefsHelper::FromHexString(text);
    if (bytes && PlayerPrefsHelper::FromHexString(PlayerPrefsHelper::ToHexString(*bytes)) != bytes)
    {
        std::abort();
    }

    const auto record = SuperAwesomeAuthSource::ReadCredentials(text);
    if (record && record->formatVersion != SuperAwesomeAuthSource::CURRENT_FORMAT_VERSION)
    {
        std::abort();
    }
    return 0;
}
