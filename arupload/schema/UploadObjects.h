#pragma once
// The object form of the upload schema: one plain value class per table and struct (the table's name followed by
// T) owning its values, with unpacking from an accessor (UnPack, UnPackTo on the accessors of UploadTables.h),
// packing into a builder (the accessors' static Pack) and whole-buffer serialisation of the two root types. None is
// not empty: std::nullopt is none, an empty string or list is present and packs as present. Unpacking gives every
// list and union holder even when the buffer lacks it; a new UploadSessionInfoT holds a zero Session that an absent
// field does not keep. Values only: nothing is shared between two objects. One thread at a time per object.

#include "arupload/schema/UploadEnums.h"

#include <cstdint>
#include <flatbuffers/flatbuffers.h>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace Tulm::Schema
{

struct UUIDT
{
    std::uint64_t Upper = 0;
    std::uint64_t Lower = 0;
    friend bool operator==(const UUIDT&, const UUIDT&) = default;
};

} // namespace Tulm::Schema

namespace Tulm::Schema::Upload
{

struct AnonymousT
{
    friend bool operator==(const AnonymousT&, const AnonymousT&) = default;
};

struct GCSServiceAccountT
{
    std::optional<std::string> ClientEmail;
    std::optional<std::string> PrivateKeyID;
    std::optional<std::string> PrivateKey;
    std::optional<std::string> TokenURI;
    std::optional<std::vector<std::string>> Scopes;
    std::optional<std::string> Subject;
    friend bool operator==(const GCSServiceAccountT&, const GCSServiceAccountT&) = default;
};

struct GCSServiceInfoT
{
    std::optional<std::string> Object;
    std::optional<std::string> Bucket;
    friend bool operator==(const GCSServiceInfoT&, const GCSServiceInfoT&) = default;
};

struct GCSSignedAuthT
{
    std::optional<std::string> Authorization;
    std::optional<std::string> Date;
    std::optional<std::string> SignedPayload;
    friend bool operator==(const GCSSignedAuthT&, const GCSSignedAuthT&) = default;
};

struct GCSSignedWriteURLT
{
    std::optional<GCSSignedAuthT> WriteAuth;
    std::optional<GCSSignedAuthT> DeleteAuth;
    friend bool operator==(const GCSSignedWriteURLT&, const GCSSignedWriteURLT&) = default;
};

struct GCSSignedComposeURLT
{
    std::optional<GCSSignedAuthT> ComposeAuth;
    friend bool operator==(const GCSSignedComposeURLT&, const GCSSignedComposeURLT&) = default;
};

// The holder of a ServiceAuths union: its type code and the member object (none, or an object of any member
// class; only the class that Type names is packed).
struct ServiceAuthsUnion
{
    using ValueType =
        std::variant<std::monostate, AnonymousT, GCSServiceAccountT, GCSSignedWriteURLT, GCSSignedComposeURLT>;

    ServiceAuths Type = ServiceAuths::NONE;
    ValueType Value;

    // The held value as that member class; null when none or of another class.
    template <typename T> [[nodiscard]] const T* As() const { return std::get_if<T>(&Value); }
    [[nodiscard]] const AnonymousT* AsAnonymous() const { return As<AnonymousT>(); }
    [[nodiscard]] const GCSServiceAccountT* AsGCSServiceAccount() const { return As<GCSServiceAccountT>(); }
    [[nodiscard]] const GCSSignedWriteURLT* AsGCSSignedWriteURL() const { return As<GCSSignedWriteURLT>(); }
    [[nodiscard]] const GCSSignedComposeURLT* AsGCSSignedComposeURL() const { return As<GCSSignedComposeURLT>(); }
    // Packs the value with the member class that Type names; 0 for NONE, for a code the union does not list and
    // for a value that is none or of another class.
    static flatbuffers::Offset<void> Pack(flatbuffers::FlatBufferBuilder& builder, const ServiceAuthsUnion* holder);
    friend bool operator==(const ServiceAuthsUnion&, const ServiceAuthsUnion&) = default;
};

struct ServiceInfosUnion
{
    using ValueType = std::variant<std::monostate, GCSServiceInfoT>;

    ServiceInfos Type = ServiceInfos::NONE;
    ValueType Value;

    template <typename T> [[nodiscard]] const T* As() const { return std::get_if<T>(&Value); }
    [[nodiscard]] const GCSServiceInfoT* AsGCSServiceInfo() const { return As<GCSServiceInfoT>(); }
    static flatbuffers::Offset<void> Pack(flatbuffers::FlatBufferBuilder& builder, const ServiceInfosUnion* holder);
    friend bool operator==(const ServiceInfosUnion&, const ServiceInfosUnion&) = default;
};

struct UploadAuthT
{
    std::optional<ServiceAuthsUnion> ServiceAuth;
    friend bool operator==(const UploadAuthT&, const UploadAuthT&) = default;
};

struct UploadServiceInfoT
{
    std::optional<ServiceInfosUnion> ServiceInfo;
    friend bool operator==(const UploadServiceInfoT&, const UploadServiceInfoT&) = default;
};

struct UploadSessionInfoT
{
    std::optional<Schema::UUIDT> Session = Schema::UUIDT{};
    std::uint64_t OutOf = 0;
    std::optional<ServiceInfosUnion> ServiceInfo;
    std::optional<UploadAuthT> SessionAuth;
    friend bool operator==(const UploadSessionInfoT&, const UploadSessionInfoT&) = default;
};

struct UploadChunkInfoT
{
    std::uint64_t ChunkIndex = 0;
    std::optional<UploadServiceInfoT> ServiceInfo;
    std::optional<UploadAuthT> Auth;
    friend bool operator==(const UploadChunkInfoT&, const UploadChunkInfoT&) = default;
};

struct UploadChunkBodyT
{
    std::optional<std::vector<std::uint8_t>> Data;
    friend bool operator==(const UploadChunkBodyT&, const UploadChunkBodyT&) = default;
};

struct UploadChunkRequestT
{
    std::optional<UploadSessionInfoT> SessionInfo;
    std::optional<UploadChunkInfoT> ChunkInfo;
    std::optional<UploadAuthT> Auth;
    std::optional<UploadChunkBodyT> Body;

    // The finished bytes (builder of 65,536 bytes, no identifier, no size prefix).
    [[nodiscard]] std::vector<std::uint8_t> SerializeToBinary() const;
    // Reads finished bytes, verified first: bytes that are not a finished request fail with std::out_of_range
    // before anything is read. The result keeps no reference to the bytes.
    [[nodiscard]] static UploadChunkRequestT DeserializeFromBinary(std::span<const std::uint8_t> bytes);
    friend bool operator==(const UploadChunkRequestT&, const UploadChunkRequestT&) = default;
};

struct UploadChunkResponseT
{
    std::optional<UploadSessionInfoT> SessionInfo;
    std::optional<UploadChunkInfoT> ChunkInfo;
    ChunkStatus Status = ChunkStatus::none;
    std::optional<std::string> StatusMessage;

    [[nodiscard]] std::vector<std::uint8_t> SerializeToBinary() const;
    [[nodiscard]] static UploadChunkResponseT DeserializeFromBinary(std::span<const std::uint8_t> bytes);
    friend bool operator==(const UploadChunkResponseT&, const UploadChunkResponseT&) = default;
};

} // namespace Tulm::Schema::Upload
