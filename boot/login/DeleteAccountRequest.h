#pragma once
// The body of a delete-account ticket: who asks to be deleted, in which product and language, whether the account
// is a development one, and the access token of the app (it authenticates the app, not the player). Plain value.

#include <string>

namespace Corvane::Crm::Helpshift
{

struct DeleteAccountRequest
{
    std::string email;
    std::string username;
    std::string productName;
    std::string languageShortCode;
    bool isDevAccount = false;
    std::string authToken;

    // One JSON object, members in this order: "email", "username", "productName", "languageShortCode",
    // "isDevAccount", "authToken". Written by the JSON library, so any text the player gave stays a string.
    [[nodiscard]] std::string ToJson() const;
};

} // namespace Corvane::Crm::Helpshift
