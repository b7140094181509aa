#include "arupload/schema/UploadObjects.h"

#include "Upload_generated.h"
#include "arupload/schema/InvalidOperation.h"
#include "arupload/schema/UploadTables.h"
#include "arupload/schema/UploadVerifier.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Tulm::Schema::Upload
{
namespace
{

using Bytes = std::vector<std::uint8_t>;

template <typename Accessor, typename Object> Bytes PackAlone(const Object& obj)
{
    Builder builder(1024);
    builder.Finish(Accessor::Pack(builder, &obj));
    return Bytes(builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize());
}

template <typename Accessor> Accessor RootOf(const Bytes& bytes)
{
    const auto buffer = ByteBuffer::Copy(bytes);
    return Accessor(buffer, Schema::Table::RootPosition(buffer));
}

TEST(UploadObjects, ANewSessionInfoPacksAPresentZeroSession)
{
    const auto bytes = PackAlone<UploadSessionInfo>(UploadSessionInfoT{});

    const auto session = RootOf<UploadSessionInfo>(bytes).Session();
    ASSERT_TRUE(session.has_value());
    EXPECT_EQ(session->Upper(), 0u);
    EXPECT_EQ(session->Lower(), 0u);
}

TEST(UploadObjects, UnpackingASessionInfoWithoutSessionGivesNoneNotZero)
{
    Builder builder(1024);
    const auto start = UploadSessionInfo::StartUploadSessionInfo(builder);
    UploadSessionInfo::AddOutOf(builder, 2);
    builder.Finish(UploadSessionInfo::EndUploadSessionInfo(builder, start));

    const auto obj = UploadSessionInfo::GetRootAsUploadSessionInfo(FinishedBuffer(builder)).UnPack();
    EXPECT_FALSE(obj.Session.has_value());
    EXPECT_EQ(obj.OutOf, 2u);
    ASSERT_TRUE(obj.ServiceInfo.has_value()); // a union always unpacks to a holder
    EXPECT_EQ(obj.ServiceInfo->Type, ServiceInfos::NONE);
    EXPECT_FALSE(obj.SessionAuth.has_value());
}

TEST(UploadObjects, ABodyWithoutDataUnpacksToAnEmptyListThatPacksAsPresent)
{
    const auto absent = PackAlone<UploadChunkBody>(UploadChunkBodyT{});
    EXPECT_FALSE(RootOf<UploadChunkBody>(absent).GetDataBytes().has_value()); // none packs without the field

    const auto obj = RootOf<UploadChunkBody>(absent).UnPack();
    ASSERT_TRUE(obj.Data.has_value());
    EXPECT_TRUE(obj.Data->empty());

    const auto repacked = PackAlone<UploadChunkBody>(obj);
    const auto bytes = RootOf<UploadChunkBody>(repacked).GetDataBytes();
    ASSERT_TRUE(bytes.has_value());
    EXPECT_TRUE(bytes->empty());
}

TEST(UploadObjects, AnAccountWithoutScopesComesBackWithAnEmptyScopesVector)
{
    GCSServiceAccountT account{.ClientEmail = "svc@example.invalid",
                               .PrivateKeyID = "k",
                               .PrivateKey = "secret",
                               .TokenURI = "https://token.invalid",
                               .Scopes = std::nullopt,
                               .Subject = std::nullopt};
    const auto first = PackAlone<GCSServiceAccount>(account);
    const auto obj = RootOf<GCSServiceAccount>(first).UnPack();
    ASSERT_TRUE(obj.Scopes.has_value());
    EXPECT_TRUE(obj.Scopes->empty());
    EXPECT_FALSE(obj.Subject.has_value());

    const auto second = PackAlone<GCSServiceAccount>(obj);
    const auto* oracle = flatbuffers::GetRoot<tulm::schema::upload::GCSServiceAccount>(second.data());
    ASSERT_NE(oracle->scopes(), nullptr);
    EXPECT_EQ(oracle->scopes()->size(), 0u);
    EXPECT_EQ(flatbuffers::GetRoot<tulm::schema::upload::GCSServiceAccount>(first.data())->scopes(), nullptr);
}

TEST(UploadObjects, PackingAnAccountWithoutItsKeyFailsAtItsEnd)
{
    const GCSServiceAccountT account{.ClientEmail = "a",
                                     .PrivateKeyID = "b",
                                     .PrivateKey = std::nullopt,
                                     .TokenURI = "d",
                                     .Scopes = std::nullopt,
                                     .Subject = std::nullopt};
    Builder builder(1024);
    try
    {
        GCSServiceAccount::Pack(builder, &account);
        FAIL() << "packed without the key";
    }
    catch (const Schema::InvalidOperation& error)
    {
        EXPECT_STREQ(error.what(), "FlatBuffers: field 8 must be set");
    }
}

TEST(UploadObjects, AnUnlistedUnionCodeUnpacksWithoutValueAndPacksBackTheSame)
{
    Builder builder(1024);
    const auto member = GCSSignedComposeURL::CreateGCSSignedComposeURL(builder);
    builder.Finish(UploadAuth::CreateUploadAuth(builder, static_cast<ServiceAuths>(7), member.Union()));

    const auto obj = UploadAuth::GetRootAsUploadAuth(FinishedBuffer(builder)).UnPack();
    ASSERT_TRUE(obj.ServiceAuth.has_value());
    EXPECT_EQ(static_cast<int>(obj.ServiceAuth->Type), 7);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(obj.ServiceAuth->Value));

    const auto repacked = RootOf<UploadAuth>(PackAlone<UploadAuth>(obj));
    EXPECT_EQ(static_cast<int>(repacked.ServiceAuthType()), 7);
    EXPECT_FALSE(repacked.ServiceAuth<Anonymous>().has_value());
}

TEST(UploadObjects, AHolderWhoseValueIsOfAnotherClassPacksTheCodeWithoutValue)
{
    UploadAuthT auth;
    auth.ServiceAuth = ServiceAuthsUnion{.Type = ServiceAuths::GCSSignedWriteURL, .Value = AnonymousT{}};
    EXPECT_EQ(auth.ServiceAuth->AsGCSSignedWriteURL(), nullptr);
    EXPECT_NE(auth.ServiceAuth->AsAnonymous(), nullptr);

    const auto table = RootOf<UploadAuth>(PackAlone<UploadAuth>(auth));
    EXPECT_EQ(table.ServiceAuthType(), ServiceAuths::GCSSignedWriteURL);
    EXPECT_FALSE(table.ServiceAuth<GCSSignedWriteURL>().has_value());
    const auto back = table.UnPack();
    EXPECT_EQ(back.ServiceAuth->Type, ServiceAuths::GCSSignedWriteURL);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(back.ServiceAuth->Value));
}

TEST(UploadObjects, AnAuthWithoutHolderPacksNoneAndUnpacksToANoneHolder)
{
    const auto table = RootOf<UploadAuth>(PackAlone<UploadAuth>(UploadAuthT{}));
    EXPECT_EQ(table.ServiceAuthType(), ServiceAuths::NONE);

    const auto back = table.UnPack();
    ASSERT_TRUE(back.ServiceAuth.has_value());
    EXPECT_EQ(back.ServiceAuth->Type, ServiceAuths::NONE);
}

UploadChunkRequestT FullRequest()
{
    UploadChunkRequestT request;
    UploadSessionInfoT session;
    session.Session = Schema::UUIDT{.Upper = 11, .Lower = 12};
    session.OutOf = 3;
    session.ServiceInfo = ServiceInfosUnion{.Type = ServiceInfos::GCSServiceInfo,
                                            .Value = GCSServiceInfoT{.Object = "t/o", .Bucket = "b"}};
    session.SessionAuth =
        UploadAuthT{.ServiceAuth = ServiceAuthsUnion{
                        .Type = ServiceAuths::GCSSignedComposeURL,
                        .Value = GCSSignedComposeURLT{.ComposeAuth = GCSSignedAuthT{.Authorization = "c-auth",
                                                                                    .Date = "c-date",
                                                                                    .SignedPayload = std::nullopt}}}};
    request.SessionInfo = session;
    request.ChunkInfo = UploadChunkInfoT{
        .ChunkIndex = 2,
        .ServiceInfo = UploadServiceInfoT{.ServiceInfo = ServiceInfosUnion{.Type = ServiceInfos::GCSServiceInfo,
                                                                           .Value = GCSServiceInfoT{.Object = "c/2",
                                                                                                    .Bucket = "b"}}},
        .Auth = UploadAuthT{
            .ServiceAuth = ServiceAuthsUnion{
                .Type = ServiceAuths::GCSSignedWriteURL,
                .Value = GCSSignedWriteURLT{
                    .WriteAuth = GCSSignedAuthT{.Authorization = "w", .Date = "", .SignedPayload = std::nullopt},
                    .DeleteAuth = std::nullopt}}}};
    request.Body = UploadChunkBodyT{.Data = Bytes{1, 2, 3, 0, 255}};
    return request;
}

TEST(UploadObjects, ARequestSurvivesSerialisation)
{
    const auto request = FullRequest();
    const auto bytes = request.SerializeToBinary();

    EXPECT_EQ(UploadChunkRequestT::DeserializeFromBinary(bytes), request);
    flatbuffers::Verifier verifier(bytes.data(), bytes.size());
    EXPECT_TRUE(verifier.VerifyBuffer<tulm::schema::upload::UploadChunkRequest>(nullptr));
    EXPECT_EQ(flatbuffers::GetRoot<tulm::schema::upload::UploadChunkRequest>(bytes.data())
                  ->chunkInfo()
                  ->auth()
                  ->serviceAuth_as_GCSSignedWriteURL()
                  ->writeAuth()
                  ->date()
                  ->str(),
              ""); // an empty string stays present
}

TEST(UploadObjects, NoneListsAndHoldersComeBackEmpty)
{
    UploadChunkRequestT request;
    request.ChunkInfo = UploadChunkInfoT{.ChunkIndex = 0, .ServiceInfo = UploadServiceInfoT{}, .Auth = std::nullopt};
    request.Body = UploadChunkBodyT{};

    const auto back = UploadChunkRequestT::DeserializeFromBinary(request.SerializeToBinary());
    EXPECT_NE(back, request);
    ASSERT_TRUE(back.ChunkInfo && back.ChunkInfo->ServiceInfo && back.ChunkInfo->ServiceInfo->ServiceInfo);
    EXPECT_EQ(back.ChunkInfo->ServiceInfo->ServiceInfo->Type, ServiceInfos::NONE);
    ASSERT_TRUE(back.Body && back.Body->Data);
    EXPECT_TRUE(back.Body->Data->empty());
    EXPECT_FALSE(back.SessionInfo.has_value());
    EXPECT_FALSE(back.Auth.has_value());
}

TEST(UploadObjects, AResponseSurvivesSerialisation)
{
    UploadChunkResponseT response;
    response.Status = ChunkStatus::rejected;
    response.StatusMessage = "bad signature";
    response.ChunkInfo = UploadChunkInfoT{.ChunkIndex = 1, .ServiceInfo = std::nullopt, .Auth = std::nullopt};

    EXPECT_EQ(UploadChunkResponseT::DeserializeFromBinary(response.SerializeToBinary()), response);
}

TEST(UploadObjects, DeserialisingBytesThatAreNoBufferFailsAsOutOfRange)
{
    const auto bytes = FullRequest().SerializeToBinary();
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        const Bytes cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
        EXPECT_THROW(static_cast<void>(UploadChunkRequestT::DeserializeFromBinary(cut)), std::out_of_range)
            << "cut at " << length;
    }
    Bytes wrongRoot = bytes;
    wrongRoot[0] = 0xFF;
    EXPECT_THROW(static_cast<void>(UploadChunkRequestT::DeserializeFromBinary(wrongRoot)), std::out_of_range);
    const Bytes garbage(64, 0xAB);
    EXPECT_THROW(static_cast<void>(UploadChunkResponseT::DeserializeFromBinary(garbage)), std::out_of_range);
}

TEST(UploadObjects, TheVerifierAcceptsTheSchemaCompilersBuffersAndRefusesAMissingRequiredField)
{
    flatbuffers::FlatBufferBuilder oracle(1024);
    namespace U = tulm::schema::upload;
    const auto email = oracle.CreateString("a");
    const auto id = oracle.CreateString("b");
    const auto token = oracle.CreateString("d");
    // The oracle's builder does not check required fields in a release build: the account lacks its key.
    U::GCSServiceAccountBuilder account(oracle);
    account.add_clientEmail(email);
    account.add_privateKeyID(id);
    account.add_tokenURI(token);
    const auto accountOffset = flatbuffers::Offset<U::GCSServiceAccount>(oracle.EndTable(account.start_));
    const auto auth = U::CreateUploadAuth(oracle, U::ServiceAuths_GCSServiceAccount, accountOffset.Union());
    oracle.Finish(U::CreateUploadChunkRequest(oracle, 0, 0, auth));
    EXPECT_FALSE(VerifyUploadChunkRequestBuffer({oracle.GetBufferPointer(), oracle.GetSize()}));

    flatbuffers::FlatBufferBuilder good(1024);
    good.Finish(U::CreateUploadChunkResponse(good, 0, 0, U::ChunkStatus_stored, good.CreateString("fine")));
    EXPECT_TRUE(VerifyUploadChunkResponseBuffer({good.GetBufferPointer(), good.GetSize()}));
}

} // namespace
} // namespace Tulm::Schema::Upload
