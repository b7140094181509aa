#pragma once
// The photos the player uploaded to the fake's storage host: the fake web side keeps what a PUT to a signed address
// carries and serves it back to a GET of the photo's transient address; the fake social service hands out those
// addresses and checks a submitted photo against what arrived. Any thread; locked.

#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Ruvadi::Plugin::FakeGame
{

class FakePhotoStore
{
public:
    // Keeps bytes as the photo's content, replacing an earlier upload of the same id.
    void Put(const std::string& photoId, std::string bytes)
    {
        std::lock_guard lock(m_mutex);
        m_photos[photoId] = std::move(bytes);
    }

    // The kept bytes; none when nothing was uploaded under the id.
    [[nodiscard]] std::optional<std::string> Get(const std::string& photoId) const
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_photos.find(photoId);
        if (found == m_photos.end())
            return std::nullopt;
        return found->second;
    }

    [[nodiscard]] bool Has(const std::string& photoId) const
    {
        std::lock_guard lock(m_mutex);
        return m_photos.contains(photoId);
    }

    [[nodiscard]] std::size_t Size() const
    {
        std::lock_guard lock(m_mutex);
        return m_photos.size();
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::string, std::less<>> m_photos;
};

} // namespace Ruvadi::Plugin::FakeGame
