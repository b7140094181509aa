// The support desk on the app's road: the desk SDK's lines, the FAQ once the player is in, the ticket after it.

#include "app/ClientApp.h"
#include "app/tests/FreshDataDir.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Ruvadi::App
{
namespace
{

class SupportDeskRoad : public Testing::RoadTest
{
protected:
    SupportDeskRoad() : RoadTest("ruvadi-support-desk-") {}

    [[nodiscard]] AppOptions Options(const char* login) const
    {
        auto options = RoadTest::Options(login);
        options.SupportFaq = true;
        options.DeleteTicket = true;
        return options;
    }
};

TEST_F(SupportDeskRoad, AGoogleRunOpensTheFaqWithItsFieldsAndFilesATicketWithoutShowingTheAddress)
{
    // On the stand-ins a Google account is a guest linked to Google (a Google login there is the developer's): the
    // first run links it, the second signs in with the cached Google login and opens the desk.
    auto link = Options("guest");
    link.Link = "google";
    link.SupportFaq = false;
    link.DeleteTicket = false;
    ASSERT_EQ(ClientApp(link).Run(), 0);
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(Options("guest")).Run(), 0);
    EXPECT_EQ(capture.Containing("I [app] login cached google -> Authorized").size(), 1u);
    const auto faqs = capture.Containing("I [app] helpshift sdk: ShowFAQs ");
    ASSERT_EQ(faqs.size(), 1u);
    EXPECT_NE(faqs[0].find(R"("user_isminor":["b","false"])"), std::string::npos) << faqs[0];
    EXPECT_NE(faqs[0].find(R"("client_error_message":["ml",")"), std::string::npos) << faqs[0];
    EXPECT_NE(faqs[0].find("helpshift_manager Up, "), std::string::npos) << faqs[0];
    EXPECT_NE(faqs[0].find(R"("vurdak_login_type":["dd","Google"])"), std::string::npos) << faqs[0];
    EXPECT_NE(faqs[0].find(R"("user_email_address":["sl","p***@example.com"])"), std::string::npos) << faqs[0];
    EXPECT_NE(faqs[0].find(R"("client_entrypoint":["dd","Logged-in_Main-Menu"])"), std::string::npos) << faqs[0];
    EXPECT_FALSE(capture.Containing("I [app] helpshift sdk: Install ").empty());
    EXPECT_FALSE(capture.Containing("I [app] helpshift sdk: Login ").empty());
    EXPECT_EQ(capture.Containing("I [app] fake web: PUT /crm/dev/delete-account-ticket -> 201").size(), 1u);
    EXPECT_EQ(capture.Containing("I [app] delete-account ticket: success true (201)").size(), 1u);
    EXPECT_TRUE(capture.Containing("player.one@example.com").empty());
}

TEST_F(SupportDeskRoad, WithoutTheOptionsTheDeskOnlyLogsThePlayerIn)
{
    auto options = Options("guest");
    options.SupportFaq = false;
    options.DeleteTicket = false;
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(options).Run(), 0);
    EXPECT_FALSE(capture.Containing("I [app] helpshift sdk: Login ").empty());
    EXPECT_TRUE(capture.Containing("helpshift sdk: ShowFAQs").empty());
    EXPECT_TRUE(capture.Containing("delete-account ticket:").empty());
}

} // namespace
} // namespace Ruvadi::App
