#include "telemetry/ProtobufUtil.h"

#include "protocol/telemetry/ClientTelemetrySettings.msg.h"
#include "protocol/telemetry/CommonTelemetry.msg.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry::Utils
{
namespace
{

std::vector<std::string> Names(const std::vector<Property>& properties)
{
    std::vector<std::string> names;
    for (const auto& property : properties)
        names.push_back(property.Name);
    return names;
}

const PropertyValue* Find(const std::vector<Property>& properties, std::string_view name)
{
    for (const auto& property : properties)
    {
        if (property.Name == name)
            return &property.Value;
    }
    return nullptr;
}

TEST(ProtobufUtil, NumbersAndBoolsKeepTheirTypeAndTheRestBecomesText)
{
    ClientTelemetryClientSettingsProto settings;
    settings.IsUploadEnabled = true;
    settings.MaxUploadSizeInBytes = 200000;
    settings.SamplingProbability = 0.5;
    settings.PlayerExternalUaId = std::string("OPT_OUT");
    settings.SpecialSamplingProbabilityMap.Set("a", 0.25);
    const auto properties = ProtobufUtil::ParseProperties(settings);

    ASSERT_EQ(properties.size(), 15U); // every member, set or not
    EXPECT_EQ(properties[0].Name, "IsUploadEnabled");
    EXPECT_EQ(properties[0].Value, PropertyValue(true));
    EXPECT_EQ(*Find(properties, "MaxUploadSizeInBytes"), PropertyValue(std::int64_t{200000}));
    EXPECT_EQ(*Find(properties, "SamplingProbability"), PropertyValue(0.5));
    EXPECT_EQ(*Find(properties, "PlayerExternalUaId"), PropertyValue(std::string("OPT_OUT")));
    EXPECT_EQ(*Find(properties, "PlayerExternalSpatikId"), PropertyValue(std::string()));
    EXPECT_EQ(*Find(properties, "SpecialSamplingProbabilityMap"), PropertyValue(std::string("{\"a\": 0.25}")));
}

TEST(ProtobufUtil, SubMessagesAreFlattenedUnderTheirNameAndTheOneofTellsItsCase)
{
    ApprovedCommonTelemetryProto wrapper;
    CommonTelemetryLogIn login;
    login.TimestampMs = 7;
    wrapper.SetLogIn(login);
    // A string made whole and moved in: g++ 12 at -O3 reads the assignment of the literal here as an overlapping copy.
    wrapper.CommonFilters.Mutable().DeviceModel = std::string("m");
    const auto properties = ProtobufUtil::ParseProperties(wrapper);
    const auto names = Names(properties);

    ASSERT_NE(Find(properties, "LogIn_TimestampMs"), nullptr);
    EXPECT_EQ(*Find(properties, "LogIn_TimestampMs"), PropertyValue(std::int64_t{7}));
    EXPECT_EQ(*Find(properties, "CommonFilters_DeviceModel"), PropertyValue(std::string("m")));
    EXPECT_EQ(*Find(properties, "TelemetryDataCase"), PropertyValue(std::string("LogIn")));
    for (const auto& name : names)
    {
        EXPECT_FALSE(name.starts_with("BootTime")) << name;   // a member the oneof does not hold is none
        EXPECT_FALSE(name.starts_with("ServerData")) << name; // an unset sub-message is none
    }
}

TEST(ProtobufUtil, APathTakesOnlyTheNamedMemberAtEachLevel)
{
    ApprovedCommonTelemetryProto wrapper;
    wrapper.CommonFilters.Mutable().DeviceModel = std::string("m");
    wrapper.CommonFilters.Mutable().GameContext = std::string("map");
    const std::vector<std::string> path{"CommonFilters", "GameContext"};
    const auto properties = ProtobufUtil::ParseProperties(wrapper, path);
    ASSERT_EQ(Names(properties), (std::vector<std::string>{"CommonFilters_GameContext"}));
    EXPECT_EQ(properties[0].Value, PropertyValue(std::string("map")));
}

TEST(ProtobufUtil, NumbersAndBoolsAreTheValuesThatAreNotText)
{
    EXPECT_TRUE(ProtobufUtil::IsNumberOrBoolean(PropertyValue(std::uint64_t{1})));
    EXPECT_TRUE(ProtobufUtil::IsNumberOrBoolean(PropertyValue(1.5F)));
    EXPECT_TRUE(ProtobufUtil::IsNumberOrBoolean(PropertyValue(false)));
    EXPECT_FALSE(ProtobufUtil::IsNumberOrBoolean(PropertyValue(std::string("1"))));
}

TEST(ProtobufUtil, NullOrDefaultStringValues)
{
    struct Case
    {
        std::optional<std::string_view> Value;
        bool Expected;
    };
    const Case cases[] = {
        {std::nullopt, true}, {"", true},    {"0", true},       {"false", true}, {"FaLsE", true},
        {"00", false},        {"no", false}, {"false ", false}, {"true", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProtobufUtil::IsNullOrDefaultStringValue(c.Value), c.Expected) << c.Value.value_or("(none)");
}

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry::Utils
