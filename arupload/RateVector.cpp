/*
 * Keeps an ordered list of rates in native memory and turns the list operations into library
 * calls. Calls made through Checked raise a reported failure, while those made through Logged
 * record it and carry on. GetItem, GetRange and Repeat wrap what the library returns before
 * raising, so unwinding releases it. The copies out and the enumerator are built on Count and
 * GetItem, and the enumerator compares the current count with the one it saw when made.
 */
#include "arupload/RateVector.h"

#include "arupload/NativeCall.h"

namespace Chaffwind
{

namespace
{

// NativeHandle can be neither copied nor moved, so this works by building the result directly in
// the member it initialises; storing it in a named local first would not compile.
NativeHandle<ChaffwindRateVector> Owned(ChaffwindRateVector* vector)
{
    return {vector, true, ChaffwindLibrary::Entries().RateVector_release, "RateVector.Dispose"};
}

[[noreturn]] void OutOfRange(const char* name)
{
    throw NativeFailure(FailureKind::ArgumentOutOfRange, "Value is less than zero", name);
}

} // namespace

RateVector::RateVector(ChaffwindRateVector* owned) : m_vector(Owned(owned)) {}

RateVector::RateVector() : RateVector(Logged<&ChaffwindEntryPoints::RateVector_new>("RateVector.new")) {}

RateVector::RateVector(const RateVector& other)
    : RateVector(Checked<&ChaffwindEntryPoints::RateVector_newCopy>(getCPtr(&other)))
{
}

RateVector::RateVector(int capacity) : RateVector(Checked<&ChaffwindEntryPoints::RateVector_newCapacity>(capacity)) {}

// The null test sits in the initialiser because the delegated constructor, which makes the native
// list, runs before the body.
RateVector::RateVector(const std::vector<Rate*>* c)
    : RateVector(c == nullptr ? throw NativeFailure(FailureKind::ArgumentNull, "Value cannot be null.", "c")
                              : Logged<&ChaffwindEntryPoints::RateVector_new>("RateVector.new"))
{
    // The delegated constructor has finished by now, so the object counts as constructed: if an
    // append throws, the destructor runs and releases the native list. A null element is passed on
    // as a null address.
    for (Rate* rate : *c)
        Checked<&ChaffwindEntryPoints::RateVector_add>(m_vector.Get(), Rate::getCPtr(rate));
}

int RateVector::Count() const
{
    return static_cast<int>(Logged<&ChaffwindEntryPoints::RateVector_count>("RateVector.Count", m_vector.Get()));
}

int RateVector::Capacity() const
{
    return static_cast<int>(Logged<&ChaffwindEntryPoints::RateVector_capacity>("RateVector.Capacity", m_vector.Get()));
}

void RateVector::SetCapacity(int value)
{
    // A count is zero or more, so this also stops negative values before the cast to unsigned,
    // where -1 would become 4294967295.
    if (value < Count())
        throw NativeFailure(FailureKind::ArgumentOutOfRange, "Capacity is below the count", "Capacity");
    Logged<&ChaffwindEntryPoints::RateVector_reserve>("RateVector.Capacity", m_vector.Get(),
                                                      static_cast<std::uint32_t>(value));
}

std::unique_ptr<Rate> RateVector::GetItem(int index) const
{
    auto* element = ChaffwindLibrary::Entries().RateVector_getitem(m_vector.Get(), index);
    // The wrapper owns the reference the library handed out, so the returned Rate can be released
    // independently of the list.
    auto rate = element == nullptr ? nullptr : std::make_unique<Rate>(element, true);
    PendingFailure::RaiseIfPending();
    return rate;
}

void RateVector::SetItem(int index, const Rate& value)
{
    Checked<&ChaffwindEntryPoints::RateVector_setitem>(m_vector.Get(), index, Rate::getCPtr(&value));
}

void RateVector::Add(const Rate& value)
{
    Checked<&ChaffwindEntryPoints::RateVector_add>(m_vector.Get(), Rate::getCPtr(&value));
}

void RateVector::AddRange(const RateVector& values)
{
    Checked<&ChaffwindEntryPoints::RateVector_addRange>(m_vector.Get(), getCPtr(&values));
}

void RateVector::Insert(int index, const Rate& value)
{
    Checked<&ChaffwindEntryPoints::RateVector_insert>(m_vector.Get(), index, Rate::getCPtr(&value));
}

void RateVector::InsertRange(int index, const RateVector& values)
{
    Checked<&ChaffwindEntryPoints::RateVector_insertRange>(m_vector.Get(), index, getCPtr(&values));
}

void RateVector::RemoveAt(int index)
{
    Checked<&ChaffwindEntryPoints::RateVector_removeAt>(m_vector.Get(), index);
}

void RateVector::RemoveRange(int index, int count)
{
    Checked<&ChaffwindEntryPoints::RateVector_removeRange>(m_vector.Get(), index, count);
}

std::unique_ptr<RateVector> RateVector::GetRange(int index, int count) const
{
    auto* range = ChaffwindLibrary::Entries().RateVector_getRange(m_vector.Get(), index, count);
    // Uses new rather than std::make_unique because the constructor that takes a native address is
    // private.
    std::unique_ptr<RateVector> result(range == nullptr ? nullptr : new RateVector(range));
    PendingFailure::RaiseIfPending();
    return result;
}

std::unique_ptr<RateVector> RateVector::Repeat(const Rate& value, int count)
{
    auto* repeated = ChaffwindLibrary::Entries().RateVector_repeat(Rate::getCPtr(&value), count);
    std::unique_ptr<RateVector> result(repeated == nullptr ? nullptr : new RateVector(repeated));
    PendingFailure::RaiseIfPending();
    return result;
}

void RateVector::Reverse()
{
    Logged<&ChaffwindEntryPoints::RateVector_reverse>("RateVector.Reverse", m_vector.Get());
}

void RateVector::Reverse(int index, int count)
{
    Checked<&ChaffwindEntryPoints::RateVector_reverseRange>(m_vector.Get(), index, count);
}

void RateVector::SetRange(int index, const RateVector& values)
{
    Checked<&ChaffwindEntryPoints::RateVector_setRange>(m_vector.Get(), index, getCPtr(&values));
}

void RateVector::Clear()
{
    Logged<&ChaffwindEntryPoints::RateVector_clear>("RateVector.Clear", m_vector.Get());
}

// The checks run in a fixed order, so with several bad arguments the first in the order array,
// index, arrayIndex, count is the one reported. Nothing is written until all of them pass.
void RateVector::CopyTo(int index, std::vector<std::unique_ptr<Rate>>* array, int arrayIndex, int count) const
{
    if (array == nullptr)
        throw NativeFailure(FailureKind::ArgumentNull, "Value cannot be null.", "array");
    if (index < 0)
        OutOfRange("index");
    if (arrayIndex < 0)
        OutOfRange("arrayIndex");
    if (count < 0)
        OutOfRange("count");
    // The sums are 64-bit because an int sum could overflow: index 2147483647 plus count 1 must be
    // rejected, not wrap to a negative number. With 5 elements, index 3 and count 2 pass (5 is not
    // above 5), while count 3 fails. The target is not grown, so it must already have the slots.
    if (static_cast<std::int64_t>(index) + count > Count() ||
        static_cast<std::int64_t>(arrayIndex) + count > static_cast<std::int64_t>(array->size()))
        throw NativeFailure(FailureKind::Argument, "Number of elements to copy is too large.");
    // Each assignment destroys the Rate the slot held before. If GetItem throws part way, the
    // slots already filled keep their new elements.
    for (int i = 0; i < count; ++i)
        (*array)[static_cast<std::size_t>(arrayIndex + i)] = GetItem(index + i);
}

void RateVector::CopyTo(std::vector<std::unique_ptr<Rate>>* array) const
{
    CopyTo(0, array, 0, Count());
}

void RateVector::CopyTo(std::vector<std::unique_ptr<Rate>>* array, int arrayIndex) const
{
    CopyTo(0, array, arrayIndex, Count());
}

// The array is sized first because CopyTo fills existing slots; they start out null.
std::vector<std::unique_ptr<Rate>> RateVector::ToArray() const
{
    std::vector<std::unique_ptr<Rate>> array(static_cast<std::size_t>(Count()));
    CopyTo(&array);
    return array;
}

RateVector::RateVectorEnumerator RateVector::GetEnumerator() const
{
    return RateVectorEnumerator(*this);
}

// Keeps a reference to the list, which must therefore outlive the enumerator. The count is taken
// once here and every later check compares against it.
RateVector::RateVectorEnumerator::RateVectorEnumerator(const RateVector& collection)
    : m_collection(collection), m_currentSize(collection.Count())
{
}

// With 2 elements the index goes from -1 to 0 and 1; the third call finds 2 < 2 false and sets the
// index to 2, which Current reports as finished. If the count changed, the index stays put and the
// object is cleared, which lets Current tell the two endings apart. Replacing an element in place
// leaves the count alone and does not end the walk.
bool RateVector::RateVectorEnumerator::MoveNext()
{
    const int size = m_collection.Count();
    const bool moved = m_currentIndex + 1 < size && size == m_currentSize;
    if (moved)
    {
        ++m_currentIndex;
        m_currentObject = m_collection.GetItem(m_currentIndex);
    }
    else
    {
        m_currentObject.reset();
        // Past the last element of an unchanged list: the walk is finished, not disturbed.
        if (size == m_currentSize)
            m_currentIndex = m_currentSize;
    }
    return moved;
}

// The order of the tests matters, since the object is also null before the start and after the
// end. The reference returned is valid until the next MoveNext, Reset or Dispose, which replace or
// destroy the object.
Rate& RateVector::RateVectorEnumerator::Current() const
{
    if (m_currentIndex == -1)
        throw NativeFailure(FailureKind::InvalidOperation, "Enumeration not started.");
    if (m_currentIndex > m_currentSize - 1)
        throw NativeFailure(FailureKind::InvalidOperation, "Enumeration finished.");
    if (m_currentObject == nullptr)
        throw NativeFailure(FailureKind::InvalidOperation, "Collection modified.");
    return *m_currentObject;
}

// Rewinds before checking, so even when this throws the enumerator is back at its start position.
void RateVector::RateVectorEnumerator::Reset()
{
    m_currentIndex = -1;
    m_currentObject.reset();
    if (m_collection.Count() != m_currentSize)
        throw NativeFailure(FailureKind::InvalidOperation, "Collection modified.");
}

void RateVector::RateVectorEnumerator::Dispose()
{
    m_currentIndex = -1;
    m_currentObject.reset();
}

} // namespace Chaffwind
