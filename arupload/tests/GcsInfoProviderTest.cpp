// The storage tables of the chunked upload service: the slash rule of object paths, and the compose authorisation
// written into the session description's builder.

#include "arupload/GcsInfoProvider.h"

#include <gtest/gtest.h>

#include <string>

namespace Spatik::Chaffwind
{
namespace
{

using namespace Tulm::Schema::Upload; // NOLINT: the schema's tables are the test's vocabulary

struct SlashCase
{
    // Becomes part of the test's name, so it has to be unique in the list and made of letters,
    // digits or underscores.
    const char* Name;
    const char* Path;
    const char* Expected;
};

class StripFilePathSlash : public testing::TestWithParam<SlashCase>
{
};

TEST_P(StripFilePathSlash, DropsOneLeadingSlashOrBackslash)
{
    EXPECT_EQ(GcsInfoProvider::StripFilePathSlash(GetParam().Path), GetParam().Expected);
}

// At most one leading character goes, slash or backslash alike: //a keeps its second slash and
// gives /a, and a/b comes back unchanged because its slash does not lead. The doubled backslash is
// the C++ escape for a single one.
INSTANTIATE_TEST_SUITE_P(Cases, StripFilePathSlash,
                         testing::Values(SlashCase{"OneSlash", "/a/b", "a/b"}, SlashCase{"OneBackslash", "\\a", "a"},
                                         SlashCase{"TwoSlashesKeepTheSecond", "//a", "/a"},
                                         SlashCase{"NoSlash", "a/b", "a/b"}, SlashCase{"Empty", "", ""},
                                         SlashCase{"OnlyASlash", "/", ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(GcsInfoProvider, WritesTheComposeAuthorisationAsAnUploadAuth)
{
    Builder builder(1024);
    // The offset the writer returns is made the root, which is why the buffer can be read back as
    // an UploadAuth.
    builder.Finish(GcsInfoProvider::WriteGcsSignedUrlAuth(builder, "signed", "Fri, 01 Jan 2027 08:00:00 GMT"));
    const auto auth = UploadAuth::GetRootAsUploadAuth(FinishedBuffer(builder));
    // The union value carries no type of its own, so the type field is checked before the value is
    // read as a GCSSignedComposeURL.
    ASSERT_EQ(auth.ServiceAuthType(), ServiceAuths::GCSSignedComposeURL);
    const auto compose = auth.ServiceAuth<GCSSignedComposeURL>();
    ASSERT_TRUE(compose);
    ASSERT_TRUE(compose->ComposeAuth());
    EXPECT_EQ(compose->ComposeAuth()->Authorization(), "signed");
    EXPECT_EQ(compose->ComposeAuth()->Date(), "Fri, 01 Jan 2027 08:00:00 GMT");
    EXPECT_FALSE(compose->ComposeAuth()->SignedPayload());
}

} // namespace
} // namespace Spatik::Chaffwind
