#include "plugin/fakegame/FakePhotoStore.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <charconv>
#include <chrono>
#include <stdexcept>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

constexpr std::size_t kKeyBytes = 32;

std::int64_t SystemNowMillis()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string RandomKey()
{
    std::string key(kKeyBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), static_cast<int>(key.size())) != 1)
        throw std::runtime_error("the fake photo store cannot draw its signing key");
    return key;
}

} // namespace

FakePhotoStore::FakePhotoStore() : m_key(RandomKey()), m_now(SystemNowMillis) {}

void FakePhotoStore::Put(const std::string& photoId, std::string bytes)
{
    std::lock_guard lock(m_mutex);
    m_photos[photoId] = std::move(bytes);
}

std::optional<std::string> FakePhotoStore::Get(const std::string& photoId) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_photos.find(photoId);
    if (found == m_photos.end())
        return std::nullopt;
    return found->second;
}

bool FakePhotoStore::Has(const std::string& photoId) const
{
    std::lock_guard lock(m_mutex);
    return m_photos.contains(photoId);
}

std::size_t FakePhotoStore::Size() const
{
    std::lock_guard lock(m_mutex);
    return m_photos.size();
}

void FakePhotoStore::SetClock(std::function<std::int64_t()> nowMillis)
{
    std::lock_guard lock(m_mutex);
    m_now = nowMillis ? std::move(nowMillis) : std::function<std::int64_t()>(SystemNowMillis);
}

std::int64_t FakePhotoStore::NowMillis() const
{
    std::function<std::int64_t()> now;
    {
        std::lock_guard lock(m_mutex);
        now = m_now;
    }
    return now();
}

std::string FakePhotoStore::Signature(Use use, std::string_view photoId, std::int64_t expiresMs) const
{
    // The signed text names the use, the photo and the expiry, each on its own line, so no two addresses share one.
    std::string text = use == Use::Upload ? "upload\n" : "read\n";
    text.append(photoId);
    text += '\n';
    text += std::to_string(expiresMs);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (HMAC(EVP_sha256(), m_key.data(), static_cast<int>(m_key.size()),
             reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data(), &size) == nullptr)
        throw std::runtime_error("HMAC-SHA256 failed");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * size);
    for (unsigned int i = 0; i < size; ++i)
    {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

FakePhotoStore::Grant FakePhotoStore::CheckSignature(Use use, std::string_view photoId, std::string_view expires,
                                                     std::string_view signature) const
{
    std::int64_t expiresMs = 0;
    const auto [end, error] = std::from_chars(expires.data(), expires.data() + expires.size(), expiresMs);
    if (expires.empty() || error != std::errc() || end != expires.data() + expires.size())
        return Grant::BadSignature;
    const std::string expected = Signature(use, photoId, expiresMs);
    if (signature.size() != expected.size() || CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0)
        return Grant::BadSignature;
    return NowMillis() > expiresMs ? Grant::Expired : Grant::Valid;
}

} // namespace Ruvadi::Plugin::FakeGame
