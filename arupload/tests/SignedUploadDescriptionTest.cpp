// The signing server's answer as the upload service takes it: the members it reads, what an absent member gives, and
// the refusals of an answer that is no description or has a member of another type.

#include "arupload/SignedUploadDescription.h"

#include <gtest/gtest.h>

#include <string>

namespace Spatik::Chaffwind
{
namespace
{

using Ruvadi::Core::ErrorCode;

TEST(SignedUploadDescription, ReadsTheBucketTheComposeGrantAndEachChunksGrants)
{
    const auto description = ReadSignedUploadDescription(
        R"({"bucket": "captures",
            "compose": {"path": "/ar/room.bin", "authorization": "GOOG1 c", "date": "Mon, 01 Jan 2024 00:00:00 GMT"},
            "chunks": [{"path": "/ar/room.bin.part-0", "upload": {"authorization": "GOOG1 u0", "date": "d0"},
                        "delete": {"authorization": "GOOG1 d0", "date": "e0"}},
                       {"path": "/ar/room.bin.part-1", "upload": {"authorization": "GOOG1 u1", "date": "d1"},
                        "delete": {"authorization": "GOOG1 d1", "date": "e1"}}]})",
        2);
    ASSERT_TRUE(description) << description.Error().Message;
    // The first star takes the value out of the result and the second reaches the description
    // behind it, so success has to be asserted before.
    const auto& data = **description;
    EXPECT_EQ(data.GcsBucket(), "captures");
    EXPECT_EQ(data.NumberOfChunks(), 2);
    EXPECT_EQ(data.ComposeData().TargetFilePath, "/ar/room.bin");
    EXPECT_EQ(data.ComposeData().Authentication.Authorization, "GOOG1 c");
    EXPECT_EQ(data.ComposeData().Authentication.Date, "Mon, 01 Jan 2024 00:00:00 GMT");
    // Asserted and not just expected, because the checks below index the list.
    ASSERT_EQ(data.ChunkData().size(), 2u);
    // The second chunk is checked, so a reader that stuck to the first entry would be caught. The
    // grants differ in each value, so a swap of upload and delete shows: d1 is the upload's date,
    // while GOOG1 d1 is the delete authorisation.
    EXPECT_EQ(data.ChunkData()[1].FilePath, "/ar/room.bin.part-1");
    EXPECT_EQ(data.ChunkData()[1].UploadAuthentication.Authorization, "GOOG1 u1");
    EXPECT_EQ(data.ChunkData()[1].UploadAuthentication.Date, "d1");
    EXPECT_EQ(data.ChunkData()[1].DeleteAuthentication.Authorization, "GOOG1 d1");
    EXPECT_EQ(data.ChunkData()[1].DeleteAuthentication.Date, "e1");
}

TEST(SignedUploadDescription, AbsentMembersReadAsEmpty)
{
    // The members compose and chunks must be there, as the refusals below show, but what belongs
    // inside them may be missing. A caller cannot tell a missing text from an empty one by its
    // value alone.
    const auto description = ReadSignedUploadDescription(R"({"compose": {}, "chunks": [{}, {"upload": {}}]})", 3);
    ASSERT_TRUE(description) << description.Error().Message;
    const auto& data = **description;
    EXPECT_EQ(data.GcsBucket(), "");
    EXPECT_EQ(data.NumberOfChunks(), 3) << "the count is the caller's, not the list's";
    EXPECT_EQ(data.ComposeData().TargetFilePath, "");
    // The list has 2 entries against a count of 3 and is still accepted, so code that loops over
    // the chunks has to go by the list's size.
    ASSERT_EQ(data.ChunkData().size(), 2u);
    EXPECT_EQ(data.ChunkData()[0].FilePath, "");
    EXPECT_EQ(data.ChunkData()[1].UploadAuthentication.Authorization, "");
}

struct RefusalCase
{
    // Used as the test's name, so no two rows may share one.
    const char* Name;
    const char* Body;
    // NotFound stands for an answer without the expected frame: no object, no chunks list or no
    // compose. InvalidInput stands for a member that is there but has the wrong type, and null
    // counts as there.
    ErrorCode Code;
    const char* Message;
};

class SignedUploadDescriptionRefusal : public testing::TestWithParam<RefusalCase>
{
};

TEST_P(SignedUploadDescriptionRefusal, RefusesWithTheReasonAndNeverThrows)
{
    const RefusalCase& row = GetParam();
    // The count of 1 plays no part in the refusal: the row ChunkAText has two entries and is
    // refused for chunks[1].
    const auto description = ReadSignedUploadDescription(row.Body, 1);
    ASSERT_FALSE(description);
    EXPECT_EQ(description.Error().Code, row.Code);
    // The whole text is compared. It names the place, such as chunks[0].upload, and not the value
    // found, so the grant text in the row UploadGrantAText must not turn up in it.
    EXPECT_EQ(description.Error().Message, row.Message);
}

// A refusal for a wrong type names the full path to the member: a boolean inside the delete grant
// of the first chunk gives chunks[0].delete.authorization.
INSTANTIATE_TEST_SUITE_P(
    Answers, SignedUploadDescriptionRefusal,
    testing::Values(RefusalCase{"Empty", "", ErrorCode::NotFound, "the answer is not a JSON object"},
                    RefusalCase{"NotJson", "<html>", ErrorCode::NotFound, "the answer is not a JSON object"},
                    RefusalCase{"AList", "[]", ErrorCode::NotFound, "the answer is not a JSON object"},
                    RefusalCase{"NoChunks", R"({"compose": {}})", ErrorCode::NotFound, "the answer has no list chunks"},
                    RefusalCase{"ChunksNotAList", R"({"compose": {}, "chunks": {}})", ErrorCode::NotFound,
                                "the answer has no list chunks"},
                    RefusalCase{"NoCompose", R"({"chunks": []})", ErrorCode::NotFound,
                                "the answer has no member compose"},
                    RefusalCase{"BucketANumber", R"({"bucket": 7, "compose": {}, "chunks": []})",
                                ErrorCode::InvalidInput, "the answer's bucket is not a text"},
                    RefusalCase{"ComposeNull", R"({"compose": null, "chunks": []})", ErrorCode::InvalidInput,
                                "the answer's compose is not an object"},
                    RefusalCase{"ComposePathAList", R"({"compose": {"path": []}, "chunks": []})",
                                ErrorCode::InvalidInput, "the answer's compose.path is not a text"},
                    RefusalCase{"ChunkAText", R"({"compose": {}, "chunks": [{}, "x"]})", ErrorCode::InvalidInput,
                                "the answer's chunks[1] is not an object"},
                    RefusalCase{"ChunkPathANumber", R"({"compose": {}, "chunks": [{"path": 1}]})",
                                ErrorCode::InvalidInput, "the answer's chunks[0].path is not a text"},
                    RefusalCase{"UploadGrantAText", R"({"compose": {}, "chunks": [{"upload": "GOOG1 secret"}]})",
                                ErrorCode::InvalidInput, "the answer's chunks[0].upload is not an object"},
                    RefusalCase{"DeleteAuthorisationABoolean",
                                R"({"compose": {}, "chunks": [{"delete": {"authorization": true}}]})",
                                ErrorCode::InvalidInput, "the answer's chunks[0].delete.authorization is not a text"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Spatik::Chaffwind
