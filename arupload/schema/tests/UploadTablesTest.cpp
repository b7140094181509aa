#include "arupload/schema/UploadTables.h"

#include "Upload_generated.h"
#include "arupload/schema/InvalidOperation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace Tulm::Schema::Upload
{
namespace
{

using Bytes = std::vector<std::uint8_t>;

Bytes Finished(Builder& builder)
{
    return Bytes(builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize());
}

Bytes ResponseStoredOk()
{
    Builder builder(1024);
    const auto message = builder.CreateString("ok");
    const auto root = UploadChunkResponse::CreateUploadChunkResponse(builder, {}, {}, ChunkStatus::stored, message);
    UploadChunkResponse::FinishUploadChunkResponseBuffer(builder, root);
    return Finished(builder);
}

TEST(UploadTables, AResponseHasTheLayoutsBytes)
{
    // Root offset, the vtable (12 bytes: status at table byte 7, message at 8), the table, the string "ok".
    const Bytes expected{0x10, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00,
                         0x07, 0x00, 0x08, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02,
                         0x04, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x6F, 0x6B, 0x00, 0x00};
    EXPECT_EQ(ResponseStoredOk(), expected);

    flatbuffers::FlatBufferBuilder oracle(1024);
    const auto message = oracle.CreateString("ok");
    oracle.Finish(tulm::schema::upload::CreateUploadChunkResponse(oracle, 0, 0,
                                                                  tulm::schema::upload::ChunkStatus_stored, message));
    EXPECT_EQ(Finished(oracle), expected);
}

TEST(UploadTables, AFinishedBufferBeginsWithItsRootOffsetAndTheSizePrefixedFormWithItsLength)
{
    Builder builder(1024);
    const auto message = builder.CreateString("ok");
    const auto root = UploadChunkResponse::CreateUploadChunkResponse(builder, {}, {}, ChunkStatus::stored, message);
    UploadChunkResponse::FinishSizePrefixedUploadChunkResponseBuffer(builder, root);
    const Bytes prefixed = Finished(builder);
    const Bytes plain = ResponseStoredOk();

    ASSERT_EQ(prefixed.size(), plain.size() + 4);
    EXPECT_EQ(Bytes(prefixed.begin(), prefixed.begin() + 4), (Bytes{0x24, 0x00, 0x00, 0x00}));
    EXPECT_EQ(Bytes(prefixed.begin() + 4, prefixed.end()), plain);

    const auto buffer = ByteBuffer::Copy(prefixed);
    const UploadChunkResponse response(buffer, Schema::Table::SizePrefixedRootPosition(buffer));
    EXPECT_EQ(response.Status(), ChunkStatus::stored);
    EXPECT_EQ(response.StatusMessage(), "ok");
}

TEST(UploadTables, ReadsAResponseAndPointsItsBytesIntoTheBuffer)
{
    const auto buffer = ByteBuffer::Copy(ResponseStoredOk());
    const auto response = UploadChunkResponse::GetRootAsUploadChunkResponse(buffer);

    EXPECT_EQ(response.Position(), 16u); // the root offset
    EXPECT_EQ(response.Status(), ChunkStatus::stored);
    EXPECT_EQ(response.StatusMessage(), "ok");
    EXPECT_FALSE(response.SessionInfo().has_value());
    EXPECT_FALSE(response.ChunkInfo().has_value());
    const auto bytes = response.GetStatusMessageBytes();
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->data(), buffer.Array().data() + 32); // in place, after the 32-bit length
    EXPECT_EQ(response.GetStatusMessageArray(), (Bytes{'o', 'k'}));
}

TEST(UploadTables, AZeroChunkIndexIsNotStoredAndCannotBeMutated)
{
    Builder builder(1024);
    UploadChunkRequest::FinishUploadChunkRequestBuffer(
        builder,
        UploadChunkRequest::CreateUploadChunkRequest(builder, {}, UploadChunkInfo::CreateUploadChunkInfo(builder, 0)));
    Bytes bytes = Finished(builder);
    const Bytes before = bytes;

    auto info = UploadChunkRequest::GetRootAsUploadChunkRequest(ByteBuffer::Wrap(bytes)).ChunkInfo();
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->ChunkIndex(), 0u);
    EXPECT_FALSE(info->MutateChunkIndex(5));
    EXPECT_EQ(bytes, before);
}

TEST(UploadTables, AStoredChunkIndexIsMutatedInPlace)
{
    Builder builder(1024);
    UploadChunkRequest::FinishUploadChunkRequestBuffer(
        builder,
        UploadChunkRequest::CreateUploadChunkRequest(builder, {}, UploadChunkInfo::CreateUploadChunkInfo(builder, 3)));
    Bytes bytes = Finished(builder);

    auto info = UploadChunkRequest::GetRootAsUploadChunkRequest(ByteBuffer::Wrap(bytes)).ChunkInfo();
    ASSERT_TRUE(info.has_value());
    EXPECT_TRUE(info->MutateChunkIndex(9));
    EXPECT_EQ(flatbuffers::GetRoot<tulm::schema::upload::UploadChunkRequest>(bytes.data())->chunkInfo()->chunkIndex(),
              9u);
}

TEST(UploadTables, AZeroOutOfAndANoneStatusAreNotStoredEither)
{
    Builder builder(1024);
    const auto start = UploadSessionInfo::StartUploadSessionInfo(builder);
    UploadSessionInfo::AddOutOf(builder, 0);
    const auto sessionInfo = UploadSessionInfo::EndUploadSessionInfo(builder, start);
    UploadChunkResponse::FinishUploadChunkResponseBuffer(
        builder, UploadChunkResponse::CreateUploadChunkResponse(builder, sessionInfo, {}, ChunkStatus::none));
    Bytes bytes = Finished(builder);

    auto response = UploadChunkResponse::GetRootAsUploadChunkResponse(ByteBuffer::Wrap(bytes));
    auto info = response.SessionInfo();
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->OutOf(), 0u);
    EXPECT_FALSE(info->MutateOutOf(4));
    EXPECT_EQ(response.Status(), ChunkStatus::none);
    EXPECT_FALSE(response.MutateStatus(ChunkStatus::rejected));
}

TEST(UploadTables, ASessionInfoWithoutAddSessionHasNoSession)
{
    Builder builder(1024);
    const auto start = UploadSessionInfo::StartUploadSessionInfo(builder);
    UploadSessionInfo::AddOutOf(builder, 3);
    builder.Finish(UploadSessionInfo::EndUploadSessionInfo(builder, start));

    const auto info = UploadSessionInfo::GetRootAsUploadSessionInfo(FinishedBuffer(builder));
    EXPECT_FALSE(info.Session().has_value());
    EXPECT_EQ(info.OutOf(), 3u);
}

TEST(UploadTables, AUuidIsSixteenBytesUpperFirst)
{
    Builder builder(1024);
    const auto start = UploadSessionInfo::StartUploadSessionInfo(builder);
    UploadSessionInfo::AddSession(builder, Schema::UUID::CreateUUID(builder, 1, 2));
    builder.Finish(UploadSessionInfo::EndUploadSessionInfo(builder, start));
    const Bytes bytes = Finished(builder);

    const auto info = UploadSessionInfo::GetRootAsUploadSessionInfo(ByteBuffer::Copy(bytes));
    const auto session = info.Session();
    ASSERT_TRUE(session.has_value());
    EXPECT_EQ(session->Upper(), 1u);
    EXPECT_EQ(session->Lower(), 2u);
    EXPECT_EQ(session->Position() % 8, 0u);
    const Bytes expected{1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Bytes(bytes.begin() + static_cast<long>(session->Position()),
                    bytes.begin() + static_cast<long>(session->Position()) + 16),
              expected);

    const auto* oracle = flatbuffers::GetRoot<tulm::schema::upload::UploadSessionInfo>(bytes.data());
    ASSERT_NE(oracle->session(), nullptr);
    EXPECT_EQ(oracle->session()->upper(), 1u);
    EXPECT_EQ(oracle->session()->lower(), 2u);
}

TEST(UploadTables, AUuidMustBeWrittenJustBeforeItsAdd)
{
    Builder builder(1024);
    static_cast<void>(UploadSessionInfo::StartUploadSessionInfo(builder));
    const auto uuid = Schema::UUID::CreateUUID(builder, 1, 2);
    UploadSessionInfo::AddOutOf(builder, 7);
    try
    {
        UploadSessionInfo::AddSession(builder, uuid);
        FAIL() << "the misplaced struct was added";
    }
    catch (const Schema::InvalidOperation& error)
    {
        EXPECT_STREQ(error.what(), "FlatBuffers: struct must be serialized inline.");
    }
}

TEST(UploadTables, UuidHalvesAreMutatedInPlace)
{
    Builder builder(1024);
    const auto start = UploadSessionInfo::StartUploadSessionInfo(builder);
    UploadSessionInfo::AddSession(builder, Schema::UUID::CreateUUID(builder, 1, 2));
    builder.Finish(UploadSessionInfo::EndUploadSessionInfo(builder, start));
    Bytes bytes = Finished(builder);

    auto session = UploadSessionInfo::GetRootAsUploadSessionInfo(ByteBuffer::Wrap(bytes)).Session();
    ASSERT_TRUE(session.has_value());
    session->MutateUpper(0x1122334455667788ULL);
    session->MutateLower(9);
    const auto* oracle = flatbuffers::GetRoot<tulm::schema::upload::UploadSessionInfo>(bytes.data());
    EXPECT_EQ(oracle->session()->upper(), 0x1122334455667788ULL);
    EXPECT_EQ(oracle->session()->lower(), 9u);
}

TEST(UploadTables, AnEmptyBodyHasAPresentVectorAndAnAbsentOneNone)
{
    Builder empty(1024);
    empty.Finish(UploadChunkBody::CreateUploadChunkBody(empty, UploadChunkBody::CreateDataVector(empty, {})));
    Builder absent(1024);
    absent.Finish(UploadChunkBody::CreateUploadChunkBody(absent));

    const auto withEmpty = UploadChunkBody::GetRootAsUploadChunkBody(FinishedBuffer(empty));
    const auto without = UploadChunkBody::GetRootAsUploadChunkBody(FinishedBuffer(absent));
    EXPECT_EQ(withEmpty.DataLength(), 0u);
    EXPECT_EQ(without.DataLength(), 0u);
    ASSERT_TRUE(withEmpty.GetDataBytes().has_value());
    EXPECT_TRUE(withEmpty.GetDataBytes()->empty());
    EXPECT_FALSE(without.GetDataBytes().has_value());
    EXPECT_FALSE(without.GetDataArray().has_value());
    EXPECT_EQ(without.Data(0), 0);
    EXPECT_EQ(without.Data(1000), 0);
}

TEST(UploadTables, DataVectorsKeepTheOrderGivenWhicheverWayTheyAreWritten)
{
    const std::array<std::uint8_t, 5> data{10, 20, 30, 40, 50};
    for (const bool block : {false, true})
    {
        Builder builder(1024);
        const auto vector = block ? UploadChunkBody::CreateDataVectorBlock(builder, data)
                                  : UploadChunkBody::CreateDataVector(builder, data);
        builder.Finish(UploadChunkBody::CreateUploadChunkBody(builder, vector));
        Bytes bytes = Finished(builder);

        auto body = UploadChunkBody::GetRootAsUploadChunkBody(ByteBuffer::Wrap(bytes));
        EXPECT_EQ(body.DataLength(), 5u);
        EXPECT_EQ(body.GetDataArray(), (Bytes{10, 20, 30, 40, 50}));
        EXPECT_EQ(body.Data(4), 50);
        EXPECT_THROW(static_cast<void>(body.Data(5)), std::out_of_range);
        EXPECT_TRUE(body.MutateData(0, 11));
        const auto* oracle = flatbuffers::GetRoot<tulm::schema::upload::UploadChunkBody>(bytes.data());
        EXPECT_EQ(oracle->data()->Get(0), 11);
    }
}

TEST(UploadTables, AStartedDataVectorIsFilledFromTheLastByte)
{
    Builder builder(1024);
    UploadChunkBody::StartDataVector(builder, 3);
    for (std::uint8_t value : {3, 2, 1})
        builder.PushElement(value);
    const VectorOffset<std::uint8_t> vector(builder.EndVector(3));
    builder.Finish(UploadChunkBody::CreateUploadChunkBody(builder, vector));

    EXPECT_EQ(UploadChunkBody::GetRootAsUploadChunkBody(FinishedBuffer(builder)).GetDataArray(), (Bytes{1, 2, 3}));
}

Bytes Account(bool withScopes)
{
    Builder builder(1024);
    const auto email = builder.CreateString("svc@example.invalid");
    const auto keyId = builder.CreateString("k1");
    const auto key = builder.CreateString("-----KEY-----");
    const auto token = builder.CreateString("https://token.invalid");
    VectorOffset<StringOffset> scopes;
    if (withScopes)
    {
        const std::array<StringOffset, 2> names{builder.CreateString("read"), builder.CreateString("write")};
        scopes = GCSServiceAccount::CreateScopesVector(builder, names);
    }
    builder.Finish(GCSServiceAccount::CreateGCSServiceAccount(builder, email, keyId, key, token, scopes));
    return Finished(builder);
}

TEST(UploadTables, ScopesReadInOrderAndAreNoneWhenAbsent)
{
    const auto with = GCSServiceAccount::GetRootAsGCSServiceAccount(ByteBuffer::Copy(Account(true)));
    EXPECT_EQ(with.ScopesLength(), 2u);
    EXPECT_EQ(with.Scopes(0), "read");
    EXPECT_EQ(with.Scopes(1), "write");
    EXPECT_EQ(with.ClientEmail(), "svc@example.invalid");
    EXPECT_FALSE(with.Subject().has_value());

    const auto without = GCSServiceAccount::GetRootAsGCSServiceAccount(ByteBuffer::Copy(Account(false)));
    EXPECT_EQ(without.ScopesLength(), 0u);
    EXPECT_FALSE(without.Scopes(0).has_value());
    EXPECT_FALSE(without.Scopes(17).has_value());
}

TEST(UploadTables, AnAccountBuildsTheSameBytesAsTheSchemaCompilersBuilder)
{
    flatbuffers::FlatBufferBuilder oracle(1024);
    const auto email = oracle.CreateString("svc@example.invalid");
    const auto keyId = oracle.CreateString("k1");
    const auto key = oracle.CreateString("-----KEY-----");
    const auto token = oracle.CreateString("https://token.invalid");
    const std::vector<flatbuffers::Offset<flatbuffers::String>> names{oracle.CreateString("read"),
                                                                      oracle.CreateString("write")};
    const auto scopes = oracle.CreateVector(names);
    oracle.Finish(tulm::schema::upload::CreateGCSServiceAccount(oracle, email, keyId, key, token, scopes));

    EXPECT_EQ(Account(true), Finished(oracle));
}

TEST(UploadTables, AnAccountWithoutItsPrivateKeyNamesVtableByteEight)
{
    Builder builder(1024);
    const auto email = builder.CreateString("svc@example.invalid");
    const auto keyId = builder.CreateString("k1");
    const auto start = GCSServiceAccount::StartGCSServiceAccount(builder);
    GCSServiceAccount::AddClientEmail(builder, email);
    GCSServiceAccount::AddPrivateKeyID(builder, keyId);
    try
    {
        GCSServiceAccount::EndGCSServiceAccount(builder, start);
        FAIL() << "the account was ended without its key";
    }
    catch (const Schema::InvalidOperation& error)
    {
        EXPECT_STREQ(error.what(), "FlatBuffers: field 8 must be set");
    }
}

TEST(UploadTables, TheFirstMissingRequiredFieldIsTheOneNamed)
{
    struct Case
    {
        bool Email, KeyId, Key, Token;
        const char* Message;
    };
    const std::array<Case, 4> cases{{
        {false, false, false, false, "FlatBuffers: field 4 must be set"},
        {true, false, true, true, "FlatBuffers: field 6 must be set"},
        {true, true, true, false, "FlatBuffers: field 10 must be set"},
        {false, true, true, true, "FlatBuffers: field 4 must be set"},
    }};
    for (const auto& c : cases)
    {
        Builder builder(1024);
        const auto text = builder.CreateString("x");
        try
        {
            GCSServiceAccount::CreateGCSServiceAccount(builder, c.Email ? text : StringOffset{},
                                                       c.KeyId ? text : StringOffset{}, c.Key ? text : StringOffset{},
                                                       c.Token ? text : StringOffset{});
            ADD_FAILURE() << c.Message << ": nothing was raised";
        }
        catch (const Schema::InvalidOperation& error)
        {
            EXPECT_STREQ(error.what(), c.Message);
        }
    }
}

TEST(UploadTables, AnUnlistedUnionCodeReadsBackAsThatCode)
{
    Builder builder(1024);
    builder.Finish(UploadAuth::CreateUploadAuth(builder, static_cast<ServiceAuths>(7)));

    const auto auth = UploadAuth::GetRootAsUploadAuth(FinishedBuffer(builder));
    EXPECT_EQ(static_cast<int>(auth.ServiceAuthType()), 7);
    EXPECT_FALSE(auth.ServiceAuth<GCSSignedWriteURL>().has_value());
    EXPECT_EQ(EnumName(auth.ServiceAuthType()), "");
}

// A whole chunk request, built with every field, as the upload service builds one.
Bytes FullRequest(Builder& builder)
{
    const auto bucket = builder.CreateString("bucket");
    const auto object = builder.CreateString("target/object");
    const auto target = GCSServiceInfo::CreateGCSServiceInfo(builder, object, bucket);
    const auto composeText = builder.CreateString("compose-auth");
    const auto composeDate = builder.CreateString("compose-date");
    const auto compose = GCSSignedComposeURL::CreateGCSSignedComposeURL(
        builder, GCSSignedAuth::CreateGCSSignedAuth(builder, composeText, composeDate));
    const auto sessionAuth = UploadAuth::CreateUploadAuth(builder, ServiceAuths::GCSSignedComposeURL, compose.Union());
    const auto start = UploadSessionInfo::StartUploadSessionInfo(builder);
    UploadSessionInfo::AddSession(builder, Schema::UUID::CreateUUID(builder, 5, 6));
    UploadSessionInfo::AddServiceInfoType(builder, ServiceInfos::GCSServiceInfo);
    UploadSessionInfo::AddServiceInfo(builder, target.Union());
    UploadSessionInfo::AddSessionAuth(builder, sessionAuth);
    UploadSessionInfo::AddOutOf(builder, 3);
    const auto sessionInfo = UploadSessionInfo::EndUploadSessionInfo(builder, start);

    const auto chunkObject = builder.CreateString("chunks/1");
    const auto chunkTarget = UploadServiceInfo::CreateUploadServiceInfo(
        builder, ServiceInfos::GCSServiceInfo,
        GCSServiceInfo::CreateGCSServiceInfo(builder, chunkObject, bucket).Union());
    const auto writeText = builder.CreateString("write-auth");
    const auto deleteText = builder.CreateString("delete-auth");
    const auto write = GCSSignedWriteURL::CreateGCSSignedWriteURL(
        builder, GCSSignedAuth::CreateGCSSignedAuth(builder, writeText, composeDate),
        GCSSignedAuth::CreateGCSSignedAuth(builder, deleteText, composeDate));
    const auto chunkAuth = UploadAuth::CreateUploadAuth(builder, ServiceAuths::GCSSignedWriteURL, write.Union());
    const auto chunkInfo = UploadChunkInfo::CreateUploadChunkInfo(builder, 1, chunkTarget, chunkAuth);
    const std::array<std::uint8_t, 4> data{0xDE, 0xAD, 0xBE, 0xEF};
    const auto body = UploadChunkBody::CreateUploadChunkBody(builder, UploadChunkBody::CreateDataVector(builder, data));
    UploadChunkRequest::FinishUploadChunkRequestBuffer(
        builder, UploadChunkRequest::CreateUploadChunkRequest(builder, sessionInfo, chunkInfo, chunkAuth, body));
    return Finished(builder);
}

TEST(UploadTables, TheSchemaCompilersReaderReadsAWholeRequest)
{
    Builder builder(1024);
    const Bytes bytes = FullRequest(builder);

    flatbuffers::Verifier verifier(bytes.data(), bytes.size());
    ASSERT_TRUE(verifier.VerifyBuffer<tulm::schema::upload::UploadChunkRequest>(nullptr));
    const auto* request = flatbuffers::GetRoot<tulm::schema::upload::UploadChunkRequest>(bytes.data());
    EXPECT_EQ(request->sessionInfo()->outOf(), 3u);
    EXPECT_EQ(request->sessionInfo()->session()->upper(), 5u);
    EXPECT_EQ(request->sessionInfo()->serviceInfo_as_GCSServiceInfo()->object()->str(), "target/object");
    EXPECT_EQ(request->sessionInfo()->sessionAuth()->serviceAuth_as_GCSSignedComposeURL()->composeAuth()->date()->str(),
              "compose-date");
    EXPECT_EQ(request->chunkInfo()->chunkIndex(), 1u);
    EXPECT_EQ(request->auth()->serviceAuth_as_GCSSignedWriteURL()->deleteAuth()->authorization()->str(), "delete-auth");
    EXPECT_EQ(request->body()->data()->size(), 4u);
}

TEST(UploadTables, ReadsAWholeRequestThatTheSchemaCompilersBuilderWrote)
{
    flatbuffers::FlatBufferBuilder oracle(1024);
    namespace U = tulm::schema::upload;
    const auto bucket = oracle.CreateString("bucket");
    const auto object = oracle.CreateString("chunks/2");
    const auto target = U::CreateUploadServiceInfo(oracle, U::ServiceInfos_GCSServiceInfo,
                                                   U::CreateGCSServiceInfo(oracle, object, bucket).Union());
    const tulm::schema::UUID uuid(7, 8);
    const auto sessionInfo = U::CreateUploadSessionInfo(oracle, &uuid, 4);
    const std::vector<std::uint8_t> data{1, 2, 3};
    const auto body = U::CreateUploadChunkBody(oracle, oracle.CreateVector(data));
    oracle.Finish(
        U::CreateUploadChunkRequest(oracle, sessionInfo, U::CreateUploadChunkInfo(oracle, 2, target), 0, body));

    const auto request = UploadChunkRequest::GetRootAsUploadChunkRequest(
        ByteBuffer::Copy({oracle.GetBufferPointer(), oracle.GetSize()}));
    ASSERT_TRUE(request.SessionInfo().has_value());
    EXPECT_EQ(request.SessionInfo()->OutOf(), 4u);
    ASSERT_TRUE(request.SessionInfo()->Session().has_value());
    EXPECT_EQ(request.SessionInfo()->Session()->Upper(), 7u);
    EXPECT_EQ(request.SessionInfo()->Session()->Lower(), 8u);
    ASSERT_TRUE(request.ChunkInfo().has_value());
    EXPECT_EQ(request.ChunkInfo()->ChunkIndex(), 2u);
    const auto chunkTarget = request.ChunkInfo()->ServiceInfo();
    ASSERT_TRUE(chunkTarget.has_value());
    EXPECT_EQ(chunkTarget->ServiceInfoType(), ServiceInfos::GCSServiceInfo);
    EXPECT_EQ(chunkTarget->ServiceInfo<GCSServiceInfo>()->Object(), "chunks/2");
    EXPECT_EQ(chunkTarget->ServiceInfo<GCSServiceInfo>()->Bucket(), "bucket");
    EXPECT_FALSE(request.Auth().has_value());
    EXPECT_EQ(request.Body()->GetDataArray(), (Bytes{1, 2, 3}));
}

TEST(UploadTables, AChunkRequestBuildsTheSameBytesAsTheSchemaCompilersBuilder)
{
    // Every create operation's add order meets the oracle's here (the session information, built by hand with its
    // struct first, is left out: its order is the upload service's own).
    Builder ours(1024);
    {
        const auto bucket = ours.CreateString("bucket");
        const auto object = ours.CreateString("chunks/1");
        const auto target = UploadServiceInfo::CreateUploadServiceInfo(
            ours, ServiceInfos::GCSServiceInfo, GCSServiceInfo::CreateGCSServiceInfo(ours, object, bucket).Union());
        const auto writeText = ours.CreateString("write-auth");
        const auto writeDate = ours.CreateString("write-date");
        const auto deleteText = ours.CreateString("delete-auth");
        const auto deleteDate = ours.CreateString("delete-date");
        const auto writeAuth = GCSSignedAuth::CreateGCSSignedAuth(ours, writeText, writeDate);
        const auto deleteAuth = GCSSignedAuth::CreateGCSSignedAuth(ours, deleteText, deleteDate);
        const auto auth = UploadAuth::CreateUploadAuth(
            ours, ServiceAuths::GCSSignedWriteURL,
            GCSSignedWriteURL::CreateGCSSignedWriteURL(ours, writeAuth, deleteAuth).Union());
        const auto chunkInfo = UploadChunkInfo::CreateUploadChunkInfo(ours, 7, target, auth);
        const std::array<std::uint8_t, 5> data{9, 8, 7, 6, 5};
        const auto body = UploadChunkBody::CreateUploadChunkBody(ours, UploadChunkBody::CreateDataVector(ours, data));
        UploadChunkRequest::FinishUploadChunkRequestBuffer(
            ours, UploadChunkRequest::CreateUploadChunkRequest(ours, {}, chunkInfo, auth, body));
    }
    flatbuffers::FlatBufferBuilder oracle(1024);
    {
        namespace U = tulm::schema::upload;
        const auto bucket = oracle.CreateString("bucket");
        const auto object = oracle.CreateString("chunks/1");
        const auto target = U::CreateUploadServiceInfo(oracle, U::ServiceInfos_GCSServiceInfo,
                                                       U::CreateGCSServiceInfo(oracle, object, bucket).Union());
        const auto writeText = oracle.CreateString("write-auth");
        const auto writeDate = oracle.CreateString("write-date");
        const auto deleteText = oracle.CreateString("delete-auth");
        const auto deleteDate = oracle.CreateString("delete-date");
        const auto writeAuth = U::CreateGCSSignedAuth(oracle, writeText, writeDate);
        const auto deleteAuth = U::CreateGCSSignedAuth(oracle, deleteText, deleteDate);
        const auto auth = U::CreateUploadAuth(oracle, U::ServiceAuths_GCSSignedWriteURL,
                                              U::CreateGCSSignedWriteURL(oracle, writeAuth, deleteAuth).Union());
        const auto chunkInfo = U::CreateUploadChunkInfo(oracle, 7, target, auth);
        const std::vector<std::uint8_t> data{9, 8, 7, 6, 5};
        const auto body = U::CreateUploadChunkBody(oracle, oracle.CreateVector(data));
        oracle.Finish(U::CreateUploadChunkRequest(oracle, 0, chunkInfo, auth, body));
    }
    EXPECT_EQ(Finished(ours), Finished(oracle));
}

TEST(UploadTables, ReadsOutsideTheBufferFailAsOutOfRange)
{
    const Bytes bytes = ResponseStoredOk();
    const struct
    {
        const char* Name;
        Bytes Data;
    } cases[] = {
        {"empty", {}},
        {"root offset cut", {0x10, 0x00}},
        {"root past the end", {0xF0, 0x00, 0x00, 0x00}},
        {"cut before the string", Bytes(bytes.begin(), bytes.begin() + 30)},
    };
    for (const auto& c : cases)
    {
        EXPECT_THROW(
            {
                const auto response = UploadChunkResponse::GetRootAsUploadChunkResponse(ByteBuffer::Copy(c.Data));
                static_cast<void>(response.StatusMessage());
            },
            std::out_of_range)
            << c.Name;
    }
}

TEST(UploadTables, AReadOnlyBufferRefusesMutation)
{
    const Bytes bytes = ResponseStoredOk();
    auto response = UploadChunkResponse::GetRootAsUploadChunkResponse(ByteBuffer::WrapReadOnly(bytes));
    EXPECT_THROW(static_cast<void>(response.MutateStatus(ChunkStatus::rejected)), std::logic_error);
    EXPECT_EQ(response.Status(), ChunkStatus::stored);
}

} // namespace
} // namespace Tulm::Schema::Upload
