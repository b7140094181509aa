#pragma once
// How an account deletion ended, and whether the player chose to contact support. Any thread.

#include <cstdint>
#include <string>

namespace Corvane::Platform::DeleteAccount
{

// No value 6; ErrorPhoneAuthUserFailure is never produced.
enum class DeleteAccountStatus : std::int32_t
{
    Unset = 0,
    Success = 1,
    SuccessWithoutAuth = 2,
    SuccessDuplicateRequest = 3,
    UserCancelled = 4,
    ErrorServerError = 5,
    ErrorInvalidLanguage = 7,
    ErrorAppNotSupported = 8,
    ErrorInvalidPlayer = 9,
    ErrorHelpshiftServerError = 10,
    ErrorPhoneAuthLibError = 11,
    ErrorPhoneAuthUserFailure = 12,
    ErrorCodenameNotOnFile = 13,
    ErrorUnknown = 100,
};

// The value's name ("SuccessWithoutAuth"); its number for a value without one.
[[nodiscard]] std::string ToString(DeleteAccountStatus status);

struct DeleteAccountResult
{
    DeleteAccountStatus Status = DeleteAccountStatus::Unset;
    bool ContactSupport = false;
    bool operator==(const DeleteAccountResult&) const = default;
};

} // namespace Corvane::Platform::DeleteAccount
