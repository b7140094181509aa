#pragma once
// The triangles a mask hides on one model: one bit array per skinned renderer of the model in hierarchy order, bit t
// of entry r standing for triangle t of renderer r's mesh (all sub-meshes one after the other); a set bit hides the
// triangle. Mask data is shared by handle: whoever holds an entry never changes it, and a part tells its gathered
// masks apart by the handle, not by the bits.

#include "avatar/BitArray.h"

#include <memory>
#include <span>
#include <vector>

namespace Ruvadi::Avatar
{

using MaskEntry = std::shared_ptr<const BitArray>;
using MaskData = std::vector<MaskEntry>;
using MaskDataHandle = std::shared_ptr<const MaskData>;

// The union of the mask datas: as many entries as the first, each starting as a copy of the first's entry and
// OR-ed with the entry at the same position of every mask data whose length matches; entries of another length, and
// entries past the first's count, are left out. Null for an empty list or a null first entry; the inputs are
// unchanged, and null mask datas after the first are skipped.
[[nodiscard]] MaskDataHandle CombineMeshMaskDatas(std::span<const MaskDataHandle> maskDatas);

// The number of triangles over all entries, and the number of them hidden.
[[nodiscard]] std::size_t TotalLength(const MaskData& data);
[[nodiscard]] std::size_t HiddenCount(const MaskData& data);

} // namespace Ruvadi::Avatar
