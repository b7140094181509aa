// Feeds arbitrary bytes to a stored mask two ways: as the encoded form (count, word count, words), which gives a
// mask or a clear error; and as a stored entry whose count and words come straight from the bytes without any
// check, loaded by a mask asset, which takes it only when its words cover its count exactly. Nothing reads past the
// words, and a loaded mask has exactly the stored number of bits.

#include "avatar/MeshMask.h"
#include "avatar/SerializedMaskData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <variant>

namespace
{

using namespace Ruvadi::Avatar;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckLoaded(const SerializedMaskData& stored)
{
    MeshMask mask("fuzz");
    mask.SerializedMaskDataPerSubmesh = {stored};
    mask.SerializedSideMaskDataPerSubmesh = {stored, stored};
    mask.OnAfterDeserialize();
    if (!stored.IsWellFormed())
    {
        Check(mask.MaskDataValue() == nullptr);
        return;
    }
    Check(mask.MaskDataValue() != nullptr && mask.MaskDataValue()->size() == 1);
    Check(mask.TriangleCount() == stored.Count);
    Check(mask.HiddenCount() <= stored.Count);
    // Side data of another entry count is refused.
    Check(mask.RightSideMaskData() == nullptr);
    Check(mask.GetMaskData(AbstractMeshMask::Side::Left) != nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const auto decoded = SerializedMaskData::Decode(bytes);
    if (const auto* stored = std::get_if<SerializedMaskData>(&decoded))
    {
        Check(stored->IsWellFormed());
        Check(stored->ToBitArray().Length() == static_cast<std::size_t>(stored->Count));
        Check(stored->Encode().size() == size);
        CheckLoaded(*stored);
    }
    else
    {
        Check(!std::get<std::string>(decoded).empty());
    }

    // The same bytes as an unchecked entry: a count, then whatever words follow (at most 64 of them).
    if (size >= 4)
    {
        SerializedMaskData raw;
        std::int32_t count = 0;
        std::memcpy(&count, data, 4);
        raw.Count = count % 4096;
        const std::size_t words = std::min<std::size_t>((size - 4) / 4, 64);
        raw.Flags.resize(words);
        if (words > 0)
            std::memcpy(raw.Flags.data(), data + 4, words * 4);
        CheckLoaded(raw);
    }
    return 0;
}
