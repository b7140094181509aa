/*
 * Maps a deletion status to readable text with one switch, and falls back to the number for a
 * value outside the enumerators.
 */
#include "login/deleteaccount/DeleteAccountStatus.h"

namespace Corvane::Platform::DeleteAccount
{

using S = DeleteAccountStatus;

std::string ToString(DeleteAccountStatus status)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point to
    // a status added without a name.
    switch (status)
    {
    case S::Unset:
        return "Unset";
    case S::Success:
        return "Success";
    case S::SuccessWithoutAuth:
        return "SuccessWithoutAuth";
    case S::SuccessDuplicateRequest:
        return "SuccessDuplicateRequest";
    case S::UserCancelled:
        return "UserCancelled";
    case S::ErrorServerError:
        return "ErrorServerError";
    case S::ErrorInvalidLanguage:
        return "ErrorInvalidLanguage";
    case S::ErrorAppNotSupported:
        return "ErrorAppNotSupported";
    case S::ErrorInvalidPlayer:
        return "ErrorInvalidPlayer";
    case S::ErrorHelpshiftServerError:
        return "ErrorHelpshiftServerError";
    case S::ErrorPhoneAuthLibError:
        return "ErrorPhoneAuthLibError";
    case S::ErrorPhoneAuthUserFailure:
        return "ErrorPhoneAuthUserFailure";
    case S::ErrorCodenameNotOnFile:
        return "ErrorCodenameNotOnFile";
    case S::ErrorUnknown:
        return "ErrorUnknown";
    }
    // Reached by a value cast from an integer: 6, for instance, matches no case and gives "6".
    return std::to_string(static_cast<std::int32_t>(status));
}

} // namespace Corvane::Platform::DeleteAccount
