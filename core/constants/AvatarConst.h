#pragma once
// Avatar camera, tag and item ids. Fixed values; text keys and ids are case-sensitive and "{0}" marks a positional
// placeholder.

#include <string_view>

namespace Ruvadi::Core::Constants
{

struct AvatarConst
{
    static constexpr std::string_view AvatarScreenCamera = "AvatarCamera";
    static constexpr std::string_view AvatarCameraStateTags = "AvatarCameraStateTags";
    static constexpr std::string_view RemoveItemGMTKey = "Empty";
    static constexpr std::string_view RemoveItemAssetSuffix = "Blank";
    static constexpr std::string_view PortraitPath = "portrait.png";
    static constexpr std::string_view AVATAR_MESH_ID = "PlayerAvatar";
};

} // namespace Ruvadi::Core::Constants
