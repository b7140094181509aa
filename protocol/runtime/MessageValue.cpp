/*
 * Compares, hashes and merges messages of one type through its MessageInfo table, without knowing
 * the C++ type. Each of the three operations walks the held fields, branches on the field's shape,
 * then on its kind, and recurses into sub-messages. Equality and hashing are a pair: whatever
 * MessagesEqual treats as equal must hash alike, so a change to one needs a matching change to the
 * other. Merging changes the target only, and both messages must be of the type that info
 * describes.
 */
#include "protocol/runtime/MessageValue.h"

#include "protocol/runtime/FieldAccess.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Ruvadi::Protocol
{
namespace
{

using namespace Detail;

// ---- equality ----

enum class NanRule
{
    Unequal,   // singular values: NaN equals nothing
    EqualNans, // elements of repeated fields: two NaNs count as equal
};

// Compares two scalars or strings by value. With floats -0 equals +0, and NaN equals nothing
// unless nans says otherwise.
bool ScalarEqual(FieldKind kind, const void* a, const void* b, NanRule nans) noexcept
{
    switch (kind)
    {
    case FieldKind::Float:
    {
        const float x = LoadAt<float>(a);
        const float y = LoadAt<float>(b);
        return x == y || (nans == NanRule::EqualNans && std::isnan(x) && std::isnan(y));
    }
    case FieldKind::Double:
    {
        const double x = LoadAt<double>(a);
        const double y = LoadAt<double>(b);
        return x == y || (nans == NanRule::EqualNans && std::isnan(x) && std::isnan(y));
    }
    // Signed numbers and enums are compared through their unsigned bit patterns, which are equal
    // exactly when the numbers are.
    case FieldKind::Int32:
    case FieldKind::UInt32:
    case FieldKind::Enum:
        return LoadAt<std::uint32_t>(a) == LoadAt<std::uint32_t>(b);
    case FieldKind::Int64:
    case FieldKind::UInt64:
        return LoadAt<std::uint64_t>(a) == LoadAt<std::uint64_t>(b);
    case FieldKind::Bool:
        return LoadAt<bool>(a) == LoadAt<bool>(b);
    case FieldKind::String:
    case FieldKind::Bytes:
        return *static_cast<const std::string*>(a) == *static_cast<const std::string*>(b);
    // Not reached for real messages: ValueEqual and SlotEqual send those to MessagesEqual first.
    case FieldKind::Message:
        return false;
    }
    return false;
}

// Equality of two values held directly at a and b (a message value is the message object itself).
bool ValueEqual(FieldKind kind, const MessageInfo* message, const void* a, const void* b, NanRule nans)
{
    if (kind == FieldKind::Message)
    {
        return MessagesEqual(a, b, *message);
    }
    return ScalarEqual(kind, a, b, nans);
}

// Used for float and double vectors only; the other kinds can rely on the comparison of
// std::vector itself.
template <class T> bool VectorsEqual(const void* a, const void* b, FieldKind kind)
{
    const auto& x = *static_cast<const std::vector<T>*>(a);
    const auto& y = *static_cast<const std::vector<T>*>(b);
    if (x.size() != y.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        const T left = x[i];
        const T right = y[i];
        if (!ScalarEqual(kind, &left, &right, NanRule::EqualNans))
        {
            return false;
        }
    }
    return true;
}

// Order counts: [1, 2] and [2, 1] differ. The lengths are compared before any element is read, so
// the second vector is never indexed past its end.
bool RepeatedEqual(const FieldInfo& field, const void* a, const void* b)
{
    return VisitKind(field.Kind,
                     [&]<class Tag>(Tag) -> bool
                     {
                         if constexpr (kIsStoredEnum<Tag>)
                         {
                             const std::size_t count = field.EnumVector->Size(a);
                             if (count != field.EnumVector->Size(b))
                             {
                                 return false;
                             }
                             for (std::size_t i = 0; i < count; ++i)
                             {
                                 if (field.EnumVector->At(a, i) != field.EnumVector->At(b, i))
                                 {
                                     return false;
                                 }
                             }
                             return true;
                         }
                         else if constexpr (kIsStoredMessage<Tag>)
                         {
                             const MessageOps& ops = *field.Message->Ops;
                             const std::size_t count = ops.VectorSize(a);
                             if (count != ops.VectorSize(b))
                             {
                                 return false;
                             }
                             for (std::size_t i = 0; i < count; ++i)
                             {
                                 // The lenient NaN rule stops at this level: a singular NaN inside
                                 // an element message still makes the two elements unequal.
                                 if (!MessagesEqual(ops.VectorAt(a, i), ops.VectorAt(b, i), *field.Message))
                                 {
                                     return false;
                                 }
                             }
                             return true;
                         }
                         else if constexpr (std::is_floating_point_v<typename Tag::Type>)
                         {
                             // Elementwise, so that two NaNs at one place count as equal.
                             return VectorsEqual<typename Tag::Type>(a, b, field.Kind);
                         }
                         else
                         {
                             using Vector = std::vector<typename Tag::Type>;
                             return *static_cast<const Vector*>(a) == *static_cast<const Vector*>(b);
                         }
                     });
}

// Entry order is ignored. With equal sizes and unique keys, finding each key of a in b is enough;
// b cannot then hold a key that a lacks. Without the size check, {1: x} would equal {1: x, 2: y}.
bool MapsEqual(const MapInfo& map, const void* a, const void* b)
{
    const std::size_t count = map.Ops->Size(a);
    if (count != map.Ops->Size(b))
    {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        const void* other = map.Ops->Find(b, map.Ops->KeyAt(a, i));
        // Map values follow the singular rule, so a map holding a NaN value is not equal even to
        // itself.
        if (other == nullptr ||
            !ValueEqual(map.ValueKind, map.ValueMessage, map.Ops->ValueAt(a, i), other, NanRule::Unequal))
        {
            return false;
        }
    }
    return true;
}

// Compares one singular field or held oneof member. For a message kind the slot is a MessageField,
// so the sub-message pointer is taken out of it first.
bool SlotEqual(const FieldInfo& field, const void* a, const void* b)
{
    if (field.Kind != FieldKind::Message)
    {
        return ScalarEqual(field.Kind, a, b, NanRule::Unequal);
    }
    const void* x = static_cast<const MessageFieldBase*>(a)->RawValue();
    const void* y = static_cast<const MessageFieldBase*>(b)->RawValue();
    // With at least one side unset, the pointers are equal only if both are null. An unset field
    // therefore differs from one set to an empty message.
    if (x == nullptr || y == nullptr)
    {
        return x == y;
    }
    return MessagesEqual(x, y, *field.Message);
}

// ---- hashing ----

std::size_t Mix(std::size_t seed, std::uint64_t value) noexcept
{
    // The seed is shifted into the sum as well as combined with the result, so the order of calls
    // matters: mixing 1 then 2 does not amount to mixing 2 then 1. The added constant keeps Mix(0,
    // 0) from being 0.
    std::uint64_t x = static_cast<std::uint64_t>(seed) ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
    x ^= x >> 31;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 29;
    return static_cast<std::size_t>(x);
}

// NaNs hash alike and -0 like +0, so equal values hash equally.
std::uint64_t FloatBits(double value) noexcept
{
    if (std::isnan(value))
    {
        // One fixed bit pattern stands for every NaN, whatever its sign or payload, because
        // repeated fields count two NaNs as equal.
        return 0x7ff8000000000000ull;
    }
    if (value == 0.0)
    {
        return 0;
    }
    return std::bit_cast<std::uint64_t>(value);
}

// Must agree with ScalarEqual: kinds that are compared through their unsigned bits are hashed
// through the same bits.
std::size_t ScalarHash(FieldKind kind, const void* slot) noexcept
{
    switch (kind)
    {
    case FieldKind::Float:
        // Widening a float to double is exact, so different floats keep different bits here.
        return Mix(0, FloatBits(LoadAt<float>(slot)));
    case FieldKind::Double:
        return Mix(0, FloatBits(LoadAt<double>(slot)));
    case FieldKind::Int32:
    case FieldKind::UInt32:
    case FieldKind::Enum:
        return Mix(0, LoadAt<std::uint32_t>(slot));
    case FieldKind::Int64:
    case FieldKind::UInt64:
        return Mix(0, LoadAt<std::uint64_t>(slot));
    case FieldKind::Bool:
        return Mix(0, LoadAt<bool>(slot) ? 1 : 0);
    case FieldKind::String:
    case FieldKind::Bytes:
        // std::hash promises equal results only within one run of the program, so hashes of
        // messages must not be stored or sent elsewhere.
        return std::hash<std::string>{}(*static_cast<const std::string*>(slot));
    case FieldKind::Message:
        return 0;
    }
    return 0;
}

// As in ValueEqual, slot is the message object itself when the kind is a message; this is the form
// in which map values are held.
std::size_t ValueHash(FieldKind kind, const MessageInfo* message, const void* slot)
{
    return kind == FieldKind::Message ? MessageHash(slot, *message) : ScalarHash(kind, slot);
}

template <class T> std::size_t VectorHash(const void* vector, FieldKind kind)
{
    std::size_t hash = 0;
    // The element is copied into a real T because ScalarHash needs its address, and the elements
    // of std::vector<bool> have none.
    for (const T value : *static_cast<const std::vector<T>*>(vector))
    {
        hash = Mix(hash, ScalarHash(kind, &value));
    }
    return hash;
}

// Folds the elements in order, starting from 0, so an empty vector hashes to 0. Order takes part
// because it does in RepeatedEqual.
std::size_t RepeatedHash(const FieldInfo& field, const void* vector)
{
    return VisitKind(field.Kind,
                     [&]<class Tag>(Tag) -> std::size_t
                     {
                         std::size_t hash = 0;
                         if constexpr (kIsStoredEnum<Tag>)
                         {
                             const std::size_t count = field.EnumVector->Size(vector);
                             for (std::size_t i = 0; i < count; ++i)
                             {
                                 hash = Mix(hash, static_cast<std::uint32_t>(field.EnumVector->At(vector, i)));
                             }
                         }
                         else if constexpr (kIsStoredMessage<Tag>)
                         {
                             const std::size_t count = field.Message->Ops->VectorSize(vector);
                             for (std::size_t i = 0; i < count; ++i)
                             {
                                 hash = Mix(hash, MessageHash(field.Message->Ops->VectorAt(vector, i), *field.Message));
                             }
                         }
                         else if constexpr (kIsStoredText<Tag>)
                         {
                             // Strings have a branch of their own so that they are hashed by
                             // reference; VectorHash would copy each one.
                             for (const std::string& text : *static_cast<const std::vector<std::string>*>(vector))
                             {
                                 hash = Mix(hash, std::hash<std::string>{}(text));
                             }
                         }
                         else
                         {
                             hash = VectorHash<typename Tag::Type>(vector, field.Kind);
                         }
                         return hash;
                     });
}

// ---- merging ----

void CopyValue(FieldKind kind, const MessageInfo* message, void* target, const void* source)
{
    switch (kind)
    {
    case FieldKind::Int32:
    case FieldKind::UInt32:
    case FieldKind::Enum:
    case FieldKind::Float:
        // Copied by width as raw bits, so one case serves all four kinds and a float NaN keeps its
        // payload.
        StoreAt(target, LoadAt<std::uint32_t>(source));
        break;
    case FieldKind::Int64:
    case FieldKind::UInt64:
    case FieldKind::Double:
        StoreAt(target, LoadAt<std::uint64_t>(source));
        break;
    case FieldKind::Bool:
        StoreAt(target, LoadAt<bool>(source));
        break;
    case FieldKind::String:
    case FieldKind::Bytes:
        *static_cast<std::string*>(target) = *static_cast<const std::string*>(source);
        break;
    case FieldKind::Message:
        // Replaces the whole target message and merges nothing. Only MergeMap gets here with a
        // message; the other callers handle messages themselves and pass a null table.
        message->Ops->Assign(target, source);
        break;
    }
}

template <class T> void AppendVector(void* target, const void* source)
{
    auto& to = *static_cast<std::vector<T>*>(target);
    const auto& from = *static_cast<const std::vector<T>*>(source);
    // Inserting a vector's own range into itself is not allowed by std::vector, so source must be
    // another vector. MergeMessage sees to that by copying when a message is merged into itself.
    to.insert(to.end(), from.begin(), from.end());
}

// Repeated fields are concatenated, not replaced and not freed of duplicates: [1, 2] merged with
// [2, 3] gives [1, 2, 2, 3].
void MergeRepeated(const FieldInfo& field, void* target, const void* source)
{
    VisitKind(field.Kind,
              [&]<class Tag>(Tag)
              {
                  if constexpr (kIsStoredEnum<Tag>)
                  {
                      // Read the count first: target and source may be the same vector.
                      const std::size_t count = field.EnumVector->Size(source);
                      for (std::size_t i = 0; i < count; ++i)
                      {
                          field.EnumVector->Append(target, field.EnumVector->At(source, i));
                      }
                  }
                  else if constexpr (kIsStoredMessage<Tag>)
                  {
                      const MessageOps& ops = *field.Message->Ops;
                      const std::size_t count = ops.VectorSize(source);
                      for (std::size_t i = 0; i < count; ++i)
                      {
                          // The new element is filled before the next append, because growing a
                          // vector may move its elements and leave this pointer dangling.
                          void* element = ops.VectorAppend(target);
                          ops.Assign(element, ops.VectorAt(source, i));
                      }
                  }
                  else
                  {
                      AppendVector<typename Tag::Type>(target, source);
                  }
              });
}

// The source wins for a key in both maps: {1: a, 2: b} merged with {2: c, 3: d} gives {1: a, 2: c,
// 3: d}. A message value is replaced as a whole, not merged with the one already there.
void MergeMap(const MapInfo& map, void* target, const void* source)
{
    const std::size_t count = map.Ops->Size(source);
    for (std::size_t i = 0; i < count; ++i)
    {
        // The pointer is used at once and not kept, since a later insertion may move the values.
        void* value = map.Ops->FindOrInsert(target, map.Ops->KeyAt(source, i));
        CopyValue(map.ValueKind, map.ValueMessage, value, map.Ops->ValueAt(source, i));
    }
}

// Null when no field has the number. The binary search relies on the table being sorted by
// ascending field number.
const FieldInfo* FieldByNumber(const MessageInfo& info, std::uint32_t number) noexcept
{
    const FieldInfo* end = info.Fields + info.FieldCount;
    const FieldInfo* found = std::lower_bound(info.Fields, end, number,
                                              [](const FieldInfo& field, std::uint32_t n) { return field.Number < n; });
    return found != end && found->Number == number ? found : nullptr;
}

} // namespace

bool MessagesEqual(const void* a, const void* b, const MessageInfo& info)
{
    // The cases are compared first because the walk below follows only the members held by a. A
    // oneof holding 0 thus differs from one that holds nothing.
    for (std::uint32_t i = 0; i < info.OneofCount; ++i)
    {
        if (OneofCase(a, info.Oneofs[i]) != OneofCase(b, info.Oneofs[i]))
        {
            return false;
        }
    }
    // The cases agree, so the members held by a are those held by b.
    return ForEachHeldField(a, info,
                            [&](const FieldInfo& field)
                            {
                                const void* x = MemberAt<char>(a, field.Offset);
                                const void* y = MemberAt<char>(b, field.Offset);
                                switch (field.Shape)
                                {
                                case FieldShape::Oneof:
                                case FieldShape::Singular:
                                    return SlotEqual(field, x, y);
                                case FieldShape::Repeated:
                                    return RepeatedEqual(field, x, y);
                                case FieldShape::Map:
                                    return MapsEqual(*field.Map, x, y);
                                }
                                return false;
                            });
}

std::size_t MessageHash(const void* message, const MessageInfo& info)
{
    std::size_t hash = info.FieldCount;
    ForEachHeldField(message, info,
                     [&](const FieldInfo& field)
                     {
                         const void* slot = MemberAt<char>(message, field.Offset);
                         switch (field.Shape)
                         {
                         case FieldShape::Oneof:
                             // The member's number goes in before its value, so that member 3
                             // holding 7 and member 4 holding 7 normally hash apart, as they
                             // compare unequal.
                             hash = Mix(hash, field.Number);
                             [[fallthrough]];
                         case FieldShape::Singular:
                             if (field.Kind == FieldKind::Message)
                             {
                                 const void* sub = static_cast<const MessageFieldBase*>(slot)->RawValue();
                                 // The added 1 separates an empty sub-message from an unset one
                                 // even if the empty message's own hash is 0.
                                 hash = Mix(hash, sub == nullptr ? 0 : 1 + MessageHash(sub, *field.Message));
                             }
                             else
                             {
                                 hash = Mix(hash, ScalarHash(field.Kind, slot));
                             }
                             break;
                         case FieldShape::Repeated:
                             hash = Mix(hash, RepeatedHash(field, slot));
                             break;
                         case FieldShape::Map:
                         {
                             // Entry order does not take part in equality, so entries are combined by a commutative
                             // sum.
                             const MapInfo& map = *field.Map;
                             // Unsigned addition wraps, so an overflowing sum is well defined and
                             // still does not depend on the order.
                             std::size_t sum = 0;
                             const std::size_t count = map.Ops->Size(slot);
                             for (std::size_t e = 0; e < count; ++e)
                             {
                                 const std::size_t keyHash = ScalarHash(map.KeyKind, map.Ops->KeyAt(slot, e));
                                 // Key and value are mixed before they are summed, which ties each
                                 // value to its key: {1: a, 2: b} and {1: b, 2: a} would otherwise
                                 // get the same sum.
                                 sum += Mix(keyHash,
                                            ValueHash(map.ValueKind, map.ValueMessage, map.Ops->ValueAt(slot, e)));
                             }
                             hash = Mix(hash, sum);
                             break;
                         }
                         }
                     });
    return hash;
}

// Lays source over target: set singular values replace, sub-messages merge recursively, repeated
// fields are appended, and map entries are added or replaced. Fields unset in source leave the
// target as it was.
void MergeMessage(void* target, const void* source, const MessageInfo& info)
{
    if (target == source)
    {
        // Merging a message into itself: work from a copy so repeated fields do not read what they append.
        const auto deleter = [&info](void* message)
        {
            info.Ops->Delete(message);
        };
        // The copy is owned from the start, so it is deleted even if Assign or the merge throws.
        // Its address differs from target, so the nested call does not come back to this branch.
        std::unique_ptr<void, decltype(deleter)> copy(info.Ops->New(), deleter);
        info.Ops->Assign(copy.get(), source);
        MergeMessage(target, copy.get(), info);
        return;
    }
    ForEachHeldField(source, info,
                     [&](const FieldInfo& field)
                     {
                         void* to = MemberAt<char>(target, field.Offset);
                         const void* from = MemberAt<char>(source, field.Offset);
                         switch (field.Shape)
                         {
                         case FieldShape::Singular:
                             // An unset source field must not overwrite: target 5 merged with an
                             // unset field stays 5. The check also keeps a null sub-message out of
                             // the recursive merge below.
                             if (!IsSet(field.Kind, from))
                             {
                                 break;
                             }
                             if (field.Kind == FieldKind::Message)
                             {
                                 // The target's sub-message is made if missing, so a source field
                                 // set to an empty message still sets the target's field.
                                 void* sub = static_cast<MessageFieldBase*>(to)->RawEnsure(*field.Message->Ops);
                                 MergeMessage(sub, static_cast<const MessageFieldBase*>(from)->RawValue(),
                                              *field.Message);
                             }
                             else
                             {
                                 CopyValue(field.Kind, nullptr, to, from);
                             }
                             break;
                         case FieldShape::Oneof:
                         {
                             // The source holds this member.
                             const OneofInfo& oneof = info.Oneofs[field.OneofIndex];
                             // This must be read before SelectOneof makes the field the held
                             // member; afterwards the answer would be yes in every case.
                             const bool same = OneofCase(target, oneof) == static_cast<std::int32_t>(field.Number);
                             SelectOneof(target, info, field);
                             if (field.Kind == FieldKind::Message)
                             {
                                 const void* sub = static_cast<const MessageFieldBase*>(from)->RawValue();
                                 void* held = static_cast<MessageFieldBase*>(to)->RawEnsure(*field.Message->Ops);
                                 // Suppose target holds {x: 1} and source holds {y: 2} in the same
                                 // member. Under MergeSameMember the result is {x: 1, y: 2}; under
                                 // another rule, or if target held a different member, it is {y:
                                 // 2}.
                                 if (same && info.OneofMergeRule == OneofMerge::MergeSameMember)
                                 {
                                     if (sub != nullptr)
                                     {
                                         MergeMessage(held, sub, *field.Message);
                                     }
                                 }
                                 else if (sub != nullptr)
                                 {
                                     field.Message->Ops->Assign(held, sub);
                                 }
                                 else
                                 {
                                     // The source holds the member without a sub-message, which
                                     // counts as an empty one. The target may still have old
                                     // content here, so it is emptied.
                                     field.Message->Ops->Reset(held);
                                 }
                             }
                             else
                             {
                                 // No IsSet check, unlike the singular case: a held member is
                                 // copied even when it is 0, because being held is itself
                                 // information.
                                 CopyValue(field.Kind, nullptr, to, from);
                             }
                             break;
                         }
                         case FieldShape::Repeated:
                             MergeRepeated(field, to, from);
                             break;
                         case FieldShape::Map:
                             MergeMap(*field.Map, to, from);
                             break;
                         }
                     });
}

// The index is not checked and must be below info.OneofCount.
void ClearOneof(void* message, const MessageInfo& info, std::size_t oneofIndex)
{
    ClearOneofSlot(message, info.Oneofs[oneofIndex]);
}

// Here keep is a field number, not an index into the table. If it names no field, a field outside
// any oneof, or a member of another oneof, the message is left unchanged.
void SelectOneofMember(void* message, const MessageInfo& info, std::size_t oneofIndex, std::uint32_t keep)
{
    const FieldInfo* field = FieldByNumber(info, keep);
    if (field == nullptr || field->Shape != FieldShape::Oneof || field->OneofIndex != oneofIndex)
    {
        return;
    }
    SelectOneof(message, info, *field);
}

} // namespace Ruvadi::Protocol
