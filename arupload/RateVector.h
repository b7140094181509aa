#pragma once
// The ordered list of rates from which the native upload library builds a combined rate (MultiRate), held in native
// memory: each element a reference to a native rate, indices 0-based. The list operations are the library's (its
// bounds checks and failures included); the copies out, the enumeration and the argument checks before any native
// call are this side's. Disposal runs under the handle's lock; other operations take none. Any thread, one at a time
// per list.
//
//     RateVector rates;
//     rates.Add(unlimited);
//     auto combined = MultiRate::createMultiRate(rates);

#include "arupload/ChaffwindEntryPoints.h"
#include "arupload/NativeHandle.h"
#include "arupload/Rate.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Chaffwind
{

class RateVector
{
public:
    class RateVectorEnumerator;

    RateVector();
    explicit RateVector(const RateVector& other);
    explicit RateVector(int capacity);
    // One append per element, in order; a null sequence fails naming "c" before any native call.
    explicit RateVector(const std::vector<Rate*>* c);
    RateVector& operator=(const RateVector&) = delete;
    ~RateVector() = default;

    [[nodiscard]] static ChaffwindRateVector* getCPtr(const RateVector* vector)
    {
        return vector == nullptr ? nullptr : vector->m_vector.Get();
    }
    void Dispose() { m_vector.Dispose(); }

    [[nodiscard]] int Count() const;
    [[nodiscard]] int Capacity() const;
    // Below Count fails with an argument-out-of-range error naming "Capacity".
    void SetCapacity(int value);
    [[nodiscard]] static constexpr bool IsFixedSize() { return false; }
    [[nodiscard]] static constexpr bool IsReadOnly() { return false; }
    [[nodiscard]] static constexpr bool IsSynchronized() { return false; }

    // The indexer: a new Rate owning its own reference to the element (none for an empty element), and the write.
    [[nodiscard]] std::unique_ptr<Rate> GetItem(int index) const;
    void SetItem(int index, const Rate& value);

    void Add(const Rate& value);
    void AddRange(const RateVector& values);
    void Insert(int index, const Rate& value);
    void InsertRange(int index, const RateVector& values);
    void RemoveAt(int index);
    void RemoveRange(int index, int count);
    [[nodiscard]] std::unique_ptr<RateVector> GetRange(int index, int count) const;
    [[nodiscard]] static std::unique_ptr<RateVector> Repeat(const Rate& value, int count);
    void Reverse();
    void Reverse(int index, int count);
    void SetRange(int index, const RateVector& values);
    void Clear();

    // Copies count elements from index into array from arrayIndex (each a new Rate object); a null array, a
    // negative argument or a range too large fail before any element is read.
    void CopyTo(int index, std::vector<std::unique_ptr<Rate>>* array, int arrayIndex, int count) const;
    void CopyTo(std::vector<std::unique_ptr<Rate>>* array) const;
    void CopyTo(std::vector<std::unique_ptr<Rate>>* array, int arrayIndex) const;
    [[nodiscard]] std::vector<std::unique_ptr<Rate>> ToArray() const;

    [[nodiscard]] RateVectorEnumerator GetEnumerator() const;

private:
    explicit RateVector(ChaffwindRateVector* owned);
    NativeHandle<ChaffwindRateVector> m_vector;
};

// Walks a list, reading each element from the native list as it advances; a list whose count changed since the
// enumerator was made ends the walk ("Collection modified.").
class RateVector::RateVectorEnumerator
{
public:
    explicit RateVectorEnumerator(const RateVector& collection);

    [[nodiscard]] bool MoveNext();
    // Fails with an invalid-operation error before the first advance ("Enumeration not started."), after the last
    // ("Enumeration finished.") and when the list changed ("Collection modified.").
    [[nodiscard]] Rate& Current() const;
    void Reset();
    void Dispose();

private:
    const RateVector& m_collection;
    int m_currentIndex = -1;
    std::unique_ptr<Rate> m_currentObject;
    int m_currentSize;
};

} // namespace Chaffwind
