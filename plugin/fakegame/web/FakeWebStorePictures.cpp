// The store's item pictures and the newsfeed's thumbnails on the fake web side: "/store/NAME.png" and
// "/news/NAME.png" answer a 64 x 64 PNG drawn from NAME.

#include "engine/Color32.h"
#include "engine/Texture2D.h"
#include "engine/loopback/LoopbackServer.h"
#include "plugin/fakegame/web/FakeWebServer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

bool IsPictureName(std::string_view name)
{
    if (name.empty() || name.size() > 64)
        return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

} // namespace

FakeWebServer::Rgb FakeWebServer::StorePictureColour(std::string_view name)
{
    // FNV-1a over the name; three of its bytes give a colour kept in the middle range, so the lighter centre shows.
    std::uint32_t hash = 2166136261u;
    for (const char c : name)
    {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    const auto channel = [&](int shift)
    {
        return 40 + static_cast<int>((hash >> shift) & 0xFFu) % 140;
    };
    return Rgb{channel(0), channel(8), channel(16)};
}

FakeWebServer::Reply FakeWebServer::AnswerStorePicture(const httplib::Request& request, const FakeWebAnswer& /*script*/)
{
    // The route gives "/FOLDER/{id}.png": the name lies between the last '/' and the suffix.
    constexpr std::string_view kSuffix = ".png";
    const std::string_view path = request.path;
    const std::size_t start = path.rfind('/') + 1;
    if (path.size() < start + kSuffix.size())
        return Reply{404, "no such picture"};
    const std::string_view name = path.substr(start, path.size() - start - kSuffix.size());
    if (!IsPictureName(name))
        return Reply{404, "no such picture"};
    const Rgb colour = StorePictureColour(name);
    const Engine::Color32 outer{static_cast<std::uint8_t>(colour.R), static_cast<std::uint8_t>(colour.G),
                                static_cast<std::uint8_t>(colour.B), 255};
    const Engine::Color32 inner{static_cast<std::uint8_t>(colour.R + 60), static_cast<std::uint8_t>(colour.G + 60),
                                static_cast<std::uint8_t>(colour.B + 60), 255};
    Engine::Texture2D picture(kStorePictureSize, kStorePictureSize);
    constexpr int kBorder = kStorePictureSize / 4;
    for (int y = 0; y < kStorePictureSize; ++y)
        for (int x = 0; x < kStorePictureSize; ++x)
        {
            const bool centre =
                x >= kBorder && x < kStorePictureSize - kBorder && y >= kBorder && y < kStorePictureSize - kBorder;
            picture.SetPixel(x, y, centre ? inner : outer);
        }
    const std::vector<std::uint8_t> bytes = picture.EncodeToPNG();
    return Reply{200, std::string(bytes.begin(), bytes.end())};
}

} // namespace Ruvadi::Plugin::FakeGame
