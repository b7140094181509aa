#pragma once
// Copying into and filling arrays. Every range is checked against both arrays: a copy or fill that would run
// outside them changes nothing and returns false.

#include <cstddef>
#include <span>

namespace Ruvadi::Core
{

class ArrayExt
{
public:
    // All of src (nothing for an empty src) into dest from destIndex.
    template <typename T>
    [[nodiscard]] static bool CopyArray(std::span<const T> src, std::span<T> dest, std::size_t destIndex)
    {
        return CopyArray(src, 0, src.size(), dest, destIndex);
    }
    // srcCount elements one by one from the front.
    template <typename T>
    [[nodiscard]] static bool CopyArray(std::span<const T> src, std::size_t srcIndex, std::size_t srcCount,
                                        std::span<T> dest, std::size_t destIndex)
    {
        if (!Fits(src.size(), srcIndex, srcCount) || !Fits(dest.size(), destIndex, srcCount))
            return false;
        for (std::size_t i = 0; i < srcCount; ++i)
            dest[destIndex + i] = src[srcIndex + i];
        return true;
    }
    // Every element from destIndex to the end.
    template <typename T> [[nodiscard]] static bool Fill(std::span<T> dest, const T& src, std::size_t destIndex)
    {
        if (destIndex > dest.size())
            return false;
        return Fill(dest, src, destIndex, dest.size() - destIndex);
    }
    template <typename T>
    [[nodiscard]] static bool Fill(std::span<T> dest, const T& src, std::size_t destIndex, std::size_t destCount)
    {
        if (!Fits(dest.size(), destIndex, destCount))
            return false;
        for (std::size_t i = 0; i < destCount; ++i)
            dest[destIndex + i] = src;
        return true;
    }

private:
    static constexpr bool Fits(std::size_t size, std::size_t index, std::size_t count)
    {
        return index <= size && count <= size - index;
    }
};

} // namespace Ruvadi::Core
