#pragma once
// Opening a web page in the system browser. Headless, nothing is opened: each address is recorded in order, so a
// run or a test can see what the player would have been shown. Nothing is logged, since an address may carry
// personal data (a birth date in a registration page's query). One per runtime (an extension); main thread only.
//
//     runtime.Extension<UrlOpener>().OpenURL("https://example.org/privacy");

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{

class Runtime;

class UrlOpener
{
public:
    explicit UrlOpener(Runtime& /*runtime*/) {}

    void OpenURL(std::string url) { m_opened.push_back(std::move(url)); }
    [[nodiscard]] const std::vector<std::string>& Opened() const { return m_opened; }

private:
    std::vector<std::string> m_opened;
};

} // namespace Ruvadi::Engine
