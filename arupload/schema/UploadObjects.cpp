#include "arupload/schema/UploadObjects.h"

#include "arupload/schema/UploadTables.h"
#include "arupload/schema/UploadVerifier.h"

#include <stdexcept>

namespace Tulm::Schema
{

UUIDT UUID::UnPack() const
{
    return UUIDT{.Upper = Upper(), .Lower = Lower()};
}

flatbuffers::Offset<UUID> UUID::Pack(flatbuffers::FlatBufferBuilder& builder, const UUIDT* obj)
{
    if (obj == nullptr)
        return 0;
    return CreateUUID(builder, obj->Upper, obj->Lower);
}

} // namespace Tulm::Schema

namespace Tulm::Schema::Upload
{

namespace
{

// Offsets of the members that are present; 0 (absent) for none.
StringOffset PackString(Builder& builder, const std::optional<std::string>& value)
{
    return value ? builder.CreateString(*value) : StringOffset{};
}

template <typename Accessor, typename Object>
flatbuffers::Offset<Accessor> PackOptional(Builder& builder, const std::optional<Object>& value)
{
    return value ? Accessor::Pack(builder, &*value) : flatbuffers::Offset<Accessor>{};
}

template <typename Object, typename Accessor>
std::optional<Object> UnPackOptional(const std::optional<Accessor>& accessor)
{
    if (!accessor)
        return std::nullopt;
    return accessor->UnPack();
}

ServiceAuthsUnion UnPackServiceAuths(ServiceAuths type, const UploadAuth& table)
{
    ServiceAuthsUnion holder;
    holder.Type = type;
    switch (type)
    {
    case ServiceAuths::Anonymous:
        if (const auto member = table.ServiceAuth<Anonymous>())
            holder.Value = member->UnPack();
        break;
    case ServiceAuths::GCSServiceAccount:
        if (const auto member = table.ServiceAuth<GCSServiceAccount>())
            holder.Value = member->UnPack();
        break;
    case ServiceAuths::GCSSignedWriteURL:
        if (const auto member = table.ServiceAuth<GCSSignedWriteURL>())
            holder.Value = member->UnPack();
        break;
    case ServiceAuths::GCSSignedComposeURL:
        if (const auto member = table.ServiceAuth<GCSSignedComposeURL>())
            holder.Value = member->UnPack();
        break;
    case ServiceAuths::NONE:
        break;
    }
    return holder;
}

template <typename Table> ServiceInfosUnion UnPackServiceInfos(ServiceInfos type, const Table& table)
{
    ServiceInfosUnion holder;
    holder.Type = type;
    if (type == ServiceInfos::GCSServiceInfo)
    {
        if (const auto member = table.template ServiceInfo<GCSServiceInfo>())
            holder.Value = member->UnPack();
    }
    return holder;
}

std::vector<std::uint8_t> FinishCopy(Builder& builder)
{
    return std::vector<std::uint8_t>(builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize());
}

constexpr std::size_t kSerializeBuilderSize = 65536;

} // namespace

flatbuffers::Offset<void> ServiceAuthsUnion::Pack(flatbuffers::FlatBufferBuilder& builder,
                                                  const ServiceAuthsUnion* holder)
{
    if (holder == nullptr)
        return 0;
    switch (holder->Type)
    {
    case ServiceAuths::Anonymous:
        return Anonymous::Pack(builder, holder->AsAnonymous()).Union();
    case ServiceAuths::GCSServiceAccount:
        return GCSServiceAccount::Pack(builder, holder->AsGCSServiceAccount()).Union();
    case ServiceAuths::GCSSignedWriteURL:
        return GCSSignedWriteURL::Pack(builder, holder->AsGCSSignedWriteURL()).Union();
    case ServiceAuths::GCSSignedComposeURL:
        return GCSSignedComposeURL::Pack(builder, holder->AsGCSSignedComposeURL()).Union();
    case ServiceAuths::NONE:
        break;
    }
    return 0;
}

flatbuffers::Offset<void> ServiceInfosUnion::Pack(flatbuffers::FlatBufferBuilder& builder,
                                                  const ServiceInfosUnion* holder)
{
    if (holder == nullptr || holder->Type != ServiceInfos::GCSServiceInfo)
        return 0;
    return GCSServiceInfo::Pack(builder, holder->AsGCSServiceInfo()).Union();
}

// Anonymous

AnonymousT Anonymous::UnPack() const
{
    return {};
}

void Anonymous::UnPackTo(AnonymousT& /*obj*/) const {}

flatbuffers::Offset<Anonymous> Anonymous::Pack(Builder& builder, const AnonymousT* obj)
{
    if (obj == nullptr)
        return 0;
    return EndAnonymous(builder, StartAnonymous(builder));
}

// GCSServiceAccount

GCSServiceAccountT GCSServiceAccount::UnPack() const
{
    GCSServiceAccountT obj;
    UnPackTo(obj);
    return obj;
}

void GCSServiceAccount::UnPackTo(GCSServiceAccountT& obj) const
{
    obj.ClientEmail = ClientEmail();
    obj.PrivateKeyID = PrivateKeyID();
    obj.PrivateKey = PrivateKey();
    obj.TokenURI = TokenURI();
    obj.Scopes.emplace();
    const auto count = ScopesLength();
    obj.Scopes->reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        obj.Scopes->push_back(*Scopes(i));
    obj.Subject = Subject();
}

flatbuffers::Offset<GCSServiceAccount> GCSServiceAccount::Pack(Builder& builder, const GCSServiceAccountT* obj)
{
    if (obj == nullptr)
        return 0;
    const auto clientEmail = PackString(builder, obj->ClientEmail);
    const auto privateKeyID = PackString(builder, obj->PrivateKeyID);
    const auto privateKey = PackString(builder, obj->PrivateKey);
    const auto tokenURI = PackString(builder, obj->TokenURI);
    VectorOffset<StringOffset> scopes;
    if (obj->Scopes)
    {
        std::vector<StringOffset> names;
        names.reserve(obj->Scopes->size());
        for (const auto& scope : *obj->Scopes)
            names.push_back(builder.CreateString(scope));
        scopes = CreateScopesVector(builder, names);
    }
    const auto subject = PackString(builder, obj->Subject);
    return CreateGCSServiceAccount(builder, clientEmail, privateKeyID, privateKey, tokenURI, scopes, subject);
}

// GCSServiceInfo

GCSServiceInfoT GCSServiceInfo::UnPack() const
{
    GCSServiceInfoT obj;
    UnPackTo(obj);
    return obj;
}

void GCSServiceInfo::UnPackTo(GCSServiceInfoT& obj) const
{
    obj.Object = Object();
    obj.Bucket = Bucket();
}

flatbuffers::Offset<GCSServiceInfo> GCSServiceInfo::Pack(Builder& builder, const GCSServiceInfoT* obj)
{
    if (obj == nullptr)
        return 0;
    const auto object = PackString(builder, obj->Object);
    const auto bucket = PackString(builder, obj->Bucket);
    return CreateGCSServiceInfo(builder, object, bucket);
}

// GCSSignedAuth

GCSSignedAuthT GCSSignedAuth::UnPack() const
{
    GCSSignedAuthT obj;
    UnPackTo(obj);
    return obj;
}

void GCSSignedAuth::UnPackTo(GCSSignedAuthT& obj) const
{
    obj.Authorization = Authorization();
    obj.Date = Date();
    obj.SignedPayload = SignedPayload();
}

flatbuffers::Offset<GCSSignedAuth> GCSSignedAuth::Pack(Builder& builder, const GCSSignedAuthT* obj)
{
    if (obj == nullptr)
        return 0;
    const auto authorization = PackString(builder, obj->Authorization);
    const auto date = PackString(builder, obj->Date);
    const auto signedPayload = PackString(builder, obj->SignedPayload);
    return CreateGCSSignedAuth(builder, authorization, date, signedPayload);
}

// GCSSignedWriteURL

GCSSignedWriteURLT GCSSignedWriteURL::UnPack() const
{
    GCSSignedWriteURLT obj;
    UnPackTo(obj);
    return obj;
}

void GCSSignedWriteURL::UnPackTo(GCSSignedWriteURLT& obj) const
{
    obj.WriteAuth = UnPackOptional<GCSSignedAuthT>(WriteAuth());
    obj.DeleteAuth = UnPackOptional<GCSSignedAuthT>(DeleteAuth());
}

flatbuffers::Offset<GCSSignedWriteURL> GCSSignedWriteURL::Pack(Builder& builder, const GCSSignedWriteURLT* obj)
{
    if (obj == nullptr)
        return 0;
    const auto writeAuth = PackOptional<GCSSignedAuth>(builder, obj->WriteAuth);
    const auto deleteAuth = PackOptional<GCSSignedAuth>(builder, obj->DeleteAuth);
    return CreateGCSSignedWriteURL(builder, writeAuth, deleteAuth);
}

// GCSSignedComposeURL

GCSSignedComposeURLT GCSSignedComposeURL::UnPack() const
{
    GCSSignedComposeURLT obj;
    UnPackTo(obj);
    return obj;
}

void GCSSignedComposeURL::UnPackTo(GCSSignedComposeURLT& obj) const
{
    obj.ComposeAuth = UnPackOptional<GCSSignedAuthT>(ComposeAuth());
}

flatbuffers::Offset<GCSSignedComposeURL> GCSSignedComposeURL::Pack(Builder& builder, const GCSSignedComposeURLT* obj)
{
    if (obj == nullptr)
        return 0;
    return CreateGCSSignedComposeURL(builder, PackOptional<GCSSignedAuth>(builder, obj->ComposeAuth));
}

// UploadAuth

UploadAuthT UploadAuth::UnPack() const
{
    UploadAuthT obj;
    UnPackTo(obj);
    return obj;
}

void UploadAuth::UnPackTo(UploadAuthT& obj) const
{
    obj.ServiceAuth = UnPackServiceAuths(ServiceAuthType(), *this);
}

flatbuffers::Offset<UploadAuth> UploadAuth::Pack(Builder& builder, const UploadAuthT* obj)
{
    if (obj == nullptr)
        return 0;
    if (!obj->ServiceAuth)
        return CreateUploadAuth(builder, ServiceAuths::NONE);
    const auto value = ServiceAuthsUnion::Pack(builder, &*obj->ServiceAuth);
    return CreateUploadAuth(builder, obj->ServiceAuth->Type, value);
}

// UploadServiceInfo

UploadServiceInfoT UploadServiceInfo::UnPack() const
{
    UploadServiceInfoT obj;
    UnPackTo(obj);
    return obj;
}

void UploadServiceInfo::UnPackTo(UploadServiceInfoT& obj) const
{
    obj.ServiceInfo = UnPackServiceInfos(ServiceInfoType(), *this);
}

flatbuffers::Offset<UploadServiceInfo> UploadServiceInfo::Pack(Builder& builder, const UploadServiceInfoT* obj)
{
    if (obj == nullptr)
        return 0;
    if (!obj->ServiceInfo)
        return CreateUploadServiceInfo(builder, ServiceInfos::NONE);
    const auto value = ServiceInfosUnion::Pack(builder, &*obj->ServiceInfo);
    return CreateUploadServiceInfo(builder, obj->ServiceInfo->Type, value);
}

// UploadSessionInfo

UploadSessionInfoT UploadSessionInfo::UnPack() const
{
    UploadSessionInfoT obj;
    UnPackTo(obj);
    return obj;
}

void UploadSessionInfo::UnPackTo(UploadSessionInfoT& obj) const
{
    const auto session = Session();
    obj.Session = session ? std::optional<Schema::UUIDT>(session->UnPack()) : std::nullopt;
    obj.OutOf = OutOf();
    obj.ServiceInfo = UnPackServiceInfos(ServiceInfoType(), *this);
    obj.SessionAuth = UnPackOptional<UploadAuthT>(SessionAuth());
}

flatbuffers::Offset<UploadSessionInfo> UploadSessionInfo::Pack(Builder& builder, const UploadSessionInfoT* obj)
{
    if (obj == nullptr)
        return 0;
    const auto type = obj->ServiceInfo ? obj->ServiceInfo->Type : ServiceInfos::NONE;
    const auto value = obj->ServiceInfo ? ServiceInfosUnion::Pack(builder, &*obj->ServiceInfo) : UnionOffset{};
    const auto sessionAuth = PackOptional<UploadAuth>(builder, obj->SessionAuth);
    const auto start = StartUploadSessionInfo(builder);
    if (obj->Session)
        AddSession(builder, Schema::UUID::Pack(builder, &*obj->Session));
    AddOutOf(builder, obj->OutOf);
    AddServiceInfoType(builder, type);
    AddServiceInfo(builder, value);
    AddSessionAuth(builder, sessionAuth);
    return EndUploadSessionInfo(builder, start);
}

// UploadChunkInfo

UploadChunkInfoT UploadChunkInfo::UnPack() const
{
    UploadChunkInfoT obj;
    UnPackTo(obj);
    return obj;
}

void UploadChunkInfo::UnPackTo(UploadChunkInfoT& obj) const
{
    obj.ChunkIndex = ChunkIndex();
    obj.ServiceInfo = UnPackOptional<UploadServiceInfoT>(ServiceInfo());
    obj.Auth = UnPackOptional<UploadAuthT>(Auth());
}

flatbuffers::Offset<UploadChunkInfo> UploadChunkInfo::Pack(Builder& builder, const UploadChunkInfoT* obj)
{
    if (obj == nullptr)
        return 0;
    const auto serviceInfo = PackOptional<UploadServiceInfo>(builder, obj->ServiceInfo);
    const auto auth = PackOptional<UploadAuth>(builder, obj->Auth);
    return CreateUploadChunkInfo(builder, obj->ChunkIndex, serviceInfo, auth);
}

// UploadChunkBody

UploadChunkBodyT UploadChunkBody::UnPack() const
{
    UploadChunkBodyT obj;
    UnPackTo(obj);
    return obj;
}

void UploadChunkBody::UnPackTo(UploadChunkBodyT& obj) const
{
    const auto bytes = GetDataBytes();
    obj.Data = bytes ? std::vector<std::uint8_t>(bytes->begin(), bytes->end()) : std::vector<std::uint8_t>{};
}

flatbuffers::Offset<UploadChunkBody> UploadChunkBody::Pack(Builder& builder, const UploadChunkBodyT* obj)
{
    if (obj == nullptr)
        return 0;
    const auto data = obj->Data ? CreateDataVectorBlock(builder, *obj->Data) : VectorOffset<std::uint8_t>{};
    return CreateUploadChunkBody(builder, data);
}

// UploadChunkRequest

UploadChunkRequestT UploadChunkRequest::UnPack() const
{
    UploadChunkRequestT obj;
    UnPackTo(obj);
    return obj;
}

void UploadChunkRequest::UnPackTo(UploadChunkRequestT& obj) const
{
    obj.SessionInfo = UnPackOptional<UploadSessionInfoT>(SessionInfo());
    obj.ChunkInfo = UnPackOptional<UploadChunkInfoT>(ChunkInfo());
    obj.Auth = UnPackOptional<UploadAuthT>(Auth());
    obj.Body = UnPackOptional<UploadChunkBodyT>(Body());
}

flatbuffers::Offset<UploadChunkRequest> UploadChunkRequest::Pack(Builder& builder, const UploadChunkRequestT* obj)
{
    if (obj == nullptr)
        return 0;
    const auto sessionInfo = PackOptional<UploadSessionInfo>(builder, obj->SessionInfo);
    const auto chunkInfo = PackOptional<UploadChunkInfo>(builder, obj->ChunkInfo);
    const auto auth = PackOptional<UploadAuth>(builder, obj->Auth);
    const auto body = PackOptional<UploadChunkBody>(builder, obj->Body);
    return CreateUploadChunkRequest(builder, sessionInfo, chunkInfo, auth, body);
}

std::vector<std::uint8_t> UploadChunkRequestT::SerializeToBinary() const
{
    Builder builder(kSerializeBuilderSize);
    UploadChunkRequest::FinishUploadChunkRequestBuffer(builder, UploadChunkRequest::Pack(builder, this));
    return FinishCopy(builder);
}

UploadChunkRequestT UploadChunkRequestT::DeserializeFromBinary(std::span<const std::uint8_t> bytes)
{
    if (!VerifyUploadChunkRequestBuffer(bytes))
        throw std::out_of_range("FlatBuffers: the bytes are not a finished UploadChunkRequest buffer");
    return UploadChunkRequest::GetRootAsUploadChunkRequest(Schema::ByteBuffer::WrapReadOnly(bytes)).UnPack();
}

// UploadChunkResponse

UploadChunkResponseT UploadChunkResponse::UnPack() const
{
    UploadChunkResponseT obj;
    UnPackTo(obj);
    return obj;
}

void UploadChunkResponse::UnPackTo(UploadChunkResponseT& obj) const
{
    obj.SessionInfo = UnPackOptional<UploadSessionInfoT>(SessionInfo());
    obj.ChunkInfo = UnPackOptional<UploadChunkInfoT>(ChunkInfo());
    obj.Status = Status();
    obj.StatusMessage = StatusMessage();
}

flatbuffers::Offset<UploadChunkResponse> UploadChunkResponse::Pack(Builder& builder, const UploadChunkResponseT* obj)
{
    if (obj == nullptr)
        return 0;
    const auto sessionInfo = PackOptional<UploadSessionInfo>(builder, obj->SessionInfo);
    const auto chunkInfo = PackOptional<UploadChunkInfo>(builder, obj->ChunkInfo);
    const auto statusMessage = PackString(builder, obj->StatusMessage);
    return CreateUploadChunkResponse(builder, sessionInfo, chunkInfo, obj->Status, statusMessage);
}

std::vector<std::uint8_t> UploadChunkResponseT::SerializeToBinary() const
{
    Builder builder(kSerializeBuilderSize);
    UploadChunkResponse::FinishUploadChunkResponseBuffer(builder, UploadChunkResponse::Pack(builder, this));
    return FinishCopy(builder);
}

UploadChunkResponseT UploadChunkResponseT::DeserializeFromBinary(std::span<const std::uint8_t> bytes)
{
    if (!VerifyUploadChunkResponseBuffer(bytes))
        throw std::out_of_range("FlatBuffers: the bytes are not a finished UploadChunkResponse buffer");
    return UploadChunkResponse::GetRootAsUploadChunkResponse(Schema::ByteBuffer::WrapReadOnly(bytes)).UnPack();
}

} // namespace Tulm::Schema::Upload
