#include "boot/login/DeleteAccountRequest.h"

#include <nlohmann/json.hpp>

namespace Corvane::Crm::Helpshift
{

std::string DeleteAccountRequest::ToJson() const
{
    nlohmann::ordered_json body;
    body["email"] = email;
    body["username"] = username;
    body["productName"] = productName;
    body["languageShortCode"] = languageShortCode;
    body["isDevAccount"] = isDevAccount;
    body["authToken"] = authToken;
    // Text that is not UTF-8 goes out with replacement characters rather than failing the ticket.
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace Corvane::Crm::Helpshift
