#pragma once
// The tables of tulm.schema.upload: zero-copy accessors over a byte buffer and the static builder operations over
// a FlatBuffers builder, one class per table, in the shape a schema compiler gives them. Absent is not empty: a
// string or table not written reads as no value, a vector not written has length 0 and reads as none, a scalar not
// written reads as its default (0) and its mutation returns false. The builders write no scalar equal to its
// default. Buffers carry no file identifier. Reads are checked against the buffer (std::out_of_range); bytes from
// outside are verified first (UploadVerifier.h). One thread at a time per buffer and builder.
//
//   flatbuffers::FlatBufferBuilder builder(1024);
//   const auto message = builder.CreateString("stored");
//   const auto root = UploadChunkResponse::CreateUploadChunkResponse(builder, {}, {}, ChunkStatus::stored, message);
//   UploadChunkResponse::FinishUploadChunkResponseBuffer(builder, root);
//   const auto response = UploadChunkResponse::GetRootAsUploadChunkResponse(FinishedBuffer(builder));

#include "arupload/schema/Table.h"
#include "arupload/schema/UUID.h"
#include "arupload/schema/UploadEnums.h"
#include "arupload/schema/UploadObjects.h"

#include <cstdint>
#include <flatbuffers/flatbuffers.h>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Tulm::Schema::Upload
{

using Builder = flatbuffers::FlatBufferBuilder;
using StringOffset = flatbuffers::Offset<flatbuffers::String>;
using UnionOffset = flatbuffers::Offset<void>;
template <typename T> using VectorOffset = flatbuffers::Offset<flatbuffers::Vector<T>>;

// A view of a builder's finished bytes (from its buffer's position to the end), valid while the builder is.
[[nodiscard]] Schema::ByteBuffer FinishedBuffer(Builder& builder);

// Authorisation without credentials; member 1 of ServiceAuths. No fields.
class Anonymous : public Schema::Table
{
public:
    using Table::Table;
    // The object form (UploadObjects.h): everything reachable from this table, and back into a builder.
    [[nodiscard]] AnonymousT UnPack() const;
    void UnPackTo(AnonymousT& obj) const;
    static flatbuffers::Offset<Anonymous> Pack(Builder& builder, const AnonymousT* obj);
    [[nodiscard]] static Anonymous GetRootAsAnonymous(Schema::ByteBuffer buffer);
    static Anonymous& GetRootAsAnonymous(Schema::ByteBuffer buffer, Anonymous& obj);

    static flatbuffers::uoffset_t StartAnonymous(Builder& builder);
    static flatbuffers::Offset<Anonymous> EndAnonymous(Builder& builder, flatbuffers::uoffset_t start);
};

// The credential fields of a cloud-storage service account; member 2 of ServiceAuths. The first four are required.
class GCSServiceAccount : public Schema::Table
{
public:
    static constexpr flatbuffers::voffset_t kClientEmail = 4;
    static constexpr flatbuffers::voffset_t kPrivateKeyID = 6;
    static constexpr flatbuffers::voffset_t kPrivateKey = 8;
    static constexpr flatbuffers::voffset_t kTokenURI = 10;
    static constexpr flatbuffers::voffset_t kScopes = 12;
    static constexpr flatbuffers::voffset_t kSubject = 14;

    using Table::Table;
    // The object form (UploadObjects.h): everything reachable from this table, and back into a builder.
    [[nodiscard]] GCSServiceAccountT UnPack() const;
    void UnPackTo(GCSServiceAccountT& obj) const;
    static flatbuffers::Offset<GCSServiceAccount> Pack(Builder& builder, const GCSServiceAccountT* obj);
    [[nodiscard]] static GCSServiceAccount GetRootAsGCSServiceAccount(Schema::ByteBuffer buffer);
    static GCSServiceAccount& GetRootAsGCSServiceAccount(Schema::ByteBuffer buffer, GCSServiceAccount& obj);

    [[nodiscard]] std::optional<std::string> ClientEmail() const { return String(kClientEmail); }
    [[nodiscard]] std::optional<std::span<const std::uint8_t>> GetClientEmailBytes() const
    {
        return StringBytes(kClientEmail);
    }
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> GetClientEmailArray() const
    {
        return StringArray(kClientEmail);
    }
    [[nodiscard]] std::optional<std::string> PrivateKeyID() const { return String(kPrivateKeyID); }
    [[nodiscard]] std::optional<std::span<const std::uint8_t>> GetPrivateKeyIDBytes() const
    {
        return StringBytes(kPrivateKeyID);
    }
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> GetPrivateKeyIDArray() const
    {
        return StringArray(kPrivateKeyID);
    }
    [[nodiscard]] std::optional<std::string> PrivateKey() const { return String(kPrivateKey); }
    [[nodiscard]] std::optional<std::span<const std::uint8_t>> GetPrivateKeyBytes() const
    {
        return StringBytes(kPrivateKey);
    }
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> GetPrivateKeyArray() const
    {
        return StringArray(kPrivateKey);
    }
    [[nodiscard]] std::optional<std::string> TokenURI() const { return String(kTokenURI); }
    [[nodiscard]] std::optional<std::span<const std::uint8_t>> GetTokenURIBytes() const
    {
        return StringBytes(kTokenURI);
    }
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> GetTokenURIArray() const { return StringArray(kTokenURI); }
    // The scope at an index; none when the vector is absent (an index past its end fails as out of range).
    [[nodiscard]] std::optional<std::string> Scopes(std::uint32_t index) const;
    [[nodiscard]] std::uint32_t ScopesLength() const { return VectorLength(kScopes); }
    [[nodiscard]] std::optional<std::string> Subject() const { return String(kSubject); }
    [[nodiscard]] std::optional<std::span<const std::uint8_t>> GetSubjectBytes() const { return StringBytes(kSubject); }
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> GetSubjectArray() const { return StringArray(kSubject); }

    static flatbuffers::Offset<GCSServiceAccount>
    CreateGCSServiceAccount(Builder& builder, StringOffset clientEmail, StringOffset privateKeyID,
                            StringOffset privateKey, StringOffset tokenURI, VectorOffset<StringOffset> scopes = {},
                            StringOffset subject = {});
    static flatbuffers::uoffset_t StartGCSServiceAccount(Builder& builder);
    static void AddClientEmail(Builder& builder, StringOffset value);
    static void AddPrivateKeyID(Builder& builder, StringOffset value);
    static void AddPrivateKey(Builder& builder, StringOffset value);
    static void AddTokenURI(Builder& builder, StringOffset value);
    static void AddScopes(Builder& builder, VectorOffset<StringOffset> value);
    static void AddSubject(Builder& builder, StringOffset value);
    static VectorOffset<StringOffset> CreateScopesVector(Builder& builder, std::span<const StringOffset> data);
    static VectorOffset<StringOffset> CreateScopesVectorBlock(Builder& builder, std::span<const StringOffset> data);
    // The caller pushes the count's offsets from the last to the first, then ends with builder.EndVector(count).
    static void StartScopesVector(Builder& builder, std::size_t count);
    // Fails with InvalidOperation "FlatBuffers: field N must be set" for the first of the four required fields
    // (vtable byte 4, 6, 8, 10) that was not added.
    static flatbuffers::Offset<GCSServiceAccount> EndGCSServiceAccount(Builder& builder, flatbuffers::uoffset_t start);
};

// A storage target; member 1 of ServiceInfos.
class GCSServiceInfo : public Schema::Table
{
public:
    static constexpr flatbuffers::voffset_t kObject = 4;
    static constexpr flatbuffers::voffset_t kBucket = 6;

    using Table::Table;
    // The object form (UploadObjects.h): everything reachable from this table, and back into a builder.
    [[nodiscard]] GCSServiceInfoT UnPack() const;
    void UnPackTo(GCSServiceInfoT& obj) const;
    static flatbuffers::Offset<GCSServiceInfo> Pack(Builder& builder, const GCSServiceInfoT* obj);
    [[nodiscard]] static GCSServiceInfo GetRootAsGCSServiceInfo(Schema::ByteBuffer buffer);
    static GCSServiceInfo& GetRootAsGCSServiceInfo(Schema::ByteBuffer buffer, GCSServiceInfo& obj);

    // The object's path in its bucket (the upload service writes it without a leading slash).
    [[nodiscard]] std::optional<std::string> Object() const { return String(kObject); }
    [[nodiscard]] std::optional<std::span<const std::uint8_t>> GetObjectBytes() const { return StringBytes(kObject); }
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> GetObjectArray() const { return StringArray(kObject); }
    [[nodiscard]] std::optional<std::string> Bucket() const { return String(kBucket); }
    [[nodiscard]] std::optional<std::span<const std::uint8_t>> GetBucketBytes() const { return StringBytes(kBucket); }
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> GetBucketArray() const { return StringArray(kBucket); }

    static flatbuffers::Offset<GCSServiceInfo> CreateGCSServiceInfo(Builder& builder, StringOffset object = {},
                                                                    StringOffset bucket = {});
    static flatbuffers::uoffset_t StartGCSServiceInfo(Builder& builder);
    static void AddObject(Builder& builder, StringOffset value);
    static void AddBucket(Builder& builder, StringOffset value);
    static flatbuffers::Offset<GCSServiceInfo> EndGCSServiceInfo(Builder& builder, flatbuffers::uoffset_t start);
};

// One signed authorisation and its date.
class GCSSignedAuth : public Schema::Table
{
public:
    static constexpr flatbuffers::voffset_t kAuthorization = 4;
    static constexpr flatbuffers::voffset_t kDate = 6;
    static constexpr flatbuffers::voffset_t kSignedPayload = 8;

    using Table::Table;
    // The object form (UploadObjects.h): everything reachable from this table, and back into a builder.
    [[nodiscard]] GCSSignedAuthT UnPack() const;
    void UnPackTo(GCSSignedAuthT& obj) const;
    static flatbuffers::Offset<GCSSignedAuth> Pack(Builder& builder, const GCSSignedAuthT* obj);
    [[nodiscard]] static GCSSignedAuth GetRootAsGCSSignedAuth(Schema::ByteBuffer buffer);
    static GCSSignedAuth& GetRootAsGCSSignedAuth(Schema::ByteBuffer buffer, GCSSignedAuth& obj);

    [[nodiscard]] std::optional<std::string> Authorization() const { return String(kAuthorization); }
    [[nodiscard]] std::optional<std::span<const std::uint8_t>> GetAuthorizationBytes() const
    {
        return StringBytes(kAuthorization);
    }
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> GetAuthorizationArray() const
    {
        return StringArray(kAuthorization);
    }
    [[nodiscard]] std::optional<std::string> Date() const { return String(kDate); }
    [[nodiscard]] std::optional<std::span<const std::uint8_t>> GetDateBytes() const { return StringBytes(kDate); }
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> GetDateArray() const { return StringArray(kDate); }
    [[nodiscard]] std::optional<std::string> SignedPayload() const { return String(kSignedPayload); }
    [[nodiscard]] std::optional<std::span<const std::uint8_t>> GetSignedPayloadBytes() const
    {
        return StringBytes(kSignedPayload);
    }
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> GetSignedPayloadArray() const
    {
        return StringArray(kSignedPayload);
    }

    static flatbuffers::Offset<GCSSignedAuth> CreateGCSSignedAuth(Builder& builder, StringOffset authorization = {},
                                                                  StringOffset date = {},
                                                                  StringOffset signedPayload = {});
    static flatbuffers::uoffset_t StartGCSSignedAuth(Builder& builder);
    static void AddAuthorization(Builder& builder, StringOffset value);
    static void AddDate(Builder& builder, StringOffset value);
    static void AddSignedPayload(Builder& builder, StringOffset value);
    static flatbuffers::Offset<GCSSignedAuth> EndGCSSignedAuth(Builder& builder, flatbuffers::uoffset_t start);
};

// A chunk's write and delete authorisations; member 3 of ServiceAuths.
class GCSSignedWriteURL : public Schema::Table
{
public:
    static constexpr flatbuffers::voffset_t kWriteAuth = 4;
    static constexpr flatbuffers::voffset_t kDeleteAuth = 6;

    using Table::Table;
    // The object form (UploadObjects.h): everything reachable from this table, and back into a builder.
    [[nodiscard]] GCSSignedWriteURLT UnPack() const;
    void UnPackTo(GCSSignedWriteURLT& obj) const;
    static flatbuffers::Offset<GCSSignedWriteURL> Pack(Builder& builder, const GCSSignedWriteURLT* obj);
    [[nodiscard]] static GCSSignedWriteURL GetRootAsGCSSignedWriteURL(Schema::ByteBuffer buffer);
    static GCSSignedWriteURL& GetRootAsGCSSignedWriteURL(Schema::ByteBuffer buffer, GCSSignedWriteURL& obj);

    [[nodiscard]] std::optional<GCSSignedAuth> WriteAuth() const { return SubTable<GCSSignedAuth>(kWriteAuth); }
    [[nodiscard]] std::optional<GCSSignedAuth> DeleteAuth() const { return SubTable<GCSSignedAuth>(kDeleteAuth); }

    static flatbuffers::Offset<GCSSignedWriteURL>
    CreateGCSSignedWriteURL(Builder& builder, flatbuffers::Offset<GCSSignedAuth> writeAuth = {},
                            flatbuffers::Offset<GCSSignedAuth> deleteAuth = {});
    static flatbuffers::uoffset_t StartGCSSignedWriteURL(Builder& builder);
    static void AddWriteAuth(Builder& builder, flatbuffers::Offset<GCSSignedAuth> value);
    static void AddDeleteAuth(Builder& builder, flatbuffers::Offset<GCSSignedAuth> value);
    static flatbuffers::Offset<GCSSignedWriteURL> EndGCSSignedWriteURL(Builder& builder, flatbuffers::uoffset_t start);
};

// The session's compose authorisation; member 4 of ServiceAuths.
class GCSSignedComposeURL : public Schema::Table
{
public:
    static constexpr flatbuffers::voffset_t kComposeAuth = 4;

    using Table::Table;
    // The object form (UploadObjects.h): everything reachable from this table, and back into a builder.
    [[nodiscard]] GCSSignedComposeURLT UnPack() const;
    void UnPackTo(GCSSignedComposeURLT& obj) const;
    static flatbuffers::Offset<GCSSignedComposeURL> Pack(Builder& builder, const GCSSignedComposeURLT* obj);
    [[nodiscard]] static GCSSignedComposeURL GetRootAsGCSSignedComposeURL(Schema::ByteBuffer buffer);
    static GCSSignedComposeURL& GetRootAsGCSSignedComposeURL(Schema::ByteBuffer buffer, GCSSignedComposeURL& obj);

    [[nodiscard]] std::optional<GCSSignedAuth> ComposeAuth() const { return SubTable<GCSSignedAuth>(kComposeAuth); }

    static flatbuffers::Offset<GCSSignedComposeURL>
    CreateGCSSignedComposeURL(Builder& builder, flatbuffers::Offset<GCSSignedAuth> composeAuth = {});
    static flatbuffers::uoffset_t StartGCSSignedComposeURL(Builder& builder);
    static void AddComposeAuth(Builder& builder, flatbuffers::Offset<GCSSignedAuth> value);
    static flatbuffers::Offset<GCSSignedComposeURL> EndGCSSignedComposeURL(Builder& builder,
                                                                           flatbuffers::uoffset_t start);
};

// An authorisation of any kind: the union ServiceAuths (type code, then the member table).
class UploadAuth : public Schema::Table
{
public:
    static constexpr flatbuffers::voffset_t kServiceAuthType = 4;
    static constexpr flatbuffers::voffset_t kServiceAuth = 6;

    using Table::Table;
    // The object form (UploadObjects.h): everything reachable from this table, and back into a builder.
    [[nodiscard]] UploadAuthT UnPack() const;
    void UnPackTo(UploadAuthT& obj) const;
    static flatbuffers::Offset<UploadAuth> Pack(Builder& builder, const UploadAuthT* obj);
    [[nodiscard]] static UploadAuth GetRootAsUploadAuth(Schema::ByteBuffer buffer);
    static UploadAuth& GetRootAsUploadAuth(Schema::ByteBuffer buffer, UploadAuth& obj);

    [[nodiscard]] ServiceAuths ServiceAuthType() const { return Scalar(kServiceAuthType, ServiceAuths::NONE); }
    // The member read as the table the caller names from the type code; no value when absent.
    template <typename T> [[nodiscard]] std::optional<T> ServiceAuth() const { return SubTable<T>(kServiceAuth); }

    static flatbuffers::Offset<UploadAuth>
    CreateUploadAuth(Builder& builder, ServiceAuths serviceAuthType = ServiceAuths::NONE, UnionOffset serviceAuth = {});
    static flatbuffers::uoffset_t StartUploadAuth(Builder& builder);
    static void AddServiceAuthType(Builder& builder, ServiceAuths value);
    static void AddServiceAuth(Builder& builder, UnionOffset value);
    static flatbuffers::Offset<UploadAuth> EndUploadAuth(Builder& builder, flatbuffers::uoffset_t start);
};

// A storage target of any kind: the union ServiceInfos.
class UploadServiceInfo : public Schema::Table
{
public:
    static constexpr flatbuffers::voffset_t kServiceInfoType = 4;
    static constexpr flatbuffers::voffset_t kServiceInfo = 6;

    using Table::Table;
    // The object form (UploadObjects.h): everything reachable from this table, and back into a builder.
    [[nodiscard]] UploadServiceInfoT UnPack() const;
    void UnPackTo(UploadServiceInfoT& obj) const;
    static flatbuffers::Offset<UploadServiceInfo> Pack(Builder& builder, const UploadServiceInfoT* obj);
    [[nodiscard]] static UploadServiceInfo GetRootAsUploadServiceInfo(Schema::ByteBuffer buffer);
    static UploadServiceInfo& GetRootAsUploadServiceInfo(Schema::ByteBuffer buffer, UploadServiceInfo& obj);

    [[nodiscard]] ServiceInfos ServiceInfoType() const { return Scalar(kServiceInfoType, ServiceInfos::NONE); }
    template <typename T> [[nodiscard]] std::optional<T> ServiceInfo() const { return SubTable<T>(kServiceInfo); }

    static flatbuffers::Offset<UploadServiceInfo>
    CreateUploadServiceInfo(Builder& builder, ServiceInfos serviceInfoType = ServiceInfos::NONE,
                            UnionOffset serviceInfo = {});
    static flatbuffers::uoffset_t StartUploadServiceInfo(Builder& builder);
    static void AddServiceInfoType(Builder& builder, ServiceInfos value);
    static void AddServiceInfo(Builder& builder, UnionOffset value);
    static flatbuffers::Offset<UploadServiceInfo> EndUploadServiceInfo(Builder& builder, flatbuffers::uoffset_t start);
};

// One upload session. No create operation: it holds an inline struct, so it is built with start, adds and end,
// the UUID written by CreateUUID right before AddSession.
class UploadSessionInfo : public Schema::Table
{
public:
    static constexpr flatbuffers::voffset_t kSession = 4;
    static constexpr flatbuffers::voffset_t kOutOf = 6;
    static constexpr flatbuffers::voffset_t kServiceInfoType = 8;
    static constexpr flatbuffers::voffset_t kServiceInfo = 10;
    static constexpr flatbuffers::voffset_t kSessionAuth = 12;

    using Table::Table;
    // The object form (UploadObjects.h): everything reachable from this table, and back into a builder.
    [[nodiscard]] UploadSessionInfoT UnPack() const;
    void UnPackTo(UploadSessionInfoT& obj) const;
    static flatbuffers::Offset<UploadSessionInfo> Pack(Builder& builder, const UploadSessionInfoT* obj);
    [[nodiscard]] static UploadSessionInfo GetRootAsUploadSessionInfo(Schema::ByteBuffer buffer);
    static UploadSessionInfo& GetRootAsUploadSessionInfo(Schema::ByteBuffer buffer, UploadSessionInfo& obj);

    // No value when the session was not written (never a zero UUID).
    [[nodiscard]] std::optional<Schema::UUID> Session() const;
    // The number of chunks of the session.
    [[nodiscard]] std::uint64_t OutOf() const { return Scalar<std::uint64_t>(kOutOf, 0); }
    [[nodiscard]] bool MutateOutOf(std::uint64_t value) { return MutateScalar<std::uint64_t>(kOutOf, value); }
    [[nodiscard]] ServiceInfos ServiceInfoType() const { return Scalar(kServiceInfoType, ServiceInfos::NONE); }
    // The target object of the composed upload.
    template <typename T> [[nodiscard]] std::optional<T> ServiceInfo() const { return SubTable<T>(kServiceInfo); }
    // The compose authorisation.
    [[nodiscard]] std::optional<UploadAuth> SessionAuth() const { return SubTable<UploadAuth>(kSessionAuth); }

    static flatbuffers::uoffset_t StartUploadSessionInfo(Builder& builder);
    // Fails with InvalidOperation "FlatBuffers: struct must be serialized inline." unless the UUID was the last
    // thing written; an offset of 0 adds nothing.
    static void AddSession(Builder& builder, flatbuffers::Offset<Schema::UUID> value);
    static void AddOutOf(Builder& builder, std::uint64_t value);
    static void AddServiceInfoType(Builder& builder, ServiceInfos value);
    static void AddServiceInfo(Builder& builder, UnionOffset value);
    static void AddSessionAuth(Builder& builder, flatbuffers::Offset<UploadAuth> value);
    static flatbuffers::Offset<UploadSessionInfo> EndUploadSessionInfo(Builder& builder, flatbuffers::uoffset_t start);
};

// One chunk's description.
class UploadChunkInfo : public Schema::Table
{
public:
    static constexpr flatbuffers::voffset_t kChunkIndex = 4;
    static constexpr flatbuffers::voffset_t kServiceInfo = 6;
    static constexpr flatbuffers::voffset_t kAuth = 8;

    using Table::Table;
    // The object form (UploadObjects.h): everything reachable from this table, and back into a builder.
    [[nodiscard]] UploadChunkInfoT UnPack() const;
    void UnPackTo(UploadChunkInfoT& obj) const;
    static flatbuffers::Offset<UploadChunkInfo> Pack(Builder& builder, const UploadChunkInfoT* obj);
    [[nodiscard]] static UploadChunkInfo GetRootAsUploadChunkInfo(Schema::ByteBuffer buffer);
    static UploadChunkInfo& GetRootAsUploadChunkInfo(Schema::ByteBuffer buffer, UploadChunkInfo& obj);

    [[nodiscard]] std::uint64_t ChunkIndex() const { return Scalar<std::uint64_t>(kChunkIndex, 0); }
    [[nodiscard]] bool MutateChunkIndex(std::uint64_t value) { return MutateScalar<std::uint64_t>(kChunkIndex, value); }
    [[nodiscard]] std::optional<UploadServiceInfo> ServiceInfo() const
    {
        return SubTable<UploadServiceInfo>(kServiceInfo);
    }
    [[nodiscard]] std::optional<UploadAuth> Auth() const { return SubTable<UploadAuth>(kAuth); }

    static flatbuffers::Offset<UploadChunkInfo>
    CreateUploadChunkInfo(Builder& builder, std::uint64_t chunkIndex = 0,
                          flatbuffers::Offset<UploadServiceInfo> serviceInfo = {},
                          flatbuffers::Offset<UploadAuth> auth = {});
    static flatbuffers::uoffset_t StartUploadChunkInfo(Builder& builder);
    static void AddChunkIndex(Builder& builder, std::uint64_t value);
    static void AddServiceInfo(Builder& builder, flatbuffers::Offset<UploadServiceInfo> value);
    static void AddAuth(Builder& builder, flatbuffers::Offset<UploadAuth> value);
    static flatbuffers::Offset<UploadChunkInfo> EndUploadChunkInfo(Builder& builder, flatbuffers::uoffset_t start);
};

// The bytes of one chunk.
class UploadChunkBody : public Schema::Table
{
public:
    static constexpr flatbuffers::voffset_t kData = 4;

    using Table::Table;
    // The object form (UploadObjects.h): everything reachable from this table, and back into a builder.
    [[nodiscard]] UploadChunkBodyT UnPack() const;
    void UnPackTo(UploadChunkBodyT& obj) const;
    static flatbuffers::Offset<UploadChunkBody> Pack(Builder& builder, const UploadChunkBodyT* obj);
    [[nodiscard]] static UploadChunkBody GetRootAsUploadChunkBody(Schema::ByteBuffer buffer);
    static UploadChunkBody& GetRootAsUploadChunkBody(Schema::ByteBuffer buffer, UploadChunkBody& obj);

    // The byte at an index; 0 when the vector is absent (an index past its end fails as out of range).
    [[nodiscard]] std::uint8_t Data(std::uint32_t index) const;
    [[nodiscard]] std::uint32_t DataLength() const { return VectorLength(kData); }
    // The bytes in place; none when absent.
    [[nodiscard]] std::optional<std::span<const std::uint8_t>> GetDataBytes() const;
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> GetDataArray() const;
    [[nodiscard]] bool MutateData(std::uint32_t index, std::uint8_t value);

    static flatbuffers::Offset<UploadChunkBody> CreateUploadChunkBody(Builder& builder,
                                                                      VectorOffset<std::uint8_t> data = {});
    static flatbuffers::uoffset_t StartUploadChunkBody(Builder& builder);
    static void AddData(Builder& builder, VectorOffset<std::uint8_t> value);
    static VectorOffset<std::uint8_t> CreateDataVector(Builder& builder, std::span<const std::uint8_t> data);
    static VectorOffset<std::uint8_t> CreateDataVectorBlock(Builder& builder, std::span<const std::uint8_t> data);
    // The caller pushes the count's bytes from the last to the first, then ends with builder.EndVector(count).
    static void StartDataVector(Builder& builder, std::size_t count);
    static flatbuffers::Offset<UploadChunkBody> EndUploadChunkBody(Builder& builder, flatbuffers::uoffset_t start);
};

// Everything needed to send one chunk (a root type).
class UploadChunkRequest : public Schema::Table
{
public:
    static constexpr flatbuffers::voffset_t kSessionInfo = 4;
    static constexpr flatbuffers::voffset_t kChunkInfo = 6;
    static constexpr flatbuffers::voffset_t kAuth = 8;
    static constexpr flatbuffers::voffset_t kBody = 10;

    using Table::Table;
    // The object form (UploadObjects.h): everything reachable from this table, and back into a builder.
    [[nodiscard]] UploadChunkRequestT UnPack() const;
    void UnPackTo(UploadChunkRequestT& obj) const;
    static flatbuffers::Offset<UploadChunkRequest> Pack(Builder& builder, const UploadChunkRequestT* obj);
    [[nodiscard]] static UploadChunkRequest GetRootAsUploadChunkRequest(Schema::ByteBuffer buffer);
    static UploadChunkRequest& GetRootAsUploadChunkRequest(Schema::ByteBuffer buffer, UploadChunkRequest& obj);

    [[nodiscard]] std::optional<UploadSessionInfo> SessionInfo() const
    {
        return SubTable<UploadSessionInfo>(kSessionInfo);
    }
    [[nodiscard]] std::optional<UploadChunkInfo> ChunkInfo() const { return SubTable<UploadChunkInfo>(kChunkInfo); }
    [[nodiscard]] std::optional<UploadAuth> Auth() const { return SubTable<UploadAuth>(kAuth); }
    [[nodiscard]] std::optional<UploadChunkBody> Body() const { return SubTable<UploadChunkBody>(kBody); }

    static flatbuffers::Offset<UploadChunkRequest>
    CreateUploadChunkRequest(Builder& builder, flatbuffers::Offset<UploadSessionInfo> sessionInfo = {},
                             flatbuffers::Offset<UploadChunkInfo> chunkInfo = {},
                             flatbuffers::Offset<UploadAuth> auth = {}, flatbuffers::Offset<UploadChunkBody> body = {});
    static flatbuffers::uoffset_t StartUploadChunkRequest(Builder& builder);
    static void AddSessionInfo(Builder& builder, flatbuffers::Offset<UploadSessionInfo> value);
    static void AddChunkInfo(Builder& builder, flatbuffers::Offset<UploadChunkInfo> value);
    static void AddAuth(Builder& builder, flatbuffers::Offset<UploadAuth> value);
    static void AddBody(Builder& builder, flatbuffers::Offset<UploadChunkBody> value);
    static flatbuffers::Offset<UploadChunkRequest> EndUploadChunkRequest(Builder& builder,
                                                                         flatbuffers::uoffset_t start);
    static void FinishUploadChunkRequestBuffer(Builder& builder, flatbuffers::Offset<UploadChunkRequest> root);
    static void FinishSizePrefixedUploadChunkRequestBuffer(Builder& builder,
                                                           flatbuffers::Offset<UploadChunkRequest> root);
};

// The answer for one chunk (a root type).
class UploadChunkResponse : public Schema::Table
{
public:
    static constexpr flatbuffers::voffset_t kSessionInfo = 4;
    static constexpr flatbuffers::voffset_t kChunkInfo = 6;
    static constexpr flatbuffers::voffset_t kStatus = 8;
    static constexpr flatbuffers::voffset_t kStatusMessage = 10;

    using Table::Table;
    // The object form (UploadObjects.h): everything reachable from this table, and back into a builder.
    [[nodiscard]] UploadChunkResponseT UnPack() const;
    void UnPackTo(UploadChunkResponseT& obj) const;
    static flatbuffers::Offset<UploadChunkResponse> Pack(Builder& builder, const UploadChunkResponseT* obj);
    [[nodiscard]] static UploadChunkResponse GetRootAsUploadChunkResponse(Schema::ByteBuffer buffer);
    static UploadChunkResponse& GetRootAsUploadChunkResponse(Schema::ByteBuffer buffer, UploadChunkResponse& obj);

    [[nodiscard]] std::optional<UploadSessionInfo> SessionInfo() const
    {
        return SubTable<UploadSessionInfo>(kSessionInfo);
    }
    [[nodiscard]] std::optional<UploadChunkInfo> ChunkInfo() const { return SubTable<UploadChunkInfo>(kChunkInfo); }
    [[nodiscard]] ChunkStatus Status() const { return Scalar(kStatus, ChunkStatus::none); }
    [[nodiscard]] bool MutateStatus(ChunkStatus value) { return MutateScalar(kStatus, value); }
    [[nodiscard]] std::optional<std::string> StatusMessage() const { return String(kStatusMessage); }
    [[nodiscard]] std::optional<std::span<const std::uint8_t>> GetStatusMessageBytes() const
    {
        return StringBytes(kStatusMessage);
    }
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> GetStatusMessageArray() const
    {
        return StringArray(kStatusMessage);
    }

    static flatbuffers::Offset<UploadChunkResponse>
    CreateUploadChunkResponse(Builder& builder, flatbuffers::Offset<UploadSessionInfo> sessionInfo = {},
                              flatbuffers::Offset<UploadChunkInfo> chunkInfo = {},
                              ChunkStatus status = ChunkStatus::none, StringOffset statusMessage = {});
    static flatbuffers::uoffset_t StartUploadChunkResponse(Builder& builder);
    static void AddSessionInfo(Builder& builder, flatbuffers::Offset<UploadSessionInfo> value);
    static void AddChunkInfo(Builder& builder, flatbuffers::Offset<UploadChunkInfo> value);
    static void AddStatus(Builder& builder, ChunkStatus value);
    static void AddStatusMessage(Builder& builder, StringOffset value);
    static flatbuffers::Offset<UploadChunkResponse> EndUploadChunkResponse(Builder& builder,
                                                                           flatbuffers::uoffset_t start);
    static void FinishUploadChunkResponseBuffer(Builder& builder, flatbuffers::Offset<UploadChunkResponse> root);
    static void FinishSizePrefixedUploadChunkResponseBuffer(Builder& builder,
                                                            flatbuffers::Offset<UploadChunkResponse> root);
};

} // namespace Tulm::Schema::Upload
