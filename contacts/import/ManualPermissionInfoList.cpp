/*
 * Looks up permission texts and instruction lists by scanning plain vectors from the front on each
 * call. The Android and iOS queries share the Lookup template and differ only in the predicate
 * that tests an entry's version. Results point into the list object's own vectors, so they dangle
 * once those vectors change or the object goes.
 */
#include "contacts/import/ManualPermissionInfoList.h"

#include <algorithm>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

// Of the entries of the type: the last matching one's list when it has one, else the last default's; none when
// neither has a list (an empty list counts as none, as the manual screen then shows nothing).
template <typename Entry, typename Matches>
const std::vector<ManualPermissionInstruction>* Lookup(const std::vector<Entry>& entries, PermissionType type,
                                                       Matches matches)
{
    const Entry* match = nullptr;
    const Entry* fallback = nullptr;
    for (const auto& entry : entries)
    {
        if (entry.PermissionType != type)
            continue;
        // One entry can fill both roles: a default whose version also matches sets both pointers.
        if (entry.IsDefault)
            fallback = &entry;
        if (matches(entry))
            match = &entry;
    }
    // Only the last match is considered. With 29 to 30 (two steps) followed by 30 to 33 (no
    // steps), version 30 picks the second entry, finds it empty and goes on to the default; the
    // first entry's steps are not used.
    if (match != nullptr && !match->Instructions.empty())
        return &match->Instructions;
    if (fallback != nullptr && !fallback->Instructions.empty())
        return &fallback->Instructions;
    return nullptr;
}

} // namespace

const PermissionInfo* ManualPermissionInfoList::GetPermissionInfo(PermissionType permissionType) const
{
    const auto found = std::find_if(PermissionInfoList.begin(), PermissionInfoList.end(),
                                    [&](const PermissionInfo& info) { return info.PermissionType == permissionType; });
    return found != PermissionInfoList.end() ? &*found : nullptr;
}

const std::vector<ManualPermissionInstruction>*
ManualPermissionInfoList::GetAndroidInstructions(PermissionType permissionType, std::int32_t osVersion) const
{
    return Lookup(AndroidInfoList, permissionType,
                  [&](const AndroidManualPermissionInfo& entry)
                  { return entry.minOsVersion <= osVersion && osVersion <= entry.maxOsVersion; });
}

const std::vector<ManualPermissionInstruction>*
ManualPermissionInfoList::GetIosInstructions(PermissionType permissionType, std::string_view osVersion) const
{
    return Lookup(IosInfoList, permissionType,
                  [&](const IosManualPermissionInfo& entry)
                  {
                      // The comparison is exact text, so "17" does not match a listed "17.0".
                      return !osVersion.empty() && std::find(entry.OsVersions.begin(), entry.OsVersions.end(),
                                                             osVersion) != entry.OsVersions.end();
                  });
}

} // namespace Corvane::Platform::AddressBookImport::Internal
