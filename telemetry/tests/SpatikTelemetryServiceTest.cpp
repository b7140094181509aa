// The AR kit's telemetry service against the fake web side's analytics gateway: its records are posted through the
// pre-login transport, and a builder without an endpoint still queues and stores them.

#include "telemetry/SpatikTelemetryService.h"

#include "protocol/telemetry/CommonTelemetryPrelogin.msg.h"
#include "telemetry/tests/PreLoginFixture.h"

#include <gtest/gtest.h>

namespace Corvane::Platform::Analytics::Telemetry::Testing
{
namespace
{

using Event = LoginStartup;

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class SpatikTelemetryServiceTest : public PreLoginFixture
{
};

TEST_F(SpatikTelemetryServiceTest, RecordsArePostedThroughThePreLoginTransport)
{
    auto service = SpatikTelemetryService<Event>::Builder(Endpoint(), Folder().string(), kKey)
                       .SetCommonFilters("com.ar.kit", "TestOS", "Phone", "DE", "de", "high", "UTC", "v", "n", "t", "s")
                       .SetHost(Host())
                       .Build();
    ASSERT_TRUE(service);
    EXPECT_TRUE(m_lines->Contains("Initializing Spatik Telemetry Service"));
    Advance(0); // the first settings download switches uploads on
    Event event;
    event.MethodName = "AR_SESSION";
    EXPECT_TRUE(service->RecordEvent(event));
    Advance(3000);

    const auto records = Gateway().Records();
    ASSERT_EQ(records.size(), 1u);
    // The gateway holds the event in its encoded form, so it is parsed back before its field can
    // be compared.
    const auto posted = Event::ParseFrom(std::string_view(records[0].EncodedMessage));
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->MethodName, "AR_SESSION");
    EXPECT_EQ(records[0].Common.Get().RecordId.size(), 26u);
    // Once the post has succeeded, no copy may stay on disk, or it would be sent a second time.
    EXPECT_EQ(StoredFiles(), 0u);
}

TEST_F(SpatikTelemetryServiceTest, AnEnvironmentOfNoNameGivesNoEndpointAndRecordsStayStored)
{
    auto builder =
        SpatikTelemetryService<Event>::Builder(static_cast<AnalyticsEnvironment>(7), Folder().string(), kKey);
    EXPECT_FALSE(builder.Endpoint().has_value());
    auto service = builder.SetHost(Host()).Build();
    ASSERT_TRUE(service);
    // SetCommonFilters is left out of this chain, and Build reports that in the log instead of
    // failing.
    EXPECT_TRUE(m_lines->Contains("Platform Information not set."));
    Event event;
    event.MethodName = "AR_SESSION";
    EXPECT_TRUE(service->RecordEvent(event));
    // An event with only default values has no bytes to send, so it is refused, while the named
    // event before it is accepted.
    EXPECT_FALSE(service->RecordEvent(Event{})); // encodes to nothing
    // The flush and the advance give the service its chance to upload. The record must then be in
    // a file and not at the gateway.
    service->Flush();
    Advance(3000);
    EXPECT_TRUE(Gateway().Records().empty());
    EXPECT_GE(StoredFiles(), 1u);
}

TEST_F(SpatikTelemetryServiceTest, BuilderWithoutItsHostGivesNone)
{
    // Without SetHost the result is a null pointer, not an exception, so callers have to test it.
    EXPECT_EQ(SpatikTelemetryService<Event>::Builder(Endpoint(), Folder().string(), kKey).Build(), nullptr);
}

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry::Testing
