#pragma once
// The languages of the account deletion, with the two codes each one gives: the short code for the service and
// the help centre's address, the country code for the phone vendor's support address. Any thread.

#include <cstdint>

namespace Corvane::Platform::DeleteAccount
{

enum class DeleteAccountLanguage : std::int32_t
{
    English = 0,
    Japanese = 1,
    French = 2,
    German = 3,
    Italian = 4,
    Korean = 5,
    ChineseTraditional = 6,
    ChineseSimplified = 7,
    BrazilianPortuguese = 8,
    SpanishMexico = 9,
    Spanish = 10,
    Thai = 11,
    Russian = 12,
    Turkish = 13,
    Czech = 14,
    Norwegian = 15,
    Polish = 16,
    Swedish = 17,
    Dutch = 18,
};

} // namespace Corvane::Platform::DeleteAccount
