#pragma once
// How the offline native request service answers: the generated contacts' count (8 fixed ones come first), the
// permission answers and the Android version. A plain value.

#include <cstdint>
#include <string>

namespace Corvane::Platform::AddressBookImport
{

struct MockNativeRequestServiceSettings
{
    std::int32_t NumContacts = 40;
    bool HasReadContactPermission = true;
    bool RequestReadContactPermissionResponse = true;
    std::string NativeVersion = "30";
};

} // namespace Corvane::Platform::AddressBookImport
