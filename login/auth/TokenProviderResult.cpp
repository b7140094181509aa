#include "login/auth/TokenProviderResult.h"

#include <utility>

namespace Corvane::Platform::Auth
{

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

} // namespace Corvane::Platform::Auth
