#include "arupload/schema/UploadTables.h"

#include "arupload/schema/InvalidOperation.h"

#include <string>

namespace Tulm::Schema::Upload
{

namespace
{

template <typename T> T RootOf(Schema::ByteBuffer buffer)
{
    const std::size_t position = Schema::Table::RootPosition(buffer);
    return T(std::move(buffer), position);
}

template <typename T> flatbuffers::Offset<T> EndAs(Builder& builder, flatbuffers::uoffset_t start)
{
    return flatbuffers::Offset<T>(builder.EndTable(start));
}

template <typename T> void AddUnionType(Builder& builder, flatbuffers::voffset_t vtableByte, T value)
{
    builder.AddElement<std::uint8_t>(vtableByte, static_cast<std::uint8_t>(value), 0);
}

} // namespace

Schema::ByteBuffer FinishedBuffer(Builder& builder)
{
    return Schema::ByteBuffer::Wrap({builder.GetBufferPointer(), builder.GetSize()});
}

// Anonymous

Anonymous Anonymous::GetRootAsAnonymous(Schema::ByteBuffer buffer)
{
    return RootOf<Anonymous>(std::move(buffer));
}

Anonymous& Anonymous::GetRootAsAnonymous(Schema::ByteBuffer buffer, Anonymous& obj)
{
    return obj = RootOf<Anonymous>(std::move(buffer));
}

flatbuffers::uoffset_t Anonymous::StartAnonymous(Builder& builder)
{
    return builder.StartTable();
}

flatbuffers::Offset<Anonymous> Anonymous::EndAnonymous(Builder& builder, flatbuffers::uoffset_t start)
{
    return EndAs<Anonymous>(builder, start);
}

// GCSServiceAccount

GCSServiceAccount GCSServiceAccount::GetRootAsGCSServiceAccount(Schema::ByteBuffer buffer)
{
    return RootOf<GCSServiceAccount>(std::move(buffer));
}

GCSServiceAccount& GCSServiceAccount::GetRootAsGCSServiceAccount(Schema::ByteBuffer buffer, GCSServiceAccount& obj)
{
    return obj = RootOf<GCSServiceAccount>(std::move(buffer));
}

std::optional<std::string> GCSServiceAccount::Scopes(std::uint32_t index) const
{
    const auto start = VectorStart(kScopes);
    if (!start)
        return std::nullopt;
    if (index >= VectorLength(kScopes))
        throw std::out_of_range("FlatBuffers: scope " + std::to_string(index) + " lies past the vector's end");
    return StringAt(*start + std::size_t{index} * sizeof(flatbuffers::uoffset_t));
}

flatbuffers::Offset<GCSServiceAccount>
GCSServiceAccount::CreateGCSServiceAccount(Builder& builder, StringOffset clientEmail, StringOffset privateKeyID,
                                           StringOffset privateKey, StringOffset tokenURI,
                                           VectorOffset<StringOffset> scopes, StringOffset subject)
{
    const auto start = StartGCSServiceAccount(builder);
    AddSubject(builder, subject);
    AddScopes(builder, scopes);
    AddTokenURI(builder, tokenURI);
    AddPrivateKey(builder, privateKey);
    AddPrivateKeyID(builder, privateKeyID);
    AddClientEmail(builder, clientEmail);
    return EndGCSServiceAccount(builder, start);
}

flatbuffers::uoffset_t GCSServiceAccount::StartGCSServiceAccount(Builder& builder)
{
    return builder.StartTable();
}

void GCSServiceAccount::AddClientEmail(Builder& builder, StringOffset value)
{
    builder.AddOffset(kClientEmail, value);
}

void GCSServiceAccount::AddPrivateKeyID(Builder& builder, StringOffset value)
{
    builder.AddOffset(kPrivateKeyID, value);
}

void GCSServiceAccount::AddPrivateKey(Builder& builder, StringOffset value)
{
    builder.AddOffset(kPrivateKey, value);
}

void GCSServiceAccount::AddTokenURI(Builder& builder, StringOffset value)
{
    builder.AddOffset(kTokenURI, value);
}

void GCSServiceAccount::AddScopes(Builder& builder, VectorOffset<StringOffset> value)
{
    builder.AddOffset(kScopes, value);
}

void GCSServiceAccount::AddSubject(Builder& builder, StringOffset value)
{
    builder.AddOffset(kSubject, value);
}

VectorOffset<StringOffset> GCSServiceAccount::CreateScopesVector(Builder& builder, std::span<const StringOffset> data)
{
    StartScopesVector(builder, data.size());
    for (std::size_t i = data.size(); i > 0; --i)
        builder.PushElement(data[i - 1]);
    return VectorOffset<StringOffset>(builder.EndVector(data.size()));
}

VectorOffset<StringOffset> GCSServiceAccount::CreateScopesVectorBlock(Builder& builder,
                                                                      std::span<const StringOffset> data)
{
    // Offsets are stored relative to their own slot, so even a block of them is written one by one; the result
    // is the same vector.
    return CreateScopesVector(builder, data);
}

void GCSServiceAccount::StartScopesVector(Builder& builder, std::size_t count)
{
    builder.StartVector(count, sizeof(flatbuffers::uoffset_t));
}

flatbuffers::Offset<GCSServiceAccount> GCSServiceAccount::EndGCSServiceAccount(Builder& builder,
                                                                               flatbuffers::uoffset_t start)
{
    const auto table = EndAs<GCSServiceAccount>(builder, start);
    const auto* written = flatbuffers::GetTemporaryPointer(builder, flatbuffers::Offset<flatbuffers::Table>(table.o));
    for (const flatbuffers::voffset_t field : {kClientEmail, kPrivateKeyID, kPrivateKey, kTokenURI})
    {
        if (written->GetOptionalFieldOffset(field) == 0)
            throw Schema::InvalidOperation("FlatBuffers: field " + std::to_string(field) + " must be set");
    }
    return table;
}

// GCSServiceInfo

GCSServiceInfo GCSServiceInfo::GetRootAsGCSServiceInfo(Schema::ByteBuffer buffer)
{
    return RootOf<GCSServiceInfo>(std::move(buffer));
}

GCSServiceInfo& GCSServiceInfo::GetRootAsGCSServiceInfo(Schema::ByteBuffer buffer, GCSServiceInfo& obj)
{
    return obj = RootOf<GCSServiceInfo>(std::move(buffer));
}

flatbuffers::Offset<GCSServiceInfo> GCSServiceInfo::CreateGCSServiceInfo(Builder& builder, StringOffset object,
                                                                         StringOffset bucket)
{
    const auto start = StartGCSServiceInfo(builder);
    AddBucket(builder, bucket);
    AddObject(builder, object);
    return EndGCSServiceInfo(builder, start);
}

flatbuffers::uoffset_t GCSServiceInfo::StartGCSServiceInfo(Builder& builder)
{
    return builder.StartTable();
}

void GCSServiceInfo::AddObject(Builder& builder, StringOffset value)
{
    builder.AddOffset(kObject, value);
}

void GCSServiceInfo::AddBucket(Builder& builder, StringOffset value)
{
    builder.AddOffset(kBucket, value);
}

flatbuffers::Offset<GCSServiceInfo> GCSServiceInfo::EndGCSServiceInfo(Builder& builder, flatbuffers::uoffset_t start)
{
    return EndAs<GCSServiceInfo>(builder, start);
}

// GCSSignedAuth

GCSSignedAuth GCSSignedAuth::GetRootAsGCSSignedAuth(Schema::ByteBuffer buffer)
{
    return RootOf<GCSSignedAuth>(std::move(buffer));
}

GCSSignedAuth& GCSSignedAuth::GetRootAsGCSSignedAuth(Schema::ByteBuffer buffer, GCSSignedAuth& obj)
{
    return obj = RootOf<GCSSignedAuth>(std::move(buffer));
}

flatbuffers::Offset<GCSSignedAuth> GCSSignedAuth::CreateGCSSignedAuth(Builder& builder, StringOffset authorization,
                                                                      StringOffset date, StringOffset signedPayload)
{
    const auto start = StartGCSSignedAuth(builder);
    AddSignedPayload(builder, signedPayload);
    AddDate(builder, date);
    AddAuthorization(builder, authorization);
    return EndGCSSignedAuth(builder, start);
}

flatbuffers::uoffset_t GCSSignedAuth::StartGCSSignedAuth(Builder& builder)
{
    return builder.StartTable();
}

void GCSSignedAuth::AddAuthorization(Builder& builder, StringOffset value)
{
    builder.AddOffset(kAuthorization, value);
}

void GCSSignedAuth::AddDate(Builder& builder, StringOffset value)
{
    builder.AddOffset(kDate, value);
}

void GCSSignedAuth::AddSignedPayload(Builder& builder, StringOffset value)
{
    builder.AddOffset(kSignedPayload, value);
}

flatbuffers::Offset<GCSSignedAuth> GCSSignedAuth::EndGCSSignedAuth(Builder& builder, flatbuffers::uoffset_t start)
{
    return EndAs<GCSSignedAuth>(builder, start);
}

// GCSSignedWriteURL

GCSSignedWriteURL GCSSignedWriteURL::GetRootAsGCSSignedWriteURL(Schema::ByteBuffer buffer)
{
    return RootOf<GCSSignedWriteURL>(std::move(buffer));
}

GCSSignedWriteURL& GCSSignedWriteURL::GetRootAsGCSSignedWriteURL(Schema::ByteBuffer buffer, GCSSignedWriteURL& obj)
{
    return obj = RootOf<GCSSignedWriteURL>(std::move(buffer));
}

flatbuffers::Offset<GCSSignedWriteURL>
GCSSignedWriteURL::CreateGCSSignedWriteURL(Builder& builder, flatbuffers::Offset<GCSSignedAuth> writeAuth,
                                           flatbuffers::Offset<GCSSignedAuth> deleteAuth)
{
    const auto start = StartGCSSignedWriteURL(builder);
    AddDeleteAuth(builder, deleteAuth);
    AddWriteAuth(builder, writeAuth);
    return EndGCSSignedWriteURL(builder, start);
}

flatbuffers::uoffset_t GCSSignedWriteURL::StartGCSSignedWriteURL(Builder& builder)
{
    return builder.StartTable();
}

void GCSSignedWriteURL::AddWriteAuth(Builder& builder, flatbuffers::Offset<GCSSignedAuth> value)
{
    builder.AddOffset(kWriteAuth, value);
}

void GCSSignedWriteURL::AddDeleteAuth(Builder& builder, flatbuffers::Offset<GCSSignedAuth> value)
{
    builder.AddOffset(kDeleteAuth, value);
}

flatbuffers::Offset<GCSSignedWriteURL> GCSSignedWriteURL::EndGCSSignedWriteURL(Builder& builder,
                                                                               flatbuffers::uoffset_t start)
{
    return EndAs<GCSSignedWriteURL>(builder, start);
}

// GCSSignedComposeURL

GCSSignedComposeURL GCSSignedComposeURL::GetRootAsGCSSignedComposeURL(Schema::ByteBuffer buffer)
{
    return RootOf<GCSSignedComposeURL>(std::move(buffer));
}

GCSSignedComposeURL& GCSSignedComposeURL::GetRootAsGCSSignedComposeURL(Schema::ByteBuffer buffer,
                                                                       GCSSignedComposeURL& obj)
{
    return obj = RootOf<GCSSignedComposeURL>(std::move(buffer));
}

flatbuffers::Offset<GCSSignedComposeURL>
GCSSignedComposeURL::CreateGCSSignedComposeURL(Builder& builder, flatbuffers::Offset<GCSSignedAuth> composeAuth)
{
    const auto start = StartGCSSignedComposeURL(builder);
    AddComposeAuth(builder, composeAuth);
    return EndGCSSignedComposeURL(builder, start);
}

flatbuffers::uoffset_t GCSSignedComposeURL::StartGCSSignedComposeURL(Builder& builder)
{
    return builder.StartTable();
}

void GCSSignedComposeURL::AddComposeAuth(Builder& builder, flatbuffers::Offset<GCSSignedAuth> value)
{
    builder.AddOffset(kComposeAuth, value);
}

flatbuffers::Offset<GCSSignedComposeURL> GCSSignedComposeURL::EndGCSSignedComposeURL(Builder& builder,
                                                                                     flatbuffers::uoffset_t start)
{
    return EndAs<GCSSignedComposeURL>(builder, start);
}

// UploadAuth

UploadAuth UploadAuth::GetRootAsUploadAuth(Schema::ByteBuffer buffer)
{
    return RootOf<UploadAuth>(std::move(buffer));
}

UploadAuth& UploadAuth::GetRootAsUploadAuth(Schema::ByteBuffer buffer, UploadAuth& obj)
{
    return obj = RootOf<UploadAuth>(std::move(buffer));
}

flatbuffers::Offset<UploadAuth> UploadAuth::CreateUploadAuth(Builder& builder, ServiceAuths serviceAuthType,
                                                             UnionOffset serviceAuth)
{
    const auto start = StartUploadAuth(builder);
    AddServiceAuth(builder, serviceAuth);
    AddServiceAuthType(builder, serviceAuthType);
    return EndUploadAuth(builder, start);
}

flatbuffers::uoffset_t UploadAuth::StartUploadAuth(Builder& builder)
{
    return builder.StartTable();
}

void UploadAuth::AddServiceAuthType(Builder& builder, ServiceAuths value)
{
    AddUnionType(builder, kServiceAuthType, value);
}

void UploadAuth::AddServiceAuth(Builder& builder, UnionOffset value)
{
    builder.AddOffset(kServiceAuth, value);
}

flatbuffers::Offset<UploadAuth> UploadAuth::EndUploadAuth(Builder& builder, flatbuffers::uoffset_t start)
{
    return EndAs<UploadAuth>(builder, start);
}

// UploadServiceInfo

UploadServiceInfo UploadServiceInfo::GetRootAsUploadServiceInfo(Schema::ByteBuffer buffer)
{
    return RootOf<UploadServiceInfo>(std::move(buffer));
}

UploadServiceInfo& UploadServiceInfo::GetRootAsUploadServiceInfo(Schema::ByteBuffer buffer, UploadServiceInfo& obj)
{
    return obj = RootOf<UploadServiceInfo>(std::move(buffer));
}

flatbuffers::Offset<UploadServiceInfo>
UploadServiceInfo::CreateUploadServiceInfo(Builder& builder, ServiceInfos serviceInfoType, UnionOffset serviceInfo)
{
    const auto start = StartUploadServiceInfo(builder);
    AddServiceInfo(builder, serviceInfo);
    AddServiceInfoType(builder, serviceInfoType);
    return EndUploadServiceInfo(builder, start);
}

flatbuffers::uoffset_t UploadServiceInfo::StartUploadServiceInfo(Builder& builder)
{
    return builder.StartTable();
}

void UploadServiceInfo::AddServiceInfoType(Builder& builder, ServiceInfos value)
{
    AddUnionType(builder, kServiceInfoType, value);
}

void UploadServiceInfo::AddServiceInfo(Builder& builder, UnionOffset value)
{
    builder.AddOffset(kServiceInfo, value);
}

flatbuffers::Offset<UploadServiceInfo> UploadServiceInfo::EndUploadServiceInfo(Builder& builder,
                                                                               flatbuffers::uoffset_t start)
{
    return EndAs<UploadServiceInfo>(builder, start);
}

// UploadSessionInfo

UploadSessionInfo UploadSessionInfo::GetRootAsUploadSessionInfo(Schema::ByteBuffer buffer)
{
    return RootOf<UploadSessionInfo>(std::move(buffer));
}

UploadSessionInfo& UploadSessionInfo::GetRootAsUploadSessionInfo(Schema::ByteBuffer buffer, UploadSessionInfo& obj)
{
    return obj = RootOf<UploadSessionInfo>(std::move(buffer));
}

std::optional<Schema::UUID> UploadSessionInfo::Session() const
{
    const std::size_t at = FieldOffset(kSession);
    if (at == 0)
        return std::nullopt;
    // Both halves are checked on reading; the struct's whole extent is checked here so a short one is no value.
    static_cast<void>(m_bb.Range(at, Schema::UUID::kSize));
    return Schema::UUID(m_bb, at);
}

flatbuffers::uoffset_t UploadSessionInfo::StartUploadSessionInfo(Builder& builder)
{
    return builder.StartTable();
}

void UploadSessionInfo::AddSession(Builder& builder, flatbuffers::Offset<Schema::UUID> value)
{
    if (value.o == 0)
        return;
    if (value.o != builder.GetSize())
        throw Schema::InvalidOperation("FlatBuffers: struct must be serialized inline.");
    builder.AddStructOffset(kSession, value.o);
}

void UploadSessionInfo::AddOutOf(Builder& builder, std::uint64_t value)
{
    builder.AddElement<std::uint64_t>(kOutOf, value, 0);
}

void UploadSessionInfo::AddServiceInfoType(Builder& builder, ServiceInfos value)
{
    AddUnionType(builder, kServiceInfoType, value);
}

void UploadSessionInfo::AddServiceInfo(Builder& builder, UnionOffset value)
{
    builder.AddOffset(kServiceInfo, value);
}

void UploadSessionInfo::AddSessionAuth(Builder& builder, flatbuffers::Offset<UploadAuth> value)
{
    builder.AddOffset(kSessionAuth, value);
}

flatbuffers::Offset<UploadSessionInfo> UploadSessionInfo::EndUploadSessionInfo(Builder& builder,
                                                                               flatbuffers::uoffset_t start)
{
    return EndAs<UploadSessionInfo>(builder, start);
}

// UploadChunkInfo

UploadChunkInfo UploadChunkInfo::GetRootAsUploadChunkInfo(Schema::ByteBuffer buffer)
{
    return RootOf<UploadChunkInfo>(std::move(buffer));
}

UploadChunkInfo& UploadChunkInfo::GetRootAsUploadChunkInfo(Schema::ByteBuffer buffer, UploadChunkInfo& obj)
{
    return obj = RootOf<UploadChunkInfo>(std::move(buffer));
}

flatbuffers::Offset<UploadChunkInfo>
UploadChunkInfo::CreateUploadChunkInfo(Builder& builder, std::uint64_t chunkIndex,
                                       flatbuffers::Offset<UploadServiceInfo> serviceInfo,
                                       flatbuffers::Offset<UploadAuth> auth)
{
    const auto start = StartUploadChunkInfo(builder);
    AddChunkIndex(builder, chunkIndex);
    AddAuth(builder, auth);
    AddServiceInfo(builder, serviceInfo);
    return EndUploadChunkInfo(builder, start);
}

flatbuffers::uoffset_t UploadChunkInfo::StartUploadChunkInfo(Builder& builder)
{
    return builder.StartTable();
}

void UploadChunkInfo::AddChunkIndex(Builder& builder, std::uint64_t value)
{
    builder.AddElement<std::uint64_t>(kChunkIndex, value, 0);
}

void UploadChunkInfo::AddServiceInfo(Builder& builder, flatbuffers::Offset<UploadServiceInfo> value)
{
    builder.AddOffset(kServiceInfo, value);
}

void UploadChunkInfo::AddAuth(Builder& builder, flatbuffers::Offset<UploadAuth> value)
{
    builder.AddOffset(kAuth, value);
}

flatbuffers::Offset<UploadChunkInfo> UploadChunkInfo::EndUploadChunkInfo(Builder& builder, flatbuffers::uoffset_t start)
{
    return EndAs<UploadChunkInfo>(builder, start);
}

// UploadChunkBody

UploadChunkBody UploadChunkBody::GetRootAsUploadChunkBody(Schema::ByteBuffer buffer)
{
    return RootOf<UploadChunkBody>(std::move(buffer));
}

UploadChunkBody& UploadChunkBody::GetRootAsUploadChunkBody(Schema::ByteBuffer buffer, UploadChunkBody& obj)
{
    return obj = RootOf<UploadChunkBody>(std::move(buffer));
}

std::uint8_t UploadChunkBody::Data(std::uint32_t index) const
{
    const auto start = VectorStart(kData);
    if (!start)
        return 0;
    if (index >= VectorLength(kData))
        throw std::out_of_range("FlatBuffers: byte " + std::to_string(index) + " lies past the data's end");
    return m_bb.Get<std::uint8_t>(*start + index);
}

std::optional<std::span<const std::uint8_t>> UploadChunkBody::GetDataBytes() const
{
    const auto start = VectorStart(kData);
    if (!start)
        return std::nullopt;
    return m_bb.Range(*start, VectorLength(kData));
}

std::optional<std::vector<std::uint8_t>> UploadChunkBody::GetDataArray() const
{
    const auto bytes = GetDataBytes();
    if (!bytes)
        return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

bool UploadChunkBody::MutateData(std::uint32_t index, std::uint8_t value)
{
    const auto start = VectorStart(kData);
    if (!start)
        return false;
    if (index >= VectorLength(kData))
        throw std::out_of_range("FlatBuffers: byte " + std::to_string(index) + " lies past the data's end");
    m_bb.Put<std::uint8_t>(*start + index, value);
    return true;
}

flatbuffers::Offset<UploadChunkBody> UploadChunkBody::CreateUploadChunkBody(Builder& builder,
                                                                            VectorOffset<std::uint8_t> data)
{
    const auto start = StartUploadChunkBody(builder);
    AddData(builder, data);
    return EndUploadChunkBody(builder, start);
}

flatbuffers::uoffset_t UploadChunkBody::StartUploadChunkBody(Builder& builder)
{
    return builder.StartTable();
}

void UploadChunkBody::AddData(Builder& builder, VectorOffset<std::uint8_t> value)
{
    builder.AddOffset(kData, value);
}

VectorOffset<std::uint8_t> UploadChunkBody::CreateDataVector(Builder& builder, std::span<const std::uint8_t> data)
{
    StartDataVector(builder, data.size());
    for (std::size_t i = data.size(); i > 0; --i)
        builder.PushElement(data[i - 1]);
    return VectorOffset<std::uint8_t>(builder.EndVector(data.size()));
}

VectorOffset<std::uint8_t> UploadChunkBody::CreateDataVectorBlock(Builder& builder, std::span<const std::uint8_t> data)
{
    StartDataVector(builder, data.size());
    builder.PushBytes(data.data(), data.size());
    return VectorOffset<std::uint8_t>(builder.EndVector(data.size()));
}

void UploadChunkBody::StartDataVector(Builder& builder, std::size_t count)
{
    builder.StartVector(count, sizeof(std::uint8_t));
}

flatbuffers::Offset<UploadChunkBody> UploadChunkBody::EndUploadChunkBody(Builder& builder, flatbuffers::uoffset_t start)
{
    return EndAs<UploadChunkBody>(builder, start);
}

// UploadChunkRequest

UploadChunkRequest UploadChunkRequest::GetRootAsUploadChunkRequest(Schema::ByteBuffer buffer)
{
    return RootOf<UploadChunkRequest>(std::move(buffer));
}

UploadChunkRequest& UploadChunkRequest::GetRootAsUploadChunkRequest(Schema::ByteBuffer buffer, UploadChunkRequest& obj)
{
    return obj = RootOf<UploadChunkRequest>(std::move(buffer));
}

flatbuffers::Offset<UploadChunkRequest>
UploadChunkRequest::CreateUploadChunkRequest(Builder& builder, flatbuffers::Offset<UploadSessionInfo> sessionInfo,
                                             flatbuffers::Offset<UploadChunkInfo> chunkInfo,
                                             flatbuffers::Offset<UploadAuth> auth,
                                             flatbuffers::Offset<UploadChunkBody> body)
{
    const auto start = StartUploadChunkRequest(builder);
    AddBody(builder, body);
    AddAuth(builder, auth);
    AddChunkInfo(builder, chunkInfo);
    AddSessionInfo(builder, sessionInfo);
    return EndUploadChunkRequest(builder, start);
}

flatbuffers::uoffset_t UploadChunkRequest::StartUploadChunkRequest(Builder& builder)
{
    return builder.StartTable();
}

void UploadChunkRequest::AddSessionInfo(Builder& builder, flatbuffers::Offset<UploadSessionInfo> value)
{
    builder.AddOffset(kSessionInfo, value);
}

void UploadChunkRequest::AddChunkInfo(Builder& builder, flatbuffers::Offset<UploadChunkInfo> value)
{
    builder.AddOffset(kChunkInfo, value);
}

void UploadChunkRequest::AddAuth(Builder& builder, flatbuffers::Offset<UploadAuth> value)
{
    builder.AddOffset(kAuth, value);
}

void UploadChunkRequest::AddBody(Builder& builder, flatbuffers::Offset<UploadChunkBody> value)
{
    builder.AddOffset(kBody, value);
}

flatbuffers::Offset<UploadChunkRequest> UploadChunkRequest::EndUploadChunkRequest(Builder& builder,
                                                                                  flatbuffers::uoffset_t start)
{
    return EndAs<UploadChunkRequest>(builder, start);
}

void UploadChunkRequest::FinishUploadChunkRequestBuffer(Builder& builder, flatbuffers::Offset<UploadChunkRequest> root)
{
    builder.Finish(root);
}

void UploadChunkRequest::FinishSizePrefixedUploadChunkRequestBuffer(Builder& builder,
                                                                    flatbuffers::Offset<UploadChunkRequest> root)
{
    builder.FinishSizePrefixed(root);
}

// UploadChunkResponse

UploadChunkResponse UploadChunkResponse::GetRootAsUploadChunkResponse(Schema::ByteBuffer buffer)
{
    return RootOf<UploadChunkResponse>(std::move(buffer));
}

UploadChunkResponse& UploadChunkResponse::GetRootAsUploadChunkResponse(Schema::ByteBuffer buffer,
                                                                       UploadChunkResponse& obj)
{
    return obj = RootOf<UploadChunkResponse>(std::move(buffer));
}

flatbuffers::Offset<UploadChunkResponse>
UploadChunkResponse::CreateUploadChunkResponse(Builder& builder, flatbuffers::Offset<UploadSessionInfo> sessionInfo,
                                               flatbuffers::Offset<UploadChunkInfo> chunkInfo, ChunkStatus status,
                                               StringOffset statusMessage)
{
    const auto start = StartUploadChunkResponse(builder);
    AddStatusMessage(builder, statusMessage);
    AddChunkInfo(builder, chunkInfo);
    AddSessionInfo(builder, sessionInfo);
    AddStatus(builder, status);
    return EndUploadChunkResponse(builder, start);
}

flatbuffers::uoffset_t UploadChunkResponse::StartUploadChunkResponse(Builder& builder)
{
    return builder.StartTable();
}

void UploadChunkResponse::AddSessionInfo(Builder& builder, flatbuffers::Offset<UploadSessionInfo> value)
{
    builder.AddOffset(kSessionInfo, value);
}

void UploadChunkResponse::AddChunkInfo(Builder& builder, flatbuffers::Offset<UploadChunkInfo> value)
{
    builder.AddOffset(kChunkInfo, value);
}

void UploadChunkResponse::AddStatus(Builder& builder, ChunkStatus value)
{
    builder.AddElement<std::int8_t>(kStatus, static_cast<std::int8_t>(value), 0);
}

void UploadChunkResponse::AddStatusMessage(Builder& builder, StringOffset value)
{
    builder.AddOffset(kStatusMessage, value);
}

flatbuffers::Offset<UploadChunkResponse> UploadChunkResponse::EndUploadChunkResponse(Builder& builder,
                                                                                     flatbuffers::uoffset_t start)
{
    return EndAs<UploadChunkResponse>(builder, start);
}

void UploadChunkResponse::FinishUploadChunkResponseBuffer(Builder& builder,
                                                          flatbuffers::Offset<UploadChunkResponse> root)
{
    builder.Finish(root);
}

void UploadChunkResponse::FinishSizePrefixedUploadChunkResponseBuffer(Builder& builder,
                                                                      flatbuffers::Offset<UploadChunkResponse> root)
{
    builder.FinishSizePrefixed(root);
}

} // namespace Tulm::Schema::Upload
