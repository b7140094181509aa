/*
 * Checks how WebFormRequest percent-encodes text and where Create puts the fields: into the URL
 * for GET, and for POST into a form body announced by a Content-Type header.
 */
#include "login/providers/WebFormRequest.h"

#include "engine/WebRequest.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvane::Platform::Auth
{
namespace
{

struct EncodeCase
{
    const char* Name;
    std::string Text;
    const char* Encoded;
};

class WebFormEncoding : public testing::TestWithParam<EncodeCase>
{
};

TEST_P(WebFormEncoding, EncodesEveryByteButTheUnreserved)
{
    EXPECT_EQ(WebFormRequest::PercentEncode(GetParam().Text), GetParam().Encoded);
}

// A blank becomes %20 and not a plus sign, so a real plus has to become %2B. The explicit length
// of 3 keeps the NUL, at which a plain literal would end.
INSTANTIATE_TEST_SUITE_P(
    Texts, WebFormEncoding,
    testing::Values(EncodeCase{"Unreserved", "aZ09-._~", "aZ09-._~"},
                    EncodeCase{"DateWithBlank", "12/27/2025 10:30:05", "12%2F27%2F2025%2010%3A30%3A05"},
                    EncodeCase{"FormSyntax", "a&b=c+d%", "a%26b%3Dc%2Bd%25"},
                    EncodeCase{"Utf8AndNul", std::string("\xC3\xA9\0", 3), "%C3%A9%00"}, EncodeCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(WebFormRequest, PutsTheFieldsIntoTheQueryOrTheFormBody)
{
    const auto get = WebFormRequest::Create("GET", "https://h.test/p", {{"dob", "1 2"}, {"k&", "v"}});
    EXPECT_EQ(get->Url(), "https://h.test/p?dob=1%202&k%26=v");
    EXPECT_TRUE(get->Headers().empty());

    // The address already has a query, so the fields are joined on with & instead of a second
    // question mark.
    const auto more = WebFormRequest::Create("GET", "https://h.test/p?a=1", {{"b", "2"}});
    EXPECT_EQ(more->Url(), "https://h.test/p?a=1&b=2");

    const auto post = WebFormRequest::Create("POST", "https://h.test/t", {{"grant_type", "password"}, {"p", "x y"}});
    EXPECT_EQ(post->Url(), "https://h.test/t");
    ASSERT_EQ(post->Headers().size(), 1u);
    EXPECT_EQ(post->Headers()[0].first, "Content-Type");
    EXPECT_EQ(post->Headers()[0].second, "application/x-www-form-urlencoded");
    // The body text is checked through EncodeFields, with the same fields as the POST above.
    EXPECT_EQ(WebFormRequest::EncodeFields({{"grant_type", "password"}, {"p", "x y"}}), "grant_type=password&p=x%20y");
}

} // namespace
} // namespace Corvane::Platform::Auth
