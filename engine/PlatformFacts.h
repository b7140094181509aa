#pragma once
// What the platform the app runs on is, as the engine reports it: a mobile platform or not, and on Android the
// API level, read through the Android bridge as the static int "SDK_INT" of "android.os.Build$VERSION" anew on each
// ask (-1 when it cannot be read: no bridge, no such class or field, not an int). This machine is not a mobile
// platform and has no bridge set; the app and tests set both. The runtime's extension. Main thread only.
//
//     auto& facts = PlatformFacts::Of(runtime);
//     if (facts.IsMobilePlatform() && facts.AndroidApiLevel() >= 26) ...

#include <cstdint>

namespace Ruvadi::Engine
{

class AndroidBridge;
class Runtime;

// The graphics back end frames are drawn with. Render targets of every back end but OpenGL ES 3 are stored upside
// down (row 0 at the top), which whoever draws into them by hand must allow for.
enum class GraphicsDeviceType
{
    Headless = 0, // this machine's renderer: flipped like the device back ends other than OpenGL ES 3
    OpenGLES3 = 11,
    Vulkan = 21,
};

class PlatformFacts
{
public:
    static constexpr const char* kBuildVersionClass = "android.os.Build$VERSION";
    static constexpr const char* kSdkIntField = "SDK_INT";

    explicit PlatformFacts(Runtime& runtime);
    [[nodiscard]] static PlatformFacts& Of(Runtime& runtime);

    [[nodiscard]] bool IsMobilePlatform() const { return m_mobile; }
    void SetMobilePlatform(bool mobile) { m_mobile = mobile; }
    // The bridge the Android facts are read through; not owned: its owner clears it (null) before it goes.
    void SetBridge(AndroidBridge* bridge) { m_bridge = bridge; }
    [[nodiscard]] AndroidBridge* Bridge() const { return m_bridge; }
    [[nodiscard]] std::int32_t AndroidApiLevel() const;
    [[nodiscard]] GraphicsDeviceType GraphicsDevice() const { return m_graphics; }
    void SetGraphicsDevice(GraphicsDeviceType device) { m_graphics = device; }

private:
    bool m_mobile = false;
    GraphicsDeviceType m_graphics = GraphicsDeviceType::Headless;
    AndroidBridge* m_bridge = nullptr;
};

} // namespace Ruvadi::Engine
