#pragma once
// The handle of one or more channel subscriptions. Disposing it, or destroying it, unsubscribes every listener it
// holds; keep it as a member of the subscriber. Gather an owner's subscriptions into one handle with Move.
// Main thread only.
//
//     m_subscriptions = StaticCh<EvtLogin>::Subscribe([this](const EvtLogin& e) { OnLogin(e); });
//     m_subscriptions.Move(StaticCh<EvtLogout>::Subscribe([this](const EvtLogout&) { OnLogout(); }));
//
// A listener meant to stay for the whole run calls Detach() on its handle.

namespace Ruvadi::Core
{

class ChEntry;
class LogGroup;

class [[nodiscard]] ChList
{
public:
    ChList() = default;
    explicit ChList(ChEntry* first) : m_first(first) {}
    ChList(const ChList&) = delete;
    ChList& operator=(const ChList&) = delete;
    ChList(ChList&& other) noexcept;
    ChList& operator=(ChList&& other) noexcept;
    ~ChList();

    // Appends all subscriptions of the other handle to this one; the other is left empty.
    ChList& Move(ChList&& other);
    ChList& Move(ChList& other);

    // Unsubscribes every listener held; a second call does nothing.
    void Dispose();

    // Lets go of the subscriptions without ending them: the listeners stay for the rest of the run.
    void Detach();

    [[nodiscard]] bool IsEmpty() const { return m_first == nullptr; }

    [[nodiscard]] static const LogGroup& Log();

private:
    ChEntry* m_first = nullptr;
};

} // namespace Ruvadi::Core
