/*
 * Carries a provider's token message as std::any, serializes it by trying the known message types,
 * and completes the provider's receipt when the token is cleaned up.
 */
#include "login/auth/TokenProviderResult.h"

#include "protocol/login/AuthTokens.msg.h"

#include <utility>

namespace Corvane::Platform::Auth
{
namespace
{

// The fold tries the types in order and skips the rest after the first match. The pointer form of
// any_cast gives null for another type or an empty token instead of throwing; it matches the exact
// type only, so a new provider message must be added to the list in SerializedToken.
template <typename... Messages> std::optional<std::string> SerializeAny(const std::any& token)
{
    std::optional<std::string> bytes;
    ((bytes ? void() : [&] {
        if (const auto* message = std::any_cast<Messages>(&token))
        {
            bytes = message->ToByteArray();
        }
    }()), ...);
    return bytes;
}

} // namespace

TokenProviderResult::TokenProviderResult(std::any token, std::shared_ptr<Promises::IReceipt> finishReceipt)
    : Success(true), Token(std::move(token)), m_finishReceipt(std::move(finishReceipt))
{
}

TokenProviderResult::TokenProviderResult(std::string errorMsg) : ErrorMsg(std::move(errorMsg)) {}

void TokenProviderResult::CleanupToken()
{
    // A receipt completes once; a second clean-up must not run the provider's release again.
    if (m_finishReceipt && !m_finishReceipt->Completed())
    {
        m_finishReceipt->Complete();
    }
}

std::optional<std::string> TokenProviderResult::SerializedToken() const
{
    return SerializeAny<Token::GoogleToken, Token::FbTokenProto, Token::AppleToken, Token::SuperAwesomeTokenProto>(
        Token);
}

} // namespace Corvane::Platform::Auth
