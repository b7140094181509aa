/*
 * Maps two reply status enums of the CRM service to one client status, each through its own
 * constant table with the received number as the index. Both public methods cast the enum to its
 * number and share one range-checked lookup, so the order of the entries is what ties a table to
 * the protocol.
 */
#include "login/deleteaccount/QuorrinServiceUtils.h"

#include "protocol/platform/CrmClientActions.msg.h"

#include <array>

namespace Corvane::Platform::DeleteAccount
{
namespace
{

using S = DeleteAccountStatus;

// Indexed by the server's status number.
constexpr std::array kEmailOnFile = {S::Unset,
                                     S::Success,
                                     S::ErrorUnknown,
                                     S::ErrorInvalidLanguage,
                                     S::ErrorAppNotSupported,
                                     S::ErrorInvalidPlayer,
                                     S::SuccessDuplicateRequest,
                                     S::ErrorHelpshiftServerError,
                                     S::ErrorUnknown,
                                     S::ErrorCodenameNotOnFile};
// Slots 1 and 7 both give Success, while the table above has a SuccessDuplicateRequest of its own
// in slot 6. The numbering differs too: 4 is ErrorAppNotSupported above and ErrorUnknown here, so
// the tables can't be swapped.
constexpr std::array kDeletion = {S::Unset,
                                  S::Success,
                                  S::ErrorUnknown,
                                  S::ErrorInvalidLanguage,
                                  S::ErrorUnknown,
                                  S::ErrorAppNotSupported,
                                  S::ErrorInvalidPlayer,
                                  S::Success};

// N comes from the table, so the accepted range follows its length: with the 8 entries of
// kDeletion, 7 gives Success and 9 gives ErrorUnknown.
template <std::size_t N>
DeleteAccountStatus Lookup(const std::array<DeleteAccountStatus, N>& table, std::int32_t number)
{
    return number >= 0 && static_cast<std::size_t>(number) < N ? table[static_cast<std::size_t>(number)]
                                                               : DeleteAccountStatus::ErrorUnknown;
}

} // namespace

DeleteAccountStatus
QuorrinServiceUtils::DeleteAccountServerToClientStatus(Internal::Protos::DeleteAccountEmailOnFileResponse_Status status)
{
    return Lookup(kEmailOnFile, static_cast<std::int32_t>(status));
}

DeleteAccountStatus
QuorrinServiceUtils::DeleteAccountServerResponseToClientStatus(Internal::Protos::DeleteAccountResponse_Status status)
{
    return Lookup(kDeletion, static_cast<std::int32_t>(status));
}

} // namespace Corvane::Platform::DeleteAccount
