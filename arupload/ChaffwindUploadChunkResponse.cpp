/*
 * Flattens a response table into plain members during construction.
 */
#include "arupload/ChaffwindUploadChunkResponse.h"

#include "arupload/schema/UploadTables.h"

namespace Spatik::Chaffwind
{

ChaffwindUploadChunkResponse::ChaffwindUploadChunkResponse(const Tulm::Schema::Upload::UploadChunkResponse& response)
    : m_status(response.Status()), m_statusMessage(response.StatusMessage())
{
    // Without chunk info the index stays empty, which keeps it distinct from chunk 0.
    if (const auto info = response.ChunkInfo())
        m_chunkIndex = info->ChunkIndex();
}

} // namespace Spatik::Chaffwind
