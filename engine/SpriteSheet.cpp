/*
 * Turns a JSON sheet and its image into an atlas, all or nothing: the first bad entry ends the
 * parse with an error and no atlas. Parse checks the image, the JSON's shape and the sprite count
 * before it looks at an entry. Each rect, pivot and border goes through Numbers, so the geometry
 * checks see finite, bounded values. The finished sprites share ownership of the one image.
 */
#include "engine/SpriteSheet.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <set>
#include <vector>

namespace Ruvadi::Engine
{

namespace
{
using Json = nlohmann::json;

// The finite numbers of an array of exactly count numbers, or none.
std::optional<std::vector<float>> Numbers(const Json& value, std::size_t count)
{
    // The exact count lets callers index the result without checking its size.
    if (!value.is_array() || value.size() != count)
        return std::nullopt;
    std::vector<float> numbers;
    for (const auto& item : value)
    {
        if (!item.is_number())
            return std::nullopt;
        const double number = item.get<double>();
        // Tested as a double, before narrowing: 1e300 is finite here but does not fit a float.
        if (!std::isfinite(number) || std::fabs(number) > 1.0e7)
            return std::nullopt;
        numbers.push_back(static_cast<float>(number));
    }
    return numbers;
}

SpriteSheet::Parsed Fail(std::string error)
{
    return {nullptr, std::move(error)};
}
} // namespace

SpriteSheet::Parsed SpriteSheet::Parse(std::string_view json, std::shared_ptr<Texture2D> image, std::string atlasName)
{
    if (image == nullptr || image->Width() <= 0 || image->Height() <= 0)
        return Fail("sprite sheet " + atlasName + ": no image");
    // The last argument turns exceptions off, so broken text comes back as a discarded value.
    const Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded())
        return Fail("sprite sheet " + atlasName + ": not JSON");
    // The order matters: a const JSON object must not be indexed by a key it lacks, so contains
    // comes first.
    if (!root.is_object() || !root.contains("sprites") || !root["sprites"].is_array())
        return Fail("sprite sheet " + atlasName + ": no \"sprites\" array");
    const Json& list = root["sprites"];
    if (list.size() > kMaxSprites)
        return Fail("sprite sheet " + atlasName + ": more than " + std::to_string(kMaxSprites) + " sprites");
    const float width = static_cast<float>(image->Width());
    const float height = static_cast<float>(image->Height());
    std::vector<std::shared_ptr<Sprite>> sprites;
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const Json& entry = list[i];
        const std::string where = "sprite sheet " + atlasName + ": sprite " + std::to_string(i);
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
            return Fail(where + " has no name");
        const std::string name = entry["name"].get<std::string>();
        const std::string named = "sprite sheet " + atlasName + ": sprite '" + name + "'";
        // insert reports false for a repeated name. SpriteAtlas::GetSprite returns the first
        // match, so a second sprite of that name could not be found by it.
        if (name.empty() || !names.insert(name).second)
            return Fail(named + " is empty or named twice");
        const auto rect = entry.contains("rect") ? Numbers(entry["rect"], 4) : std::nullopt;
        if (!rect)
            return Fail(named + ": rect must be four numbers");
        const float x = (*rect)[0];
        const float y = (*rect)[1];
        const float w = (*rect)[2];
        const float h = (*rect)[3];
        // Touching the edge is allowed: in an image 64 wide, x 32 with width 32 passes and x 33
        // with width 32 is refused.
        if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width || y + h > height)
            return Fail(named + ": rect leaves the " + std::to_string(image->Width()) + " x " +
                        std::to_string(image->Height()) + " image");
        Vector2 pivot{0.5f, 0.5f};
        if (entry.contains("pivot"))
        {
            const auto values = Numbers(entry["pivot"], 2);
            if (!values)
                return Fail(named + ": pivot must be two numbers");
            pivot = {(*values)[0], (*values)[1]};
        }
        Vector4 border;
        if (entry.contains("border"))
        {
            const auto values = Numbers(entry["border"], 4);
            if (!values)
                return Fail(named + ": border must be four numbers");
            const auto& b = *values;
            // Opposite borders are added, as each may fit while both do not: left 40 and right 30
            // in a rect 64 wide make 70 and are refused.
            if (b[0] < 0 || b[1] < 0 || b[2] < 0 || b[3] < 0 || b[0] + b[2] > w || b[1] + b[3] > h)
                return Fail(named + ": border leaves its rect");
            border = {b[0], b[1], b[2], b[3]};
        }
        float pixelsPerUnit = 100.0f;
        if (entry.contains("pixelsPerUnit"))
        {
            const Json& ppu = entry["pixelsPerUnit"];
            // is_number comes first because get<double> throws on a value such as a string.
            if (!ppu.is_number() || !std::isfinite(ppu.get<double>()) || ppu.get<double>() <= 0 ||
                ppu.get<double>() > 1.0e6)
                return Fail(named + ": pixelsPerUnit must be a positive number");
            pixelsPerUnit = static_cast<float>(ppu.get<double>());
        }
        sprites.push_back(std::make_shared<Sprite>(name, image, Rect(x, y, w, h), pivot, pixelsPerUnit, border));
    }
    return {std::make_shared<SpriteAtlas>(std::move(atlasName), std::move(sprites)), {}};
}

} // namespace Ruvadi::Engine
