#include "engine/ui/LayoutContent.h"

#include "engine/FileStore.h"
#include "engine/ObjectTemplate.h"
#include "engine/ui/LayoutDocument.h"

#include <optional>
#include <utility>

namespace Ruvadi::Engine
{

namespace
{
namespace fs = std::filesystem;

// The document's text, or none with the reason.
std::optional<std::string> ReadDocument(const fs::path& file, const std::string& key, std::string& error)
{
    auto read = FileStore::ReadContent(file, LayoutDocument::kMaxDocumentBytes);
    if (read.Result.Status == FileStatus::TooLarge)
    {
        error = "layout " + key + ": larger than " + std::to_string(LayoutDocument::kMaxDocumentBytes) + " bytes";
        return std::nullopt;
    }
    if (!read.Result.Ok())
    {
        error = "layout " + key + " cannot be read (" + read.Result.Message + ")";
        return std::nullopt;
    }
    return std::move(read.Bytes);
}

// The file of a template's key in the folder: the key itself, or the key with ".json" (the folder's short key). A
// key that would leave the folder names none.
std::optional<fs::path> TemplateFile(const fs::path& folder, std::string_view key)
{
    const fs::path relative = fs::path(std::string(key)).lexically_normal();
    if (relative.is_absolute() || relative.empty() || *relative.begin() == "..")
        return std::nullopt;
    std::error_code code;
    for (const fs::path& candidate : {folder / relative, folder / (relative.string() + ".json")})
        if (fs::is_regular_file(candidate, code) && candidate.string().ends_with(LayoutContent::kSuffix))
            return candidate;
    return std::nullopt;
}

ContentFolder::FileReader::Made ReadLayout(const fs::path& file, const std::string& key, const fs::path& folder)
{
    std::string error;
    const auto text = ReadDocument(file, key, error);
    if (!text)
        return {nullptr, error};
    const LayoutDocument::TemplateSource templates = [&folder](std::string_view templateKey,
                                                               std::string& reason) -> std::optional<std::string>
    {
        const auto found = TemplateFile(folder, templateKey);
        if (!found)
        {
            reason = "no layout document at that key";
            return std::nullopt;
        }
        return ReadDocument(*found, std::string(templateKey), reason);
    };
    auto read = LayoutDocument::Parse(*text, key, templates);
    if (read.Document == nullptr)
        return {nullptr, std::move(read.Error)};
    return {LayoutDocument::AsTemplate(std::move(read.Document)), {}};
}
} // namespace

ContentFolder::FileReader LayoutContent::Reader()
{
    return {kSuffix, ReadLayout};
}

std::vector<std::string> LayoutContent::RegisterFolder(AssetTable& content, const fs::path& folder, std::string* error,
                                                       ContentFolder::Keys keys)
{
    return ContentFolder::Register(content, folder, error, keys, {Reader()});
}

} // namespace Ruvadi::Engine
