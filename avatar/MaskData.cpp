/*
 * Merges the masks gathered for one model and counts their bits. Merging works on private copies
 * of the first mask's bits and wraps them in new shared entries, so handles held elsewhere keep
 * their bits. Both counts take a null entry as zero.
 */
#include "avatar/MaskData.h"

namespace Ruvadi::Avatar
{

MaskDataHandle CombineMeshMaskDatas(std::span<const MaskDataHandle> maskDatas)
{
    if (maskDatas.empty() || maskDatas.front() == nullptr)
        return nullptr;
    const MaskData& first = *maskDatas.front();
    std::vector<BitArray> combined;
    combined.reserve(first.size());
    // A null entry becomes a default bit array, which keeps position r standing for renderer r;
    // the result therefore holds no null entries.
    for (const MaskEntry& entry : first)
        combined.push_back(entry != nullptr ? *entry : BitArray());
    // The first mask data is OR-ed into its own copy too: harmless, and it keeps the rule one loop.
    for (const MaskDataHandle& data : maskDatas)
    {
        if (data == nullptr)
            continue;
        // A later mask data with 2 entries against a first with 3 reaches entries 0 and 1; entry 2
        // gets nothing from it.
        const std::size_t shared = std::min(combined.size(), data->size());
        for (std::size_t r = 0; r < shared; ++r)
        {
            const MaskEntry& entry = (*data)[r];
            if (entry != nullptr)
                combined[r].OrWith(*entry); // another length is left out
        }
    }
    auto result = std::make_shared<MaskData>();
    result->reserve(combined.size());
    for (BitArray& bits : combined)
        result->push_back(std::make_shared<const BitArray>(std::move(bits)));
    return result;
}

std::size_t TotalLength(const MaskData& data)
{
    std::size_t total = 0;
    for (const MaskEntry& entry : data)
        total += entry != nullptr ? entry->Length() : 0;
    return total;
}

std::size_t HiddenCount(const MaskData& data)
{
    std::size_t total = 0;
    for (const MaskEntry& entry : data)
        total += entry != nullptr ? entry->Count() : 0;
    return total;
}

} // namespace Ruvadi::Avatar
