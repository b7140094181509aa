#include "device/marketing/NewsFileHandler.h"

#include "device/marketing/NewsfeedConstants.h"
#include "device/marketing/NrbfArticleCodec.h"
#include "device/marketing/PlexoLog.h"
#include "engine/FileStore.h"

#include <exception>
#include <string>
#include <utility>

namespace Plexo::IO
{
namespace
{

using Ruvadi::Core::ErrorCode;
using Ruvadi::Core::Result;

Result<void> WriteThroughFileStore(const std::filesystem::path& file, std::string_view bytes)
{
    const auto written = Ruvadi::Engine::FileStore::Write(file, bytes);
    if (!written.Ok())
        return Result<void>::Fail(ErrorCode::Io, written.Message);
    return Result<void>::Ok();
}

} // namespace

NewsFileHandler::NewsFileHandler(std::string_view folderPath, AtomicWriter writer)
    : m_filePath(NewsfeedConstants::DEFAULT_DATA_PATH(folderPath)),
      m_writer(writer ? std::move(writer) : AtomicWriter(&WriteThroughFileStore))
{
}

Result<void> NewsFileHandler::Save(const Articles& data)
{
    std::string bytes;
    try
    {
        bytes = NrbfArticleCodec::Encode(data);
    }
    catch (const std::exception& exception)
    {
        // The old file stays as it was: nothing has been written yet.
        PlexoLog::Fatal("Could not save articles to local storage. Error: {0}", exception.what());
        return Result<void>::Ok();
    }
    const auto folder = Ruvadi::Engine::FileStore::CreatePrivateFolder(m_filePath);
    if (!folder.Ok())
        return Result<void>::Fail(ErrorCode::Io, folder.Message);
    // The new list goes to a temporary file beside the old one, flushed and renamed over it, so a crash or a full
    // disk leaves the last list saved, read flags and all, never a partial file or none.
    return m_writer(FullPath(), bytes);
}

Result<NewsFileHandler::Articles> NewsFileHandler::Load()
{
    const auto read = Ruvadi::Engine::FileStore::Read(FullPath());
    if (read.Result.Status == Ruvadi::Engine::FileStatus::Missing)
    {
        PlexoLog::Warn("No local articles to load.");
        return Result<Articles>::Fail(ErrorCode::NotFound, kMissingFile);
    }
    if (!read.Result.Ok())
    {
        PlexoLog::Fatal("Could not load articles from local storage. Error: {0}", read.Result.Message);
        return Result<Articles>::Fail(ErrorCode::Io, read.Result.Message);
    }
    auto articles = NrbfArticleCodec::Decode(read.Bytes);
    if (!articles)
    {
        // The file's name goes with the codec's reason, so the line says which file the next fetch replaces.
        const std::string reason = std::string(kFileName).append(": ").append(articles.Error().Message);
        if (articles.Error().Code == ErrorCode::Unsupported)
            PlexoLog::Fatal("Could not load articles from local storage. Error: {0}", reason);
        else
            PlexoLog::Fatal("Could not deserialize articles from local storage. Error: {0}", reason);
        return articles;
    }
    return articles;
}

} // namespace Plexo::IO
