#include "arupload/ChaffwindUploadChunkResponse.h"

#include "arupload/schema/UploadTables.h"

namespace Spatik::Chaffwind
{

ChaffwindUploadChunkResponse::ChaffwindUploadChunkResponse(const Tulm::Schema::Upload::UploadChunkResponse& response)
    : m_status(response.Status()), m_statusMessage(response.StatusMessage())
{
}

} // namespace Spatik::Chaffwind
