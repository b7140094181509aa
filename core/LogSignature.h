#pragma once
// The signature of a log upload: standard Base64 (RFC 4648, section 4) of the SHA-256 digest of the API key, one
// blank and the body, as UTF-8 bytes.

#include <string>
#include <string_view>

namespace Ruvadi::Core
{

[[nodiscard]] std::string LogUploadSignature(std::string_view apiKey, std::string_view body);

} // namespace Ruvadi::Core
