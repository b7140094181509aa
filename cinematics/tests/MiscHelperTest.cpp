/*
 * Pins down the time text, float hashes and attribute comparison of MiscHelper, and the value
 * behaviour of DialogSetting. Time and hash cases compare fixed inputs with fixed results. The
 * attribute and setting tests start from one filled sample, change one thing at a time on a fresh
 * copy and expect the comparison to notice. Sample feeds both groups. The two comparisons differ
 * in strictness: attribute lists allow a small tolerance, while settings compare their floats
 * exactly.
 */
#include "cinematics/MiscHelper.h"

#include "cinematics/DialogSetting.h"
#include "cinematics/api/IAttributeList.h"
#include "core/xfer/XferHash.h"
#include "engine/AnimationClip.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <unordered_set>

namespace Ruvadi::Cinematics
{
namespace
{

// A second has 30 frames, and the part after the point is a frame count, not a decimal fraction.
// 1895 is 63 * 30 + 5, so it reads 1:03.5; -45 is one second and 15 frames with the sign in front,
// -0:01.15.
TEST(MiscHelperTime, FrameCountsReadAsMinutesSecondsAndFrames)
{
    const struct
    {
        int Frames;
        const char* Text;
    } cases[] = {
        {0, "0:00.0"}, {1800, "1:00.0"}, {1895, "1:03.5"}, {-45, "-0:01.15"}, {29, "0:00.29"}, {-63, "-0:02.3"},
    };
    // Each pair is checked in both directions, so the text has to lead back to the same frame
    // count, sign included.
    for (const auto& c : cases)
    {
        EXPECT_EQ(MiscHelper::ToCsTimeString(c.Frames), c.Text) << c.Frames;
        EXPECT_EQ(MiscHelper::FromCsTimeString(c.Text), c.Frames) << c.Text;
    }
}

// A bad part counts zero without spoiling the others: x:03.5 still gives 3 * 30 + 5 = 95, and
// 1:xx.5 gives 1800 + 5. A lone number is seconds, so 12 gives 360. Minutes too large for an int
// count as not parsed and give 0, while 70000000 minutes do parse, but times 1800 they exceed the
// int range and stop at its maximum.
TEST(MiscHelperTime, PartsThatDoNotParseCountZero)
{
    const struct
    {
        const char* Text;
        int Frames;
    } cases[] = {
        {"12", 360},
        {".7", 7},
        {":12", 0},
        {"x:03.5", 95},
        {"1:xx.5", 1805},
        {"", 0},
        {"-", 0},
        {"1:03.", 1890},
        {"abc", 0},
        {"99999999999:00.0", 0},
        {"70000000:00.0", 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MiscHelper::FromCsTimeString(c.Text), c.Frames) << c.Text;
}

TEST(MiscHelperHash, FloatsHashByTheirBitsWithBothZerosAndEveryNanFolded)
{
    EXPECT_EQ(MiscHelper::FloatHash(0.0f), 0);
    // Negative zero has its sign bit set, so its raw bits would hash differently although it
    // equals 0.0f; equal values must hash alike.
    EXPECT_EQ(MiscHelper::FloatHash(-0.0f), 0);
    EXPECT_EQ(MiscHelper::FloatHash(1.0f), 0x3F800000);
    // NaN has many bit patterns; all those tested give 0x7F800000, which is also the bit pattern
    // of positive infinity.
    EXPECT_EQ(MiscHelper::FloatHash(std::numeric_limits<float>::quiet_NaN()), 0x7F800000);
    EXPECT_EQ(MiscHelper::FloatHash(-std::numeric_limits<float>::quiet_NaN()), 0x7F800000);
    // (1, 0, 0): only x contributes.
    EXPECT_EQ(MiscHelper::Hash(Engine::Vector3{1.0f, 0.0f, 0.0f}), 0x3F800000);
    EXPECT_EQ(MiscHelper::Hash(Engine::Vector3{-0.0f, 0.0f, -0.0f}), 0);
    // y shifts left by two, z right by two (arithmetic: a negative z keeps its sign bits).
    EXPECT_EQ(MiscHelper::Hash(Engine::Vector3{0.0f, 1.0f, 0.0f}), static_cast<std::int32_t>(0xFE000000u));
    // -2.0f has the bits 0xC0000000. Shifted right by two with the sign kept, that is 0xF0000000;
    // a logical shift would give 0x30000000.
    EXPECT_EQ(MiscHelper::Hash(Engine::Vector3{0.0f, 0.0f, -2.0f}), static_cast<std::int32_t>(0xF0000000u));
    EXPECT_EQ(MiscHelper::Hash(Engine::Vector2{0.0f, 1.0f}), static_cast<std::int32_t>(0xFE000000u));
    // Alpha is shifted right by one, unlike z of a Vector3, which is shifted by two.
    EXPECT_EQ(MiscHelper::Hash(Engine::Color{0.0f, 0.0f, 0.0f, 1.0f}), 0x3F800000 >> 1);
}

// Declared ahead because the attribute test uses it before its definition further down.
DialogSetting Sample();

// Every attribute in its own slot.
class Attributes final : public IAttributeList
{
public:
    [[nodiscard]] float GetFloat(Attribute a) const override { return Find(m_floats, a); }
    [[nodiscard]] Engine::Vector3 GetVector3(Attribute a) const override { return Find(m_vectors3, a); }
    [[nodiscard]] Engine::Vector4 GetVector4(Attribute a) const override { return Find(m_vectors4, a); }
    // Does not go through Find: an unset rotation has to read as the identity, not as a
    // value-initialized quaternion.
    [[nodiscard]] Engine::Quaternion GetQuaternion(Attribute a) const override
    {
        const auto at = m_rotations.find(a);
        return at != m_rotations.end() ? at->second : Engine::Quaternion::Identity();
    }
    [[nodiscard]] std::any GetObject(Attribute a) const override { return Find(m_objects, a); }
    // Each value type has its own map, so a float stored under an attribute leaves a vector under
    // the same attribute untouched.
    void Set(Attribute a, float v) override { m_floats[a] = v; }
    void Set(Attribute a, Engine::Vector3 v) override { m_vectors3[a] = v; }
    void Set(Attribute a, Engine::Vector4 v) override { m_vectors4[a] = v; }
    void Set(Attribute a, Engine::Quaternion v) override { m_rotations[a] = v; }
    void Set(Attribute a, const std::any& v) override { m_objects[a] = v; }

private:
    // Returns a copy, and a value-initialized one when the attribute was not set: 0 for a float,
    // an empty any for an object. Reading therefore adds no entry to the map.
    template <class M> static typename M::mapped_type Find(const M& map, Attribute a)
    {
        const auto at = map.find(a);
        return at != map.end() ? at->second : typename M::mapped_type{};
    }
    std::map<Attribute, float> m_floats;
    std::map<Attribute, Engine::Vector3> m_vectors3;
    std::map<Attribute, Engine::Vector4> m_vectors4;
    std::map<Attribute, Engine::Quaternion> m_rotations;
    std::map<Attribute, std::any> m_objects;
};

// Fills at least one attribute of each value type, so that a type left out by CopyFrom or IsSameAs
// would show.
TEST(MiscHelperAttributes, ACopyIsTheSameAndEachRangeTellsADifference)
{
    Attributes source;
    source.Set(Attribute::Opacity, 0.5f);
    source.Set(Attribute::LightColor, Engine::Vector3{1.0f, 0.5f, 0.0f});
    source.Set(Attribute::CameraFadeColor, Engine::Vector4{0.0f, 0.0f, 0.0f, 1.0f});
    source.Set(Attribute::Rotation, Engine::Quaternion{0.0f, 0.7071068f, 0.0f, 0.7071068f});
    const auto clip = std::make_shared<Engine::AnimationClip>("clip");
    source.Set(Attribute::Animation, std::any(clip));
    source.Set(Attribute::DialogSetting, std::any(Sample()));
    EXPECT_TRUE(MiscHelper::IsSameAs(source, source));

    Attributes copy;
    MiscHelper::CopyFrom(copy, source);
    EXPECT_TRUE(MiscHelper::IsSameAs(copy, source));
    EXPECT_EQ(copy.GetFloat(Attribute::Opacity), 0.5f);

    // The plus sign turns each lambda into a plain function pointer. Lambdas have a type each, and
    // the list needs one common type.
    const auto changes = {
        +[](Attributes& a) { a.Set(Attribute::Opacity, 0.5001f); },
        +[](Attributes& a) {
            // A difference of 0.00002 lies just above the tolerance of 0.00001, so it must count
            // as a change; 0.000005 further down lies below it.
            a.Set(Attribute::LightColor, Engine::Vector3{1.0f, 0.5f, 0.00002f});
        },
        +[](Attributes& a) {
            a.Set(Attribute::CameraFadeColor, Engine::Vector4{0.0f, 0.0f, 0.0f, 0.9f});
        },
        // The negated rotation is the same turn, but compares as different (dot product -1).
        +[](Attributes& a) {
            a.Set(Attribute::Rotation, Engine::Quaternion{0.0f, -0.7071068f, 0.0f, -0.7071068f});
        },
        +[](Attributes& a) { a.Set(Attribute::Animation, std::any(std::make_shared<Engine::AnimationClip>("clip"))); },
        +[](Attributes& a) { a.Set(Attribute::DialogSetting, std::any()); },
    };
    int index = 0;
    for (auto change : changes)
    {
        // Starts again from the source for each change, so one difference cannot hide behind
        // another.
        Attributes changed;
        MiscHelper::CopyFrom(changed, source);
        change(changed);
        EXPECT_FALSE(MiscHelper::IsSameAs(changed, source)) << index++;
    }
    // Closer than 0.00001 is the same.
    Attributes near;
    MiscHelper::CopyFrom(near, source);
    near.Set(Attribute::LightColor, Engine::Vector3{1.0f, 0.5f, 0.000005f});
    EXPECT_TRUE(MiscHelper::IsSameAs(near, source));
}

// The values are set so that each change made in the tests below really alters a field, such as
// HasSpeaker going from true to false. Template stays unset.
DialogSetting Sample()
{
    DialogSetting setting;
    setting.Text = "Cinematic.line_1";
    setting.SpeakerId = "Hero";
    setting.UseAutomaticVerticalLayout = true;
    setting.Alignment = DialogTextAlignment::Right;
    setting.ManualAnchor = Engine::TextAnchor::LowerCenter;
    setting.HasSpeaker = true;
    setting.UseDialogBoxTail = true;
    setting.SpeakerPos = {1.0f, 2.0f, 3.0f};
    setting.SpeakerForward = {0.0f, 0.0f, 1.0f};
    setting.Offset = {4.0f, 5.0f};
    return setting;
}

// Runs the setting's own X over a hashing transfer, so a field that X leaves out would not affect
// the result. This is a second hash beside DialogSetting::Hash.
std::int32_t XferHashOf(const DialogSetting& setting)
{
    Core::Xfer::XferHash hash;
    setting.X(hash);
    return hash.Value();
}

TEST(DialogSettingValue, CopiesCompareAndHashEquallyAndAnyFieldChangeTells)
{
    const DialogSetting a = Sample();
    const DialogSetting copy = a;
    EXPECT_EQ(copy, a);
    EXPECT_EQ(copy.Hash(), a.Hash());
    EXPECT_EQ(XferHashOf(copy), XferHashOf(a));
    EXPECT_EQ(DialogSetting{}, DialogSetting{});

    // Both zeros are equal and hash alike.
    DialogSetting zero = a;
    zero.Offset = {0.0f, 5.0f};
    DialogSetting negativeZero = a;
    negativeZero.Offset = {-0.0f, 5.0f};
    EXPECT_EQ(zero, negativeZero);
    EXPECT_EQ(zero.Hash(), negativeZero.Hash());

    // The first change moves Offset.x from 4 to the very next float above it, so the comparison
    // must be exact and have no tolerance. The others alter one field each.
    const auto changes = {
        +[](DialogSetting& s) { s.Offset.x = std::nextafter(s.Offset.x, 100.0f); },
        +[](DialogSetting& s) { s.Text = "Cinematic.line_2"; },
        +[](DialogSetting& s) { s.SpeakerId.clear(); },
        +[](DialogSetting& s) { s.Alignment = DialogTextAlignment::Center; },
        +[](DialogSetting& s) { s.ManualAnchor = Engine::TextAnchor::UpperLeft; },
        +[](DialogSetting& s) { s.HasSpeaker = false; },
        +[](DialogSetting& s) { s.UseDialogBoxTail = false; },
        +[](DialogSetting& s) { s.UseAutomaticVerticalLayout = false; },
        +[](DialogSetting& s) { s.SpeakerPos.z = 3.5f; },
        +[](DialogSetting& s) { s.SpeakerForward.y = 1.0f; },
    };
    int index = 0;
    for (auto change : changes)
    {
        DialogSetting changed = a;
        change(changed);
        EXPECT_FALSE(changed == a) << index;
        // Unequal values may share a hash in general; for these fixed inputs a difference is
        // expected, which shows that X visits the changed field.
        EXPECT_NE(XferHashOf(changed), XferHashOf(a)) << index;
        ++index;
    }
    // The template compares by reference: an equal template elsewhere is another box.
    DialogSetting otherTemplate = a;
    otherTemplate.Template = std::make_shared<Engine::ObjectTemplate>(
        "box", [](Engine::Runtime& runtime) -> Engine::GameObject& { return runtime.CreateObject("box"); });
    EXPECT_FALSE(otherTemplate == a);
    EXPECT_NE(XferHashOf(otherTemplate), XferHashOf(a));
    // The copy shares the template pointer, so it stays equal and hashes alike, whereas the
    // setting without a template differs.
    const DialogSetting sameTemplate = otherTemplate;
    EXPECT_EQ(sameTemplate, otherTemplate);
    EXPECT_EQ(sameTemplate.Hash(), otherTemplate.Hash());
}

// The set needs Hash and equality to agree: the second Sample finds the first and is dropped, and
// only the one with another text is added, which makes 2.
TEST(DialogSettingValue, SettingsKeyAHashSet)
{
    std::unordered_set<DialogSetting, DialogSettingHash> settings;
    settings.insert(Sample());
    settings.insert(Sample());
    DialogSetting other = Sample();
    other.Text = "other";
    settings.insert(other);
    EXPECT_EQ(settings.size(), 2u);
}

} // namespace
} // namespace Ruvadi::Cinematics
