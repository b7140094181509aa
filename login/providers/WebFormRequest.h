#pragma once
// The two web requests of the kid-safe and Apple logins that carry fields: a GET whose fields are percent-encoded
// into the query, and a form POST (application/x-www-form-urlencoded, every key and value encoded). Encoding each
// value keeps a blank or a "&" in one from breaking the URL or adding a field. Main thread (it only builds).
//
//     auto request = WebFormRequest::Create("POST", url, {{"grant_type", "password"}, {"username", name}});

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{
class WebRequest;
}

namespace Corvane::Platform::Auth
{

class WebFormRequest
{
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // "GET": the fields after a "?" (or "&" when the URL has a query); "POST": the fields as the form body.
    // caFile: the certificates trusted for the host (PEM), the system's roots when empty.
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::WebRequest>
    Create(std::string_view method, std::string url, const Fields& fields, const std::string& caFile = {});

    // Every byte but letters, digits and "-._~" as %XX (upper-case hexadecimal).
    [[nodiscard]] static std::string PercentEncode(std::string_view text);
    // "k1=v1&k2=v2" with each key and value percent-encoded.
    [[nodiscard]] static std::string EncodeFields(const Fields& fields);
};

} // namespace Corvane::Platform::Auth
