#pragma once
// Saving and loading images in the app's persistent data folder. Paths are relative to that folder and must stay
// inside it: an absolute path or one that climbs out with ".." is refused. Main thread only.

#include "core/Result.h"
#include "engine/Texture2D.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace Ruvadi::Core
{

class ImageHelper
{
public:
    // False when the path is refused, the file does not exist or its bytes are no PNG or JPEG image.
    [[nodiscard]] static bool LoadFromPath(Engine::Texture2D& tex, const std::filesystem::path& folder,
                                           std::string_view path);
    // Encodes the texture as PNG, writes it (replacing an old file) and returns the bytes.
    [[nodiscard]] static Result<std::vector<std::uint8_t>>
    SaveToPath(const Engine::Texture2D& tex, const std::filesystem::path& folder, std::string_view path);
    // The file inside folder that path names, or nothing when it would leave the folder.
    [[nodiscard]] static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& folder,
                                                                      std::string_view path);
};

} // namespace Ruvadi::Core
