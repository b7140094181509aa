/*
 * Loads and saves textures as image files under a given folder. Both directions first turn the
 * caller's path into a file path with Resolve, and a refused path ends the call before any file is
 * touched. Failures come back as an error code with a message.
 */
#include "core/ImageHelper.h"

#include "core/Format.h"
#include "engine/FileStore.h"

namespace Ruvadi::Core
{

std::optional<std::filesystem::path> ImageHelper::Resolve(const std::filesystem::path& folder, std::string_view path)
{
    // A call that takes a C string stops at a NUL, so the file opened could differ from the path
    // checked here.
    if (path.empty() || path.find('\0') != std::string_view::npos)
        return std::nullopt;
    // Normalising first lets a ".." that cancels out pass: "a/../b.png" becomes "b.png", while
    // "a/../../b.png" becomes "../b.png" and fails in the loop below.
    const std::filesystem::path relative = std::filesystem::path(path).lexically_normal();
    // Joining with an absolute path would drop the folder altogether, so this test has to come
    // before the join.
    if (relative.is_absolute() || relative.has_root_name() || relative.empty())
        return std::nullopt;
    for (const auto& part : relative)
        if (part == "..")
            return std::nullopt;
    return folder / relative;
}

Result<void> ImageHelper::LoadFromPath(Engine::Texture2D& tex, const std::filesystem::path& folder,
                                       std::string_view path)
{
    const auto file = Resolve(folder, path);
    if (!file)
        return Result<void>::Fail(ErrorCode::InvalidInput, "image path leaves the data folder");
    const auto read = Engine::FileStore::Read(*file, kMaxImageBytes);
    if (read.Result.Status == Engine::FileStatus::Missing)
        return Result<void>::Fail(ErrorCode::NotFound, read.Result.Message);
    if (!read.Result.Ok())
        return Result<void>::Fail(ErrorCode::Io, read.Result.Message);
    const auto* data = reinterpret_cast<const std::uint8_t*>(read.Bytes.data());
    if (!tex.LoadImage({data, read.Bytes.size()}))
        return Result<void>::Fail(ErrorCode::Corrupt, Format("{0} holds no PNG or JPEG image ({1} bytes)",
                                                             file->filename().string(), read.Bytes.size()));
    return Result<void>::Ok();
}

Result<std::vector<std::uint8_t>> ImageHelper::SaveToPath(const Engine::Texture2D& tex,
                                                          const std::filesystem::path& folder, std::string_view path)
{
    using R = Result<std::vector<std::uint8_t>>;
    const auto file = Resolve(folder, path);
    if (!file)
        return R::Fail(ErrorCode::InvalidInput, "image path leaves the data folder");
    std::vector<std::uint8_t> png = tex.EncodeToPNG();
    // Stopping here keeps an existing file from being replaced by an empty one.
    if (png.empty())
        return R::Fail(ErrorCode::InvalidInput, "empty texture");
    // Through the data folder's store: missing folders 0700, the file 0600, replaced atomically.
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    // The view borrows from png, which must stay unchanged until the write returns.
    if (const auto written = Engine::FileStore::Write(*file, bytes); !written.Ok())
        return R::Fail(ErrorCode::Io, Format("cannot write {0}: {1}", file->filename().string(), written.Message));
    return png;
}

} // namespace Ruvadi::Core
