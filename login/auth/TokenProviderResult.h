#pragma once
// The outcome of a token request for account linking: the provider's token message and the receipt that releases
// what the provider holds for it, or the reason there is none. Main thread.

#include "platform/promises/IReceipt.h"

#include <any>
#include <memory>
#include <optional>
#include <string>

namespace Corvane::Platform::Auth
{

class TokenProviderResult
{
public:
    // An unsuccessful request without a reason (what a future holds before it completes).
    TokenProviderResult() = default;
    // A produced token; token holds the provider's message by value (GoogleToken, FbTokenProto, ...).
    TokenProviderResult(std::any token, std::shared_ptr<Promises::IReceipt> finishReceipt);
    // An unsuccessful request.
    explicit TokenProviderResult(std::string errorMsg);

    // Runs the provider's clean-up through the finish receipt, once; without a receipt it does nothing.
    void CleanupToken();
    // The token message's bytes as a link request carries them; none when the result holds no token or one of no
    // known credential message (GoogleToken, FbTokenProto, AppleToken, SuperAwesomeTokenProto).
    [[nodiscard]] std::optional<std::string> SerializedToken() const;

    bool Success = false;
    std::any Token;
    std::optional<std::string> ErrorMsg;
    bool WasCanceled = false;

private:
    std::shared_ptr<Promises::IReceipt> m_finishReceipt;
};

} // namespace Corvane::Platform::Auth
