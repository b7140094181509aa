#pragma once
// The signing server's answer to a request for a chunked upload, read into the description the upload service takes:
// {"bucket", "compose": {"path", "authorization", "date"}, "chunks": [{"path", "upload": {"authorization", "date"},
// "delete": {...}}]}. A member that is absent reads as empty. An answer that holds no description (not a JSON object,
// no list "chunks" or no member "compose") is refused with NotFound; one with a member of another type is refused with
// InvalidInput, naming the member (never its value: the authorisations are credentials). Any thread.
//
//     auto description = ReadSignedUploadDescription(response.Body, chunks);
//     if (!description)
//         Log().Error("refused: {0}", description.Error().Message);

#include "arupload/ChaffwindUploadData.h"
#include "core/Result.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Spatik::Chaffwind
{

// chunks: the upload's chunk count, which the description carries beside the chunk list the server signed.
[[nodiscard]] Ruvadi::Core::Result<std::shared_ptr<const ChaffwindUploadData>>
ReadSignedUploadDescription(std::string_view body, std::int32_t chunks);

} // namespace Spatik::Chaffwind
