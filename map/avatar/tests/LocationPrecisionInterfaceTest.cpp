// The location permission queries: the fixed answers where the platform has no queries, the platform's answers
// where it has, and each query's failure value when the platform's query throws.

#include "map/avatar/LocationPrecisionInterface.h"

#include "core/Singleton.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Ruvadi::Map::Avatar
{
namespace
{

class PlatformQueries final : public ILocationPermissionQueries
{
public:
    [[nodiscard]] bool IsLocationPrecise() override { return Answer(false); }
    [[nodiscard]] CLAuthorizationStatus GetLocationAuthorizationStatus() override { return Answer(Status); }
    void RequestLocationWhenInUse() override
    {
        (void)Answer(0);
        ++Requests;
    }

    CLAuthorizationStatus Status = CLAuthorizationStatus::denied;
    bool Throws = false;
    int Requests = 0;

private:
    template <typename T> T Answer(T value)
    {
        if (Throws)
            throw std::runtime_error("permission service gone");
        return value;
    }
};

// Which of the two actions runs.
const char* RunWhich()
{
    const char* ran = "none";
    LocationPrecisionInterface::RunActionIfLocationDisabled([&ran] { ran = "disabled"; }, [&ran] { ran = "enabled"; });
    return ran;
}

TEST(LocationPrecisionInterface, GivesTheFixedAnswersWithoutPlatformQueries)
{
    EXPECT_TRUE(LocationPrecisionInterface::IsLocationPrecise());
    EXPECT_EQ(LocationPrecisionInterface::GetLocationAuthorizationStatus(), CLAuthorizationStatus::authorizedAlways);
    EXPECT_TRUE(LocationPrecisionInterface::AreLocationServicesEnabled());
    LocationPrecisionInterface::RequestLocationWhenInUse();
    EXPECT_STREQ(RunWhich(), "enabled");
    // A missing action is skipped.
    LocationPrecisionInterface::RunActionIfLocationDisabled([] { FAIL() << "services are on"; }, nullptr);
}

TEST(LocationPrecisionInterface, AsksThePlatformWhereItHasQueries)
{
    PlatformQueries queries;
    const auto slot = Core::Singleton<ILocationPermissionQueries>::Temp(queries);
    EXPECT_FALSE(LocationPrecisionInterface::IsLocationPrecise());
    EXPECT_EQ(LocationPrecisionInterface::GetLocationAuthorizationStatus(), CLAuthorizationStatus::denied);
    EXPECT_FALSE(LocationPrecisionInterface::AreLocationServicesEnabled());
    EXPECT_STREQ(RunWhich(), "disabled");
    LocationPrecisionInterface::RequestLocationWhenInUse();
    EXPECT_EQ(queries.Requests, 1);
    queries.Status = CLAuthorizationStatus::authorizedWhenInUse;
    EXPECT_STREQ(RunWhich(), "enabled");
}

// A failing status read inside the services check answers "undefined", which is not "denied": services count as on,
// as the check's own steps answer for themselves.
TEST(LocationPrecisionInterface, AnswersEachQuerysFailureValueWhenThePlatformThrows)
{
    PlatformQueries queries;
    queries.Throws = true;
    const auto slot = Core::Singleton<ILocationPermissionQueries>::Temp(queries);
    EXPECT_FALSE(LocationPrecisionInterface::IsLocationPrecise());
    EXPECT_EQ(LocationPrecisionInterface::GetLocationAuthorizationStatus(), CLAuthorizationStatus::UNDEFINED);
    EXPECT_TRUE(LocationPrecisionInterface::AreLocationServicesEnabled());
    LocationPrecisionInterface::RequestLocationWhenInUse();
    EXPECT_EQ(queries.Requests, 0);
}

} // namespace
} // namespace Ruvadi::Map::Avatar
