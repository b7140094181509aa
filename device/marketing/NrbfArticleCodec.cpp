/*
 * Encodes a list of articles as a .NET binary formatter stream (NRBF) and decodes such a stream
 * back. Writing goes breadth first: a record refers by id to objects that come later, and a queue
 * of pending writers is drained until the graph is complete. Reading takes two passes: the records
 * are first parsed into objects kept by id, then articles are built from the root, so a reference
 * may point forward. Member lists on the two sides must agree by name, type and order. Reading
 * failures are thrown internally and become an error result in Decode.
 */
#include "device/marketing/NrbfArticleCodec.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>

namespace Plexo::IO
{
namespace
{

using Plexo::Newsfeed::Channel;
using Plexo::Newsfeed::DateTime;
using Plexo::Newsfeed::DateTimeKind;
using Plexo::Newsfeed::NewsArticle;
using Plexo::Newsfeed::StringDictionary;
using Plexo::Newsfeed::TimeMetadata;
using Ruvadi::Core::ErrorCode;

// Record kinds of the format that this store writes and reads (RecordTypeEnumeration).
enum class Record : std::uint8_t
{
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
};

// How a member's or an element's type is given (BinaryTypeEnumeration).
enum class BinaryType : std::uint8_t
{
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// The primitive types the store's members use (PrimitiveTypeEnumeration).
enum class Primitive : std::uint8_t
{
    Boolean = 1,
    Int32 = 8,
    // Eight raw bytes with ticks and kind packed together; WriteDateTime and ResolveDateTime must
    // agree on the split.
    DateTime = 13,
};

constexpr std::uint8_t kSingleArray = 0; // BinaryArrayTypeEnumeration.Single

// The type argument inside the dictionary, comparer and pair names. The reader compares those
// names as whole strings, so changing one character here makes article streams already saved
// unreadable.
constexpr std::string_view kMscorlibString =
    "System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Built on first use and then kept, as are the other composed names. The library name is part of
// the text, so the writer's record and the reader's check follow the same constant.
const std::string& ArticleListName()
{
    static const std::string name = "System.Collections.Generic.List`1[[Plexo.Newsfeed.NewsArticle, " +
                                    std::string(NrbfArticleCodec::kLibraryName) + "]]";
    return name;
}
const std::string& ChannelListName()
{
    static const std::string name = "System.Collections.Generic.List`1[[Plexo.Newsfeed.Channel, " +
                                    std::string(NrbfArticleCodec::kLibraryName) + "]]";
    return name;
}
const std::string& DictionaryName()
{
    static const std::string name = "System.Collections.Generic.Dictionary`2[[" + std::string(kMscorlibString) + "],[" +
                                    std::string(kMscorlibString) + "]]";
    return name;
}
const std::string& ComparerName()
{
    static const std::string name =
        "System.Collections.Generic.GenericEqualityComparer`1[[" + std::string(kMscorlibString) + "]]";
    return name;
}
const std::string& PairName()
{
    static const std::string name = "System.Collections.Generic.KeyValuePair`2[[" + std::string(kMscorlibString) +
                                    "],[" + std::string(kMscorlibString) + "]]";
    return name;
}
const std::string& PairArrayName()
{
    static const std::string name = PairName() + "[]";
    return name;
}
constexpr std::string_view kArticleName = "Plexo.Newsfeed.NewsArticle";
// Must stay kArticleName plus "[]": ListElements builds an array name that way from the element
// type and compares it with this one. The channel names below are tied in the same way.
constexpr std::string_view kArticleArrayName = "Plexo.Newsfeed.NewsArticle[]";
constexpr std::string_view kTimeMetadataName = "Plexo.Newsfeed.TimeMetadata";
constexpr std::string_view kChannelName = "Plexo.Newsfeed.Channel";
constexpr std::string_view kChannelArrayName = "Plexo.Newsfeed.Channel[]";

// The type of one member or of an array's elements, with its additional information.
struct TypeInfo
{
    BinaryType Kind = BinaryType::Object;
    // Stays Int32 for the other kinds, in the helpers below and in ReadAdditionalInfo alike, so
    // ExpectMembers can compare this field without looking at Kind first.
    Primitive PrimitiveType = Primitive::Int32; // Primitive
    std::string ClassName;                      // SystemClass, Class
    std::int32_t LibraryId = 0;                 // Class
};

TypeInfo PrimitiveOf(Primitive type)
{
    return TypeInfo{BinaryType::Primitive, type, {}, 0};
}
TypeInfo StringType()
{
    return TypeInfo{BinaryType::String, Primitive::Int32, {}, 0};
}
TypeInfo SystemClassOf(std::string name)
{
    return TypeInfo{BinaryType::SystemClass, Primitive::Int32, std::move(name), 0};
}
// A libraryId of 0 is enough for the types given to ExpectMembers, which does not compare it; a
// type to be written needs the id that Library() returned.
TypeInfo ClassOf(std::string_view name, std::int32_t libraryId)
{
    return TypeInfo{BinaryType::Class, Primitive::Int32, std::string(name), libraryId};
}

// The name and type of one member. Its value is held apart, at the same index in
// ClassObject::Values.
struct Member
{
    std::string Name;
    TypeInfo Type;
};

// A class's record metadata: its name, its library (0 for a system class) and its members.
struct ClassMeta
{
    std::string Name;
    // Also picks the record kind when writing: 0 gives SystemClassWithMembersAndTypes, another id
    // gives ClassWithMembersAndTypes with the id at its end.
    std::int32_t LibraryId = 0;
    // The order matters: an object's values follow its record in this order, with no names of
    // their own.
    std::vector<Member> Members;
};

// ---------------------------------------------------------------------------------------------------------------
// Writing

// The list capacity that a list grown one element at a time from empty has: 0, then 4, doubling.
std::int32_t CapacityFor(std::size_t count)
{
    if (count == 0)
        return 0;
    // Five elements go from 4 to 8, so their array has three unused slots.
    std::size_t capacity = 4;
    while (capacity < count)
        capacity *= 2;
    return static_cast<std::int32_t>(capacity);
}

// The bucket count a string dictionary filled one entry at a time from empty has (its hash primes).
std::int32_t HashSizeFor(std::size_t count)
{
    static constexpr std::int32_t kPrimes[] = {
        3,      7,      11,     17,     23,     29,     37,     47,     59,     71,     89,     107,    131,
        163,    197,    239,    293,    353,    431,    521,    631,    761,    919,    1103,   1327,   1597,
        1931,   2333,   2801,   3371,   4049,   4861,   5839,   7013,   8419,   10103,  12143,  14591,  17519,
        21023,  25229,  30293,  36353,  43627,  52361,  62851,  75431,  90523,  108631, 130363, 156437, 187751,
        225307, 270371, 324449, 389357, 467237, 560689, 672827, 807403, 968897, 1162687};
    auto primeAtLeast = [](std::int64_t minimum)
    {
        for (const std::int32_t prime : kPrimes)
            if (prime >= minimum)
                return static_cast<std::int64_t>(prime);
        // Past the table the next odd number is taken. It is no smaller than the doubled size, so
        // the loop below still ends.
        return minimum | 1;
    };
    if (count == 0)
        return 0;
    std::int64_t size = 3;
    // For 8 entries the size goes 3, then 7 (first prime from 6), then 17 (first prime from 14),
    // and 17 is returned.
    while (size < static_cast<std::int64_t>(count))
        size = primeAtLeast(2 * size);
    return static_cast<std::int32_t>(size);
}

// Builds one stream. Ids, known metadata and output gather in the fields, so a writer serves for a
// single Write call. The queued writers hold references into the caller's articles, which must
// stay unchanged until the queue is empty.
class Writer
{
public:
    std::string Write(const std::vector<NewsArticle>& articles)
    {
        WriteByte(Record::SerializedStreamHeader);
        // Ids are handed out in the order objects are met: the root is 1, the library 2, the
        // root's item array 3, the first article 4.
        const std::int32_t rootId = NewId();
        WriteInt32(rootId);
        WriteInt32(-1); // header id
        WriteInt32(1);  // major version
        WriteInt32(0);  // minor version

        // Has to come before the root's class record, which names this library in the type of
        // _items; the reader refuses a library id it has not met yet.
        const std::int32_t library = Library();
        const std::int32_t itemsId = NewId();
        WriteClassRecord(rootId, ClassMeta{ArticleListName(),
                                           0,
                                           {{"_items", ClassOf(kArticleArrayName, library)},
                                            {"_size", PrimitiveOf(Primitive::Int32)},
                                            {"_version", PrimitiveOf(Primitive::Int32)}}});
        // The values in member order: the array by reference, as it is written later, then _size
        // and _version. The version equals the count, as in a list filled by that many adds.
        WriteReference(itemsId);
        WriteInt32(static_cast<std::int32_t>(articles.size()));
        WriteInt32(static_cast<std::int32_t>(articles.size()));
        m_queue.emplace_back([this, itemsId, &articles] { WriteArticleArray(itemsId, articles); });

        while (!m_queue.empty())
        {
            // Taken out of the queue before it runs, because running it can append more. First in,
            // first out puts all articles ahead of the first article's channels, dictionary and
            // times.
            auto next = std::move(m_queue.front());
            m_queue.pop_front();
            next();
        }
        WriteByte(Record::MessageEnd);
        return std::move(m_out);
    }

private:
    // The first id is 1, which leaves 0 free to mean "not written yet" for the library and the
    // comparer. The reader refuses 0 as an object id.
    std::int32_t NewId() { return ++m_lastId; }

    void WriteByte(Record record) { m_out.push_back(static_cast<char>(record)); }
    void WriteRaw(std::uint8_t value) { m_out.push_back(static_cast<char>(value)); }
    void WriteInt32(std::int32_t value)
    {
        // Low byte first, from the unsigned bits: 300 goes out as 2C 01 00 00 and -1 as four FF
        // bytes.
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            m_out.push_back(static_cast<char>((bits >> shift) & 0xFF));
    }
    void WriteInt64(std::int64_t value)
    {
        const auto bits = static_cast<std::uint64_t>(value);
        for (int shift = 0; shift < 64; shift += 8)
            m_out.push_back(static_cast<char>((bits >> shift) & 0xFF));
    }
    // A length-prefixed string: the UTF-8 byte count in 7-bit groups, low group first, then the bytes.
    void WriteString(std::string_view text)
    {
        auto length = static_cast<std::uint32_t>(text.size());
        // A length of 300 gives 0xAC (its low seven bits 0x2C plus the continuation bit), then
        // 0x02. The test stands at the end so that an empty string still writes its one zero byte.
        do
        {
            std::uint8_t group = length & 0x7F;
            length >>= 7;
            if (length != 0)
                group |= 0x80;
            WriteRaw(group);
        } while (length != 0);
        m_out.append(text);
    }

    // The library of the store's classes, written before the first record that names it.
    std::int32_t Library()
    {
        // The first call puts a record into the output, so it must not happen while the caller is
        // in the middle of a record of its own. Write makes that first call; later ones return the
        // id.
        if (m_libraryId == 0)
        {
            m_libraryId = NewId();
            WriteByte(Record::BinaryLibrary);
            WriteInt32(m_libraryId);
            WriteString(NrbfArticleCodec::kLibraryName);
        }
        return m_libraryId;
    }

    // The kind bytes of all members come first, then the additional information of those that have
    // some, so the two loops cannot be merged. ReadClass reads in the same two steps.
    void WriteTypeInfos(const std::vector<Member>& members)
    {
        for (const auto& member : members)
            WriteRaw(static_cast<std::uint8_t>(member.Type.Kind));
        for (const auto& member : members)
            WriteAdditionalInfo(member.Type);
    }
    void WriteAdditionalInfo(const TypeInfo& type)
    {
        switch (type.Kind)
        {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            WriteRaw(static_cast<std::uint8_t>(type.PrimitiveType));
            break;
        case BinaryType::SystemClass:
            WriteString(type.ClassName);
            break;
        case BinaryType::Class:
            WriteString(type.ClassName);
            WriteInt32(type.LibraryId);
            break;
        // Strings, plain objects and arrays of either are fully described by the kind byte.
        default:
            break;
        }
    }

    // The class's full record the first time a class of this shape is written, a ClassWithId after.
    void WriteClassRecord(std::int32_t objectId, const ClassMeta& meta)
    {
        // Member names belong in the key because one class can have two shapes: an empty
        // dictionary has three members, a filled one four. With the class name alone, the second
        // shape would point at the wrong metadata.
        std::string key = meta.Name;
        for (const auto& member : meta.Members)
            key += "|" + member.Name;
        if (const auto known = m_metaIds.find(key); known != m_metaIds.end())
        {
            WriteByte(Record::ClassWithId);
            WriteInt32(objectId);
            // Metadata has no id of its own. It is named by the id of the object whose full record
            // carried it, which is a negative number for channels and pairs.
            WriteInt32(known->second);
            return;
        }
        m_metaIds.emplace(std::move(key), objectId);
        WriteByte(meta.LibraryId == 0 ? Record::SystemClassWithMembersAndTypes : Record::ClassWithMembersAndTypes);
        WriteInt32(objectId);
        WriteString(meta.Name);
        WriteInt32(static_cast<std::int32_t>(meta.Members.size()));
        for (const auto& member : meta.Members)
            WriteString(member.Name);
        WriteTypeInfos(meta.Members);
        if (meta.LibraryId != 0)
            WriteInt32(meta.LibraryId);
    }

    void WriteReference(std::int32_t id)
    {
        WriteByte(Record::MemberReference);
        WriteInt32(id);
    }
    void WriteNull() { WriteByte(Record::ObjectNull); }
    // Picks the shortest record for the run: 1 is a plain null, 2 to 255 take a one-byte count,
    // 256 and more a four-byte count. A run of 0, from a list that fills its capacity, writes
    // nothing.
    void WriteNulls(std::int32_t count)
    {
        if (count == 1)
            WriteNull();
        else if (count > 1 && count < 256)
        {
            WriteByte(Record::ObjectNullMultiple256);
            WriteRaw(static_cast<std::uint8_t>(count));
        }
        else if (count >= 256)
        {
            WriteByte(Record::ObjectNullMultiple);
            WriteInt32(count);
        }
    }
    // Each string gets a new id even when the same text was written before; the writer never
    // refers back to a string.
    void WriteStringObject(std::string_view text)
    {
        WriteByte(Record::BinaryObjectString);
        WriteInt32(NewId());
        WriteString(text);
    }
    // The caller must write the elements straight after this, filling exactly length slots, where
    // a run of nulls counts for as many slots as it covers.
    void WriteArrayHeader(std::int32_t objectId, std::int32_t length, const TypeInfo& elementType)
    {
        WriteByte(Record::BinaryArray);
        WriteInt32(objectId);
        WriteRaw(kSingleArray);
        WriteInt32(1); // rank
        WriteInt32(length);
        WriteRaw(static_cast<std::uint8_t>(elementType.Kind));
        WriteAdditionalInfo(elementType);
    }
    // A reference to an object written later (in the order met), or a null.
    template <typename T> void WriteLater(const std::optional<T>& value, void (Writer::*write)(std::int32_t, const T&))
    {
        // Missing and empty stay distinct: an absent channel list becomes a null, an empty one a
        // list object of size 0.
        if (!value)
        {
            WriteNull();
            return;
        }
        const std::int32_t id = NewId();
        WriteReference(id);
        // The value is captured by reference, so it has to be part of an article that outlives the
        // queue, not a temporary.
        m_queue.emplace_back([this, id, &value, write] { (this->*write)(id, *value); });
    }

    void WriteArticleArray(std::int32_t id, const std::vector<NewsArticle>& articles)
    {
        // Slots are written for the whole capacity: five articles give a capacity of 8, so five
        // references and one run of three nulls.
        const std::int32_t capacity = CapacityFor(articles.size());
        WriteArrayHeader(id, capacity, ClassOf(kArticleName, Library()));
        for (const auto& article : articles)
        {
            // The id is fixed here although the article is written later, so the articles of a
            // list have consecutive ids.
            const std::int32_t articleId = NewId();
            WriteReference(articleId);
            m_queue.emplace_back([this, articleId, &article] { WriteArticle(articleId, article); });
        }
        WriteNulls(capacity - static_cast<std::int32_t>(articles.size()));
    }

    // Writes one article's record and queues its channels, dictionary and times. The member list
    // sets the order of the values below it and must match the one in ResolveArticle; a member
    // added on one side alone makes ExpectMembers refuse the stream.
    void WriteArticle(std::int32_t id, const NewsArticle& article)
    {
        const std::int32_t library = Library();
        WriteClassRecord(id, ClassMeta{std::string(kArticleName),
                                       library,
                                       {{"ID", StringType()},
                                        {"Title", StringType()},
                                        {"PreviewText", StringType()},
                                        {"ThumbnailImageUrl", StringType()},
                                        {"Channels", SystemClassOf(ChannelListName())},
                                        {"Content", StringType()},
                                        {"IsPriority", PrimitiveOf(Primitive::Boolean)},
                                        {"IsRead", PrimitiveOf(Primitive::Boolean)},
                                        {"KeyValuePairs", SystemClassOf(DictionaryName())},
                                        {"TimeMetadata", ClassOf(kTimeMetadataName, library)}}});
        // The texts stand in place and are never null: an empty one is a string record of length
        // 0.
        WriteStringObject(article.ID);
        WriteStringObject(article.Title);
        WriteStringObject(article.PreviewText);
        WriteStringObject(article.ThumbnailImageUrl);
        // In a list of one article, the four strings above take ids 5 to 8, the channels 9, the
        // content 10, the dictionary 11 and the times 12.
        WriteLater(article.Channels, &Writer::WriteChannelList);
        WriteStringObject(article.Content);
        // Primitives stand bare, with no record kind before them, because the class metadata
        // already gives their type.
        WriteRaw(article.IsPriority ? 1 : 0);
        WriteRaw(article.IsRead ? 1 : 0);
        WriteLater(article.KeyValuePairs, &Writer::WriteDictionary);
        WriteLater(article.TimeMetadata, &Writer::WriteTimeMetadata);
    }

    // The same layout as the root list, except that the item array holds the channels themselves
    // instead of references to them.
    void WriteChannelList(std::int32_t id, const std::vector<Channel>& channels)
    {
        const std::int32_t itemsId = NewId();
        WriteClassRecord(id, ClassMeta{ChannelListName(),
                                       0,
                                       {{"_items", ClassOf(kChannelArrayName, Library())},
                                        {"_size", PrimitiveOf(Primitive::Int32)},
                                        {"_version", PrimitiveOf(Primitive::Int32)}}});
        WriteReference(itemsId);
        WriteInt32(static_cast<std::int32_t>(channels.size()));
        WriteInt32(static_cast<std::int32_t>(channels.size()));
        m_queue.emplace_back(
            [this, itemsId, &channels]
            {
                // The elements are values: written in place, and the unused capacity holds NOT_DEFINED.
                const std::int32_t capacity = CapacityFor(channels.size());
                const std::int32_t library = Library();
                WriteArrayHeader(itemsId, capacity, ClassOf(kChannelName, library));
                for (std::int32_t i = 0; i < capacity; ++i)
                {
                    // One channel gives a capacity of 4: its own value, then three of padding. The
                    // reader stops at _size and does not return the padding.
                    const Channel channel =
                        static_cast<std::size_t>(i) < channels.size() ? channels[i] : Channel::NOT_DEFINED;
                    // Values written in place take a negated id from the same counter. The first
                    // channel of the stream carries the full class record, and the ones after it
                    // are ClassWithIds that name that negative id.
                    WriteClassRecord(
                        -NewId(),
                        ClassMeta{std::string(kChannelName), library, {{"value__", PrimitiveOf(Primitive::Int32)}}});
                    WriteInt32(static_cast<std::int32_t>(channel));
                }
            });
    }

    // Writes the dictionary object and queues its pair array. Only the pairs carry the contents;
    // the other values describe the runtime's own dictionary and are not used when reading back.
    void WriteDictionary(std::int32_t id, const StringDictionary& pairs)
    {
        std::vector<Member> members{{"Version", PrimitiveOf(Primitive::Int32)},
                                    {"Comparer", SystemClassOf(ComparerName())},
                                    {"HashSize", PrimitiveOf(Primitive::Int32)}};
        // A dictionary that never held an entry records no pair array.
        if (!pairs.Empty())
            members.push_back({"KeyValuePairs", SystemClassOf(PairArrayName())});
        WriteClassRecord(id, ClassMeta{DictionaryName(), 0, members});
        WriteInt32(static_cast<std::int32_t>(pairs.Count()));
        // Every dictionary shares the one default comparer object.
        if (m_comparerId == 0)
        {
            // Set at once, before the comparer itself is written, so that later dictionaries refer
            // to the same object and do not queue a second one.
            m_comparerId = NewId();
            const std::int32_t comparerId = m_comparerId;
            m_queue.emplace_back(
                [this, comparerId] {
                    WriteClassRecord(comparerId, ClassMeta{ComparerName(), 0, {}});
                });
        }
        WriteReference(m_comparerId);
        WriteInt32(HashSizeFor(pairs.Count()));
        // The empty shape has three members, so a fourth value here would be taken for the start
        // of the next record.
        if (pairs.Empty())
            return;
        const std::int32_t arrayId = NewId();
        WriteReference(arrayId);
        m_queue.emplace_back(
            [this, arrayId, &pairs]
            {
                // Unlike a list's array, this one has no spare capacity: its length is the number
                // of pairs, and the reader refuses a null among them.
                WriteArrayHeader(arrayId, static_cast<std::int32_t>(pairs.Count()), SystemClassOf(PairName()));
                for (const auto& [key, value] : pairs)
                {
                    // Pairs are values like channels, so they stand in place under negated ids.
                    // Their two strings are nested in them and take ids of their own.
                    WriteClassRecord(-NewId(),
                                     ClassMeta{PairName(), 0, {{"key", StringType()}, {"value", StringType()}}});
                    WriteStringObject(key);
                    WriteStringObject(value);
                }
            });
    }

    void WriteTimeMetadata(std::int32_t id, const TimeMetadata& times)
    {
        WriteClassRecord(id, ClassMeta{std::string(kTimeMetadataName),
                                       Library(),
                                       {{"CreatedTime", PrimitiveOf(Primitive::DateTime)},
                                        {"ExpiredTime", PrimitiveOf(Primitive::DateTime)}}});
        WriteDateTime(times.CreatedTime);
        WriteDateTime(times.ExpiredTime);
    }
    // The ticks in the low 62 bits, the kind in the top two.
    void WriteDateTime(const DateTime& time)
    {
        // The mask keeps the ticks out of the kind bits. With kind 1, which reads back as Utc,
        // ticks of 5 become 0x4000000000000005.
        const auto bits = (static_cast<std::uint64_t>(time.Ticks) & 0x3FFF'FFFF'FFFF'FFFFull) |
                          (static_cast<std::uint64_t>(time.Kind) << 62);
        WriteInt64(static_cast<std::int64_t>(bits));
    }

    std::string m_out;
    std::int32_t m_lastId = 0;
    // 0 until Library() has written its record.
    std::int32_t m_libraryId = 0;
    std::int32_t m_comparerId = 0;
    // From a class name with its member names to the id of the object whose record holds the
    // metadata of that shape.
    std::map<std::string, std::int32_t> m_metaIds;
    // Writers of objects that have been referred to but not yet written, oldest first.
    std::deque<std::function<void()>> m_queue;
};

// ---------------------------------------------------------------------------------------------------------------
// Reading

struct Fail
{
    // Corrupt when the bytes break the format or the expected layout; Unsupported when a stream
    // names another library or class, or has something other than the article list as its root.
    ErrorCode Code;
    std::string Message;
};

// A member's or element's value as read: a null, a reference to an object by id (inline records and strings are
// stored under their ids too), or a primitive.
struct Reference
{
    // May name an object that comes later in the stream, or none at all; Resolve finds out once
    // all records are read.
    std::int32_t Id = 0;
};
using Value = std::variant<std::monostate, Reference, bool, std::int32_t, std::int64_t>;

// An object as parsed. Values has one entry for each member in Meta, at the same index, and many
// objects can share one Meta through ClassWithId.
struct ClassObject
{
    std::shared_ptr<const ClassMeta> Meta;
    std::vector<Value> Values;
};
struct ArrayObject
{
    TypeInfo ElementType;
    // Counts the nulls too, so it can be far larger than the number of entries in Elements.
    std::int32_t Length = 0;
    // The elements that are not null, by index, in order: a run of nulls costs nothing.
    std::vector<std::pair<std::int32_t, Value>> Elements;
};
using Object = std::variant<std::string, ClassObject, ArrayObject>;

// Parses the whole stream before it builds the first article. It holds a view of the bytes, so the
// buffer must outlive it, while the returned articles own their text. One reader serves for one
// Read call.
class Reader
{
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    std::vector<NewsArticle> Read()
    {
        if (ReadRecordKind() != Record::SerializedStreamHeader)
            throw Fail{ErrorCode::Corrupt, "the stream does not start with its header"};
        const std::int32_t rootId = ReadInt32();
        ReadInt32(); // header id, not used
        const std::int32_t major = ReadInt32();
        const std::int32_t minor = ReadInt32();
        if (major != 1 || minor != 0)
            throw Fail{ErrorCode::Corrupt,
                       "unknown format version " + std::to_string(major) + "." + std::to_string(minor)};
        // Objects may come in any order. One that nothing refers to is parsed and kept, but has no
        // effect on the result.
        while (true)
        {
            const Record kind = ReadRecordKind();
            if (kind == Record::MessageEnd)
                break;
            ReadObjectRecord(kind, 0);
        }
        if (m_at != m_bytes.size())
            throw Fail{ErrorCode::Corrupt, std::to_string(m_bytes.size() - m_at) + " bytes after the message end"};
        // Copies of shared objects may not grow the result beyond a bound of the input's size.
        m_budget = 8 * m_bytes.size() + 64 * 1024;
        // A stream of 1,000 bytes may spend 8 * 1,000 + 65,536 = 73,536. The budget starts at 0,
        // so it has to be set before this call.
        return ResolveArticleList(rootId);
    }

private:
    // -- Bytes

    [[nodiscard]] std::size_t Left() const { return m_bytes.size() - m_at; }
    void Need(std::size_t count) const
    {
        // Compares with what is left instead of adding to the position, so a huge count cannot
        // wrap round.
        if (count > Left())
            throw Fail{ErrorCode::Corrupt, "the stream ends inside a record at byte " + std::to_string(m_at)};
    }
    std::uint8_t ReadByte()
    {
        Need(1);
        return static_cast<std::uint8_t>(m_bytes[m_at++]);
    }
    // A little-endian integer of T's width.
    template <typename T> T ReadLittleEndian()
    {
        using Bits = std::make_unsigned_t<T>;
        Need(sizeof(T));
        // Gathered in the unsigned type so that the top byte can fill the sign bit; the cast at
        // the end gives the signed value back.
        Bits bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bits |= static_cast<Bits>(static_cast<std::uint8_t>(m_bytes[m_at + i])) << (8 * i);
        m_at += sizeof(T);
        return static_cast<T>(bits);
    }
    std::int32_t ReadInt32() { return ReadLittleEndian<std::int32_t>(); }
    std::int64_t ReadInt64() { return ReadLittleEndian<std::int64_t>(); }
    std::string ReadString()
    {
        std::uint32_t length = 0;
        for (int group = 0;; ++group)
        {
            if (group == 5)
                throw Fail{ErrorCode::Corrupt, "a string length runs over five bytes"};
            const std::uint8_t byte = ReadByte();
            // Four groups give 28 bits, so the fifth byte may add three more, 31 in all. The mask
            // 0xF8 covers its other bits, the continuation bit included.
            if (group == 4 && (byte & 0xF8) != 0)
                throw Fail{ErrorCode::Corrupt, "a string length is above 2^31 - 1"};
            length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
            if ((byte & 0x80) == 0)
                break;
        }
        // Checked before the copy, so a false length fails without an allocation of that size.
        Need(length);
        std::string text(m_bytes.substr(m_at, length));
        m_at += length;
        return text;
    }
    // Refuses numbers that Record does not list. Whether a listed kind may stand at this place is
    // for the caller to decide.
    Record ReadRecordKind()
    {
        const std::uint8_t kind = ReadByte();
        switch (static_cast<Record>(kind))
        {
        case Record::SerializedStreamHeader:
        case Record::ClassWithId:
        case Record::SystemClassWithMembersAndTypes:
        case Record::ClassWithMembersAndTypes:
        case Record::BinaryObjectString:
        case Record::BinaryArray:
        case Record::MemberReference:
        case Record::ObjectNull:
        case Record::MessageEnd:
        case Record::BinaryLibrary:
        case Record::ObjectNullMultiple256:
        case Record::ObjectNullMultiple:
            return static_cast<Record>(kind);
        }
        throw Fail{ErrorCode::Corrupt, "record kind " + std::to_string(kind) + " is not one this store writes"};
    }
    // A count of members or elements: each takes at least one byte of what is left.
    std::int32_t ReadCount(const char* what)
    {
        // Bounds the memory ReadClass takes from a count: with 20 bytes left, a count of 21 fails
        // before the members are resized.
        const std::int32_t count = ReadInt32();
        if (count < 0 || static_cast<std::size_t>(count) > Left())
            throw Fail{ErrorCode::Corrupt,
                       std::string(what) + " count " + std::to_string(count) + " does not fit the bytes left"};
        return count;
    }

    // -- Records

    void AddObject(std::int32_t id, Object object)
    {
        if (id == 0)
            throw Fail{ErrorCode::Corrupt, "an object has the id 0"};
        // Strings, classes and arrays share one set of ids. Negative ids are accepted, since the
        // writer gives them to values written in place.
        if (!m_objects.emplace(id, std::move(object)).second)
            throw Fail{ErrorCode::Corrupt, "the object id " + std::to_string(id) + " is used twice"};
    }

    void ReadLibrary()
    {
        const std::int32_t id = ReadInt32();
        std::string name = ReadString();
        // The whole name has to match, and the check comes before the id is stored, so no type can
        // refer to another library.
        if (name != NrbfArticleCodec::kLibraryName)
            throw Fail{ErrorCode::Unsupported, "the stream names the library " + name};
        if (id == 0 || !m_libraries.emplace(id, std::move(name)).second)
            throw Fail{ErrorCode::Corrupt, "the library id " + std::to_string(id) + " is invalid or used twice"};
    }

    // The counterpart of WriteAdditionalInfo for the four kinds that the store's members and
    // elements have. Object and the array kinds are refused.
    TypeInfo ReadAdditionalInfo(BinaryType kind)
    {
        TypeInfo type;
        type.Kind = kind;
        switch (kind)
        {
        case BinaryType::Primitive:
        {
            const std::uint8_t primitive = ReadByte();
            if (primitive != static_cast<std::uint8_t>(Primitive::Boolean) &&
                primitive != static_cast<std::uint8_t>(Primitive::Int32) &&
                primitive != static_cast<std::uint8_t>(Primitive::DateTime))
                throw Fail{ErrorCode::Corrupt, "primitive type " + std::to_string(primitive) + " is not used here"};
            type.PrimitiveType = static_cast<Primitive>(primitive);
            break;
        }
        case BinaryType::SystemClass:
            type.ClassName = ReadString();
            break;
        case BinaryType::Class:
            type.ClassName = ReadString();
            type.LibraryId = ReadInt32();
            // The library record has to come earlier in the stream than a type that names it, as
            // the writer arranges.
            if (!m_libraries.contains(type.LibraryId))
                throw Fail{ErrorCode::Corrupt, "the library id " + std::to_string(type.LibraryId) + " is unknown"};
            break;
        case BinaryType::String:
            break;
        default:
            throw Fail{ErrorCode::Corrupt,
                       "member type kind " + std::to_string(static_cast<int>(kind)) + " is not used here"};
        }
        return type;
    }
    BinaryType ReadBinaryType()
    {
        const std::uint8_t kind = ReadByte();
        if (kind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
            throw Fail{ErrorCode::Corrupt, "member type kind " + std::to_string(kind) + " is unknown"};
        return static_cast<BinaryType>(kind);
    }

    // A class record with its members' values; the metadata of a full record is kept for later ClassWithIds.
    void ReadClass(Record kind, int depth)
    {
        const std::int32_t id = ReadInt32();
        std::shared_ptr<const ClassMeta> meta;
        if (kind == Record::ClassWithId)
        {
            const std::int32_t metadataId = ReadInt32();
            const auto found = m_metas.find(metadataId);
            if (found == m_metas.end())
                throw Fail{ErrorCode::Corrupt, "a record refers to the class of object " + std::to_string(metadataId) +
                                                   ", which is not defined before it"};
            // The earlier metadata is shared: a ClassWithId record brings ids and values but no
            // names or types.
            meta = found->second;
        }
        else
        {
            auto read = std::make_shared<ClassMeta>();
            read->Name = ReadString();
            const std::int32_t count = ReadCount("member");
            read->Members.resize(static_cast<std::size_t>(count));
            for (auto& member : read->Members)
                member.Name = ReadString();
            // The kinds form one block ahead of the first additional information, so they are held
            // here until the second loop can use them.
            std::vector<BinaryType> kinds;
            for (std::int32_t i = 0; i < count; ++i)
                kinds.push_back(ReadBinaryType());
            for (std::int32_t i = 0; i < count; ++i)
                read->Members[static_cast<std::size_t>(i)].Type =
                    ReadAdditionalInfo(kinds[static_cast<std::size_t>(i)]);
            if (kind == Record::ClassWithMembersAndTypes)
            {
                read->LibraryId = ReadInt32();
                if (!m_libraries.contains(read->LibraryId))
                    throw Fail{ErrorCode::Corrupt, "the library id " + std::to_string(read->LibraryId) + " is unknown"};
            }
            // Runs before the metadata is stored, so a later ClassWithId can refer only to a class
            // that has passed.
            CheckKnownClass(*read);
            meta = read;
            // Stored before the values are read, so that a record nested in them can already name
            // this metadata.
            m_metas[id] = meta;
        }
        ClassObject object{meta, {}};
        object.Values.reserve(meta->Members.size());
        // The local meta holds its own share of the metadata. Reading a value can add or replace
        // entries in m_metas, and the members walked here must survive that.
        for (const auto& member : meta->Members)
            object.Values.push_back(ReadValue(member.Type, depth));
        // Comes after the values, so objects nested in this one are already in the map. An id used
        // for both fails here.
        AddObject(id, std::move(object));
    }

    // Only the store's classes and the system types their members use may be named.
    static void CheckKnownClass(const ClassMeta& meta)
    {
        static const std::vector<std::string> kSystem{ArticleListName(), ChannelListName(), DictionaryName(),
                                                      ComparerName(), PairName()};
        static const std::vector<std::string_view> kOwn{kArticleName, kTimeMetadataName, kChannelName};
        // Each kind of class is looked up in its own list, so one of the store's classes recorded
        // as a system class is refused, and the reverse too.
        const bool known = meta.LibraryId == 0 ? std::find(kSystem.begin(), kSystem.end(), meta.Name) != kSystem.end()
                                               : std::find(kOwn.begin(), kOwn.end(), meta.Name) != kOwn.end();
        if (!known)
            throw Fail{ErrorCode::Unsupported, "the stream records the class " + meta.Name};
    }

    void ReadArray(int depth)
    {
        const std::int32_t id = ReadInt32();
        if (ReadByte() != kSingleArray)
            throw Fail{ErrorCode::Corrupt, "only single-dimension arrays are stored"};
        if (ReadInt32() != 1)
            throw Fail{ErrorCode::Corrupt, "only arrays of rank 1 are stored"};
        // Only a claim so far: no memory is reserved from it, because a null run of a few bytes
        // can cover a very long array.
        const std::int32_t length = ReadInt32();
        if (length < 0)
            throw Fail{ErrorCode::Corrupt, "an array has a negative length"};
        ArrayObject array;
        array.Length = length;
        array.ElementType = ReadAdditionalInfo(ReadBinaryType());
        if (array.ElementType.Kind != BinaryType::Class && array.ElementType.Kind != BinaryType::SystemClass)
            throw Fail{ErrorCode::Corrupt, "only arrays of classes are stored"};
        std::int32_t index = 0;
        while (index < length)
        {
            // Null runs cover many elements at once; every other element takes at least one byte.
            Record kind = ReadRecordKind();
            if (kind == Record::ObjectNullMultiple256 || kind == Record::ObjectNullMultiple)
            {
                // The run must end inside the array: with length 8 and index 5, a count of 3 fits
                // and 4 does not. Subtracting avoids the overflow that index + count could give,
                // and a count of at least 1 keeps the loop moving.
                const std::int32_t count = kind == Record::ObjectNullMultiple256 ? ReadByte() : ReadInt32();
                if (count < 1 || count > length - index)
                    throw Fail{ErrorCode::Corrupt, "a run of nulls does not fit its array"};
                index += count;
                continue;
            }
            Value value = ReadValueRecord(kind, depth + 1);
            // A single null is left out just as a run is. The gap it leaves in the indexes is how
            // the resolving methods notice it.
            if (!std::holds_alternative<std::monostate>(value))
                array.Elements.emplace_back(index, value);
            ++index;
        }
        AddObject(id, std::move(array));
    }

    // A top-level record, or one written in place of a member's value.
    void ReadObjectRecord(Record kind, int depth)
    {
        switch (kind)
        {
        case Record::BinaryLibrary:
            ReadLibrary();
            return;
        case Record::ClassWithId:
        case Record::SystemClassWithMembersAndTypes:
        case Record::ClassWithMembersAndTypes:
            ReadClass(kind, depth);
            return;
        case Record::BinaryObjectString:
        {
            const std::int32_t id = ReadInt32();
            AddObject(id, ReadString());
            return;
        }
        case Record::BinaryArray:
            ReadArray(depth);
            return;
        // Nulls and references belong in the slot of a member or element, while the header and the
        // message end are handled in Read.
        default:
            throw Fail{ErrorCode::Corrupt,
                       "record kind " + std::to_string(static_cast<int>(kind)) + " cannot stand here"};
        }
    }

    Value ReadValue(const TypeInfo& type, int depth)
    {
        // A primitive has no record kind before it; reading one here would swallow its first byte.
        if (type.Kind == BinaryType::Primitive)
        {
            switch (type.PrimitiveType)
            {
            case Primitive::Boolean:
            {
                const std::uint8_t flag = ReadByte();
                if (flag > 1)
                    throw Fail{ErrorCode::Corrupt, "a boolean holds " + std::to_string(flag)};
                return flag == 1;
            }
            case Primitive::Int32:
                return ReadInt32();
            case Primitive::DateTime:
                // Kept as raw bits; ResolveDateTime splits and checks them when an article uses
                // the value.
                return ReadInt64();
            }
        }
        // Whether the object found here has the type the member declares is checked later, when it
        // is resolved.
        return ReadValueRecord(ReadRecordKind(), depth + 1);
    }

    // The record in a member's or element's slot: a null, a reference, or an object written in place (whose
    // library record may come first).
    Value ReadValueRecord(Record kind, int depth)
    {
        // Objects written in place make this method, ReadObjectRecord, ReadClass and ReadArray
        // call each other, and this limit keeps a stream from exhausting the stack. References do
        // not nest, so the writer's long lists stay shallow.
        if (depth > NrbfArticleCodec::kMaxInlineDepth)
            throw Fail{ErrorCode::Corrupt,
                       "records nest deeper than " + std::to_string(NrbfArticleCodec::kMaxInlineDepth)};
        while (kind == Record::BinaryLibrary)
        {
            ReadLibrary();
            kind = ReadRecordKind();
        }
        switch (kind)
        {
        case Record::ObjectNull:
            return std::monostate{};
        case Record::MemberReference:
            return Reference{ReadInt32()};
        case Record::ClassWithId:
        case Record::SystemClassWithMembersAndTypes:
        case Record::ClassWithMembersAndTypes:
        case Record::BinaryObjectString:
        case Record::BinaryArray:
        {
            // The record's id comes first: peek at it so the slot can refer to it.
            const std::size_t recordAt = m_at;
            const std::int32_t id = ReadInt32();
            // Put back because ReadObjectRecord reads the id itself; without this it would take
            // the next four bytes for it.
            m_at = recordAt;
            ReadObjectRecord(kind, depth);
            return Reference{id};
        }
        default:
            throw Fail{ErrorCode::Corrupt,
                       "record kind " + std::to_string(static_cast<int>(kind)) + " cannot stand in a member"};
        }
    }

    // -- Resolution into articles

    const Object& Resolve(const Value& value, const char* what) const
    {
        // A null fails here as well, so callers that allow one test for it first.
        const auto* reference = std::get_if<Reference>(&value);
        if (reference == nullptr)
            throw Fail{ErrorCode::Corrupt, std::string(what) + " is not an object reference"};
        const auto found = m_objects.find(reference->Id);
        if (found == m_objects.end())
            throw Fail{ErrorCode::Corrupt,
                       std::string(what) + " refers to the missing object " + std::to_string(reference->Id)};
        // A reference into the map, valid throughout resolution because nothing is added to
        // m_objects by then.
        return found->second;
    }
    // Finds a class object and checks its name only. Call ExpectMembers on the result before
    // indexing its Values.
    const ClassObject& ResolveClass(const Value& value, std::string_view className, const char* what) const
    {
        const auto* object = std::get_if<ClassObject>(&Resolve(value, what));
        if (object == nullptr)
            throw Fail{ErrorCode::Corrupt, std::string(what) + " is not a class object"};
        if (object->Meta->Name != className)
            throw Fail{ErrorCode::Unsupported, std::string(what) + " is a " + object->Meta->Name};
        return *object;
    }
    // Once this has passed, Values can be indexed by position, since names, order and types are
    // the expected ones. Library ids are not compared, because their numbers are the stream's own
    // choice.
    static void ExpectMembers(const ClassObject& object, const std::vector<Member>& expected)
    {
        const auto& members = object.Meta->Members;
        const bool same =
            members.size() == expected.size() && std::equal(members.begin(), members.end(), expected.begin(),
                                                            [](const auto& a, const auto& b)
                                                            {
                                                                return a.Name == b.Name && a.Type.Kind == b.Type.Kind &&
                                                                       a.Type.PrimitiveType == b.Type.PrimitiveType &&
                                                                       a.Type.ClassName == b.Type.ClassName;
                                                            });
        if (!same)
            throw Fail{ErrorCode::Corrupt, "the members of " + object.Meta->Name + " are not the stored ones"};
    }
    // Charges for what is copied out of shared objects. A 1,000-byte string that 100 articles
    // refer to costs 100 * 1,001 = 100,100, though each reference takes only five bytes. Comparing
    // before subtracting keeps the unsigned budget from wrapping.
    void Spend(std::size_t cost)
    {
        if (cost > m_budget)
            throw Fail{ErrorCode::Corrupt, "the stream's shared objects expand far beyond its size"};
        m_budget -= cost;
    }
    std::string ResolveString(const Value& value, const char* what)
    {
        // A null reads as an empty string, so the two cannot be told apart after decoding.
        if (std::holds_alternative<std::monostate>(value))
            return {};
        const auto* text = std::get_if<std::string>(&Resolve(value, what));
        if (text == nullptr)
            throw Fail{ErrorCode::Corrupt, std::string(what) + " is not a string"};
        // Paid before the copy is made; the extra 1 means that empty strings cost something too.
        Spend(text->size() + 1);
        return *text;
    }
    template <typename T> T As(const Value& value, const char* what) const
    {
        // Matches the exact type: a boolean asked for as an Int32 fails and is not converted.
        const auto* primitive = std::get_if<T>(&value);
        if (primitive == nullptr)
            throw Fail{ErrorCode::Corrupt, std::string(what) + " has the wrong type"};
        return *primitive;
    }
    // The elements 0 to size - 1 of a list's array, none of them null.
    std::vector<Value> ListElements(const ClassObject& list, std::string_view arrayName, const char* what)
    {
        // Positions 0 and 1 are _items and _size, so the caller must have run ExpectMembers on the
        // list.
        const std::int32_t size = As<std::int32_t>(list.Values[1], "a list's _size");
        const auto* array = std::get_if<ArrayObject>(&Resolve(list.Values[0], what));
        if (array == nullptr || array->ElementType.ClassName + "[]" != arrayName)
            throw Fail{ErrorCode::Corrupt, std::string(what) + " is not an array of the list's elements"};
        // An array longer than the size is normal, as it includes the spare capacity. An empty
        // list still needs its array, of any length from 0.
        if (size < 0 || size > array->Length)
            throw Fail{ErrorCode::Corrupt, std::string(what) + " holds fewer elements than its list's size"};
        std::vector<Value> elements;
        for (const auto& [index, value] : array->Elements)
        {
            if (index >= size)
                break;
            // A null shows as a jump in the indexes: with 0, 1 and 3 stored, index 3 comes up
            // while only two elements are held.
            if (index != static_cast<std::int32_t>(elements.size()))
                throw Fail{ErrorCode::Corrupt, std::string(what) + " has a null element"};
            elements.push_back(value);
        }
        // Catches nulls at the end, which have no later index to jump to: size 3 with only the
        // indexes 0 and 1 stored.
        if (elements.size() != static_cast<std::size_t>(size))
            throw Fail{ErrorCode::Corrupt, std::string(what) + " has a null element"};
        // Several articles may refer to one channel list, and each of them pays for its own copy
        // of the elements.
        Spend(elements.size());
        return elements;
    }

    std::vector<NewsArticle> ResolveArticleList(std::int32_t rootId)
    {
        const Value root = Reference{rootId};
        // A readable graph whose root is something else (a string, an array) is not an article list.
        if (std::get_if<ClassObject>(&Resolve(root, "the root object")) == nullptr)
            throw Fail{ErrorCode::Unsupported, "the root object is not an article list"};
        const auto& list = ResolveClass(root, ArticleListName(), "the root object");
        ExpectMembers(list, {{"_items", ClassOf(kArticleArrayName, 0)},
                             {"_size", PrimitiveOf(Primitive::Int32)},
                             {"_version", PrimitiveOf(Primitive::Int32)}});
        // The type of _version was checked above, but its value is not used.
        std::vector<NewsArticle> articles;
        for (const Value& element : ListElements(list, kArticleArrayName, "the article list's items"))
            articles.push_back(ResolveArticle(element));
        return articles;
    }

    NewsArticle ResolveArticle(const Value& value)
    {
        // Two references to the same article give two separate copies in the result.
        const auto& object = ResolveClass(value, kArticleName, "an article");
        ExpectMembers(object, {{"ID", StringType()},
                               {"Title", StringType()},
                               {"PreviewText", StringType()},
                               {"ThumbnailImageUrl", StringType()},
                               {"Channels", SystemClassOf(ChannelListName())},
                               {"Content", StringType()},
                               {"IsPriority", PrimitiveOf(Primitive::Boolean)},
                               {"IsRead", PrimitiveOf(Primitive::Boolean)},
                               {"KeyValuePairs", SystemClassOf(DictionaryName())},
                               {"TimeMetadata", ClassOf(kTimeMetadataName, 0)}});
        // The indexes below are positions in the member list above, so the two must change
        // together.
        const auto& v = object.Values;
        NewsArticle article;
        article.ID = ResolveString(v[0], "an article's ID");
        article.Title = ResolveString(v[1], "an article's Title");
        article.PreviewText = ResolveString(v[2], "an article's PreviewText");
        article.ThumbnailImageUrl = ResolveString(v[3], "an article's ThumbnailImageUrl");
        // A null leaves the optional empty, which mirrors what WriteLater does. The dictionary and
        // the times are treated alike.
        if (!std::holds_alternative<std::monostate>(v[4]))
            article.Channels = ResolveChannels(v[4]);
        article.Content = ResolveString(v[5], "an article's Content");
        article.IsPriority = As<bool>(v[6], "an article's IsPriority");
        article.IsRead = As<bool>(v[7], "an article's IsRead");
        if (!std::holds_alternative<std::monostate>(v[8]))
            article.KeyValuePairs = ResolveDictionary(v[8]);
        if (!std::holds_alternative<std::monostate>(v[9]))
            article.TimeMetadata = ResolveTimeMetadata(v[9]);
        return article;
    }

    std::vector<Channel> ResolveChannels(const Value& value)
    {
        const auto& list = ResolveClass(value, ChannelListName(), "an article's Channels");
        ExpectMembers(list, {{"_items", ClassOf(kChannelArrayName, 0)},
                             {"_size", PrimitiveOf(Primitive::Int32)},
                             {"_version", PrimitiveOf(Primitive::Int32)}});
        std::vector<Channel> channels;
        for (const Value& element : ListElements(list, kChannelArrayName, "a channel list's items"))
        {
            const auto& channel = ResolveClass(element, kChannelName, "a channel");
            ExpectMembers(channel, {{"value__", PrimitiveOf(Primitive::Int32)}});
            const std::int32_t number = As<std::int32_t>(channel.Values[0], "a channel's value");
            // A number that is not a channel fails the whole decode; the entry is not skipped.
            const auto known = Plexo::Newsfeed::ChannelFromNumber(number);
            if (!known)
                throw Fail{ErrorCode::Corrupt, "a channel holds the unknown value " + std::to_string(number)};
            channels.push_back(*known);
        }
        return channels;
    }

    StringDictionary ResolveDictionary(const Value& value)
    {
        const auto& dictionary = ResolveClass(value, DictionaryName(), "an article's KeyValuePairs");
        std::vector<Member> members{{"Version", PrimitiveOf(Primitive::Int32)},
                                    {"Comparer", SystemClassOf(ComparerName())},
                                    {"HashSize", PrimitiveOf(Primitive::Int32)}};
        // Three members are the shape of an empty dictionary, four that of a filled one. Any other
        // count keeps the three-member list and fails in ExpectMembers.
        if (dictionary.Meta->Members.size() == 4)
            members.push_back({"KeyValuePairs", SystemClassOf(PairArrayName())});
        ExpectMembers(dictionary, members);
        // Only the default comparer with no members is accepted, and a null is refused. Nothing of
        // it goes into the result.
        const auto& comparer = ResolveClass(dictionary.Values[1], ComparerName(), "a dictionary's comparer");
        ExpectMembers(comparer, {});
        StringDictionary pairs;
        // The size test has to come first, because the three-member shape has no Values[3].
        if (members.size() < 4 || std::holds_alternative<std::monostate>(dictionary.Values[3]))
            return pairs;
        const auto* array = std::get_if<ArrayObject>(&Resolve(dictionary.Values[3], "a dictionary's pairs"));
        if (array == nullptr || array->ElementType.ClassName != PairName())
            throw Fail{ErrorCode::Corrupt, "a dictionary's pairs are not an array of pairs"};
        // Elements leaves nulls out, so fewer entries than Length means that some pair is null.
        if (array->Elements.size() != static_cast<std::size_t>(array->Length))
            throw Fail{ErrorCode::Corrupt, "a dictionary's pairs hold a null"};
        for (const auto& [index, element] : array->Elements)
        {
            const auto& pair = ResolveClass(element, PairName(), "a dictionary pair");
            ExpectMembers(pair, {{"key", StringType()}, {"value", StringType()}});
            // Tested here because ResolveString would turn a null key into an empty one. A null
            // value is let through and becomes empty text.
            if (std::holds_alternative<std::monostate>(pair.Values[0]))
                throw Fail{ErrorCode::Corrupt, "a dictionary key is null"};
            std::string key = ResolveString(pair.Values[0], "a dictionary key");
            std::string text = ResolveString(pair.Values[1], "a dictionary value");
            if (!pairs.TryAdd(std::move(key), std::move(text)))
                throw Fail{ErrorCode::Corrupt, "a dictionary holds a key twice"};
        }
        return pairs;
    }

    TimeMetadata ResolveTimeMetadata(const Value& value)
    {
        const auto& object = ResolveClass(value, kTimeMetadataName, "an article's TimeMetadata");
        ExpectMembers(object, {{"CreatedTime", PrimitiveOf(Primitive::DateTime)},
                               {"ExpiredTime", PrimitiveOf(Primitive::DateTime)}});
        return TimeMetadata{ResolveDateTime(object.Values[0]), ResolveDateTime(object.Values[1])};
    }
    DateTime ResolveDateTime(const Value& value) const
    {
        const auto bits = static_cast<std::uint64_t>(As<std::int64_t>(value, "a date-time"));
        const auto ticks = static_cast<std::int64_t>(bits & 0x3FFF'FFFF'FFFF'FFFFull);
        // The mask leaves 62 bits, so the ticks cannot be negative and the upper bound is the only
        // test needed.
        if (ticks > DateTime::kMaxTicks)
            throw Fail{ErrorCode::Corrupt, "a date-time is beyond the year 9999"};
        // Kind 3 is a local time in the hour a clock change repeats.
        const auto kind = static_cast<std::uint8_t>(bits >> 62);
        // Kinds 2 and 3 both become Local, so the mark of the repeated hour is lost when the
        // article is encoded again.
        return DateTime{ticks, kind == 0   ? DateTimeKind::Unspecified
                               : kind == 1 ? DateTimeKind::Utc
                                           : DateTimeKind::Local};
    }

    std::string_view m_bytes;
    // The next byte to read. It moves forward except for the peek in ReadValueRecord.
    std::size_t m_at = 0;
    // What resolution may still copy, lowered by Spend.
    std::size_t m_budget = 0;
    std::map<std::int32_t, std::string> m_libraries;
    // Keyed by the id of the object whose full record held the metadata.
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassMeta>> m_metas;
    std::unordered_map<std::int32_t, Object> m_objects;
};

} // namespace

std::string NrbfArticleCodec::Encode(const std::vector<NewsArticle>& articles)
{
    // A new Writer for each call, since ids and known metadata belong to one stream.
    return Writer().Write(articles);
}

Ruvadi::Core::Result<std::vector<NewsArticle>> NrbfArticleCodec::Decode(std::string_view bytes)
{
    try
    {
        // All or nothing: a failure in any article gives an error and no partial list.
        return Reader(bytes).Read();
    }
    catch (const Fail& failure)
    {
        return Ruvadi::Core::Result<std::vector<NewsArticle>>::Fail(failure.Code, failure.Message);
    }
    catch (const std::bad_alloc&)
    {
        // Running out of memory is reported as a bad stream, so the exception does not reach the
        // caller.
        return Ruvadi::Core::Result<std::vector<NewsArticle>>::Fail(ErrorCode::Corrupt,
                                                                    "the stream asks for more memory than there is");
    }
}

} // namespace Plexo::IO
