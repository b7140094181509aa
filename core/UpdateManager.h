#pragma once
// The frame loop as an engine component on the persistent object "[UpdateManager]". Installed at boot by Create;
// reached through Singleton<IUpdateManager>. Main thread only. One pass allocates nothing.

#include "core/IUpdateManager.h"
#include "engine/Component.h"

#include <unordered_map>
#include <vector>

namespace Ruvadi::Core
{

class LogGroup;

class UpdateManager final : public Engine::Component, public IUpdateManager
{
public:
    static constexpr const char* kObjectName = "[UpdateManager]";

    // The callback list and its pass, apart from the engine so that it can be driven directly.
    class Impl
    {
    public:
        void Add(UpdateFunc f);
        void Remove(UpdateFunc f);
        // One pass over the slots with the already clamped frame time.
        void Pass(float frameTime);
        [[nodiscard]] const std::vector<UpdateFunc>& Slots() const { return m_func; }

    private:
        void Drop(std::size_t index);
        // The callback (function bound to target) of slot index is done or threw: its slot goes.
        void Finish(std::size_t index, UpdateFunc::Thunk function, const void* target);
        // index < size, compared as addresses: the pass tests it after every call (a callback may add or remove
        // callbacks), and a count of three-word slots is a division.
        [[nodiscard]] bool HasSlot(std::size_t index) const
        {
            return m_func.data() + index < m_func.data() + m_func.size();
        }
        // The slot of the callback (function bound to target), or none.
        [[nodiscard]] std::size_t SlotOf(UpdateFunc::Thunk function, const void* target) const;
        // Empties the slot (a callback removed): the pass drops it.
        void Empty(std::size_t index);

        struct Key
        {
            UpdateFunc::Thunk Function = nullptr;
            const void* Target = nullptr;
            bool operator==(const Key&) const = default;
        };
        struct KeyHash
        {
            std::size_t operator()(const Key& key) const noexcept;
        };
        [[nodiscard]] static Key KeyOf(const UpdateFunc& f) { return {f.Function(), f.Target()}; }

        std::vector<UpdateFunc> m_func; // an empty slot was removed and waits to be dropped by the pass
        // Where each registered callback stands in m_func (empty slots are not listed), so that adding, removing and
        // finishing a callback take constant time however many are registered.
        std::unordered_map<Key, std::size_t, KeyHash> m_slots;
    };

    // Boot entry (priority 0): creates "[UpdateManager]" in the persistent scene of the engine runtime found in the
    // locator and installs the loop under IUpdateManager.
    static void Create();

    // The frame time the loop hands on: below 0 becomes 0, above 0.1 becomes 0.1.
    [[nodiscard]] static float ClampFrameTime(float seconds);

    void Add(UpdateFunc f) override { m_impl.Add(f); }
    void Remove(UpdateFunc f) override { m_impl.Remove(f); }
    [[nodiscard]] Engine::Component& GetMonoBehavior() override { return *this; }
    [[nodiscard]] const std::vector<UpdateFunc>& DebugFuncs() const { return m_impl.Slots(); }

    [[nodiscard]] static const LogGroup& Log();

protected:
    void Update() override;

private:
    Impl m_impl;
};

} // namespace Ruvadi::Core
