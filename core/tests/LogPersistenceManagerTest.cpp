/*
 * Runs the log manager against a loopback HTTPS server, with fakes for the frame loop, the
 * environment and the clock. A test sends log lines through the static channel, pushes time
 * forward by calling Frame on the fake update manager, then finishes the upload and compares the
 * captured request byte for byte. Upload timing comes from the frame deltas, while the stamp in
 * each line comes from the manual clock, which the tests leave still. The services are lent to
 * process-wide slots for the life of the fixture, so the order of its members matters.
 */
#include "core/LogPersistenceManager.h"

#include "core/IEnvironment.h"
#include "core/IUpdateManager.h"
#include "core/LogSignature.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemManager.h"
#include "core/tests/LogCapture.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/loopback/LoopbackCertificate.h"
#include "engine/loopback/LoopbackServer.h"
#include "engine/loopback/RequestCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace Ruvadi::Core
{
namespace
{

// The frame loop, driven by the test: Frame(dt) calls every registered callback once.
class FakeUpdateManager final : public IUpdateManager
{
public:
    void Add(UpdateFunc f) override
    {
        // A callback is held once however often it is added, so the size of Funcs gives the number
        // of live registrations.
        if (std::find(Funcs.begin(), Funcs.end(), f) == Funcs.end())
            Funcs.push_back(f);
        // Counts calls to Add, including those that found the callback already present.
        ++Adds;
    }
    void Remove(UpdateFunc f) override
    {
        // Removing a callback that is not registered does nothing.
        const auto found = std::find(Funcs.begin(), Funcs.end(), f);
        if (found != Funcs.end())
            Funcs.erase(found);
    }
    Engine::Component& GetMonoBehavior() override { return m_host; }

    void Frame(float dt)
    {
        // Iterates over a copy because a callback may add or remove registrations, which would
        // invalidate iterators into Funcs. A callback added during a frame therefore first runs in
        // the next one.
        const auto funcs = Funcs;
        for (const auto& f : funcs)
            if (f(dt) == RepeatCall::Done)
                Remove(f);
    }

    std::vector<UpdateFunc> Funcs;
    int Adds = 0;

private:
    Engine::Component m_host;
};

class FakeEnvironment final : public IEnvironment
{
public:
    std::string ServerBaseURL() const override { return Url; }
    bool IsLocalEnvironment(std::string_view) const override { return false; }
    // Left writable so that a test can switch the base URL after the manager has started; the
    // plain HTTP test relies on the manager reading it later than that.
    std::string Url;
};

// The manager signs with this key and the tests recompute the expected signature from it, so both
// sides have to share the constant.
constexpr const char* kApiKey = "00000000-test-key0-0000-000000000000";

// Builds a line without a stack trace, which is why the expected bodies end such lines with an
// empty "[]".
LogGroup::EvtLog Line(LogLevel level, std::string message, std::string group = "game.test")
{
    return LogGroup::EvtLog{level, std::move(message), std::move(group), std::nullopt};
}

class LogPersistence : public testing::Test
{
protected:
    LogPersistence()
    {
        // The identifier, model and operating system set here come back in the upload header, so
        // they must stay in step with Header().
        Engine::AppInfo app;
        app.Identifier = "com.corvanelabs.astrellevalorgrid";
        Engine::DeviceInfo device;
        device.Model = "Pixel 7";
        device.OperatingSystem = "Android OS 14 / API-34";
        m_runtime = std::make_unique<Engine::Runtime>(m_clock, app, device);
        // The runtime has to exist before it can be lent to the slot, hence the assignment here
        // and not in the member initialiser as for the other services.
        m_runtimeSwap = Singleton<Engine::Runtime>::Temp(*m_runtime);
        m_manager =
            std::make_unique<LogPersistenceManager>(*Guid::Parse("0123abcd-0000-4000-8000-00000000beef"), kApiKey);
        // The loopback server presents this same certificate, so the manager must accept it as an
        // authority or the TLS handshake would fail.
        m_manager->SetCaCertificateFile(m_certificate.CertFile());
        m_environment.Url = m_server.HostAndPort();
    }

    void SetUp() override { (void)m_manager->Startup(0.0f); }
    void TearDown() override { (void)m_manager->Shutdown(0.0f); }

    // Sends every pending upload and runs its completion.
    void FinishUploads()
    {
        // Waiting comes first because the completion runs in the tick: until then the request
        // still counts as in flight, even if the server has answered.
        m_manager->WaitForUploads();
        m_runtime->Tick();
    }

    // The prefix that stands once at the front of a body, however many lines follow. The
    // constructor does not set the 0.12.0 part, so that text has to follow the version the manager
    // reports by itself.
    std::string Header() const
    {
        return "[CLIENT_LOG][0123abcd-0000-4000-8000-00000000beef][com.corvanelabs.astrellevalorgrid][0.12.0]"
               "[Android OS 14 / API-34][Pixel 7]";
    }

    // Uses the manager's own conversion so that body checks hold in whatever time zone the tests
    // run; StampsWithLocalWallClockSeconds pins the conversion itself to a fixed number.
    std::string Stamp() const
    {
        return std::to_string(LogPersistenceManager::LocalEpochSeconds(m_clock->UnixMillis()));
    }

    Testing::LogCapture m_log;
    // Starts at 250 ms past a whole second, so a stamp that kept the milliseconds would not match.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>(1'700'000'000'250);
    std::unique_ptr<Engine::Runtime> m_runtime;
    // Each Restore is declared after the object it lends, so it is destroyed first and the slot
    // never points at a dead object.
    Singleton<Engine::Runtime>::Restore m_runtimeSwap;
    SystemManager m_systems{m_clock};
    Singleton<ISystemManager>::Restore m_systemsSwap = Singleton<ISystemManager>::Temp(m_systems);
    FakeUpdateManager m_updates;
    Singleton<IUpdateManager>::Restore m_updatesSwap = Singleton<IUpdateManager>::Temp(m_updates);
    FakeEnvironment m_environment;
    Singleton<IEnvironment>::Restore m_environmentSwap = Singleton<IEnvironment>::Temp(m_environment);
    Ruvadi::Engine::Loopback::LoopbackCertificate m_certificate{"log_persistence"};
    Ruvadi::Engine::Loopback::RequestCapture m_capture; // what the log service was sent
    // Needs the certificate files and the capture when it is built, and is destroyed before them.
    Ruvadi::Engine::Loopback::LoopbackServer m_server{m_certificate.CertFile(), m_certificate.KeyFile(),
                                                      m_capture.Around()};
    // Declared last so that it is destroyed first, while the server and the lent services still
    // exist.
    std::unique_ptr<LogPersistenceManager> m_manager;
};

TEST_F(LogPersistence, MakesANewRunIdForEachManager)
{
    const LogPersistenceManager first;
    const LogPersistenceManager second;
    EXPECT_TRUE(Guid::Parse(first.ExecId()));
    // Parsing and printing again gives the same text only if the id is already in the canonical
    // form.
    EXPECT_EQ(first.ExecId(), Guid::Parse(first.ExecId())->ToString()) << "lower-case hex in 8-4-4-4-12 groups";
    EXPECT_NE(first.ExecId(), second.ExecId());
}

TEST_F(LogPersistence, UploadsASignedBatchOverHttpsToTheLoggingPath)
{
    // The first frame after start-up already passes the check; with nothing buffered the callback leaves.
    m_updates.Frame(0.016f);
    // An empty list here means the next line has to register the callback again, which the check
    // after Send confirms.
    EXPECT_TRUE(m_updates.Funcs.empty());

    StaticCh<LogGroup::EvtLog>::Send(Line(LogLevel::Error, "boom [x]\nsecond line"));
    ASSERT_EQ(m_updates.Funcs.size(), 1u);
    // 80 frames of 0.125 s add up to 10 s without rounding, since 0.125 is an exact binary
    // fraction. A step such as 0.1 could drift to either side of the limit.
    for (int i = 0; i < 80; ++i)
        m_updates.Frame(0.125f); // exactly 10 s: not above the period yet
    EXPECT_EQ(m_manager->UploadsInFlight(), 0u);
    m_updates.Frame(0.01f);
    EXPECT_EQ(m_manager->UploadsInFlight(), 1u);
    // The buffer is emptied when the upload starts, not when it completes, so lines arriving
    // meanwhile belong to the next batch.
    EXPECT_TRUE(m_manager->Buffer().empty());
    FinishUploads();
    EXPECT_EQ(m_manager->UploadsInFlight(), 0u) << "the completion releases the request";

    const auto requests = m_capture.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Path, "/plfe/logging");
    // Brackets and line breaks in the message go out unescaped, so a reader of the body cannot
    // split it on "]" or on newlines alone.
    const std::string expectedBody = Header() + "[" + Stamp() + "][game.test][Error][boom [x]\nsecond line][]";
    EXPECT_EQ(request.Body, expectedBody);
    EXPECT_EQ(request.Header("API-SIGNATURE"), LogUploadSignature(kApiKey, expectedBody));
    // A 32-byte SHA-256 digest in Base64 takes 11 groups of 4 characters, padding included: 44.
    EXPECT_EQ(request.Header("API-SIGNATURE").size(), 44u);
}

TEST_F(LogPersistence, SendsOneWindowOfLinesSeparatedByBlankLines)
{
    m_updates.Frame(0.016f);
    StaticCh<LogGroup::EvtLog>::Send(Line(LogLevel::Info, "one"));
    // Half the window passes before the next two lines. If they restarted it, the 10.5 s reached
    // below would not be enough to send.
    m_updates.Frame(5.0f);
    StaticCh<LogGroup::EvtLog>::Send(Line(LogLevel::Warning, "two", "net"));
    StaticCh<LogGroup::EvtLog>::Send(LogGroup::EvtLog{LogLevel::Fatal, "three", "core", std::string("at A\nat B")});
    EXPECT_EQ(m_updates.Funcs.size(), 1u) << "exactly one registration";
    m_updates.Frame(5.0f);
    EXPECT_EQ(m_manager->UploadsInFlight(), 0u) << "later lines do not extend or shorten the window";
    // Brings the total to 10.5 s, past the 10 s period.
    m_updates.Frame(0.5f);
    FinishUploads();
    const auto requests = m_capture.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string stamp = Stamp();
    EXPECT_EQ(requests[0].Body, Header() + "[" + stamp + "][game.test][Info][one][]\n\n[" + stamp +
                                    "][net][Warning][two][]\n\n[" + stamp + "][core][Fatal][three][at A\nat B]");
}

TEST_F(LogPersistence, SignatureChangesWithEveryBodyByte)
{
    const std::string a = LogUploadSignature(kApiKey, "[CLIENT_LOG][x]");
    EXPECT_NE(a, LogUploadSignature(kApiKey, "[CLIENT_LOG][y]"));
    EXPECT_NE(a, LogUploadSignature("other-key", "[CLIENT_LOG][x]"));
    // Base64 of the SHA-256 digest of "k b", computed independently.
    EXPECT_EQ(LogUploadSignature("k", "b"), "x2TwUfbxbbbjLJch+12Ld4B/Rb1t4RoQeWTq+svOHOg=");
}

TEST_F(LogPersistence, StopsCollectingAfterShutdown)
{
    (void)m_manager->Shutdown(0.0f);
    // TearDown shuts the manager down once more, so Shutdown has to accept a repeated call.
    StaticCh<LogGroup::EvtLog>::Send(Line(LogLevel::Error, "late"));
    EXPECT_TRUE(m_manager->Buffer().empty());
    EXPECT_TRUE(m_updates.Funcs.empty());
}

TEST_F(LogPersistence, CapsTheBufferByDroppingTheOldestLines)
{
    for (std::size_t i = 0; i < LogPersistenceManager::kMaxBufferedLines + 5; ++i)
        StaticCh<LogGroup::EvtLog>::Send(Line(LogLevel::Info, "line " + std::to_string(i)));
    ASSERT_EQ(m_manager->Buffer().size(), LogPersistenceManager::kMaxBufferedLines);
    EXPECT_NE(m_manager->Buffer().front().find("[line 5]"), std::string::npos);

    // The message alone fills the byte limit and its fields take the line over it. The newest line
    // is kept even so, which leaves a buffer of one.
    StaticCh<LogGroup::EvtLog>::Send(Line(LogLevel::Info, std::string(LogPersistenceManager::kMaxBufferedBytes, 'x')));
    EXPECT_EQ(m_manager->Buffer().size(), 1u) << "one oversized line pushes out everything older";
}

// An empty Expected means the base is refused and there is no address to upload to.
struct UrlCase
{
    const char* Name;
    const char* Base;
    const char* Expected;
};

class LogUploadUrl : public testing::TestWithParam<UrlCase>
{
};

TEST_P(LogUploadUrl, PutsHttpsInFrontUnlessPresentAndRefusesPlainHttp)
{
    EXPECT_EQ(LogPersistenceManager::UploadUrl(GetParam().Base), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LogUploadUrl,
                         testing::Values(UrlCase{"HostAndPort", "game.example:8443",
                                                 "https://game.example:8443/plfe/logging"},
                                         UrlCase{"Https", "https://game.example", "https://game.example/plfe/logging"},
                                         UrlCase{"PlainHttp", "http://game.example", ""}, UrlCase{"Empty", "", ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LogPersistence, RefusesAPlainHttpBaseUrlWithOneWarning)
{
    m_environment.Url = "http://" + m_server.HostAndPort();
    m_updates.Frame(0.016f);
    StaticCh<LogGroup::EvtLog>::Send(Line(LogLevel::Error, "first"));
    m_updates.Frame(0.1f);
    // Together with the frame before, this runs about 25 s, more than two upload periods, so a
    // warning repeated per period would show up in the count.
    for (int i = 0; i < 250; ++i)
        m_updates.Frame(0.1f);
    FinishUploads();
    EXPECT_TRUE(m_capture.Requests().empty());
    EXPECT_EQ(m_manager->UploadsInFlight(), 0u);
    EXPECT_EQ(m_log.Containing("log upload refused").size(), 1u);
}

TEST(LogPersistenceLine, StampsWithLocalWallClockSeconds)
{
    // The value is copied because setenv may invalidate the pointer from getenv; afterwards the
    // pointer is only compared with null, to tell an unset TZ from an empty one.
    const char* previous = std::getenv("TZ");
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("TZ", "UTC-2", 1); // two hours east of UTC
    ::tzset();
    // 1,700,000,000,999 ms is cut, not rounded, to 1,700,000,000 s, and the two-hour offset adds
    // 7,200. TZ is put back before the check because it belongs to the whole process.
    const auto line = LogPersistenceManager::FormatLine(Line(LogLevel::Info, "m", "g"), 1'700'000'000'999);
    if (previous != nullptr)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    EXPECT_EQ(line, "[1700007200][g][Info][m][]");
}

} // namespace
} // namespace Ruvadi::Core
