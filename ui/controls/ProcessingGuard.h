#pragma once
// A list's re-entry guard held for one rebuild: sets the flag and clears it on every way out. Main thread only.
//
//     if (_isProcessingData) return;
//     const ProcessingGuard guard(_isProcessingData);

namespace Ruvadi::UI::Controls
{

class ProcessingGuard
{
public:
    explicit ProcessingGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~ProcessingGuard() { m_flag = false; }
    ProcessingGuard(const ProcessingGuard&) = delete;
    ProcessingGuard& operator=(const ProcessingGuard&) = delete;

private:
    bool& m_flag;
};

} // namespace Ruvadi::UI::Controls
