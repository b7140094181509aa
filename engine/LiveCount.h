#pragma once
// Counts the instances of a kind that are alive (textures, render textures, sprites, meshes, materials), so tests
// and tools can show that a replaced asset is freed once nothing holds it. A kind derives from LiveCount<Kind>.
// The counters are the one kind of process-wide state the engine keeps besides log groups: atomic diagnostics that
// no behaviour reads. Any thread.
//
//     const int before = LiveCount<Texture2D>::Live();
//     image.SetTexture(nullptr);                 // the old texture's last holder let go
//     EXPECT_EQ(LiveCount<Texture2D>::Live(), before - 1);

#include <atomic>

namespace Ruvadi::Engine
{

template <typename Kind> class LiveCount
{
public:
    [[nodiscard]] static int Live() { return s_live.load(std::memory_order_relaxed); }

protected:
    LiveCount() { s_live.fetch_add(1, std::memory_order_relaxed); }
    LiveCount(const LiveCount&) { s_live.fetch_add(1, std::memory_order_relaxed); }
    LiveCount& operator=(const LiveCount&) = default;
    ~LiveCount() { s_live.fetch_sub(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<int> s_live{0};
};

// The live counts of the engine's asset kinds at one moment.
struct LiveCounts
{
    int Textures = 0;
    int RenderTextures = 0;
    int Sprites = 0;
    int Meshes = 0;
    int Materials = 0;

    // The counts now.
    [[nodiscard]] static LiveCounts Now();

    friend bool operator==(const LiveCounts&, const LiveCounts&) = default;
};

} // namespace Ruvadi::Engine
