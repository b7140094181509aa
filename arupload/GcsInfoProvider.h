#pragma once
// Builders of the cloud-storage tables that the chunked upload service hands the native upload library: a compose
// authorisation inside a caller's builder, and a chunk's write-and-delete authorisation and its storage target as
// finished tables in builders of their own. Static; any thread (each call uses its own builder or the caller's).
//
//     const auto auth = GcsInfoProvider::CreateGcsSignedWriteUploadAuthPerChunk(1024, write, writeDate, del, delDate);
//     params.authReturn()->ret(auth.Table);

#include "arupload/schema/UploadTables.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Spatik::Chaffwind
{

// A finished table at the root of a builder of its own; the accessor reads the builder's bytes, so it is valid as
// long as this value is.
template <typename T> struct FinishedTable
{
    std::unique_ptr<Tulm::Schema::Upload::Builder> Builder;
    T Table;
};

class GcsInfoProvider
{
public:
    static constexpr std::string_view FORWARD_SLASH = "/";
    static constexpr std::string_view BACKWARD_SLASH = "\\";

    // An UploadAuth table holding a compose authorisation (GCSSignedComposeURL of a GCSSignedAuth without a signed
    // payload), written into the caller's builder.
    [[nodiscard]] static flatbuffers::Offset<Tulm::Schema::Upload::UploadAuth>
    WriteGcsSignedUrlAuth(Tulm::Schema::Upload::Builder& builder, std::string_view authorization,
                          std::string_view date);
    // A chunk's write and delete authorisations (GCSSignedWriteURL) as a finished UploadAuth table.
    [[nodiscard]] static FinishedTable<Tulm::Schema::Upload::UploadAuth>
    CreateGcsSignedWriteUploadAuthPerChunk(std::size_t flatBufferSize, std::string_view uploadAuth,
                                           std::string_view uploadAuthDate, std::string_view deleteAuth,
                                           std::string_view deleteAuthDate);
    // A chunk's storage target (GCSServiceInfo, the path without one leading slash) as a finished UploadServiceInfo
    // table.
    [[nodiscard]] static FinishedTable<Tulm::Schema::Upload::UploadServiceInfo>
    CreateGcsServiceInfoPerChunk(std::size_t flatBufferSize, std::string_view bucketName, std::string_view filePath);
    // The path without one leading slash or backslash; any other path unchanged.
    [[nodiscard]] static std::string StripFilePathSlash(std::string_view filePath);
};

} // namespace Spatik::Chaffwind
