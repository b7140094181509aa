#include "core/ImageHelper.h"

#include "core/Format.h"

#include <fstream>
#include <iterator>

namespace Ruvadi::Core
{

std::optional<std::filesystem::path> ImageHelper::Resolve(const std::filesystem::path& folder, std::string_view path)
{
    if (path.empty() || path.find('\0') != std::string_view::npos)
        return std::nullopt;
    const std::filesystem::path relative = std::filesystem::path(path).lexically_normal();
    if (relative.is_absolute() || relative.has_root_name() || relative.empty())
        return std::nullopt;
    for (const auto& part : relative)
        if (part == "..")
            return std::nullopt;
    return folder / relative;
}

bool ImageHelper::LoadFromPath(Engine::Texture2D& tex, const std::filesystem::path& folder, std::string_view path)
{
    const auto file = Resolve(folder, path);
    if (!file)
        return false;
    std::ifstream input(*file, std::ios::binary);
    if (!input)
        return false;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    return tex.LoadImage(bytes);
}

Result<std::vector<std::uint8_t>> ImageHelper::SaveToPath(const Engine::Texture2D& tex,
                                                          const std::filesystem::path& folder, std::string_view path)
{
    using R = Result<std::vector<std::uint8_t>>;
    const auto file = Resolve(folder, path);
    if (!file)
        return R::Fail(ErrorCode::InvalidInput, "image path leaves the data folder");
    std::vector<std::uint8_t> png = tex.EncodeToPNG();
    if (png.empty())
        return R::Fail(ErrorCode::InvalidInput, "empty texture");
    std::error_code error;
    std::filesystem::create_directories(file->parent_path(), error);
    std::ofstream output(*file, std::ios::binary | std::ios::trunc);
    output.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!output)
        return R::Fail(ErrorCode::Io, Format("cannot write {0}", file->filename().string()));
    return png;
}

} // namespace Ruvadi::Core
