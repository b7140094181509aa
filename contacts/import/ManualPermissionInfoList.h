#pragma once
// How to grant a permission by hand in the app settings, for the permission step's manual screen: a title and a
// description per permission, and instruction lists per Android version range (with a default) and per iOS version.
// Read from its content document (AbiOnboardingContent) and registered in the library's locator. Any thread once
// built.
//
//     const auto* steps = list.GetAndroidInstructions(PermissionType::READ_CONTACTS, 30);

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::AddressBookImport::Internal
{

enum class PermissionType : std::int32_t
{
    UNSET = 0,
    READ_CONTACTS = 1,
};

struct ManualPermissionInstruction
{
    std::string InstructionSprite; // content key of the picture; empty: none
    std::string InstructionTextKey;
};

struct PermissionInfo
{
    Internal::PermissionType PermissionType = Internal::PermissionType::UNSET;
    std::string TitleKey;
    std::string DescriptionKey;
};

struct AndroidManualPermissionInfo
{
    Internal::PermissionType PermissionType = Internal::PermissionType::UNSET;
    bool IsDefault = false;
    std::int32_t minOsVersion = 0; // inclusive Android API levels
    std::int32_t maxOsVersion = 0;
    std::vector<ManualPermissionInstruction> Instructions;
};

struct IosManualPermissionInfo
{
    Internal::PermissionType PermissionType = Internal::PermissionType::UNSET;
    bool IsDefault = false;
    std::vector<std::string> OsVersions;
    std::vector<ManualPermissionInstruction> Instructions;
};

class ManualPermissionInfoList
{
public:
    std::vector<PermissionInfo> PermissionInfoList;
    std::vector<AndroidManualPermissionInfo> AndroidInfoList;
    std::vector<IosManualPermissionInfo> IosInfoList;

    // The first entry of the type, or none.
    [[nodiscard]] const PermissionInfo* GetPermissionInfo(PermissionType permissionType) const;
    // Of the entries of the type: the last whose range holds the version when it has instructions, else the last
    // default's; none when neither has a list.
    [[nodiscard]] const std::vector<ManualPermissionInstruction>* GetAndroidInstructions(PermissionType permissionType,
                                                                                         std::int32_t osVersion) const;
    // The same, matched by the version text (only a non-empty one).
    [[nodiscard]] const std::vector<ManualPermissionInstruction>* GetIosInstructions(PermissionType permissionType,
                                                                                     std::string_view osVersion) const;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
