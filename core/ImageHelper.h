#pragma once
// Saving and loading images in the app's persistent data folder, through its store (Engine::FileStore: plain files
// only, capped, written 0600 and atomically). Paths are relative to that folder and must stay inside it: an
// absolute path or one that climbs out with ".." is refused. Main thread only.

#include "core/Result.h"
#include "engine/Texture2D.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace Ruvadi::Core
{

class ImageHelper
{
public:
    // A larger file is not read, which bounds what one load takes into memory (a texture is at most 8,192 pixels a
    // side either way).
    static constexpr std::size_t kMaxImageBytes = 64u * 1024u * 1024u;

    // The image of the file into tex, or why not: NotFound when there is no file, InvalidInput when the path is
    // refused, Io when what is there cannot be read (not a plain file, no permission, over the cap) and Corrupt when
    // its bytes are no PNG or JPEG image; each message names the file.
    [[nodiscard]] static Result<void> LoadFromPath(Engine::Texture2D& tex, const std::filesystem::path& folder,
                                                   std::string_view path);
    // Encodes the texture as PNG, writes it (replacing an old file) and returns the bytes.
    [[nodiscard]] static Result<std::vector<std::uint8_t>>
    SaveToPath(const Engine::Texture2D& tex, const std::filesystem::path& folder, std::string_view path);
    // The file inside folder that path names, or nothing when it would leave the folder.
    [[nodiscard]] static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& folder,
                                                                      std::string_view path);
};

} // namespace Ruvadi::Core
