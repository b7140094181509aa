// The fake web side's photo storage: the PUT to a signed upload address, which keeps its body only when its
// "Content-Type" is empty, and the GET of the kept photo. The PUT goes through libcurl itself, since only its "Name;"
// form sends a header without a value (a "Name:" line takes the header away).

#include "plugin/fakegame/web/FakeWebServer.h"
#include "plugin/fakegame/web/tests/FakeWebFixture.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

struct Put
{
    long Status = 0;
    std::string Error;
};

std::size_t Discard(char*, std::size_t size, std::size_t count, void*)
{
    return size * count;
}

class FakeWebPhotoTest : public Testing::FakeWebFixture
{
protected:
    FakeWebPhotoTest() : FakeWebFixture("photo-key") {}

    // A PUT of body to path with these raw header lines.
    Put Upload(const std::string& path, const std::string& body, const std::vector<std::string>& headerLines)
    {
        Put result;
        CURL* curl = curl_easy_init();
        if (curl == nullptr)
        {
            result.Error = "no curl handle";
            return result;
        }
        curl_slist* headers = nullptr;
        for (const auto& line : headerLines)
            headers = curl_slist_append(headers, line.c_str());
        const std::string url = std::string("https://") + m_web->Host() + path;
        const std::string caFile = m_web->CaFile();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
        const CURLcode code = curl_easy_perform(curl);
        if (code != CURLE_OK)
            result.Error = curl_easy_strerror(code);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.Status);
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        return result;
    }
};

TEST_F(FakeWebPhotoTest, KeepsAnUploadWithAnEmptyContentTypeAndServesItBack)
{
    const std::string png("\x89PNG\r\n\x1a\n-the-bytes-\x00-as-given", 29);
    const Put put = Upload("/photos/upload/photo-7?expires=1&signature=ab", png, {"Content-Type;", "Expect:"});
    ASSERT_TRUE(put.Error.empty()) << put.Error;
    EXPECT_EQ(put.Status, 201);
    ASSERT_EQ(m_web->Photos()->Get("photo-7"), png);

    const Engine::WebResponse photo = Send("GET", "/photos/photo-7?expires=1&token=cd", "", "");
    EXPECT_EQ(photo.StatusCode, 200);
    EXPECT_EQ(photo.Body, png);
}

struct RefusedUpload
{
    const char* Name;
    std::vector<std::string> Headers;
};

class FakeWebPhotoRefusal : public FakeWebPhotoTest, public testing::WithParamInterface<RefusedUpload>
{
};

TEST_P(FakeWebPhotoRefusal, RefusesAnUploadWithoutAnEmptyContentTypeAndKeepsNothing)
{
    // "CurlsDefault": libcurl names a form body's type when the caller names none.
    const Put put = Upload("/photos/upload/photo-8", "bytes", GetParam().Headers);
    ASSERT_TRUE(put.Error.empty()) << put.Error;
    EXPECT_EQ(put.Status, 400);
    EXPECT_FALSE(m_web->Photos()->Has("photo-8"));
    EXPECT_EQ(Send("GET", "/photos/photo-8", "", "").StatusCode, 404);
}

INSTANTIATE_TEST_SUITE_P(Headers, FakeWebPhotoRefusal,
                         testing::Values(RefusedUpload{"ImageType", {"Content-Type: image/png", "Expect:"}},
                                         RefusedUpload{"OctetStream",
                                                       {"Content-Type: application/octet-stream", "Expect:"}},
                                         RefusedUpload{"CurlsDefault", {"Expect:"}}),
                         [](const testing::TestParamInfo<RefusedUpload>& info)
                         { return std::string(info.param.Name); });

TEST_F(FakeWebPhotoTest, AnUnknownPhotoIsNotFound)
{
    EXPECT_EQ(Send("GET", "/photos/photo-never", "", "").StatusCode, 404);
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
