// The approved common events: the wrapper of a recorded event holds exactly its member, and each producer (POI
// submission steps, the permission flow, boot phases, the login) records what its operation says and nothing while
// recording is disabled.

#include "protocol/runtime/WireFormat.h"
#include "telemetry/BootPhaseImpl.h"
#include "telemetry/CommonLogin.h"
#include "telemetry/PlatformCoreGameFeaturesTelemetryRecorder.h"
#include "telemetry/QuorrelTelemetryRecorder.h"
#include "telemetry/tests/CommonRecorderFixture.h"

#include <functional>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace
{

using Case = ApprovedCommonTelemetryProto::TelemetryDataOneofCase;
using Testing::CommonRecorderFixture;

class CommonEventsTest : public CommonRecorderFixture
{
};

// The bytes of one length-delimited field: its tag, the length and the body.
std::string OneField(int number, const std::string& body)
{
    std::string bytes;
    // Writes seven bits at a time, lowest first, with the high bit set on each byte that has a
    // successor. 130 is written as 0x82 0x01: its low seven bits are 2, marked with 0x80, and the
    // rest is 1.
    auto varint = [&bytes](std::uint64_t value)
    {
        while (value >= 0x80)
        {
            bytes.push_back(static_cast<char>((value & 0x7F) | 0x80));
            value >>= 7;
        }
        bytes.push_back(static_cast<char>(value));
    };
    // The tag holds the field number above three bits of wire type, and 2 stands for a
    // length-delimited body. Field 6 gives 6 * 8 + 2 = 50, the byte 0x32.
    varint((static_cast<std::uint64_t>(number) << 3) | 2);
    varint(body.size());
    return bytes + body;
}

TEST_F(CommonEventsTest, RecordedWrapperHoldsExactlyTheEventsMember)
{
    CommonTelemetry::CommonClientTelemetryRecorder recorder(Services(), CommonLogger());
    CommonTelemetryLogIn login;
    login.TimestampMs = 1234;
    login.PreLoginUserId = "abc";
    CommonTelemetryBootTime boot;
    boot.BootPhase = "assets";
    CommonTelemetryShopClick click;
    click.PairId = 3;
    CommonTelemetryPlexoPushEvent push;
    const CommonTelemetryLogOut logout;

    recorder.RecordEvent(login);
    recorder.RecordEvent(boot);
    recorder.RecordEvent(click);
    recorder.RecordEvent(push);
    recorder.RecordEvent(logout);

    // Fields 15 and 16 lie on both sides of a change in the tag: 15 * 8 + 2 = 122 fits in one
    // byte, 16 * 8 + 2 = 130 needs two. The rows are in the order of the calls above, as both
    // lists are compared by index.
    const std::vector<std::pair<Case, std::string>> expected = {
        {Case::LogIn, OneField(6, login.ToByteArray())},     {Case::BootTime, OneField(1, boot.ToByteArray())},
        {Case::ShopClick, OneField(2, click.ToByteArray())}, {Case::PlexoPushEvent, OneField(16, push.ToByteArray())},
        {Case::LogOut, OneField(15, logout.ToByteArray())},
    };
    ASSERT_EQ(Uploader.Added.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(Uploader.Added[i].first.EncodedMessage, expected[i].second) << i;
        EXPECT_EQ(Wrappers()[i].TelemetryDataCase(), expected[i].first) << i;
    }
    // A member at its defaults is still carried, as a zero-length body (the two bytes 0x32 0x00).
    EXPECT_EQ(OneField(6, CommonTelemetryLogIn{}.ToByteArray()), std::string("\x32\x00", 2));
    // The length is passed because the literal contains a zero byte, at which a string built from
    // the pointer alone would end.
    EXPECT_EQ(OneField(16, {}), std::string("\x82\x01\x00", 3));
}

TEST_F(CommonEventsTest, EveryMemberOfTheCommonWrapperHasItsSetter)
{
    const auto& setters = ApprovedCommonTelemetrySetters();
    ApprovedCommonTelemetryProto wrapper;
    // The members form a oneof, so the second Set replaces the first member; the same object can
    // be used again without clearing it.
    EXPECT_TRUE(setters.Set(wrapper, PoiCategorySelectedTelemetry{}));
    EXPECT_EQ(wrapper.TelemetryDataCase(), Case::PoiCategorizationSelectedTelemetry);
    EXPECT_TRUE(setters.Set(wrapper, StrideLinkPermissionFlowTelemetry{}));
    EXPECT_EQ(wrapper.TelemetryDataCase(), Case::StrideLinkPermissionFlowTelemetry);
    EXPECT_TRUE(setters.Has<PoiSubmissionTelemetry>() && setters.Has<PoiSubmissionPhotoUploadErrorTelemetry>() &&
                setters.Has<PoiCategorizationEntryTelemetry>() && setters.Has<PoiCategorizationOperationTelemetry>() &&
                setters.Has<PoiCategoryRemovedTelemetry>() && setters.Has<PlinthorOnboardingFlowTelemetry>() &&
                setters.Has<CommonTelemetryShopView>() && setters.Has<CommonTelemetryLogOut>());
    EXPECT_FALSE(setters.Has<InGamePurchaseDetails>()); // a message inside a member, not a member
    EXPECT_EQ(EventKindName<PoiCategorySelectedTelemetry>(), "PoiCategorySelectedTelemetry");
}

// One operation of the POI-submission recorder: what it records and the line it writes.
struct QuorrelRow
{
    const char* Name;
    std::function<void(Quorrel::IQuorrel&)> Call;
    Case Member;
    // Run after the test has compared the member with Member; it looks into the fields of that
    // member.
    std::function<void(const ApprovedCommonTelemetryProto&)> Check;
    const char* Line; // null: no line
};

const std::vector<std::string> kIds = {"park", "fountain"};

// Builds the table afresh for each caller. The lambdas capture nothing; kIds can be named in them
// because it lives at namespace scope. Where a row passes a value-initialised enum, the expected
// text stops before that value or starts after it, since it is searched for as a part of the
// logged line.
std::vector<QuorrelRow> QuorrelRows()
{
    using Q = Quorrel::IQuorrel;
    return {
        {"Generic", [](Q& q) { q.LogGenericPoiSubmissionTelemetry(Q::GuiEventId::UNKNOWN); },
         Case::PoiSubmissionTelemetry,
         [](const ApprovedCommonTelemetryProto& w) { EXPECT_TRUE(w.PoiSubmissionTelemetry().ToByteArray().empty()); },
         "Quorrel Submission Event: UNKNOWN"},
        {"MapPoiSelected", [](Q& q) { q.LogPoiSubmissionMapPoiSelectedEvent(Q::GuiEventId::UNKNOWN, "poi-7"); },
         Case::PoiSubmissionTelemetry,
         [](const ApprovedCommonTelemetryProto& w) { EXPECT_EQ(w.PoiSubmissionTelemetry().PoiId, "poi-7"); }, nullptr},
        {"ImageStep",
         [](Q& q) {
             q.LogPoiSubmissionImageStepTelemetryEvent(Q::GuiEventId::UNKNOWN, PoiImageType::UNSET,
                                                       Q::CameraStepId::UNSET);
         },
         Case::PoiSubmissionTelemetry, [](const ApprovedCommonTelemetryProto&) {},
         "Quorrel UNKNOWN Image type UNSET camera step Id UNSET"},
        {"PhotoUploadError",
         [](Q& q) {
             q.LogPoiSubmissionPhotoUploadErrorTelemetryEvent(Q::PhotoUploadErrorId::UNSET, PoiImageType::UNSET,
                                                              "timeout");
         },
         Case::PoiSubmissionPhotoUploadErrorTelemetry,
         [](const ApprovedCommonTelemetryProto& w)
         { EXPECT_EQ(w.PoiSubmissionPhotoUploadErrorTelemetry().ErrorMessage, "timeout"); },
         "Quorrel Error Event: UNSET timeout"},
        {"Onboarding", [](Q& q) { q.LogPlinthorOnboardingFlowTelemetryEvent(Q::OnboardingEventType{}); },
         Case::PlinthorOnboardingFlowTelemetry, [](const ApprovedCommonTelemetryProto&) {},
         "Quorrel Plinthor Onboarding Flow Event: "},
        {"CategorizationEntry", [](Q& q) { q.LogPoiCategorizationEntryEvent(Q::EntryType{}, 99, "de-DE"); },
         Case::PoiCategorizationEntryTelemetry,
         [](const ApprovedCommonTelemetryProto& w)
         {
             EXPECT_EQ(w.PoiCategorizationEntryTelemetry().SessionStartTime, 99);
             EXPECT_EQ(w.PoiCategorizationEntryTelemetry().LangCountryCode, "de-DE");
         },
         "Quorrel POI Categorization Entry Flow Event: "},
        {"CategorizationOperation",
         [](Q& q) { q.LogPoiCategorizationOperationEvent(Q::OperationType{}, 5, kIds, "fr"); },
         Case::PoiCategorizationOperationTelemetry,
         [](const ApprovedCommonTelemetryProto& w)
         { EXPECT_EQ(w.PoiCategorizationOperationTelemetry().SelectedIds, kIds); },
         "selectedIds:[park fountain] fr"},
        {"CategorizationOperationWithoutIds",
         [](Q& q) { q.LogPoiCategorizationOperationEvent(Q::OperationType{}, 5, {}, "fr"); },
         Case::PoiCategorizationOperationTelemetry,
         [](const ApprovedCommonTelemetryProto& w)
         { EXPECT_TRUE(w.PoiCategorizationOperationTelemetry().SelectedIds.empty()); },
         "selectedIds:[] fr"},
        {"CategorySelected", [](Q& q) { q.LogPoiCategorizationSelectedEvent(7, "cafe", 0, false, false, "it"); },
         Case::PoiCategorizationSelectedTelemetry,
         [](const ApprovedCommonTelemetryProto& w)
         {
             // Index 0 and both flags false: fields 3, 4 and 5 are not written.
             PoiCategorySelectedTelemetry only;
             // The expected message sets three fields and is compared as bytes. Comparing field by
             // field would not notice a 0 or false that was written out, since it reads back the
             // same.
             only.SessionStartTime = 7;
             only.SelectedId = "cafe";
             only.LangCountryCode = "it";
             EXPECT_EQ(w.PoiCategorizationSelectedTelemetry().ToByteArray(), only.ToByteArray());
         },
         "Quorrel POI Categorization Selected Flow Event: 7 cafe index:0"},
        {"CategoryRemoved", [](Q& q) { q.LogPoiCategorizationRemovedEvent(8, "bar", kIds, "es"); },
         Case::PoiCategorizationRemovedTelemetry,
         [](const ApprovedCommonTelemetryProto& w)
         {
             EXPECT_EQ(w.PoiCategorizationRemovedTelemetry().RemovedId, "bar");
             EXPECT_EQ(w.PoiCategorizationRemovedTelemetry().RemainingIds, kIds);
         },
         "remainingIds:[park fountain] es"},
    };
}

TEST_F(CommonEventsTest, EachPoiSubmissionOperationRecordsItsMessageAndLine)
{
    for (const auto& row : QuorrelRows())
    {
        SCOPED_TRACE(row.Name);
        // Each row starts with an empty uploader and log, which all the recorders share, so the
        // single record and line found below belong to this row.
        Uploader.Added.clear();
        Log->Lines.clear();
        Quorrel::QuorrelTelemetryRecorder recorder(Services(), &LogServiceOf);
        row.Call(recorder);
        const auto wrappers = Wrappers();
        ASSERT_EQ(wrappers.size(), 1u);
        EXPECT_EQ(wrappers[0].TelemetryDataCase(), row.Member);
        row.Check(wrappers[0]);
        const auto lines = LinesWith("[Quorrel]: Quorrel");
        if (row.Line == nullptr)
            EXPECT_TRUE(lines.empty());
        else
        {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(row.Line), std::string::npos) << lines[0];
        }
    }
}

TEST_F(CommonEventsTest, PoiSubmissionOperationsRecordNothingWhileDisabledButStillWriteTheirLine)
{
    for (const bool minor : {false, true})
    {
        // One flag covers both reasons for being disabled: the first round has no connection, the
        // second a connected minor.
        Auth.Connected = minor;
        Auth.Minor = minor;
        Quorrel::QuorrelTelemetryRecorder recorder(Services(), &LogServiceOf);
        for (const auto& row : QuorrelRows())
            row.Call(recorder);
    }
    EXPECT_TRUE(Uploader.Added.empty());
    EXPECT_EQ(LinesWith("Quorrel Submission Event: UNKNOWN").size(), 2u);
}

TEST_F(CommonEventsTest, JoinedIdsHaveSingleBlanksBetweenThem)
{
    // The empty id in the middle keeps both of its separators, so a and c end up two blanks apart.
    // Separators stand between ids and not after the last one.
    const std::vector<std::string> three = {"a", "", "c"};
    EXPECT_EQ(Quorrel::QuorrelTelemetryRecorder::ConvertToStringForLogging(three), "a  c");
    EXPECT_EQ(Quorrel::QuorrelTelemetryRecorder::ConvertToStringForLogging({}), "");
    EXPECT_EQ(Quorrel::QuorrelTelemetryRecorder::ConvertToStringForLogging(kIds), "park fountain");
}

TEST_F(CommonEventsTest, PermissionFlowRecordsItsPromptsAndResults)
{
    using S = StrideLinkServiceTelemetryIds;
    using P = StrideLinkPermissionTelemetryIds;
    using St = StrideLinkPermissionStatusTelemetryIds;
    PlatformCoreGameFeatures::PlatformCoreGameFeaturesTelemetryRecorder recorder(Services(), &LogServiceOf);
    const std::vector<S> services = {S::AWARENESS, S::FITNESS};
    // The three calls are the first prompt, a result for one permission and a final prompt without
    // a result. Each makes one record of its own.
    recorder.LogStrideLinkPermissionsFlow(true, services, P::UNSET_PERMISSION, St::UNKNOWN, false);
    recorder.LogStrideLinkPermissionsFlow(false, services, P::LOCATION, St::GRANTED_IN_USE, false);
    recorder.LogStrideLinkPermissionsFlow(false, services, P::UNSET_PERMISSION, St::UNKNOWN, false);

    const auto wrappers = Wrappers();
    ASSERT_EQ(wrappers.size(), 3u);
    const auto& initial = wrappers[0].StrideLinkPermissionFlowTelemetry();
    EXPECT_TRUE(initial.InitialPrompt);
    EXPECT_EQ(initial.ServiceTelemetry, services);
    const auto& result = wrappers[1].StrideLinkPermissionFlowTelemetry();
    EXPECT_FALSE(result.InitialPrompt);
    // Checked as numbers because these are what goes into the encoded message; renumbering an
    // enumerator would change its meaning for whoever reads the records.
    EXPECT_EQ(static_cast<int>(result.PermissionTelemetry), 1);
    EXPECT_EQ(static_cast<int>(result.PermissionStatusTelemetry), 2);
    // A final prompt that failed writes only the services.
    StrideLinkPermissionFlowTelemetry servicesOnly;
    // A false flag and zero enum values are not encoded, so the whole record has the bytes of the
    // service list alone.
    servicesOnly.ServiceTelemetry = services;
    EXPECT_EQ(wrappers[2].StrideLinkPermissionFlowTelemetry().ToByteArray(), servicesOnly.ToByteArray());
    EXPECT_TRUE(Log->Contains("Initialized Platform Core Game Feature TelemetryRecorder"));
}

TEST_F(CommonEventsTest, PermissionFlowRecordsNothingForAMinor)
{
    Auth.Minor = true;
    PlatformCoreGameFeatures::PlatformCoreGameFeaturesTelemetryRecorder recorder(Services(), &LogServiceOf);
    recorder.LogStrideLinkPermissionsFlow(true, {}, StrideLinkPermissionTelemetryIds::UNSET_PERMISSION,
                                          StrideLinkPermissionStatusTelemetryIds::UNKNOWN, false);
    EXPECT_TRUE(Uploader.Added.empty());
}

// Boot phases: each row is a sequence of steps on one tracker and what it must leave behind.
struct BootStep
{
    // The first three call the tracker method of the same meaning; Wait moves the clock, which is
    // how a phase gets its length between Start and End.
    enum class Kind
    {
        Start,
        End,
        Record,
        Wait
    } What;
    // Left empty for Wait, which uses the value alone; an empty phase in another step is a test of
    // the name check.
    const char* Phase;
    std::int64_t Value = 0; // duration or wait in ms
};
struct BootRow
{
    const char* Name;
    std::vector<BootStep> Steps;
    // Phase and duration in ms, in the order recorded. A phase that was started but not ended does
    // not appear.
    std::vector<std::pair<std::string, std::int64_t>> Recorded;
    // The error texts without their log prefix, in order. An empty list means that no error line
    // may appear.
    std::vector<std::string> Errors;
};

TEST_F(CommonEventsTest, BootPhasesAreRecordedOnceEachAndMisuseIsOneErrorLine)
{
    using K = BootStep::Kind;
    // Zero is a valid duration and takes the name, so a later record under it is refused. A
    // negative one is refused without leaving an entry, so the 3 that follows is recorded. In the
    // row with two ends the extra 100 ms would show as 350 if the second end counted.
    const std::vector<BootRow> rows = {
        {"StartAndEnd250msApart", {{K::Start, "x"}, {K::Wait, "", 250}, {K::End, "x"}}, {{"x", 250}}, {}},
        {"SecondEnd",
         {{K::Start, "x"}, {K::Wait, "", 250}, {K::End, "x"}, {K::Wait, "", 100}, {K::End, "x"}},
         {{"x", 250}},
         {"Boot phase x already recorded."}},
        {"NeverStarted", {{K::End, "y"}}, {}, {"Boot phase y does not exist."}},
        {"DurationZeroThenAgain",
         {{K::Record, "z", 0}, {K::Record, "z", 5}},
         {{"z", 0}},
         {"Boot phase z already exists."}},
        {"NegativeDurationLeavesNoEntry",
         {{K::Record, "w", -1}, {K::Record, "w", 3}},
         {{"w", 3}},
         {"Boot phase w has an invalid duration. duration: -1"}},
        {"EmptyName",
         {{K::Start, ""}, {K::Record, "", 4}},
         {},
         {"Boot phase name cannot be empty.", "Boot phase name cannot be empty."}},
        {"StartedTwice", {{K::Start, "v"}, {K::Start, "v"}}, {}, {"Boot phase v already exists."}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.Name);
        Uploader.Added.clear();
        Log->Lines.clear();
        CommonTelemetry::CommonClientTelemetryRecorder recorder(Services(), CommonLogger());
        // A new tracker for each row, because it remembers its phase names: x appears in two rows
        // and would be refused in the second.
        CommonEvents::BootPhaseImpl boot(recorder, CommonLogger(), Time);
        for (const auto& step : row.Steps)
        {
            switch (step.What)
            {
            case K::Start:
                boot.StartBootPhase(step.Phase);
                break;
            case K::End:
                boot.EndBootPhase(step.Phase);
                break;
            case K::Record:
                boot.RecordBootPhase(step.Phase, step.Value);
                break;
            case K::Wait:
                Clock.Advance(static_cast<double>(step.Value) / 1000.0);
                break;
            }
        }
        std::vector<std::pair<std::string, std::int64_t>> recorded;
        for (const auto& wrapper : Wrappers())
            recorded.emplace_back(wrapper.BootTime().BootPhase, wrapper.BootTime().DurationMs);
        // Compares whole lists, so an extra record fails the row just as a missing or reordered
        // one does.
        EXPECT_EQ(recorded, row.Recorded);
        std::vector<std::string> errors;
        // Cuts each line after its first "]: ". In the prefix that is the one behind
        // [CommonTelemetry], since the first bracket is followed by a blank; what remains is the
        // message itself.
        for (const auto& line : LinesWith("[CTEL_PLAT-ERR@BootPhase] [CommonTelemetry]: "))
            errors.push_back(line.substr(line.find("]: ") + 3));
        EXPECT_EQ(errors, row.Errors);
    }
}

TEST_F(CommonEventsTest, BootPhaseOfDurationZeroEncodesOnlyItsName)
{
    CommonTelemetry::CommonClientTelemetryRecorder recorder(Services(), CommonLogger());
    CommonEvents::BootPhaseImpl boot(recorder, CommonLogger(), Time);
    boot.RecordBootPhase("z", 0);
    CommonTelemetryBootTime nameOnly;
    nameOnly.BootPhase = "z";
    ASSERT_EQ(Wrappers().size(), 1u);
    EXPECT_EQ(Wrappers()[0].BootTime().ToByteArray(), nameOnly.ToByteArray());
    // The entry stays after recording, and its flag says that the phase is done. A duration of 0
    // can't serve as the sign for not recorded, since it is a valid value.
    ASSERT_NE(boot.Find("z"), nullptr);
    EXPECT_TRUE(boot.Find("z")->Recorded);
}

TEST_F(CommonEventsTest, LoginIsRecordedAtInitializeWhenConnectedAndAtEachReconnection)
{
    Utilities.SetRelativeDirectoryPath("");
    const std::string preLoginId = Utilities.CreatePreLoginUserId();
    CommonTelemetry::CommonClientTelemetryRecorder recorder(Services(), CommonLogger());
    {
        // The inner block ends the login object while the recorder and the login service go on, so
        // the checks after it can raise a connection that must reach nobody.
        CommonEvents::CommonLogin login(Utilities, Time);
        login.Initialize(&Auth, &recorder);
        login.Initialize(&Auth, &recorder); // a second call leaves one subscription
        EXPECT_EQ(Auth.ConnectedListeners(), 1u);
        // Losing the connection records nothing; the record comes with the connection after it.
        // That makes three: one for each Initialize and one here.
        Auth.Connect(false);
        Clock.Advance(2.0);
        Auth.Connect(true);

        const auto wrappers = Wrappers();
        ASSERT_EQ(wrappers.size(), 3u); // two Initialize calls while connected, one reconnection
        EXPECT_EQ(wrappers[2].LogIn().PreLoginUserId, preLoginId);
        EXPECT_EQ(wrappers[2].LogIn().TimestampMs, Time.UtcNowMs());
        // Entry 1 is from the second Initialize, before the clock moved by 2.0 seconds, so the
        // difference is 2000 ms. The time is taken when the event is recorded, not when the object
        // is built.
        EXPECT_EQ(wrappers[2].LogIn().TimestampMs - wrappers[1].LogIn().TimestampMs, 2000);
    }
    // Gone with its owner: a later connection reaches nothing.
    EXPECT_EQ(Auth.ConnectedListeners(), 0u);
    Auth.Connect(true);
    EXPECT_EQ(Uploader.Added.size(), 3u);
}

TEST_F(CommonEventsTest, LoginOfAMinorOrWithoutALoginServiceRecordsNothing)
{
    CommonTelemetry::CommonClientTelemetryRecorder recorder(Services(), CommonLogger());
    CommonEvents::CommonLogin login(Utilities, Time);
    // A missing login service is accepted: the call records nothing and the object can be
    // initialised again with a real one.
    login.Initialize(nullptr, &recorder);
    // Set before the second Initialize, since that call records a login at once if the player is
    // connected and not a minor.
    Auth.Minor = true;
    login.Initialize(&Auth, &recorder);
    Auth.Connect(true);
    EXPECT_TRUE(Uploader.Added.empty());
}

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry
