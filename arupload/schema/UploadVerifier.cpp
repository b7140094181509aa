#include "arupload/schema/UploadVerifier.h"

#include "arupload/schema/UploadTables.h"

#include <flatbuffers/flatbuffers.h>

namespace Tulm::Schema::Upload
{

namespace
{

using flatbuffers::String;
using flatbuffers::Table;
using flatbuffers::Verifier;
using flatbuffers::voffset_t;

bool VerifyString(Verifier& verifier, const Table* table, voffset_t field)
{
    return table->VerifyOffset(verifier, field) && verifier.VerifyString(table->GetPointer<const String*>(field));
}

bool VerifyRequiredString(Verifier& verifier, const Table* table, voffset_t field)
{
    return table->VerifyOffsetRequired(verifier, field) &&
           verifier.VerifyString(table->GetPointer<const String*>(field));
}

template <typename Fn> bool VerifySubTable(Verifier& verifier, const Table* table, voffset_t field, Fn verifyTable)
{
    if (!table->VerifyOffset(verifier, field))
        return false;
    const auto* sub = table->GetPointer<const Table*>(field);
    return sub == nullptr || verifyTable(verifier, sub);
}

bool VerifyAnonymous(Verifier& verifier, const Table* table)
{
    return verifier.VerifyTableStart(reinterpret_cast<const std::uint8_t*>(table)) && verifier.EndTable();
}

bool VerifyServiceAccount(Verifier& verifier, const Table* table)
{
    using T = GCSServiceAccount;
    return verifier.VerifyTableStart(reinterpret_cast<const std::uint8_t*>(table)) &&
           VerifyRequiredString(verifier, table, T::kClientEmail) &&
           VerifyRequiredString(verifier, table, T::kPrivateKeyID) &&
           VerifyRequiredString(verifier, table, T::kPrivateKey) &&
           VerifyRequiredString(verifier, table, T::kTokenURI) && table->VerifyOffset(verifier, T::kScopes) &&
           verifier.VerifyVector(
               table->GetPointer<const flatbuffers::Vector<flatbuffers::Offset<String>>*>(T::kScopes)) &&
           verifier.VerifyVectorOfStrings(
               table->GetPointer<const flatbuffers::Vector<flatbuffers::Offset<String>>*>(T::kScopes)) &&
           VerifyString(verifier, table, T::kSubject) && verifier.EndTable();
}

bool VerifyGcsServiceInfo(Verifier& verifier, const Table* table)
{
    return verifier.VerifyTableStart(reinterpret_cast<const std::uint8_t*>(table)) &&
           VerifyString(verifier, table, GCSServiceInfo::kObject) &&
           VerifyString(verifier, table, GCSServiceInfo::kBucket) && verifier.EndTable();
}

bool VerifySignedAuth(Verifier& verifier, const Table* table)
{
    return verifier.VerifyTableStart(reinterpret_cast<const std::uint8_t*>(table)) &&
           VerifyString(verifier, table, GCSSignedAuth::kAuthorization) &&
           VerifyString(verifier, table, GCSSignedAuth::kDate) &&
           VerifyString(verifier, table, GCSSignedAuth::kSignedPayload) && verifier.EndTable();
}

bool VerifySignedWriteUrl(Verifier& verifier, const Table* table)
{
    return verifier.VerifyTableStart(reinterpret_cast<const std::uint8_t*>(table)) &&
           VerifySubTable(verifier, table, GCSSignedWriteURL::kWriteAuth, VerifySignedAuth) &&
           VerifySubTable(verifier, table, GCSSignedWriteURL::kDeleteAuth, VerifySignedAuth) && verifier.EndTable();
}

bool VerifySignedComposeUrl(Verifier& verifier, const Table* table)
{
    return verifier.VerifyTableStart(reinterpret_cast<const std::uint8_t*>(table)) &&
           VerifySubTable(verifier, table, GCSSignedComposeURL::kComposeAuth, VerifySignedAuth) && verifier.EndTable();
}

bool VerifyServiceAuthsMember(Verifier& verifier, const Table* member, std::uint8_t type)
{
    switch (static_cast<ServiceAuths>(type))
    {
    case ServiceAuths::Anonymous:
        return VerifyAnonymous(verifier, member);
    case ServiceAuths::GCSServiceAccount:
        return VerifyServiceAccount(verifier, member);
    case ServiceAuths::GCSSignedWriteURL:
        return VerifySignedWriteUrl(verifier, member);
    case ServiceAuths::GCSSignedComposeURL:
        return VerifySignedComposeUrl(verifier, member);
    case ServiceAuths::NONE:
        break;
    }
    return true; // NONE, or a code the schema does not list: its member is never read as a table
}

bool VerifyServiceInfosMember(Verifier& verifier, const Table* member, std::uint8_t type)
{
    if (static_cast<ServiceInfos>(type) == ServiceInfos::GCSServiceInfo)
        return VerifyGcsServiceInfo(verifier, member);
    return true;
}

template <typename Fn>
bool VerifyUnion(Verifier& verifier, const Table* table, voffset_t typeField, voffset_t valueField, Fn verifyMember)
{
    if (!table->VerifyField<std::uint8_t>(verifier, typeField, 1) || !table->VerifyOffset(verifier, valueField))
        return false;
    const auto* member = table->GetPointer<const Table*>(valueField);
    return member == nullptr || verifyMember(verifier, member, table->GetField<std::uint8_t>(typeField, 0));
}

bool VerifyUploadAuth(Verifier& verifier, const Table* table)
{
    return verifier.VerifyTableStart(reinterpret_cast<const std::uint8_t*>(table)) &&
           VerifyUnion(verifier, table, UploadAuth::kServiceAuthType, UploadAuth::kServiceAuth,
                       VerifyServiceAuthsMember) &&
           verifier.EndTable();
}

bool VerifyUploadServiceInfo(Verifier& verifier, const Table* table)
{
    return verifier.VerifyTableStart(reinterpret_cast<const std::uint8_t*>(table)) &&
           VerifyUnion(verifier, table, UploadServiceInfo::kServiceInfoType, UploadServiceInfo::kServiceInfo,
                       VerifyServiceInfosMember) &&
           verifier.EndTable();
}

bool VerifySessionInfo(Verifier& verifier, const Table* table)
{
    using T = UploadSessionInfo;
    return verifier.VerifyTableStart(reinterpret_cast<const std::uint8_t*>(table)) &&
           table->VerifyField<std::array<std::uint8_t, Schema::UUID::kSize>>(verifier, T::kSession,
                                                                             Schema::UUID::kAlignment) &&
           table->VerifyField<std::uint64_t>(verifier, T::kOutOf, 8) &&
           VerifyUnion(verifier, table, T::kServiceInfoType, T::kServiceInfo, VerifyServiceInfosMember) &&
           VerifySubTable(verifier, table, T::kSessionAuth, VerifyUploadAuth) && verifier.EndTable();
}

bool VerifyChunkInfo(Verifier& verifier, const Table* table)
{
    using T = UploadChunkInfo;
    return verifier.VerifyTableStart(reinterpret_cast<const std::uint8_t*>(table)) &&
           table->VerifyField<std::uint64_t>(verifier, T::kChunkIndex, 8) &&
           VerifySubTable(verifier, table, T::kServiceInfo, VerifyUploadServiceInfo) &&
           VerifySubTable(verifier, table, T::kAuth, VerifyUploadAuth) && verifier.EndTable();
}

bool VerifyChunkBody(Verifier& verifier, const Table* table)
{
    return verifier.VerifyTableStart(reinterpret_cast<const std::uint8_t*>(table)) &&
           table->VerifyOffset(verifier, UploadChunkBody::kData) &&
           verifier.VerifyVector(table->GetPointer<const flatbuffers::Vector<std::uint8_t>*>(UploadChunkBody::kData)) &&
           verifier.EndTable();
}

bool VerifyRequest(Verifier& verifier, const Table* table)
{
    using T = UploadChunkRequest;
    return verifier.VerifyTableStart(reinterpret_cast<const std::uint8_t*>(table)) &&
           VerifySubTable(verifier, table, T::kSessionInfo, VerifySessionInfo) &&
           VerifySubTable(verifier, table, T::kChunkInfo, VerifyChunkInfo) &&
           VerifySubTable(verifier, table, T::kAuth, VerifyUploadAuth) &&
           VerifySubTable(verifier, table, T::kBody, VerifyChunkBody) && verifier.EndTable();
}

bool VerifyResponse(Verifier& verifier, const Table* table)
{
    using T = UploadChunkResponse;
    return verifier.VerifyTableStart(reinterpret_cast<const std::uint8_t*>(table)) &&
           VerifySubTable(verifier, table, T::kSessionInfo, VerifySessionInfo) &&
           VerifySubTable(verifier, table, T::kChunkInfo, VerifyChunkInfo) &&
           table->VerifyField<std::int8_t>(verifier, T::kStatus, 1) &&
           VerifyString(verifier, table, T::kStatusMessage) && verifier.EndTable();
}

template <typename Fn> bool VerifyRoot(std::span<const std::uint8_t> bytes, Fn verifyTable)
{
    // The runtime's verifier takes a size below its maximum; a buffer that large is no chunk answer of ours.
    if (bytes.size() < sizeof(flatbuffers::uoffset_t) || bytes.size() >= FLATBUFFERS_MAX_BUFFER_SIZE)
        return false;
    Verifier verifier(bytes.data(), bytes.size());
    if (!verifier.VerifyOffset(0))
        return false;
    const auto* root = flatbuffers::GetRoot<Table>(bytes.data());
    return verifyTable(verifier, root);
}

} // namespace

bool VerifyUploadChunkRequestBuffer(std::span<const std::uint8_t> bytes)
{
    return VerifyRoot(bytes, VerifyRequest);
}

bool VerifyUploadChunkResponseBuffer(std::span<const std::uint8_t> bytes)
{
    return VerifyRoot(bytes, VerifyResponse);
}

} // namespace Tulm::Schema::Upload
