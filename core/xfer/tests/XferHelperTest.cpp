/*
 * Runs the XferHelper functions against real XferSave and XferLoad streams, mostly by saving
 * values, loading them into targets that hold something else and comparing the two. The Xany tests
 * share one registry, which knows Sample and Colour, and check the tag in front of each value as
 * well as the refusal of unknown types. The remaining tests cover optional objects, lists, Guids,
 * rectangles, rotations and enums, including counts that the stream cannot back up.
 */
#include "core/xfer/XferHelper.h"

#include "core/xfer/XferHash.h"
#include "core/xfer/tests/XferTestUtil.h"

#include <gtest/gtest.h>

namespace Ruvadi::Core::Xfer
{
namespace
{
using Bytes = std::vector<std::uint8_t>;

// A minimal registrable type: default-constructible, with one X method that serves both saving and
// loading, so the field order is the same in each direction.
class Sample final : public IXferable
{
public:
    std::int32_t Number = 0;
    std::string Text;
    void X(IXfer& xfer) override { xfer.X(Number).X(Text); }
};

// The values are neither zero-based nor consecutive, so a stream that held an index instead of the
// value would be noticed.
enum class Colour
{
    Red = 1,
    Blue = 7,
};

XferTypeRegistry MakeRegistry()
{
    XferTypeRegistry registry;
    registry.Register<Sample>("Ruvadi.Tests.Sample");
    registry.RegisterEnum<Colour>("Ruvadi.Tests.Colour");
    return registry;
}

// Takes the value by copy because Xany needs a mutable reference, even when it saves.
Bytes SaveAny(XferAny value, const XferTypeRegistry& registry)
{
    Bytes bytes;
    XferSave save(bytes);
    XferHelper::Xany(save, value, registry);
    EXPECT_TRUE(save.Status());
    return bytes;
}

TEST(XferHelperAny, WritesOnlyTheTagForBoolsAndAbsentValues)
{
    const auto registry = MakeRegistry();
    // Tags are ZigZag integers: 0x08 is tag 4 for true, 0x0A tag 5 for false and 0x18 tag 12 for
    // absent. The bool is carried by the tag itself, so no value byte follows.
    EXPECT_EQ(SaveAny(true, registry), (Bytes{0x08}));
    EXPECT_EQ(SaveAny(false, registry), (Bytes{0x0A}));
    EXPECT_EQ(SaveAny(std::monostate{}, registry), (Bytes{0x18}));
    // A null object pointer is saved just like an empty value, so the two cannot be told apart
    // after loading.
    EXPECT_EQ(SaveAny(std::shared_ptr<IXferable>(), registry), (Bytes{0x18}));
}

TEST(XferHelperAny, RoundTripsEveryKind)
{
    const auto registry = MakeRegistry();
    auto sample = std::make_shared<Sample>();
    sample->Number = -5;
    sample->Text = "five";
    const std::vector<XferAny> values = {std::monostate{},
                                         std::int32_t{-300},
                                         1.5f,
                                         std::string("text"),
                                         true,
                                         false,
                                         std::uint16_t{65535},
                                         std::uint32_t{4000000000u},
                                         Engine::Vector3(1, 2, 3),
                                         Engine::Vector4(1, 2, 3, 4),
                                         Engine::Quaternion(0, 0, 0.6f, 0.8f),
                                         XferEnumValue{"Ruvadi.Tests.Colour", static_cast<std::int32_t>(Colour::Blue)}};
    for (const auto& value : values)
    {
        const Bytes bytes = SaveAny(value, registry);
        XferLoad load(bytes);
        // Starts as a string that no case uses, so a load that leaves the target alone cannot pass
        // as a success.
        XferAny loaded = std::string("before");
        XferHelper::Xany(load, loaded, registry);
        ASSERT_TRUE(load.Status()) << value.index();
        EXPECT_EQ(loaded, value) << value.index();
        // Leftover bytes would mean that the loader read less than the saver wrote, which would
        // shift every value after it.
        EXPECT_EQ(load.BytesLeft(), 0u);
    }
    // Objects are tested apart from the list above, because comparing shared pointers compares
    // addresses and the loaded object is a new one.
    const Bytes bytes = SaveAny(std::shared_ptr<IXferable>(sample), registry);
    XferLoad load(bytes);
    XferAny loaded;
    XferHelper::Xany(load, loaded, registry);
    ASSERT_TRUE(load.Status());
    // Confirms that the registry built a Sample from the name in the stream, not just some
    // IXferable.
    auto* object = dynamic_cast<Sample*>(std::get<std::shared_ptr<IXferable>>(loaded).get());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Number, -5);
    EXPECT_EQ(object->Text, "five");
}

TEST(XferHelperAny, RefusesUnregisteredTypesOnBothSides)
{
    // Implements the interface but is missing from the registry, so there is no name to save it
    // under.
    class Stranger final : public IXferable
    {
    public:
        void X(IXfer&) override {}
    };
    const auto registry = MakeRegistry();
    Bytes bytes;
    XferSave save(bytes);
    XferAny value = std::make_shared<Stranger>();
    XferHelper::Xany(save, value, registry);
    ASSERT_FALSE(save.Status());
    EXPECT_NE(save.Status().Error().Message.find("Don't know how to xfer type '"), std::string::npos);
    // The type has to be looked up before the tag is written, or a refused value would leave half
    // a record in the buffer.
    EXPECT_TRUE(bytes.empty());

    // A stream naming a type the client does not know fails instead of creating anything.
    Bytes named;
    {
        XferSave writer(named);
        // Tag 0 announces an object and is followed by its full type name.
        std::int32_t tag = 0;
        std::string name = "Evil.Type";
        writer.X(tag).X(name);
    }
    XferLoad load(named);
    XferAny loaded = std::int32_t{3};
    XferHelper::Xany(load, loaded, registry);
    EXPECT_FALSE(load.Status());
    // The failed load must keep the earlier value, not reset it to empty.
    EXPECT_EQ(loaded, XferAny(std::int32_t{3}));
}

TEST(XferHelperAny, KeepsTheValueOnAnUnknownTag)
{
    const auto registry = MakeRegistry();
    const Bytes bytes{0x1A, 0x05}; // tag 13, then a byte that must stay unread
    XferLoad load(bytes);
    XferAny value = 2.0f;
    XferHelper::Xany(load, value, registry);
    EXPECT_TRUE(load.Status());
    EXPECT_EQ(value, XferAny(2.0f));
    // An unknown tag is not an error, and the loader does not guess how long its value is. Only
    // the tag byte has been consumed.
    EXPECT_EQ(load.BytesLeft(), 1u);
}

TEST(XferHelperOptional, WritesOneZeroByteForAnAbsentValueAndEmptiesTheTargetOnLoad)
{
    std::unique_ptr<Sample> absent;
    Bytes bytes;
    {
        XferSave save(bytes);
        XferHelper::X(save, absent);
    }
    EXPECT_EQ(bytes, (Bytes{0x00}));
    // The target starts out filled, to show that a stored absence clears an existing object.
    auto target = std::make_unique<Sample>();
    XferLoad load(bytes);
    XferHelper::X(load, target);
    EXPECT_EQ(target, nullptr);
}

TEST(XferHelperLists, RoundTripsListsWithAbsentElementsAndRefillsTheCallersList)
{
    std::vector<std::unique_ptr<Sample>> samples;
    samples.push_back(std::make_unique<Sample>());
    samples.back()->Number = 4;
    // A null element keeps its place in the list, so the count and the positions survive the round
    // trip.
    samples.push_back(nullptr);
    std::vector<std::string> strings{"a", "bc"};
    std::vector<Guid> guids{*Guid::Parse("00112233-4455-6677-8899-aabbccddeeff")};
    Bytes bytes;
    {
        XferSave save(bytes);
        XferHelper::X(save, samples);
        XferHelper::X(save, strings);
        XferHelper::X(save, guids);
    }
    std::vector<std::unique_ptr<Sample>> loadedSamples;
    // Longer than the saved list of two, so entries left over from before the load would show up
    // in the comparison.
    std::vector<std::string> loadedStrings{"old", "older", "oldest"};
    const auto* instance = &loadedStrings;
    std::vector<Guid> loadedGuids;
    XferLoad load(bytes);
    XferHelper::X(load, loadedSamples);
    XferHelper::X(load, loadedStrings);
    XferHelper::X(load, loadedGuids);
    ASSERT_TRUE(load.Status());
    // Must hold before the elements are indexed below.
    ASSERT_EQ(loadedSamples.size(), 2u);
    EXPECT_EQ(loadedSamples[0]->Number, 4);
    EXPECT_EQ(loadedSamples[1], nullptr);
    EXPECT_EQ(&loadedStrings, instance);
    EXPECT_EQ(loadedStrings, strings);
    EXPECT_EQ(loadedGuids, guids);
}

TEST(XferHelperGuid, WritesTheStandardByteOrder)
{
    Guid guid = *Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");
    Bytes bytes;
    XferSave save(bytes);
    XferHelper::X(save, guid);
    // The first three groups are stored little-endian, so 00112233 becomes 33 22 11 00, while the
    // last eight bytes keep the order of the text.
    EXPECT_EQ(bytes,
              (Bytes{0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}));
}

TEST(XferHelperLists, FailsOnANegativeOrOversizedCountWithoutAllocatingIt)
{
    std::vector<std::string> strings{"keep"};
    // ZigZag 1 is -1, a count that no list can have.
    const Bytes minusOne{0x01};
    XferLoad negative(minusOne);
    XferHelper::X(negative, strings);
    EXPECT_FALSE(negative.Status());
    // The list is emptied although the load fails, unlike single values, which keep their content.
    EXPECT_TRUE(strings.empty());

    std::vector<Guid> guids;
    // The five bytes decode to 0xFFFFFFFE, which ZigZag turns into 0x7FFFFFFF.
    const Bytes hugeCount{0xFE, 0xFF, 0xFF, 0xFF, 0x0F, 0x01}; // int max elements, one byte of data
    XferLoad huge(hugeCount);
    XferHelper::X(huge, guids);
    EXPECT_FALSE(huge.Status());
    EXPECT_EQ(huge.Status().Error().Code, ErrorCode::Truncated);
    EXPECT_TRUE(guids.empty());
}

TEST(XferHelperValues, RoundTripRectanglesRotationsAndEnums)
{
    Engine::Rect rect(1, 2, 3, 4);
    QuatEuler rotation;
    rotation.Set(Engine::Quaternion::Euler({0.0f, 90.0f, 0.0f}));
    Colour colour = Colour::Blue;
    Bytes bytes;
    {
        XferSave save(bytes);
        XferHelper::X(save, rect);
        XferHelper::X(save, rotation);
        XferHelper::Xenum(save, colour);
    }
    // The rectangle takes four floats of 4 bytes, the rotation 28 bytes and the enum a single
    // byte.
    EXPECT_EQ(bytes.size(), 16u + 28u + 1u);
    // Blue is 7, and ZigZag doubles it to 14, or 0x0E.
    EXPECT_EQ(bytes.back(), 0x0E);
    Engine::Rect loadedRect;
    QuatEuler loadedRotation;
    // Starts as the other colour, so the final check fails if nothing is loaded.
    Colour loadedColour = Colour::Red;
    XferLoad load(bytes);
    XferHelper::X(load, loadedRect);
    XferHelper::X(load, loadedRotation);
    XferHelper::Xenum(load, loadedColour);
    ASSERT_TRUE(load.Status());
    EXPECT_EQ(loadedRect, rect);
    EXPECT_EQ(loadedRotation.AsQuaternion(), rotation.AsQuaternion());
    EXPECT_EQ(loadedRotation.AsEuler(), rotation.AsEuler());
    // The angle has gone through a quaternion and back, so it is compared with a tolerance.
    EXPECT_NEAR(rotation.AsEuler().y, 90.0f, 1e-3f);
    EXPECT_EQ(loadedColour, Colour::Blue);
}

TEST(QuatEuler, ReportsNegativeAnglesAsPositiveDegrees)
{
    QuatEuler rotation;
    rotation.Set(Engine::Quaternion::Euler({0.0f, -90.0f, 0.0f}));
    // -90 degrees is reported as -90 + 360 = 270.
    EXPECT_NEAR(rotation.AsEuler().y, 270.0f, 1e-3f);
    EXPECT_NEAR(rotation.AsEuler().x, 0.0f, 1e-3f);
}

} // namespace
} // namespace Ruvadi::Core::Xfer
