#pragma once
// The Android runtime permissions that features want, asked for one at a time: a queue of permission names without
// duplicates, in the order added. RequestPermissions shows the system's request for the first queued permission not
// granted and takes it off the queue, whatever the player answers, so a waiting feature never waits for ever. One
// per runtime (a runtime extension: the process's one helper); main thread only.
//
//     auto& permissions = runtime.Extension<PermissionRequestHelper>();
//     permissions.AddPermissionRequest(AndroidPermission::Camera);
//     permissions.RequestPermissions();

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::Boot
{

enum class AndroidPermission : std::int32_t
{
    Camera = 0,
    Microphone = 1,
    FineLocation = 2,
    CoarseLocation = 3,
    ExternalStorageRead = 4,
    ExternalStorageWrite = 5,
};

class PermissionRequestHelper
{
public:
    static constexpr std::array<std::string_view, 6> AndroidPermissionString = {
        "android.permission.CAMERA",
        "android.permission.RECORD_AUDIO",
        "android.permission.ACCESS_FINE_LOCATION",
        "android.permission.ACCESS_COARSE_LOCATION",
        "android.permission.READ_EXTERNAL_STORAGE",
        "android.permission.WRITE_EXTERNAL_STORAGE",
    };

    explicit PermissionRequestHelper(Engine::Runtime& runtime) : m_runtime(runtime) {}

    // The Android name of a permission; empty for a value outside the table.
    [[nodiscard]] static std::string_view NameOf(AndroidPermission permission);

    void AddPermissionRequest(AndroidPermission permission);
    // Shows at most one request: for the first queued permission not granted, which leaves the queue.
    void RequestPermissions();
    void RequestSpecificAndroidPermission(AndroidPermission permission);
    [[nodiscard]] bool CheckSpecificAndroidPermission(AndroidPermission permission) const;
    [[nodiscard]] bool HasAllPermissions() const;
    [[nodiscard]] bool ShouldRequestPermissions() const { return !HasAllPermissions(); }
    [[nodiscard]] bool HasARPermission() const { return CheckSpecificAndroidPermission(AndroidPermission::Camera); }
    // Whether the player refused the last request for the camera.
    [[nodiscard]] bool WasARPermissionRefused() const;

    [[nodiscard]] const std::vector<std::string>& Queue() const { return m_queue; }

private:
    [[nodiscard]] bool IsGranted(std::string_view name) const;

    Engine::Runtime& m_runtime;
    std::vector<std::string> m_queue;
};

} // namespace Ruvadi::Boot
