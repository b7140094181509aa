#pragma once
// The photos the player uploaded to the fake's storage host: the fake web side keeps what a PUT to a signed address
// carries and serves it back to a GET of the photo's transient address; the fake social service hands out those
// addresses and checks a submitted photo against what arrived. The store signs the addresses it hands out with a key
// of its own, drawn at random when it is made (never written anywhere), and checks an upload's signature and expiry
// against its clock, the one the social service's addresses count in. Any thread; locked.
//
//     const std::string query = photos.SignedQuery(FakePhotoStore::Use::Upload, "photo-1", now + lifetime);
//     if (photos.CheckSignedQuery(FakePhotoStore::Use::Upload, "photo-1", expires, signature) == Grant::Valid) ...

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Plugin::FakeGame
{

class FakePhotoStore
{
public:
    // What a signed address lets its holder do: upload the photo once, or read it back.
    enum class Use
    {
        Upload,
        Read,
    };
    // The outcome of a check of an address's query.
    enum class Grant
    {
        Valid,
        Expired,      // the signature is the store's, the time it names has passed
        BadSignature, // missing, not the store's, or for another photo, use or expiry
    };

    // Draws the signing key; the clock is the system's until SetClock.
    FakePhotoStore();

    // Keeps bytes as the photo's content, replacing an earlier upload of the same id.
    void Put(const std::string& photoId, std::string bytes);
    // The kept bytes; none when nothing was uploaded under the id.
    [[nodiscard]] std::optional<std::string> Get(const std::string& photoId) const;
    [[nodiscard]] bool Has(const std::string& photoId) const;
    [[nodiscard]] std::size_t Size() const;

    // Unix milliseconds; the expiry of an address is counted in it.
    void SetClock(std::function<std::int64_t()> nowMillis);
    [[nodiscard]] std::int64_t NowMillis() const;

    // The signature of an address for the photo and use, good until expiresMs: lower-case hexadecimal HMAC-SHA256.
    [[nodiscard]] std::string Signature(Use use, std::string_view photoId, std::int64_t expiresMs) const;
    // Whether an address's expiry text (decimal Unix milliseconds) and signature are the store's for the photo and
    // use, and the expiry has not passed. A text that is not a number is a bad signature.
    [[nodiscard]] Grant CheckSignature(Use use, std::string_view photoId, std::string_view expires,
                                       std::string_view signature) const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::string, std::less<>> m_photos;
    std::string m_key; // the signing key: random bytes, in memory only
    std::function<std::int64_t()> m_now;
};

} // namespace Ruvadi::Plugin::FakeGame
