// The fake web side's photo storage: the PUT to a signed upload address, which keeps its body only when its
// "Content-Type" is empty and the address is signed by the store for the photo and not yet expired, and the GET of
// the kept photo. The PUT goes through libcurl itself, since only its "Name;"
// form sends a header without a value (a "Name:" line takes the header away).

#include "plugin/fakegame/web/FakeWebServer.h"
#include "plugin/fakegame/web/tests/FakeWebFixture.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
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

    // The path of an upload address for the photo that expires at expiresMs, signed by the store.
    std::string SignedPath(const std::string& photoId, std::int64_t expiresMs)
    {
        return "/photos/upload/" + photoId + "?expires=" + std::to_string(expiresMs) +
               "&signature=" + m_web->Photos()->Signature(FakePhotoStore::Use::Upload, photoId, expiresMs);
    }
};

TEST_F(FakeWebPhotoTest, KeepsAnUploadWithAnEmptyContentTypeAndServesItBack)
{
    const std::string png("\x89PNG\r\n\x1a\n-the-bytes-\x00-as-given", 29);
    m_web->Photos()->SetClock([] { return std::int64_t{1'000'000}; });
    const Put put = Upload(SignedPath("photo-7", 1'000'000), png, {"Content-Type;", "Expect:"});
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
    const Put put = Upload(SignedPath("photo-8", m_web->Photos()->NowMillis() + 60'000), "bytes", GetParam().Headers);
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

struct RefusedGrant
{
    const char* Name;
    // The upload path for photo-9 at the store's clock 5000, given a path signer.
    std::function<std::string(FakeWebPhotoTest&)> Path;
};

class FakeWebPhotoGrant : public FakeWebPhotoTest, public testing::WithParamInterface<RefusedGrant>
{
public:
    std::string Signed(const std::string& photoId, std::int64_t expiresMs) { return SignedPath(photoId, expiresMs); }
};

TEST_P(FakeWebPhotoGrant, RefusesAnAddressTheStoreDidNotSignForThePhotoOrThatExpiredAndKeepsNothing)
{
    m_web->Photos()->SetClock([] { return std::int64_t{5000}; });
    const Put put =
        Upload(GetParam().Path(static_cast<FakeWebPhotoTest&>(*this)), "bytes", {"Content-Type;", "Expect:"});
    ASSERT_TRUE(put.Error.empty()) << put.Error;
    EXPECT_EQ(put.Status, 403);
    EXPECT_FALSE(m_web->Photos()->Has("photo-9"));
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, FakeWebPhotoGrant,
    testing::Values(RefusedGrant{"NoQuery",
                                 [](FakeWebPhotoTest&)
                                 {
                                     return std::string("/photos/upload/photo-9");
                                 }},
                    RefusedGrant{"MadeUpSignature",
                                 [](FakeWebPhotoTest&)
                                 {
                                     return std::string("/photos/upload/photo-9?expires=9000&signature=ab");
                                 }},
                    RefusedGrant{"AnotherPhotosSignature",
                                 [](FakeWebPhotoTest& test)
                                 {
                                     auto path = static_cast<FakeWebPhotoGrant&>(test).Signed("photo-1", 9000);
                                     return path.replace(path.find("photo-1"), 7, "photo-9");
                                 }},
                    RefusedGrant{"LaterExpiryThanSigned",
                                 [](FakeWebPhotoTest& test)
                                 {
                                     auto path = static_cast<FakeWebPhotoGrant&>(test).Signed("photo-9", 9000);
                                     return path.replace(path.find("9000"), 4, "9999");
                                 }},
                    RefusedGrant{"ExpiryNotANumber",
                                 [](FakeWebPhotoTest& test)
                                 {
                                     auto path = static_cast<FakeWebPhotoGrant&>(test).Signed("photo-9", 9000);
                                     return path.replace(path.find("9000"), 4, "9000x");
                                 }},
                    RefusedGrant{"Expired",
                                 [](FakeWebPhotoTest& test)
                                 {
                                     return static_cast<FakeWebPhotoGrant&>(test).Signed("photo-9", 4999);
                                 }}),
    [](const testing::TestParamInfo<RefusedGrant>& info) { return std::string(info.param.Name); });

TEST_F(FakeWebPhotoTest, TheSignatureNamesItsUseAndStoresDoNotShareAKey)
{
    const FakePhotoStore other;
    const std::string upload = m_web->Photos()->Signature(FakePhotoStore::Use::Upload, "photo-1", 9000);
    EXPECT_NE(upload, m_web->Photos()->Signature(FakePhotoStore::Use::Read, "photo-1", 9000));
    EXPECT_NE(upload, other.Signature(FakePhotoStore::Use::Upload, "photo-1", 9000));
    EXPECT_EQ(m_web->Photos()->CheckSignature(FakePhotoStore::Use::Read, "photo-1", "9000", upload),
              FakePhotoStore::Grant::BadSignature);
}

TEST_F(FakeWebPhotoTest, AnUnknownPhotoIsNotFound)
{
    EXPECT_EQ(Send("GET", "/photos/photo-never", "", "").StatusCode, 404);
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
