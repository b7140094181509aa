/*
 * Holds a mask as one shared bit array per renderer and turns it into stored arrays and back. Each
 * setter replaces a handle and drops the cached triangle total, which is worked out again when
 * next asked for. GetMaskData combines the mask with the right-side data entry by entry, so both
 * must line up by index. Saving goes through Store and loading through Load, which refuses a whole
 * set when one entry is damaged.
 */
#include "avatar/AbstractMeshMask.h"

#include "avatar/MaskDataUtils.h"

namespace Ruvadi::Avatar
{

namespace
{

std::int32_t Total(const MaskDataHandle& data)
{
    return data != nullptr ? static_cast<std::int32_t>(TotalLength(*data)) : 0;
}

std::vector<SerializedMaskData> Store(const MaskData& data)
{
    std::vector<SerializedMaskData> stored;
    stored.reserve(data.size());
    for (const MaskEntry& entry : data)
    {
        // A null entry is stored as an empty array instead of being skipped, because an entry's
        // position is what ties it to its renderer.
        const BitArray empty;
        const BitArray& bits = entry != nullptr ? *entry : empty;
        stored.emplace_back(bits, static_cast<std::int32_t>(bits.Length()));
    }
    return stored;
}

// The bit arrays of the stored entries; none when an entry is damaged (its words do not cover its count exactly),
// which is reported with the entry's position.
MaskDataHandle Load(const std::vector<SerializedMaskData>& stored, const Core::LogGroup& log, const std::string& mask,
                    const char* which)
{
    auto data = std::make_shared<MaskData>();
    data->reserve(stored.size());
    for (std::size_t r = 0; r < stored.size(); ++r)
    {
        const SerializedMaskData& entry = stored[r];
        if (!entry.IsWellFormed())
        {
            log.Warning("Mask {0}: stored {1} entry {2} holds {3} words for {4} triangles; the mask is not loaded",
                        mask, which, r, entry.Flags.size(), entry.Count);
            return nullptr;
        }
        // Every entry pushed here is non-null, which OnAfterDeserialize relies on when it
        // dereferences them without a check.
        data->push_back(std::make_shared<const BitArray>(entry.ToBitArray()));
    }
    return data;
}

} // namespace

void AbstractMeshMask::SetMaskData(MaskDataHandle data)
{
    m_maskData = std::move(data);
    // The kept total belongs to the previous data; -1 marks it as not computed, so the next
    // TriangleCount sums the new entries.
    m_triangleCount = -1;
}

void AbstractMeshMask::SetRightSideMaskData(MaskDataHandle data)
{
    m_rightSideMaskData = std::move(data);
    m_sideMasksTriangleCount = -1;
}

std::int32_t AbstractMeshMask::TriangleCount() const
{
    if (m_maskData == nullptr)
        return 0;
    // Only a negative value triggers the sum, so a real total of 0 is kept too.
    if (m_triangleCount < 0)
        m_triangleCount = Total(m_maskData);
    return m_triangleCount;
}

std::int32_t AbstractMeshMask::SideMasksTriangleCount() const
{
    if (m_rightSideMaskData == nullptr)
        return 0;
    if (m_sideMasksTriangleCount < 0)
        m_sideMasksTriangleCount = Total(m_rightSideMaskData);
    return m_sideMasksTriangleCount;
}

// Compares the entry counts and the totals, not the single lengths: entries of 10 and 20 triangles
// match side entries of 20 and 10 here. GetMaskData therefore checks each pair again.
bool AbstractMeshMask::HasSideMasks() const
{
    return m_rightSideMaskData != nullptr && m_maskData != nullptr &&
           m_rightSideMaskData->size() == m_maskData->size() && TriangleCount() == SideMasksTriangleCount();
}

std::int32_t AbstractMeshMask::HiddenCount() const
{
    // The namespace is spelled out because the member of the same name would otherwise hide the
    // free function.
    return m_maskData != nullptr ? static_cast<std::int32_t>(Avatar::HiddenCount(*m_maskData)) : 0;
}

// Builds a new list on each call. With mask bits 1110 and right-side bits 0101, Left gives 1010
// and Right gives 0100.
MaskDataHandle AbstractMeshMask::GetMaskData(Side side) const
{
    if (m_maskData == nullptr)
        return nullptr;
    auto result = std::make_shared<MaskData>();
    result->reserve(m_maskData->size());
    // HasSideMasks also guarantees equal entry counts, which keeps the index into the side data
    // below in range.
    const bool sided = side != Side::Both && HasSideMasks();
    for (std::size_t r = 0; r < m_maskData->size(); ++r)
    {
        const MaskEntry& entry = (*m_maskData)[r];
        const MaskEntry& right = sided ? (*m_rightSideMaskData)[r] : entry;
        // Side data is loaded only with the lengths of MaskData's entries; one set in code with another length
        // (or missing) leaves that entry as MaskData holds it.
        if (!sided || entry == nullptr || right == nullptr || right->Length() != entry->Length())
        {
            result->push_back(entry);
            continue;
        }
        // The entry is shared and const, so the bits are combined in a copy and the mask itself
        // stays unchanged.
        BitArray bits = *entry;
        if (side == Side::Left)
            bits.AndNotWith(*right);
        else
            bits.AndWith(*right);
        result->push_back(std::make_shared<const BitArray>(std::move(bits)));
    }
    return result;
}

bool AbstractMeshMask::IsCompatibleWithObject(const Engine::GameObject& object) const
{
    return MaskDataUtils::IsCompatibleWithObject(m_maskData.get(), object, s_log);
}

// A missing mask or a total of 0 leaves the matching stored array as it is.
void AbstractMeshMask::OnBeforeSerialize()
{
    if (m_maskData == nullptr)
        return;
    if (TriangleCount() > 0)
        SerializedMaskDataPerSubmesh = Store(*m_maskData);
    if (m_rightSideMaskData != nullptr && SideMasksTriangleCount() > 0)
        SerializedSideMaskDataPerSubmesh = Store(*m_rightSideMaskData);
}

void AbstractMeshMask::OnAfterDeserialize()
{
    if (SerializedMaskDataPerSubmesh.empty())
        return;
    MaskDataHandle data = Load(SerializedMaskDataPerSubmesh, s_log, Name(), "mask");
    if (data == nullptr)
        return;
    // The mask is set before the side data is read, since the side entries are compared with
    // m_maskData. A side mask that is refused later leaves the mask loaded.
    SetMaskData(std::move(data));
    if (SerializedSideMaskDataPerSubmesh.empty())
        return;
    MaskDataHandle side = Load(SerializedSideMaskDataPerSubmesh, s_log, Name(), "side mask");
    if (side == nullptr)
        return;
    // The size test comes first and stops the loop, so neither list is indexed past its end.
    // Lengths are compared pair by pair, so 10 and 20 against 20 and 10 is refused although the
    // totals agree.
    bool matches = side->size() == m_maskData->size();
    for (std::size_t r = 0; matches && r < side->size(); ++r)
        matches = (*side)[r]->Length() == (*m_maskData)[r]->Length();
    if (!matches)
    {
        s_log.Warning("Mask {0}: stored side mask has other entry lengths than the mask; the side mask is not loaded",
                      Name());
        return;
    }
    SetRightSideMaskData(std::move(side));
}

} // namespace Ruvadi::Avatar
