// The fakes of the tracker's Java side: loadLibrary opens the library from the folder (and throws
// UnsatisfiedLinkError when there is none), the client class answers its two statics, the API level and the target
// SDK are read as on a device, and any call can be made to throw.

#include "engine/FakeStrideLinkJava.h"

#include "engine/AndroidBridge.h"
#include "engine/PlatformFacts.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

class FakeStrideLinkJavaTest : public testing::Test
{
protected:
    std::optional<AndroidValue> Load(const std::string& name)
    {
        return m_bridge.FindClass(FakeStrideLinkJava::kSystemClass)->CallStatic("loadLibrary", {name});
    }
    std::shared_ptr<IAndroidJavaObject> Activity()
    {
        const auto value = m_bridge.FindClass(AndroidBridge::kPlayerClass)->GetStatic("currentActivity");
        return value ? std::get<std::shared_ptr<IAndroidJavaObject>>(*value) : nullptr;
    }

    AndroidBridge m_bridge;
    FakeStrideLinkJava m_java{m_bridge,
                              {.LibraryFolder = RUVADI_STRIDELINK_FOLDER, .ApiLevel = 28, .TargetSdkVersion = 31}};
};

TEST_F(FakeStrideLinkJavaTest, LoadLibraryOpensTheLibrarySoItCanBeFoundByName)
{
    ASSERT_TRUE(Load("stridelink"));
    EXPECT_EQ(m_java.LoadedLibraries(), (std::vector<std::string>{"stridelink"}));
    void* handle = dlopen("libstridelink.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    EXPECT_NE(dlsym(handle, "BGConfigure"), nullptr);
    dlclose(handle); // the reference RTLD_NOLOAD took; the loader's own stays
}

TEST_F(FakeStrideLinkJavaTest, AMissingLibraryThrowsUnsatisfiedLinkError)
{
    try
    {
        Load("nosuchlibrary");
        ADD_FAILURE() << "no exception";
    }
    catch (const AndroidJavaException& error)
    {
        EXPECT_EQ(error.JavaClass(), "java.lang.UnsatisfiedLinkError");
        EXPECT_NE(std::string(error.what()).find("libnosuchlibrary.so"), std::string::npos);
    }
    EXPECT_TRUE(m_java.LoadedLibraries().empty());
}

TEST_F(FakeStrideLinkJavaTest, TheClientClassAnswersItsStatics)
{
    const auto client = m_bridge.FindClass(FakeStrideLinkJava::kClientClass);
    ASSERT_NE(client, nullptr);
    const AndroidArgs withActivity{m_bridge.CurrentActivity()};
    EXPECT_EQ(client->CallStatic("initializeClient", withActivity), AndroidValue(std::int32_t{0}));
    m_java.SetInitializeClientResult(4);
    EXPECT_EQ(client->CallStatic("initializeClient", withActivity), AndroidValue(std::int32_t{4}));
    EXPECT_EQ(client->CallStatic("initializeBackgroundService", withActivity), AndroidValue(std::monostate{}));
    EXPECT_FALSE(client->CallStatic("initializeClient", {}));
    EXPECT_FALSE(client->CallStatic("shutdown", withActivity));
    EXPECT_EQ(m_java.Calls(),
              (std::vector<std::string>{"ClientKt.initializeClient(activity)", "ClientKt.initializeClient(activity)",
                                        "ClientKt.initializeBackgroundService(activity)"}));
}

TEST_F(FakeStrideLinkJavaTest, ClearingTheCallsForgetsOnlyTheCallsBeforeIt)
{
    const auto client = m_bridge.FindClass(FakeStrideLinkJava::kClientClass);
    ASSERT_NE(client, nullptr);
    const AndroidArgs withActivity{m_bridge.CurrentActivity()};
    (void)client->CallStatic("initializeClient", withActivity);
    m_java.SetInitializeClientResult(4);
    m_java.ClearCalls();
    EXPECT_TRUE(m_java.Calls().empty());
    EXPECT_EQ(client->CallStatic("initializeClient", withActivity), AndroidValue(std::int32_t{4}));
    EXPECT_EQ(m_java.Calls(), (std::vector<std::string>{"ClientKt.initializeClient(activity)"}));
}

std::optional<AndroidValue> TargetSdk(const std::shared_ptr<IAndroidJavaObject>& activity)
{
    const auto context = activity->CallForResult("getApplicationContext", {});
    if (!context)
        return std::nullopt;
    const auto info = std::get<std::shared_ptr<IAndroidJavaObject>>(*context)->CallForResult("getApplicationInfo", {});
    if (!info)
        return std::nullopt;
    return std::get<std::shared_ptr<IAndroidJavaObject>>(*info)->GetField("targetSdkVersion");
}

TEST_F(FakeStrideLinkJavaTest, TheApiLevelAndTargetSdkAreReadAsOnADevice)
{
    EXPECT_EQ(m_bridge.GetStaticInt(PlatformFacts::kBuildVersionClass, PlatformFacts::kSdkIntField), 28);
    const auto activity = Activity();
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(TargetSdk(activity), AndroidValue(std::int32_t{31}));
    EXPECT_FALSE(activity->CallForResult("getSystemService", {std::string("vibrator")}));
    EXPECT_EQ(m_java.Calls(),
              (std::vector<std::string>{"Build$VERSION.SDK_INT", "EnginePlayer.currentActivity",
                                        "Activity.getApplicationContext()", "Context.getApplicationInfo()",
                                        "ApplicationInfo.targetSdkVersion"}));
}

TEST_F(FakeStrideLinkJavaTest, ANegativeApiLevelLeavesTheFieldMissing)
{
    AndroidBridge bridge;
    FakeStrideLinkJava java(bridge, {.LibraryFolder = "", .ApiLevel = -1, .TargetSdkVersion = 0});
    EXPECT_FALSE(bridge.GetStaticInt(PlatformFacts::kBuildVersionClass, PlatformFacts::kSdkIntField));
}

TEST_F(FakeStrideLinkJavaTest, AScriptedCallThrowsItsJavaExceptionUntilCleared)
{
    const struct
    {
        const char* Line;
        std::function<void()> Call;
    } cases[] = {
        {"System.loadLibrary(\"stridelink\")",
         [&]
         {
             Load("stridelink");
         }},
        {"ClientKt.initializeClient(activity)",
         [&]
         {
             m_bridge.FindClass(FakeStrideLinkJava::kClientClass)
                 ->CallStatic("initializeClient", {m_bridge.CurrentActivity()});
         }},
        {"Build$VERSION.SDK_INT",
         [&]
         {
             m_bridge.FindClass(PlatformFacts::kBuildVersionClass)->GetStatic(PlatformFacts::kSdkIntField);
         }},
        {"ApplicationInfo.targetSdkVersion",
         [&]
         {
             TargetSdk(Activity());
         }},
    };
    for (const auto& scripted : cases)
    {
        SCOPED_TRACE(scripted.Line);
        m_java.ThrowOn(scripted.Line, "java.lang.RuntimeException", "scripted");
        EXPECT_THROW(scripted.Call(), AndroidJavaException);
        m_java.ClearThrows();
        EXPECT_NO_THROW(scripted.Call());
    }
    // A throwing loadLibrary opened nothing.
    EXPECT_EQ(m_java.LoadedLibraries(), (std::vector<std::string>{"stridelink"}));
}

TEST_F(FakeStrideLinkJavaTest, TheClassesLeaveTheBridgeWithTheFake)
{
    AndroidBridge bridge;
    {
        FakeStrideLinkJava java(bridge, {});
        EXPECT_NE(bridge.FindClass(FakeStrideLinkJava::kSystemClass), nullptr);
    }
    EXPECT_EQ(bridge.FindClass(FakeStrideLinkJava::kSystemClass), nullptr);
    EXPECT_EQ(bridge.FindClass(FakeStrideLinkJava::kClientClass), nullptr);
    EXPECT_EQ(bridge.FindClass(AndroidBridge::kPlayerClass), nullptr);
}

} // namespace
} // namespace Ruvadi::Engine
