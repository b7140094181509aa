#pragma once
// A tag with its category; the audio layer filters its contexts by these pairs. Equal when both texts are equal
// (ordinal).

#include <string>

namespace Ruvadi::Core
{

class TagCat
{
public:
    TagCat() = default;
    TagCat(std::string tag, std::string category) : Tag(std::move(tag)), Category(std::move(category)) {}

    // False for no object, true for the same object, otherwise both texts compared.
    [[nodiscard]] bool Equals(const TagCat* other) const
    {
        if (other == nullptr)
            return false;
        return other == this || (Tag == other->Tag && Category == other->Category);
    }
    friend bool operator==(const TagCat& a, const TagCat& b) { return a.Equals(&b); }

    std::string Tag;
    std::string Category;
};

} // namespace Ruvadi::Core
