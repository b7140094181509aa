#pragma once
// A mask asset: the triangles it hides (MaskData) and, optionally, which of those triangles lie on the model's
// right side (RightSideMaskData), stored as one SerializedMaskData per renderer. The stored arrays are what the asset
// keeps; the bit arrays are rebuilt from them after loading. Main thread only.
//
//     AvatarPartMeshMask mask("Torso");
//     mask.SetMaskData(data);
//     mask.OnBeforeSerialize();          // fills the stored arrays
//     auto left = mask.GetMaskData(AbstractMeshMask::Side::Left);

#include "avatar/MaskData.h"
#include "avatar/SerializedMaskData.h"
#include "core/LogGroup.h"
#include "engine/DataAsset.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Avatar
{

class AbstractMeshMask : public Engine::DataAsset
{
public:
    enum class Side : std::int32_t
    {
        Both = 0,
        Left = 1,
        Right = 2,
    };

    static inline Core::LogGroup& s_log = Core::LogGroup::Create("avatar2.AbstractMeshMask", Core::LogLevel::Error);

    [[nodiscard]] const MaskDataHandle& MaskDataValue() const { return m_maskData; }
    void SetMaskData(MaskDataHandle data);
    [[nodiscard]] const MaskDataHandle& RightSideMaskData() const { return m_rightSideMaskData; }
    void SetRightSideMaskData(MaskDataHandle data);

    // Totals of the entries' lengths, computed on first request and kept (0 without the data).
    [[nodiscard]] std::int32_t TriangleCount() const;
    [[nodiscard]] std::int32_t SideMasksTriangleCount() const;
    // Side data present with as many entries as MaskData and the same triangle total.
    [[nodiscard]] bool HasSideMasks() const;
    // Set bits over all of MaskData's entries.
    [[nodiscard]] std::int32_t HiddenCount() const;

    // The triangles hidden for a part that covers that side. Both, and any side without side data, gives MaskData's
    // own entries; Left gives new entries of MaskData and not the right side, Right of MaskData and the right side.
    // Null without MaskData.
    [[nodiscard]] MaskDataHandle GetMaskData(Side side) const;

    // Whether MaskData fits the object: one entry per active skinned renderer (hierarchy order), each as long as its
    // renderer's triangle count. No data logs "MaskData array is null!" and gives false.
    [[nodiscard]] bool IsCompatibleWithObject(const Engine::GameObject& object) const;

    // The asset system's hooks: before saving, the stored arrays are written from the bit arrays; after loading,
    // the bit arrays are rebuilt from the stored arrays. A stored entry that is damaged (a word count that does not
    // match its count) or side data whose entry lengths differ from MaskData's is refused with a warning: the
    // property stays as it was, so the mask then hides nothing it was not hiding before.
    void OnBeforeSerialize();
    void OnAfterDeserialize();

    // The stored arrays (what the asset keeps).
    std::vector<SerializedMaskData> SerializedMaskDataPerSubmesh;
    std::vector<SerializedMaskData> SerializedSideMaskDataPerSubmesh;

protected:
    explicit AbstractMeshMask(std::string name) : Engine::DataAsset(std::move(name)) {}

private:
    MaskDataHandle m_maskData;
    MaskDataHandle m_rightSideMaskData;
    mutable std::int32_t m_triangleCount = -1;
    mutable std::int32_t m_sideMasksTriangleCount = -1;
};

// The union of the masks' MaskData in list order (null masks skipped), as CombineMeshMaskDatas gives it.
template <typename T> [[nodiscard]] MaskDataHandle CombineMeshMasks(std::span<const T* const> masks)
{
    std::vector<MaskDataHandle> datas;
    datas.reserve(masks.size());
    for (const T* mask : masks)
    {
        if (mask != nullptr)
            datas.push_back(mask->MaskDataValue());
    }
    return CombineMeshMaskDatas(datas);
}

} // namespace Ruvadi::Avatar
