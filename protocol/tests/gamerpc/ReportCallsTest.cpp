// Settings, social status, experience queue, landing screen, tutorial, cinematic, local notification, passcode
// and developer error messages on the wire.

#include "protocol/gamerpc/CinematicRpc.msg.h"
#include "protocol/gamerpc/DevRpcErrorMessage.msg.h"
#include "protocol/gamerpc/LandingScreenRpc.msg.h"
#include "protocol/gamerpc/LocalNotificationRpc.msg.h"
#include "protocol/gamerpc/PasscodeRpc.msg.h"
#include "protocol/gamerpc/PlayerExperienceQueueRpc.msg.h"
#include "protocol/gamerpc/PlayerSettingsRpc.msg.h"
#include "protocol/gamerpc/PlayerSocialRpc.msg.h"
#include "protocol/gamerpc/TutorialRpc.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Protos::Rpc
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

// Builds report-style requests and replies in code and compares their encoded bytes with hex
// written by hand, so a changed field number, wire type or write order shows up as a failed row.
// Each row pairs a test name and a builder lambda with the expected hex, and the one parameterised
// test hands the row to the shared golden check. Two plain tests after the table go the other way
// and decode bytes into messages.
class ReportCallBytes : public GoldenRowTable
{
};

TEST_P(ReportCallBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

// The first member of each row becomes part of the test name through GoldenRowName, so a new row
// needs a unique name made of letters, digits and underscores, or GoogleTest rejects the suite.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportCallBytes,
    testing::Values(GoldenRow{"EmailSubscriptionOn",
                              []
                              {
                                  PlayerSettingsRequestProto request;
                                  request.EmailSubscription = true;
                                  return request.ToByteArray();
                              },
                              "08 01"},
                    GoldenRow{"EmailSubscriptionOffIsEmpty", [] { return PlayerSettingsRequestProto().ToByteArray(); },
                              ""},
                    GoldenRow{"SocialStatusWithoutLastOnlineTime",
                              []
                              {
                                  UpdatePlayerSocialStatusRequestProto request;
                                  // Mutable() gives write access to the nested message. Its bytes
                                  // are wrapped as field 1 with length 4, holding the country as
                                  // field 1 with length 2: 44 45 is "DE". The last online time is
                                  // left unset and adds no bytes.
                                  request.PlayerLocale.Mutable().Country = "DE";
                                  return request.ToByteArray();
                              },
                              "0A 04 0A 02 44 45"},
                    GoldenRow{"QueueReplyWritesItemsBeforeStatus",
                              []
                              {
                                  ResolvePlayerExperienceQueueResponseProto response;
                                  // Status is assigned first yet comes out last, because output
                                  // follows field numbers: the item list is field 1 (0A) and the
                                  // status is field 2 (10).
                                  response.ErrorStatus = StatusCode::SUCCESS;
                                  // An empty item still counts as an element, so it is written as
                                  // a tag with length zero, 0A 00, and is not dropped.
                                  response.Items.emplace_back();
                                  return response.ToByteArray();
                              },
                              "0A 00 10 01"},
                    GoldenRow{"LandingReplyWritesItemsBeforeStatus",
                              []
                              {
                                  ResolveLandingScreenResponseProto response;
                                  // ERR travels as 3, which gives the closing 10 03 after the
                                  // empty item.
                                  response.ErrorStatus = StatusCode::ERR;
                                  response.Items.emplace_back();
                                  return response.ToByteArray();
                              },
                              "0A 00 10 03"},
                    GoldenRow{"TutorialResultsWriteStatusBeforeItems",
                              []
                              {
                                  CompleteTutorialResultsProto results;
                                  // Here the numbering is the reverse of the two replies above:
                                  // status is field 1 and items are field 2. The item is added
                                  // first to show that assignment order has no effect.
                                  results.Items.emplace_back();
                                  results.Status = StatusCode::SUCCESS;
                                  return results.ToByteArray();
                              },
                              "08 01 12 00"},
                    GoldenRow{"ThreeChoicesInPickingOrder",
                              []
                              {
                                  CineCompleteRequestProto request;
                                  request.CineId = std::string("c");
                                  // Option "a" is picked twice on purpose: a repeated field must
                                  // keep both duplicates and order, so the choices appear as 61,
                                  // 62, 61. Each is a separate 12 06 block of two three-byte
                                  // strings.
                                  for (const char* option : {"a", "b", "a"})
                                  {
                                      auto& choice = request.ChoicesSelected.emplace_back();
                                      choice.DecisionId = std::string("d");
                                      choice.OptionId = option;
                                  }
                                  return request.ToByteArray();
                              },
                              "0A 01 63 12 06 0A 01 64 12 01 61 12 06 0A 01 64 12 01 62 12 06 0A 01 64 12 01 61"},
                    GoldenRow{"NotificationUpdateIdAndData",
                              []
                              {
                                  UpdateLocalNotificationRequestProto request;
                                  request.NotificationId = std::string("7");
                                  request.NotificationData.Mutable().OsId = std::string("7");
                                  // 3600000 needs four varint bytes, low seven bits first: 80 DD
                                  // DB 01 is 0 + 93*128 + 91*16384 + 1*2097152. The tag 38 marks
                                  // field 7, and with the three-byte OsId the nested length is 8.
                                  request.NotificationData.Mutable().FireTime = 3600000;
                                  return request.ToByteArray();
                              },
                              "0A 01 37 12 08 0A 01 37 38 80 DD DB 01"},
                    GoldenRow{"DeveloperErrorDetail",
                              []
                              {
                                  DevRpcErrorProto error;
                                  error.Status = StatusCode::ERR;
                                  error.Message = std::string("m");
                                  return error.ToByteArray();
                              },
                              "08 03 12 01 6D"}),
    GoldenRowName);

// Each input is field 1 as a varint, so the second byte is the status number itself.
TEST(ReportCalls, PasscodeStatusesDecodeByNumberWhateverTheirOrder)
{
    using Status = RedeemGamePasscodeResponseProto::Types::Status;
    EXPECT_EQ(ParseHex<RedeemGamePasscodeResponseProto>("08 08").Status, Status::STATUS_FULLY_REDEEMED);
    EXPECT_EQ(ParseHex<RedeemGamePasscodeResponseProto>("08 09").Status, Status::STATUS_EXPIRED);
    // Hex 63 is 99, far from the 8 and 9 above, so this value cannot be reached by counting enum
    // entries by position.
    EXPECT_EQ(ParseHex<RedeemGamePasscodeResponseProto>("08 63").Status, Status::STATUS_NO_MATCH);
    EXPECT_EQ(Ruvadi::Protocol::EnumName(Status::STATUS_NO_MATCH), "STATUS_NO_MATCH");
}

// Encodes one message type and decodes the bytes as another. The values survive only if both types
// give the id, the nested data and GmtId the same field numbers and compatible wire types.
TEST(ReportCalls, AppOpenedReportHasTheUpdateLayout)
{
    UpdateLocalNotificationRequestProto update;
    update.NotificationId = "42";
    update.NotificationData.Mutable().GmtId = "LN_a";
    // ParseHex takes text, so the encoded bytes go through UpperHex first.
    const auto opened = ParseHex<LocalNotificationAppOpenedRequestProto>(UpperHex(update.ToByteArray()));
    EXPECT_EQ(opened.NotificationId, "42");
    EXPECT_EQ(opened.NotificationData->GmtId, "LN_a");
}

} // namespace
} // namespace Ruvadi::Protos::Rpc
