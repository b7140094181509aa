#pragma once
// The per-message tables that generated code emits and the generic runtime reads: one FieldInfo per field, one
// MessageInfo per message, name tables for enums and oneof cases. Tables are constant-initialised data; the
// type-erased operations they point to are small template instances made once per message, map or enum type.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Ruvadi::Protocol
{

// The value kinds a schema field can have. Enums are stored as 32-bit numbers; bytes are held in std::string.
enum class FieldKind : std::uint8_t
{
    Int32,
    Int64,
    UInt32,
    UInt64,
    Bool,
    Enum,
    Float,
    Double,
    String,
    Bytes,
    Message,
};

enum class FieldShape : std::uint8_t
{
    Singular, // plain member; message kinds are a MessageField<T>
    Repeated, // std::vector<T>
    Map,      // Map<K, V>
    Oneof,    // member of a oneof: all members share the oneof's one slot, which says which one it holds
};

// One named value of an enum, or one case of a oneof (case number and member name).
struct EnumValue
{
    std::int32_t Number;
    std::string_view Name;
};

// Name table of an enum or of a oneof's cases. Values are sorted by number; ByName holds indices into Values
// sorted by name, so both directions of lookup are binary searches.
struct EnumInfo
{
    std::string_view Name;
    const EnumValue* Values;
    const std::uint16_t* ByName;
    std::uint32_t Count;
};

struct MessageInfo;

namespace Detail
{
class ReverseWriter;
struct WireReader;

// The generated encoder and decoder of a message type T, called directly by the generated code of the messages
// that hold T (each generated class lets it in): a call whose target is known, where one through the table would be
// an indirect call that the processor mispredicts whenever the sub-message type differs from the last one.
struct Codec
{
    template <class T> static void Encode(const T& message, ReverseWriter& out) { T::EncodeFields(&message, out); }
    template <class T> [[nodiscard]] static bool Decode(T& message, WireReader& in, int depth)
    {
        return T::DecodeFields(&message, in, depth);
    }
};
} // namespace Detail

// Type-erased operations on a message type T and on std::vector<T>.
struct MessageOps
{
    void* (*New)();
    void (*Delete)(void* message) noexcept;
    void (*Assign)(void* target, const void* source);
    void (*Reset)(void* message);
    std::size_t (*VectorSize)(const void* vector) noexcept;
    void* (*VectorAt)(const void* vector, std::size_t index) noexcept;
    void* (*VectorAppend)(void* vector);
};

// Type-erased operations on std::vector<E> for an enum E.
struct EnumVectorOps
{
    std::size_t (*Size)(const void* vector) noexcept;
    std::int32_t (*At)(const void* vector, std::size_t index) noexcept;
    void (*Append)(void* vector, std::int32_t value);
};

// Type-erased operations on Map<K, V>. Keys and values are passed as pointers to K and V.
struct MapOps
{
    std::size_t (*Size)(const void* map) noexcept;
    const void* (*KeyAt)(const void* map, std::size_t index) noexcept;
    void* (*ValueAt)(const void* map, std::size_t index) noexcept;
    void* (*FindOrInsert)(void* map, const void* key);
    const void* (*Find)(const void* map, const void* key);
};

struct MapInfo
{
    FieldKind KeyKind;
    FieldKind ValueKind;
    const MessageInfo* ValueMessage; // ValueKind == Message
    const EnumInfo* ValueEnum;       // ValueKind == Enum
    const MapOps* Ops;
};

struct FieldInfo
{
    std::uint32_t Number;
    std::uint32_t Offset; // of the member inside the message object; of a oneof member, its place in the slot
    FieldKind Kind;       // element kind for repeated fields; unused for maps (see MapInfo)
    FieldShape Shape;
    std::uint16_t OneofIndex;        // Shape == Oneof
    std::string_view Name;           // the member name in C++ (PascalCase)
    const MessageInfo* Message;      // Kind == Message
    const EnumInfo* Enum;            // Kind == Enum
    const EnumVectorOps* EnumVector; // repeated enum fields
    const MapInfo* Map;              // Shape == Map
};

struct OneofInfo
{
    std::string_view Name;    // the oneof's PascalCase name
    std::uint32_t SlotOffset; // of the oneof's OneofSlot inside the message object
    const EnumInfo* Cases;    // "None" = 0 and one value per member, named like the member
};

// How merging another message object into this one treats a oneof whose source and target hold the same
// message member. Merging from bytes always merges a repeated member into the held one.
enum class OneofMerge : std::uint8_t
{
    MergeSameMember,  // the two sub-messages are merged field by field (the common rule)
    ReplaceWithWhole, // the source's member replaces the held one whole (option oneof_merge_replaces)
};

struct MessageInfo
{
    std::string_view FullName; // the schema's full name, for error texts and test output
    const FieldInfo* Fields;   // sorted by field number
    std::uint32_t FieldCount;
    const OneofInfo* Oneofs;
    std::uint32_t OneofCount;
    const MessageOps* Ops;
    OneofMerge OneofMergeRule;
    // Indices into Fields of the fields outside every oneof, in number order: walks that visit what a message
    // holds take these and each oneof's held member, never the other members.
    const std::uint16_t* PlainFields;
    std::uint32_t PlainCount;
    // Index + 1 into Fields of each field number below NumberIndexCount (0: no field of that number), for the
    // lookup while parsing; the numbers above take a binary search of Fields.
    const std::uint16_t* NumberIndex;
    std::uint32_t NumberIndexCount;
    // The generated encoder: writes the fields the message holds, back to front (protocol/runtime/WireWriter.h).
    void (*EncodeFields)(const void* message, Detail::ReverseWriter& out);
    // The generated decoder: merges the fields of one message's encoding, nested depth levels deep, into message
    // (protocol/runtime/WireReader.h). False when the bytes do not decode; the reader says why.
    bool (*DecodeFields)(void* message, Detail::WireReader& in, int depth);
};

namespace Detail
{

template <class T> struct MessageOpsFor
{
    static void* New() { return std::make_unique<T>().release(); }
    static void Delete(void* message) noexcept { std::unique_ptr<T> owned(static_cast<T*>(message)); }
    static void Assign(void* target, const void* source) { *static_cast<T*>(target) = *static_cast<const T*>(source); }
    static void Reset(void* message)
    {
        std::destroy_at(static_cast<T*>(message));
        std::construct_at(static_cast<T*>(message));
    }
    static std::size_t VectorSize(const void* vector) noexcept
    {
        return static_cast<const std::vector<T>*>(vector)->size();
    }
    static void* VectorAt(const void* vector, std::size_t index) noexcept
    {
        return const_cast<T*>(static_cast<const std::vector<T>*>(vector)->data() + index);
    }
    static void* VectorAppend(void* vector) { return &static_cast<std::vector<T>*>(vector)->emplace_back(); }
};

template <class E> struct EnumVectorOpsFor
{
    static std::size_t Size(const void* vector) noexcept { return static_cast<const std::vector<E>*>(vector)->size(); }
    static std::int32_t At(const void* vector, std::size_t index) noexcept
    {
        return static_cast<std::int32_t>((*static_cast<const std::vector<E>*>(vector))[index]);
    }
    static void Append(void* vector, std::int32_t value)
    {
        static_cast<std::vector<E>*>(vector)->push_back(static_cast<E>(value));
    }
};

} // namespace Detail

template <class T>
inline constexpr MessageOps kMessageOps = {
    &Detail::MessageOpsFor<T>::New,          &Detail::MessageOpsFor<T>::Delete,     &Detail::MessageOpsFor<T>::Assign,
    &Detail::MessageOpsFor<T>::Reset,        &Detail::MessageOpsFor<T>::VectorSize, &Detail::MessageOpsFor<T>::VectorAt,
    &Detail::MessageOpsFor<T>::VectorAppend,
};

template <class E>
inline constexpr EnumVectorOps kEnumVectorOps = {
    &Detail::EnumVectorOpsFor<E>::Size,
    &Detail::EnumVectorOpsFor<E>::At,
    &Detail::EnumVectorOpsFor<E>::Append,
};

} // namespace Ruvadi::Protocol
