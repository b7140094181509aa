#pragma once
// The desktop path to a Google id token, for editor runs of development builds: an OAuth refresh against Google's
// token endpoint with the credentials of a local JSON file (refresh_token, client_id, client_secret). Outside an
// editor run, and in builds without the path, it fails at once. The credentials and the token are never logged.
// Main thread only.

#include "platform/promises/Future.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Corvane::Platform::Auth
{

struct ParsedCorvaneRc
{
    std::string refresh_token;
    std::string client_id;
    std::string client_secret;
};

class CorvaneRcUtil
{
public:
    static constexpr const char* GOOGLE_OAUTH_URL = "/oauth2/v4/token";
    static constexpr std::int64_t kRequestTimeoutMillis = 90000;
    // A credentials file is a few hundred bytes; a larger one is not read.
    static constexpr std::size_t kMaxRcFileBytes = 64 * 1024;
#ifdef RUVADI_DESKTOP_RC_TOKEN
    static constexpr bool kCompiledIn = true;
#else
    static constexpr bool kCompiledIn = false;
#endif

    // The id token; fails with an AuthException naming what went wrong (never the credentials).
    [[nodiscard]] static Promises::Future<std::string> GetTokenForEditor();

    // The record of a credentials file's text; none when it is not a JSON object or lacks a field.
    [[nodiscard]] static std::optional<ParsedCorvaneRc> ParseCorvaneRc(const std::string& text);
    // The id token of the token endpoint's answer body; none when it is not a JSON object or has no such string.
    [[nodiscard]] static std::optional<std::string> ReadIdTokenAnswer(const std::string& body);
};

} // namespace Corvane::Platform::Auth
