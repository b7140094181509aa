#pragma once
// The deletion's client statuses for the CRM service's reply statuses: the one of the request with the address on
// file and the one of the deletion request. A number beyond either table is ErrorUnknown. Any thread.

#include "login/deleteaccount/DeleteAccountStatus.h"

namespace Corvane::Platform::Internal::Protos
{
enum class DeleteAccountEmailOnFileResponse_Status : std::int32_t;
enum class DeleteAccountResponse_Status : std::int32_t;
} // namespace Corvane::Platform::Internal::Protos

namespace Corvane::Platform::DeleteAccount
{

class QuorrinServiceUtils
{
public:
    [[nodiscard]] static DeleteAccountStatus
    DeleteAccountServerToClientStatus(Internal::Protos::DeleteAccountEmailOnFileResponse_Status status);
    [[nodiscard]] static DeleteAccountStatus
    DeleteAccountServerResponseToClientStatus(Internal::Protos::DeleteAccountResponse_Status status);
};

} // namespace Corvane::Platform::DeleteAccount
