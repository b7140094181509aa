#pragma once
// The test-only second export of our stand-in of the native upload library (libspatik_client_platform.so): points
// the default cloud-storage topology at a storage address, switches the sessions' steps (and so every bridge call)
// onto a worker thread, and reports what the library keeps alive: its native objects and the bridge holds it has
// not given back. Used by tests, benchmarks and the app's composition root; the upload client never calls it. C
// layouts only.
//
//     auto* get = reinterpret_cast<SpatikGetControlFn>(dlsym(handle, kSpatikGetControlName));
//     SpatikControl control{};
//     get(&control);
//     control.SetStorage("https://127.0.0.1:4443/storage", caFile, 5000);

#include <cstdint>

extern "C"
{
    struct SpatikControl
    {
        // Where the chunks, compose and deletes go ("https://HOST:PORT/storage"; "memory:" accepts every transfer
        // without making one, for benchmarks of the bindings), the certificate file to trust ("" or null for the
        // system's) and each transfer's limit in milliseconds (0 or less keeps 10 s).
        void (*SetStorage)(const char* address, const char* caFile, std::int32_t timeoutMs);
        // 1: a session's steps run on a worker thread (joined before the step returns); 0: on the caller's thread.
        void (*SetWorkerThreads)(std::int32_t on);
        // Native objects alive (every kind, holders and bridge counterparts included).
        std::int64_t (*LiveObjects)();
        // Holds the library took on bridges and has not given back.
        std::int64_t (*OutstandingHolds)();
    };
    using SpatikGetControlFn = void (*)(SpatikControl* control);
    inline constexpr const char* kSpatikGetControlName = "SpatikGetControl";
}
