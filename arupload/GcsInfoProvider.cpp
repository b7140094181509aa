/*
 * Writes the flat-buffer tables that describe storage targets and signed authorisations, each from
 * the inside out: strings first, then the table that refers to them, then the union wrapper that
 * names its kind. The two per-chunk methods finish a builder of their own and return it with the
 * root accessor, while the compose method leaves an offset in the caller's builder for the caller
 * to finish. No state is kept between calls.
 */
#include "arupload/GcsInfoProvider.h"

namespace Spatik::Chaffwind
{

using namespace Tulm::Schema::Upload; // NOLINT: the schema's tables are this file's vocabulary

namespace
{

// The returned offset has meaning only in this builder. No other table may be under construction
// in it, since flat buffers do not allow strings or tables to be written inside an open table.
flatbuffers::Offset<GCSSignedAuth> WriteSignedAuth(Builder& builder, std::string_view authorization,
                                                   std::string_view date)
{
    const auto authorizationText = builder.CreateString(authorization.data(), authorization.size());
    const auto dateText = builder.CreateString(date.data(), date.size());
    return GCSSignedAuth::CreateGCSSignedAuth(builder, authorizationText, dateText);
}

template <typename T, typename GetRoot>
FinishedTable<T> Root(std::unique_ptr<Builder> builder, flatbuffers::Offset<T> root, GetRoot getRoot)
{
    builder->Finish(root);
    // The accessor is taken while the pointer is still held here; moving the unique_ptr afterwards
    // leaves the Builder object where it is, so the accessor still reads the right bytes.
    const T table = getRoot(FinishedBuffer(*builder));
    return FinishedTable<T>{std::move(builder), table};
}

} // namespace

flatbuffers::Offset<UploadAuth> GcsInfoProvider::WriteGcsSignedUrlAuth(Builder& builder, std::string_view authorization,
                                                                       std::string_view date)
{
    const auto signedAuth = WriteSignedAuth(builder, authorization, date);
    const auto compose = GCSSignedComposeURL::CreateGCSSignedComposeURL(builder, signedAuth);
    // Union() drops the offset's type, so the enum value must name the table just built; a
    // mismatch would compile and make readers decode the wrong table.
    return UploadAuth::CreateUploadAuth(builder, ServiceAuths::GCSSignedComposeURL, compose.Union());
}

FinishedTable<UploadAuth> GcsInfoProvider::CreateGcsSignedWriteUploadAuthPerChunk(std::size_t flatBufferSize,
                                                                                  std::string_view uploadAuth,
                                                                                  std::string_view uploadAuthDate,
                                                                                  std::string_view deleteAuth,
                                                                                  std::string_view deleteAuthDate)
{
    auto builder = std::make_unique<Builder>(flatBufferSize);
    const auto write = WriteSignedAuth(*builder, uploadAuth, uploadAuthDate);
    const auto remove = WriteSignedAuth(*builder, deleteAuth, deleteAuthDate);
    // Both offsets have the same type, so the compiler would not catch a swap: write first, delete
    // second.
    const auto signedUrl = GCSSignedWriteURL::CreateGCSSignedWriteURL(*builder, write, remove);
    const auto root = UploadAuth::CreateUploadAuth(*builder, ServiceAuths::GCSSignedWriteURL, signedUrl.Union());
    return Root(std::move(builder), root,
                [](Tulm::Schema::ByteBuffer buffer) { return UploadAuth::GetRootAsUploadAuth(buffer); });
}

FinishedTable<UploadServiceInfo> GcsInfoProvider::CreateGcsServiceInfoPerChunk(std::size_t flatBufferSize,
                                                                               std::string_view bucketName,
                                                                               std::string_view filePath)
{
    auto builder = std::make_unique<Builder>(flatBufferSize);
    const auto bucket = builder->CreateString(bucketName.data(), bucketName.size());
    const std::string objectPath = StripFilePathSlash(filePath);
    const auto object = builder->CreateString(objectPath);
    // Object precedes bucket, the reverse of this method's parameters; both are string offsets.
    const auto target = GCSServiceInfo::CreateGCSServiceInfo(*builder, object, bucket);
    const auto root =
        UploadServiceInfo::CreateUploadServiceInfo(*builder, ServiceInfos::GCSServiceInfo, target.Union());
    return Root(std::move(builder), root,
                [](Tulm::Schema::ByteBuffer buffer) { return UploadServiceInfo::GetRootAsUploadServiceInfo(buffer); });
}

std::string GcsInfoProvider::StripFilePathSlash(std::string_view filePath)
{
    // One character goes at most: "/a/b" gives "a/b" and "//a" gives "/a". An empty path matches
    // neither prefix, so remove_prefix never runs on it.
    if (filePath.starts_with(FORWARD_SLASH) || filePath.starts_with(BACKWARD_SLASH))
        filePath.remove_prefix(1);
    return std::string(filePath);
}

} // namespace Spatik::Chaffwind
