#pragma once
// What the offline locale service reports. A plain value.

#include "engine/SystemLanguage.h"

#include <string>

namespace Corvane::Platform::AddressBookImport
{

struct MockLocaleServiceSettings
{
    Ruvadi::Engine::SystemLanguage Language = Ruvadi::Engine::SystemLanguage::English;
    std::string CountryCode = "US";
    // Read by nothing.
    std::string Timezone;
};

} // namespace Corvane::Platform::AddressBookImport
