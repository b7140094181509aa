// Bytes the desktop Google path and the guest login read from outside: the local credentials file, the token
// endpoint's answer and the front end's answer to a guest-secret request. Each gives a value or a failure, never a
// crash; a value is never empty and holds no more bytes than its input.
//
// Edges (scripts/fuzz-coverage --functions, 60 s corpus): the readers ParseCorvaneRc 8/19, ReadIdTokenAnswer 4/8 and
// DecodeAnswer 14/34; the rest of the files is the desktop login flow and the guest server's requests (32/287 in
// all). A function whose every line runs shows well under all its edges: UBSan's checks each add a branch to a
// handler.

#include "fuzz/FuzzSupport.h"
#include "login/providers/CorvaneRcUtil.h"
#include "login/providers/GuestTokenCreatorServer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace Corvane::Platform::Auth;

namespace
{

using Ruvadi::Fuzz::Require;

void RequireField(const std::string& value, std::size_t size)
{
    Require(!value.empty() && value.size() <= size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly the input's bytes, so the sanitizer sees any read beyond them.
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (const auto rc = CorvaneRcUtil::ParseCorvaneRc(text))
    {
        RequireField(rc->refresh_token, size);
        RequireField(rc->client_id, size);
        RequireField(rc->client_secret, size);
    }

    if (const auto token = CorvaneRcUtil::ReadIdTokenAnswer(text))
        RequireField(*token, size);

    const auto secret = GuestTokenCreatorServer::DecodeAnswer(std::string_view(text));
    if (secret)
        Require(!secret->empty() && secret->size() <= size);
    else
        Require(!secret.Error().Message.empty());
    return 0;
}
