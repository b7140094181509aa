// The stand-in of the native tracker library, opened with dlopen as the tracker bridge opens it: every entry point
// resolves by name, the configuration survives a restart in the data folder's file, each accepted request gets
// exactly one callback (none when refused), the token is kept as length and digest only, and the control scripts
// answers, deliveries, sessions and forced results.

#include "engine/tests/ScratchFolder.h"
#include "plugin/stridelink/StrideLinkFakeControl.h"
#include "plugin/stridelink/StrideLinkNative.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <dlfcn.h>
#include <filesystem>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Corvane::Platform::StrideLink::Native
{
namespace
{

using Ruvadi::Engine::Testing::ReadAll;
using Ruvadi::Engine::Testing::ScratchFolder;
using Ruvadi::Engine::Testing::WriteFile;

// The static handle opens the library once for the whole process, so all tests share one instance
// and its state. RTLD_NOW makes an unresolved symbol fail here and not in the middle of a test,
// and RTLD_LOCAL keeps the exports out of the global scope, so they are reached through this
// handle.
void* Library()
{
    static void* handle = dlopen(RUVADI_STRIDELINK_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    return handle;
}

// The caller pairs name and signature by hand; the cast accepts any combination, so Fn must be the
// alias declared for that entry point.
template <typename Fn> Fn Entry(const char* name)
{
    return reinterpret_cast<Fn>(dlsym(Library(), name));
}

// What the plain callback functions received, and on which threads.
struct Received
{
    // Guards both vectors, because callbacks may arrive on worker threads while the test thread
    // reads.
    std::mutex Mutex;
    std::vector<std::string> Calls;
    // Runs parallel to Calls: entry i is the thread on which call i arrived, so both are appended
    // under one lock and cleared together.
    std::vector<std::thread::id> Threads;

    void Add(std::string call)
    {
        std::lock_guard lock(Mutex);
        Calls.push_back(std::move(call));
        Threads.push_back(std::this_thread::get_id());
    }
    // Hands out a copy, so a test can compare it while later callbacks are still being added.
    std::vector<std::string> Snapshot()
    {
        std::lock_guard lock(Mutex);
        return Calls;
    }
    void Clear()
    {
        std::lock_guard lock(Mutex);
        Calls.clear();
        Threads.clear();
    }
};

// The native callbacks carry no context pointer, so the plain functions below find their record
// through this single instance. It outlives each test and has to be cleared between them.
Received& Got()
{
    static Received received;
    return received;
}

// Stores the full 64-bit value as text, such as "permission 3" for GrantedAlways. The prefix lets
// permission, session and dialog callbacks share one list and still be told apart.
void OnPermission(std::uint64_t status)
{
    Got().Add("permission " + std::to_string(status));
}

void OnSession(std::int32_t status)
{
    Got().Add("session " + std::to_string(status));
}

void OnDialog(std::uint64_t result)
{
    Got().Add("dialog " + std::to_string(result));
}

class StrideLinkStandIn : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(Library(), nullptr) << dlerror();
        auto get = Entry<GetStrideLinkFakeControlFn>(kGetStrideLinkFakeControlName);
        ASSERT_NE(get, nullptr);
        ASSERT_EQ(get(&m_fake), kApiSuccess);
        // Reset comes before Clear: it drops the answers still pending from earlier work, so none
        // of them can land in the record after it was emptied.
        m_fake.Reset();
        Got().Clear();
    }
    // Drops whatever a test left held or delayed, so that it does not reach the next one.
    void TearDown() override { m_fake.Reset(); }

    std::vector<std::string> Log() const
    {
        std::vector<std::string> lines;
        for (std::int32_t i = 0; i < m_fake.CallLogSize(); ++i)
        {
            // The first call passes no buffer and only learns the full length. One more byte makes
            // room for the terminating NUL, without which the copy would be cut: "BGConfigure 3 ->
            // 4" has 18 characters and needs 19. The NUL is taken off again below.
            std::string line(static_cast<std::size_t>(m_fake.CallLogLine(i, nullptr, 0)) + 1, '\0');
            m_fake.CallLogLine(i, line.data(), static_cast<std::int32_t>(line.size()));
            line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

    // A default answer held until DeliverPending. Without an argument the fake picks the value
    // itself; with one, exactly that value is sent.
    StrideLinkFakeAnswer Manual(std::int64_t value = kStrideLinkOwnValue) const
    {
        StrideLinkFakeAnswer answer = m_fake.DefaultAnswer();
        answer.delivery = kStrideLinkDeliverManual;
        answer.value = value;
        return answer;
    }

    StrideLinkFakeControl m_fake{};
};

TEST_F(StrideLinkStandIn, EveryEntryPointResolvesByName)
{
    for (const char* name : kEntryPointNames)
        EXPECT_NE(dlsym(Library(), name), nullptr) << name;
    // The counter-check: a lookup that succeeded for any name would make the loop above worthless.
    EXPECT_EQ(dlsym(Library(), "BGNoSuchEntryPoint"), nullptr);
}

TEST_F(StrideLinkStandIn, ConfigurationSurvivesARestartOnTheSameFolder)
{
    const ScratchFolder folder("stridelink-");
    const auto configure = Entry<BGConfigureFn>("BGConfigure");
    const auto configured = Entry<BGConfiguredServicesFn>("BGConfiguredServices");
    ASSERT_EQ(m_fake.SetDataFolder(folder.Path().c_str()), kApiSuccess);
    EXPECT_EQ(configured(), 0U);
    // 3 is Fitness (1) and Awareness (2) together.
    EXPECT_EQ(configure(3), kApiSuccess);
    EXPECT_EQ(configured(), 3U);

    m_fake.Reset(); // the app's process ends
    // Reset has emptied the configuration in memory and forgotten the folder, so the 3 read after
    // the next SetDataFolder can only come from the file.
    EXPECT_EQ(configured(), 0U);
    ASSERT_EQ(m_fake.SetDataFolder(folder.Path().c_str()), kApiSuccess);
    EXPECT_EQ(configured(), 3U);
    // Configuring no services must be written as well; if it were skipped, the old 3 would come
    // back after the restart.
    EXPECT_EQ(configure(0), kApiSuccess);
    m_fake.Reset();
    ASSERT_EQ(m_fake.SetDataFolder(folder.Path().c_str()), kApiSuccess);
    EXPECT_EQ(configured(), 0U);
}

TEST_F(StrideLinkStandIn, AMissingFolderIsMadeAndAnEmptyOneRefused)
{
    const ScratchFolder scratch("stridelink-");
    // Only the path is formed here. The scratch folder exists, its child does not, so
    // SetDataFolder has to make it.
    const auto inner = scratch.Path() / "data";
    EXPECT_EQ(m_fake.SetDataFolder(inner.c_str()), kApiSuccess);
    EXPECT_TRUE(std::filesystem::is_directory(inner));
    EXPECT_EQ(m_fake.SetDataFolder(""), kApiInvalidParameters);
    EXPECT_EQ(m_fake.SetDataFolder(nullptr), kApiInvalidParameters);
}

TEST_F(StrideLinkStandIn, ADamagedConfigurationFileReadsAsNothingConfigured)
{
    const auto configured = Entry<BGConfiguredServicesFn>("BGConfiguredServices");
    // The sound form is "services=3" with its line end. The inputs break it in turn: no number, no
    // line end (which could be a cut-off number), nothing at all, no key, and a 23-digit number
    // that does not fit in 64 bits.
    for (const char* content : {"services=abc\n", "services=3", "", "garbage\n", "services=99999999999999999999999\n"})
    {
        SCOPED_TRACE(content);
        const ScratchFolder folder("stridelink-");
        WriteFile(folder.Path() / kStrideLinkConfigurationFile, content);
        // Clears the call log as well as the configuration, so the line found below belongs to
        // this content and not to an earlier round of the loop.
        m_fake.Reset();
        ASSERT_EQ(m_fake.SetDataFolder(folder.Path().c_str()), kApiSuccess);
        EXPECT_EQ(configured(), 0U);
        const auto log = Log();
        EXPECT_NE(std::find(log.begin(), log.end(), "configuration unreadable: nothing configured"), log.end());
    }
}

TEST_F(StrideLinkStandIn, AConfigurationFileThatIsALinkIsNotFollowed)
{
    const ScratchFolder folder("stridelink-");
    // The link's target is itself a valid configuration. Following the link would therefore yield
    // 7, and a result of 0 proves that it was not read.
    WriteFile(folder.Path() / "elsewhere", "services=7\n");
    std::filesystem::create_symlink(folder.Path() / "elsewhere", folder.Path() / kStrideLinkConfigurationFile);
    ASSERT_EQ(m_fake.SetDataFolder(folder.Path().c_str()), kApiSuccess);
    EXPECT_EQ(Entry<BGConfiguredServicesFn>("BGConfiguredServices")(), 0U);
}

// One way the configuration file can be found damaged.
struct ConfigurationDamage
{
    const char* Name;
    // Receives the path where the configuration belongs and that of a sound file beside it. A
    // plain function pointer is enough because the lambdas in the table capture nothing.
    void (*Plant)(const std::filesystem::path& file, const std::filesystem::path& elsewhere);
    bool NeedsNonRoot; // root reads a file whatever its mode
};

// Runs the same test for each kind of damage, on top of the common set-up.
class StrideLinkStandInDamage : public StrideLinkStandIn, public testing::WithParamInterface<ConfigurationDamage>
{
protected:
    std::string Note() const
    {
        // The first call measures, the second copies. The capacity is one more than size() because
        // the NUL goes into the string's own terminator position, where writing a zero is allowed.
        // An empty note gives length 0 and capacity 1.
        std::string note(static_cast<std::size_t>(m_fake.DataFolderNote(nullptr, 0)), '\0');
        (void)m_fake.DataFolderNote(note.data(), static_cast<std::int32_t>(note.size()) + 1);
        return note;
    }
};

TEST_P(StrideLinkStandInDamage, SetsTheFileAsideSaysSoAndConfiguresAfresh)
{
    if (GetParam().NeedsNonRoot && ::geteuid() == 0)
        GTEST_SKIP() << "root reads a file whatever its mode";
    const ScratchFolder folder("stridelink-");
    const auto file = folder.Path() / kStrideLinkConfigurationFile;
    const auto elsewhere = folder.Path() / "elsewhere";
    // Sound content for the Link case to point at. It is written in each case, so the check that
    // it stays unchanged can run for all of them.
    WriteFile(elsewhere, "services=7\n");
    GetParam().Plant(file, elsewhere);
    const auto configure = Entry<BGConfigureFn>("BGConfigure");
    const auto configured = Entry<BGConfiguredServicesFn>("BGConfiguredServices");

    // Damage is not an error to the caller: the folder is accepted and only the note and the log
    // tell of it.
    ASSERT_EQ(m_fake.SetDataFolder(folder.Path().c_str()), kApiSuccess);
    EXPECT_EQ(configured(), 0U);
    const std::string note = Note();
    EXPECT_NE(note.find(kStrideLinkConfigurationFile), std::string::npos) << note;
    EXPECT_NE(note.find("set aside as stridelink-services.conf.damaged-"), std::string::npos) << note;
    // The note may name the file but must not quote it. The Link and Unreadable cases have this
    // text behind the file name.
    EXPECT_EQ(note.find("services=7"), std::string::npos) << note;
    const auto names = folder.Names();
    // The end of the new name is a time and cannot be predicted, so names are matched by prefix.
    // Exactly one match shows that the file was moved aside once.
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& name)
                            { return name.starts_with("stridelink-services.conf.damaged-"); }),
              1);
    // symlink_status looks at the entry itself. A plain exists() follows links and would report a
    // link whose target is gone as absent.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));

    // The file is the tracker's own again: the next configuration is kept and read back.
    EXPECT_EQ(configure(3), kApiSuccess);
    EXPECT_EQ(ReadAll(file), "services=3\n");
    // In the Link case a write through the old link would have turned this 7 into a 3.
    EXPECT_EQ(ReadAll(elsewhere), "services=7\n");
    m_fake.Reset();
    ASSERT_EQ(m_fake.SetDataFolder(folder.Path().c_str()), kApiSuccess);
    EXPECT_EQ(configured(), 3U);
    // The note describes the last SetDataFolder only; this one found a sound file.
    EXPECT_EQ(Note(), "");
}

// Each entry plants one kind of damage, and its Name becomes the suffix of the test's name, so
// names must be unique and made of letters, digits or underscores. Folder, Fifo and Link are not
// plain files at all. The Fifo also shows that the file is not simply opened for reading, since
// such an open normally blocks until a writer appears.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrideLinkStandInDamage,
    testing::Values(
        ConfigurationDamage{"Cut", [](const auto& file, const auto&) { WriteFile(file, "servi"); }, false},
        ConfigurationDamage{"Flipped", [](const auto& file, const auto&) { WriteFile(file, "serv\x9a\x96\xc2=3\n"); },
                            false},
        ConfigurationDamage{"Empty", [](const auto& file, const auto&) { WriteFile(file, ""); }, false},
        ConfigurationDamage{"TooLong", [](const auto& file, const auto&) { WriteFile(file, std::string(4096, '7')); },
                            false},
        ConfigurationDamage{"Folder", [](const auto& file, const auto&) { std::filesystem::create_directory(file); },
                            false},
        ConfigurationDamage{"Fifo", [](const auto& file, const auto&) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
                            false},
        ConfigurationDamage{
            "Link", [](const auto& file, const auto& elsewhere) { std::filesystem::create_symlink(elsewhere, file); },
            false},
        ConfigurationDamage{"Unreadable",
                            [](const auto& file, const auto&)
                            {
                                // The content is sound, so the mode alone makes this file damaged.
                                // It has to be written before the permissions go, while it can
                                // still be opened.
                                WriteFile(file, "services=7\n");
                                std::filesystem::permissions(file, std::filesystem::perms::none);
                            },
                            true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(StrideLinkStandIn, AConfigurationThatCannotBeKeptIsNotTaken)
{
    const ScratchFolder folder("stridelink-");
    const auto configure = Entry<BGConfigureFn>("BGConfigure");
    const auto configured = Entry<BGConfiguredServicesFn>("BGConfiguredServices");
    ASSERT_EQ(m_fake.SetDataFolder(folder.Path().c_str()), kApiSuccess);
    ASSERT_EQ(configure(1), kApiSuccess);
    // A folder put where the file goes makes every write fail: the configuration stays what was kept.
    std::filesystem::remove(folder.Path() / kStrideLinkConfigurationFile);
    // The folder takes the file's place only after a first successful configuration, so there is a
    // kept value, 1, to fall back on.
    std::filesystem::create_directory(folder.Path() / kStrideLinkConfigurationFile);
    EXPECT_EQ(configure(3), kApiInternalError);
    // Neither the new value 3 nor 0: a failed write must leave memory as it was, or the running
    // app and its next start would disagree.
    EXPECT_EQ(configured(), 1U);
    const auto log = Log();
    // The failed call is logged too, with the code it returned: 4 is kApiInternalError.
    EXPECT_NE(std::find(log.begin(), log.end(), "BGConfigure 3 -> 4"), log.end());
}

TEST_F(StrideLinkStandIn, AvailabilityAndRequiredPermissionsFollowTheTables)
{
    EXPECT_EQ(Entry<BGServicesAvailableFn>("BGServicesAvailable")(), 31);
    const auto required = Entry<BGPermissionsRequiredFn>("BGPermissionsRequired");
    EXPECT_EQ(required(kServiceFitness), kPermissionActivity);
    EXPECT_EQ(required(kServiceAwareness), kPermissionLocation | kPermissionBackgroundLocation);
    // Several services give the union of their permissions: Activity (4) for Fitness and Location
    // (1) for Breadcrumb make 5.
    EXPECT_EQ(required(kServiceFitness | kServiceBreadcrumb), kPermissionActivity | kPermissionLocation);
    EXPECT_EQ(required(0), 0U);
    m_fake.SetServicesAvailable(1);
    m_fake.SetPermissionsRequired(kServiceFitness, kPermissionFitness | kPermissionLocation);
    EXPECT_EQ(Entry<BGServicesAvailableFn>("BGServicesAvailable")(), 1);
    EXPECT_EQ(required(kServiceFitness), kPermissionFitness | kPermissionLocation);
    // Zero is a real entry meaning that nothing is required; it does not bring back the default
    // Activity.
    m_fake.SetPermissionsRequired(kServiceFitness, 0);
    EXPECT_EQ(required(kServiceFitness), 0U);
}

TEST_F(StrideLinkStandIn, AnAcceptedPermissionRequestGetsExactlyOneCallbackOnAWorkerThread)
{
    const auto request = Entry<BGRequestPermissionFn>("BGRequestPermission");
    const auto status = Entry<BGPermissionStatusFn>("BGPermissionStatus");
    EXPECT_EQ(status(kPermissionLocation), kStatusUnknown);
    ASSERT_EQ(request(kPermissionLocation, &OnPermission), kApiSuccess);
    // The answer comes from a worker, so nothing may be checked before it was sent. The 5000 ms
    // are only an upper limit against a hang.
    ASSERT_EQ(m_fake.WaitIdle(5000), 1);
    EXPECT_EQ(Got().Snapshot(), (std::vector<std::string>{"permission 3"}));
    // Threads is read without its mutex here, which is sound only because the single expected
    // callback has already finished.
    EXPECT_NE(Got().Threads.at(0), std::this_thread::get_id());
    EXPECT_EQ(status(kPermissionLocation), kStatusGrantedAlways);
    // BackgroundLocation was never granted: Location with GrantedAlways is enough for background
    // data.
    EXPECT_EQ(Entry<BGIsLocationDataAvailableInBackgroundFn>("BGIsLocationDataAvailableInBackground")(), 1);
}

TEST_F(StrideLinkStandIn, APendingPermissionReadsRequestedUntilItsAnswer)
{
    const StrideLinkFakeAnswer denied = Manual(kStatusDenied);
    m_fake.SetAnswer(kStrideLinkAnswerPermission, &denied);
    const auto status = Entry<BGPermissionStatusFn>("BGPermissionStatus");
    ASSERT_EQ(Entry<BGRequestPermissionFn>("BGRequestPermission")(kPermissionActivity, &OnPermission), kApiSuccess);
    // Requested is what the fake reports while the answer is held, though the scripted value is
    // already known to it.
    EXPECT_EQ(status(kPermissionActivity), kStatusRequested);
    EXPECT_EQ(m_fake.PendingCount(), 1);
    EXPECT_TRUE(Got().Snapshot().empty());
    EXPECT_EQ(m_fake.DeliverPending(), 1);
    EXPECT_EQ(Got().Snapshot(), (std::vector<std::string>{"permission 4"}));
    // Manual delivery runs the callback inside DeliverPending, hence on the test's own thread.
    EXPECT_EQ(Got().Threads.at(0), std::this_thread::get_id());
    // A scripted value becomes the permission's status on delivery, just as the fake's own
    // GrantedAlways does.
    EXPECT_EQ(status(kPermissionActivity), kStatusDenied);
}

TEST_F(StrideLinkStandIn, ARefusedOrInvalidRequestReturnsItsCodeAndSendsNothing)
{
    const auto request = Entry<BGRequestPermissionFn>("BGRequestPermission");
    StrideLinkFakeAnswer refused = m_fake.DefaultAnswer();
    refused.refuseCode = 3;
    m_fake.PushAnswer(kStrideLinkAnswerPermission, &refused);
    EXPECT_EQ(request(kPermissionLocation, &OnPermission), 3);
    // Exactly one permission bit is accepted: 1 | 4 = 5 names two permissions, and 0 in the next
    // call names none.
    EXPECT_EQ(request(kPermissionLocation | kPermissionActivity, &OnPermission), kApiInvalidParameters);
    EXPECT_EQ(request(0, &OnPermission), kApiInvalidParameters);
    EXPECT_EQ(request(kPermissionLocation, nullptr), kApiInvalidParameters);
    // An empty record proves something only after the workers are idle; otherwise a wrong callback
    // might merely be late.
    ASSERT_EQ(m_fake.WaitIdle(5000), 1);
    EXPECT_TRUE(Got().Snapshot().empty());
    // The pushed refusal was for one request only: the next is answered.
    EXPECT_EQ(request(kPermissionLocation, &OnPermission), kApiSuccess);
    ASSERT_EQ(m_fake.WaitIdle(5000), 1);
    EXPECT_EQ(Got().Snapshot(), (std::vector<std::string>{"permission 3"}));
}

TEST_F(StrideLinkStandIn, ScriptedAnswersCarryAnyValueADuplicateAndInlineDelivery)
{
    StrideLinkFakeAnswer answer = Manual(0x100000002); // high bits set: a status reads from the low 32 bits
    // A second callback for the same request, held like the first, as this answer is delivered
    // manually.
    answer.secondAnswer = 1;
    answer.secondValue = 9; // above the enumeration
    m_fake.PushAnswer(kStrideLinkAnswerPermission, &answer);
    StrideLinkFakeAnswer inlineAnswer = m_fake.DefaultAnswer();
    inlineAnswer.delivery = kStrideLinkDeliverInline;
    m_fake.PushAnswer(kStrideLinkAnswerPermission, &inlineAnswer);
    const auto request = Entry<BGRequestPermissionFn>("BGRequestPermission");

    ASSERT_EQ(request(kPermissionLocation, &OnPermission), kApiSuccess);
    // One request, two held callbacks: the count is of callbacks and not of requests.
    EXPECT_EQ(m_fake.PendingCount(), 2);
    // The second request takes the second pushed answer, so the queue is served first in, first
    // out.
    ASSERT_EQ(request(kPermissionActivity, &OnPermission), kApiSuccess); // inline: answered before it returned
    EXPECT_EQ(Got().Snapshot(), (std::vector<std::string>{"permission 3"}));
    EXPECT_EQ(m_fake.DeliverPending(), 2);
    // The inline answer overtakes the two held ones, which then follow in the order they were
    // made. The callback receives all 64 bits: 0x100000002 arrives as 4294967298, and taking its
    // low 32 bits, here 2, is left to the receiver.
    EXPECT_EQ(Got().Snapshot(), (std::vector<std::string>{
                                    "permission 3", "permission " + std::to_string(0x100000002ULL), "permission 9"}));
}

TEST_F(StrideLinkStandIn, AResetDropsAnAnswerStillWaitingOutItsDelay)
{
    StrideLinkFakeAnswer late = m_fake.DefaultAnswer();
    // A minute is far longer than the test should last, so it ends quickly only if Reset
    // interrupts the wait.
    late.delayMs = 60000;
    m_fake.SetAnswer(kStrideLinkAnswerPermission, &late);
    ASSERT_EQ(Entry<BGRequestPermissionFn>("BGRequestPermission")(kPermissionLocation, &OnPermission), kApiSuccess);
    // Timing out after 20 ms confirms that the answer is still outstanding when Reset is called.
    EXPECT_EQ(m_fake.WaitIdle(20), 0);
    m_fake.Reset(); // wakes the worker, which sends nothing
    EXPECT_TRUE(Got().Snapshot().empty());
}

TEST_F(StrideLinkStandIn, ADelayedWorkerAnswerArrivesAfterItsDelay)
{
    StrideLinkFakeAnswer delayed = m_fake.DefaultAnswer();
    delayed.delayMs = 30;
    delayed.value = kStatusGrantedInUse;
    m_fake.SetAnswer(kStrideLinkAnswerPermission, &delayed);
    // Taken before the request, so the measured time covers the whole delay. Only the lower bound
    // is checked: a busy machine may deliver much later than 30 ms.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Entry<BGRequestPermissionFn>("BGRequestPermission")(kPermissionLocation, &OnPermission), kApiSuccess);
    ASSERT_EQ(m_fake.WaitIdle(5000), 1);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    EXPECT_EQ(Got().Snapshot(), (std::vector<std::string>{"permission 2"}));
}

TEST_F(StrideLinkStandIn, TheTokenIsKeptAsLengthAndDigestAndANullTokenClearsIt)
{
    const auto update = Entry<BGUpdateBackgroundTokenFn>("BGUpdateBackgroundToken");
    const std::string token = "fixture-token-bytes";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(token.data());
    // -1 stands for no token, which keeps that state apart from a length of 0.
    EXPECT_EQ(m_fake.TokenLength(), -1);
    ASSERT_EQ(update(bytes, static_cast<std::int32_t>(token.size())), kApiSuccess);
    EXPECT_EQ(m_fake.TokenLength(), static_cast<std::int32_t>(token.size()));
    const std::uint64_t digest = m_fake.TokenDigest();
    EXPECT_NE(digest, 0U);

    // A null pointer is accepted only together with length 0. With length 4 it is a caller's
    // mistake, as is a negative length, and neither may be taken for a request to clear.
    EXPECT_EQ(update(nullptr, 4), kApiInvalidParameters);
    EXPECT_EQ(update(bytes, -1), kApiInvalidParameters);
    EXPECT_EQ(m_fake.TokenDigest(), digest); // refused calls leave the token

    ASSERT_EQ(update(nullptr, 0), kApiSuccess);
    EXPECT_EQ(m_fake.TokenLength(), -1);
    EXPECT_EQ(m_fake.TokenDigest(), 0U);
    // The token is readable text so that a leak into the call log would be found by a plain
    // search.
    for (const std::string& line : Log())
        EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST_F(StrideLinkStandIn, TheSameBytesGiveTheSameDigestAndOtherBytesAnother)
{
    const auto update = Entry<BGUpdateBackgroundTokenFn>("BGUpdateBackgroundToken");
    const std::uint8_t first[] = {1, 2, 3};
    // Only the last byte differs. FNV-1a mixes it in with an exclusive or and then multiplies by
    // an odd prime, which is reversible in 64 bits, so the two digests cannot coincide.
    const std::uint8_t second[] = {1, 2, 4};
    update(first, 3);
    const std::uint64_t a = m_fake.TokenDigest();
    update(second, 3);
    const std::uint64_t b = m_fake.TokenDigest();
    // Handing over the first bytes again after others shows that the digest depends on the current
    // token alone and does not build up over calls.
    update(first, 3);
    EXPECT_EQ(m_fake.TokenDigest(), a);
    EXPECT_NE(a, b);
}

TEST_F(StrideLinkStandIn, BreadcrumbSessionsAreCreatedEnabledAndQueried)
{
    const auto create = Entry<BGCreateBreadcrumbSessionFn>("BGCreateBreadcrumbSession");
    const auto enable = Entry<BGEnableBreadcrumbSessionFn>("BGEnableBreadcrumbSession");
    const auto query = Entry<BGQueryBreadcrumbSessionFn>("BGQueryBreadcrumbSession");
    ASSERT_EQ(create({.context = "walk", .durationS = 600, .minUpdateIntervalS = 5, .notificationMessage = "m"}),
              kApiSuccess);
    // The context is the session's key for enabling and querying, so an empty or null one is
    // refused. The null message in both calls is not what the test is about.
    EXPECT_EQ(create({.context = "", .durationS = 1, .minUpdateIntervalS = 1, .notificationMessage = nullptr}),
              kApiInvalidParameters);
    EXPECT_EQ(create({.context = nullptr, .durationS = 1, .minUpdateIntervalS = 1, .notificationMessage = nullptr}),
              kApiInvalidParameters);

    BreadcrumbSessionState state{};
    ASSERT_EQ(query("walk", &state), kApiSuccess);
    // Creating a session does not start it: it stays inactive with no time remaining until it is
    // enabled.
    EXPECT_EQ(state.sessionActive, 0);
    EXPECT_EQ(state.remainingDurationS, 0);

    // A refused call sends no callback, so the record checked below holds the one "session 1" of
    // the accepted call.
    EXPECT_EQ(enable("nobody", 1, &OnSession), kApiInvalidParameters);
    ASSERT_EQ(enable("walk", 1, &OnSession), kApiSuccess);
    ASSERT_EQ(m_fake.WaitIdle(5000), 1);
    EXPECT_EQ(Got().Snapshot(), (std::vector<std::string>{"session 1"}));
    ASSERT_EQ(query("walk", &state), kApiSuccess);
    EXPECT_EQ(state.sessionActive, 1);
    // The remaining time starts at 600 and runs down with the clock, so an exact value would be
    // fragile. Ten seconds of slack cover the wait of up to five above.
    EXPECT_GT(state.remainingDurationS, 590);
    EXPECT_EQ(query("nobody", &state), kApiInvalidParameters);
    EXPECT_EQ(query("walk", nullptr), kApiInvalidParameters);

    // The first argument switches the override on. The values pass through unchanged, even a
    // negative duration and a flag other than 0 or 1, so code reading the record can be tried with
    // them.
    m_fake.SetSessionStateFill(1, -5, 7); // a badly filled record, as scripted
    ASSERT_EQ(query("walk", &state), kApiSuccess);
    EXPECT_EQ(state.remainingDurationS, -5);
    EXPECT_EQ(state.sessionActive, 7);
}

TEST_F(StrideLinkStandIn, DialogsAnswerOkByDefaultAndARefusedOneSendsNothing)
{
    const auto initial = Entry<BGShowInitialDialogFn>("BGShowInitialDialog");
    const auto manual = Entry<BGShowManualPermissionDialogFn>("BGShowManualPermissionDialog");
    const auto final = Entry<BGShowFinalDialogFn>("BGShowFinalDialog");
    const auto disable = Entry<BGShowDisableDialogFn>("BGShowDisableDialog");
    StrideLinkFakeAnswer refused = m_fake.DefaultAnswer();
    refused.refuseCode = 3;
    m_fake.SetAnswer(kStrideLinkAnswerDisableDialog, &refused);
    const StrideLinkFakeAnswer canceled = Manual(kDialogCanceled);
    // This kind is answered manually, so Canceled stays held until DeliverPending further down.
    m_fake.SetAnswer(kStrideLinkAnswerFinalDialog, &canceled);

    EXPECT_EQ(initial("Title", "Message", &OnDialog), kApiSuccess);
    // Waiting after each worker dialog fixes the order of the record; two workers running at once
    // could answer either way round.
    ASSERT_EQ(m_fake.WaitIdle(5000), 1);
    EXPECT_EQ(manual(kPermissionLocation, "", &OnDialog), kApiSuccess);
    ASSERT_EQ(m_fake.WaitIdle(5000), 1);
    EXPECT_EQ(final(1, &OnDialog), kApiSuccess);
    EXPECT_EQ(disable("T", "M", &OnDialog), 3);
    EXPECT_EQ(initial("T", "M", nullptr), kApiInvalidParameters);
    // Only the final dialog is held. The refused one and the one without a callback left nothing
    // to deliver.
    EXPECT_EQ(m_fake.DeliverPending(), 1);
    EXPECT_EQ(Got().Snapshot(), (std::vector<std::string>{"dialog 0", "dialog 0", "dialog 1"}));
    const auto log = Log();
    // The log quotes the texts and ends with the returned code, for accepted and refused dialogs
    // alike.
    EXPECT_NE(std::find(log.begin(), log.end(), "BGShowInitialDialog \"Title\" \"Message\" -> 0"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "BGShowDisableDialog \"T\" \"M\" -> 3"), log.end());
}

TEST_F(StrideLinkStandIn, AForcedResultFailsTheEntryPointUntilCleared)
{
    const auto configure = Entry<BGConfigureFn>("BGConfigure");
    const auto configured = Entry<BGConfiguredServicesFn>("BGConfiguredServices");
    const auto settings = Entry<BGAndroidDeepLinkToSettingsFn>("BGAndroidDeepLinkToSettings");
    m_fake.ForceResult("BGConfigure", kApiInternalError);
    m_fake.ForceResult("BGAndroidDeepLinkToSettings", kApiNotSupported);
    EXPECT_EQ(configure(3), kApiInternalError);
    EXPECT_EQ(configured(), 0U); // a failed call applies nothing
    EXPECT_EQ(settings(), kApiNotSupported);
    // kApiSuccess is 0, which ends the forcing; it does not force a success. The next call
    // therefore really applies its services.
    m_fake.ForceResult("BGConfigure", kApiSuccess);
    EXPECT_EQ(configure(3), kApiSuccess);
    EXPECT_EQ(configured(), 3U);
    // The forced failure counts as well: one call that failed and one that succeeded.
    EXPECT_EQ(m_fake.CallCount("BGConfigure"), 2);
    EXPECT_EQ(m_fake.CallCount("BGAndroidDeepLinkToSettings"), 1);
}

TEST_F(StrideLinkStandIn, StartUpIsLoggedWithItsConfiguration)
{
    const auto core = Entry<BGCoreConfigureFn>("BGCoreConfigure");
    ASSERT_EQ(core({.hostPort = "localhost:443", .appVersion = 7, .productName = "ruvadi", .productVersion = "1.2"}),
              kApiSuccess);
    EXPECT_EQ(Entry<BackgroundShutdownClientFn>("BackgroundShutdownClient")(), kApiSuccess);
    // Compares the entire log and not just a line of it, so looking up entry points and calling
    // the control must add nothing.
    EXPECT_EQ(Log(), (std::vector<std::string>{"BGCoreConfigure host=localhost:443 appVersion=7 product=ruvadi "
                                               "version=1.2 -> 0",
                                               "BackgroundShutdownClient -> 0"}));
}

TEST_F(StrideLinkStandIn, LocationAccessIsDerivedFromTheStatusesOrScripted)
{
    const auto background = Entry<BGIsLocationDataAvailableInBackgroundFn>("BGIsLocationDataAvailableInBackground");
    const auto precise = Entry<BGHasPreciseLocationAccessFn>("BGHasPreciseLocationAccess");
    EXPECT_EQ(background(), 0);
    EXPECT_EQ(precise(), 0);
    // The two values need different grants: BackgroundLocation has to be GrantedAlways, while for
    // PreciseLocation GrantedInUse is already enough.
    m_fake.SetPermissionStatus(kPermissionBackgroundLocation, kStatusGrantedAlways);
    m_fake.SetPermissionStatus(kPermissionPreciseLocation, kStatusGrantedInUse);
    EXPECT_EQ(background(), 1);
    EXPECT_EQ(precise(), 1);
    // Scripted zeros win over the statuses, which still say granted; passing -1 would derive the
    // values again.
    m_fake.SetLocationAccess(0, 0);
    EXPECT_EQ(background(), 0);
    EXPECT_EQ(precise(), 0);
    m_fake.SetLastFitnessDataReceivedTime(1700000000);
    EXPECT_EQ(Entry<BGLastFitnessDataReceivedTimeFn>("BGLastFitnessDataReceivedTime")(), 1700000000U);
}

// The process's mapped memory in kB ("VmSize" of /proc/self/status): a thread that ended but was never joined keeps
// its stack mapped.
std::size_t MappedKiloBytes()
{
    const std::string status = Ruvadi::Engine::Testing::ReadAll("/proc/self/status");
    const auto at = status.find("VmSize:");
    // Skips the 7 characters of "VmSize:"; stoul then passes over the blanks and stops at the
    // unit. 0 means that the line was not found, which the caller checks for.
    return at == std::string::npos ? 0 : std::stoul(status.substr(at + 7));
}

TEST_F(StrideLinkStandIn, WorkersThatAnsweredDoNotPileUp)
{
    const auto request = Entry<BGRequestPermissionFn>("BGRequestPermission");
    // A baseline, since the size of the process depends on the platform and on the tests run
    // before. Only the growth is judged.
    const std::size_t before = MappedKiloBytes();
    ASSERT_GT(before, 0U);
    for (int i = 0; i < 200; ++i)
    {
        ASSERT_EQ(request(kPermissionLocation, &OnPermission), kApiSuccess);
        // Waiting in every round means the previous worker has answered when the next request
        // comes, so it can be joined then. Without the wait many workers could rightly be alive at
        // once.
        ASSERT_EQ(m_fake.WaitIdle(5000), 1);
    }
    EXPECT_EQ(Got().Snapshot().size(), 200U);
    // Each request joins the workers that have answered; 200 stacks left mapped would take well over 200 MB.
    EXPECT_LT(MappedKiloBytes(), before + 100 * 1024);
}

TEST_F(StrideLinkStandIn, TheDebugFacilityHasNothingToReport)
{
    char text[4] = {'x', 'y', 'z', '\0'};
    EXPECT_EQ(Entry<BGDebugGetEventRecordsLengthFn>("BGDebugGetEventRecordsLength")(), 0U);
    // The length is 4, so the library may write, and with nothing to report it leaves an empty
    // string: the 'x' in front becomes the NUL.
    EXPECT_EQ(Entry<BGDebugGetEventRecordsFn>("BGDebugGetEventRecords")(text, sizeof text), 0U);
    EXPECT_STREQ(text, "");
    text[0] = 'x';
    EXPECT_EQ(Entry<BGDebugGetGeofenceClusterFn>("BGDebugGetGeofenceCluster")(text, 0), 0U);
    EXPECT_EQ(text[0], 'x'); // a buffer of no length is not written
    // A null buffer with a non-zero length is accepted: 0 comes back and nothing is written.
    EXPECT_EQ(Entry<BGDebugGetEnclosingGeofenceFn>("BGDebugGetEnclosingGeofence")(nullptr, 8), 0U);
    EXPECT_EQ(Entry<BGDebugGetNotificationsFn>("BGDebugGetNotifications")(), 0);
}

TEST_F(StrideLinkStandIn, AnswersFromManyThreadsAreEachSentOnce)
{
    const auto request = Entry<BGRequestPermissionFn>("BGRequestPermission");
    std::vector<std::thread> callers;
    // Atomic because the four callers count at the same time.
    std::atomic<int> accepted{0};
    for (int t = 0; t < 4; ++t)
        callers.emplace_back(
            [&]
            {
                for (int i = 0; i < 25; ++i)
                    if (request(kPermissionLocation, &OnPermission) == kApiSuccess)
                        ++accepted;
            });
    // All requests must have been made before WaitIdle, which covers only the answers made so far.
    for (std::thread& caller : callers)
        caller.join();
    ASSERT_EQ(m_fake.WaitIdle(10000), 1);
    // 4 threads with 25 requests each. Comparing accepted requests with received callbacks shows
    // that none was lost or sent twice under contention.
    EXPECT_EQ(accepted.load(), 100);
    EXPECT_EQ(Got().Snapshot().size(), 100U);
}

} // namespace
} // namespace Corvane::Platform::StrideLink::Native
