#pragma once
// A once-only flag kept in the player preferences under one key: the first reading on a device answers false and
// sets it, every later reading answers true, until Reset. Values: 0 (or none) unset, 1 set. Main thread.
//
//     DeviceLatchFlag asked(prefs, "9D6E47EE-6A71-4ED5-91EA-8FA986EC8016");
//     if (!asked.Read()) ...   // the first time on this device

#include <string>

namespace Ruvadi::Engine
{
class PlayerPrefs;
}

namespace Corvane::Platform::StrideLink::Util
{

class DeviceLatchFlag
{
public:
    static constexpr int PREF_UNSET = 0;
    static constexpr int PREF_SET = 1;

    // The preferences are not owned; they outlive the flag.
    DeviceLatchFlag(Ruvadi::Engine::PlayerPrefs& prefs, std::string key) : m_prefs(prefs), m_key(std::move(key)) {}

    [[nodiscard]] const std::string& Key() const { return m_key; }
    // True when set before; an unset flag is set (and saved) by the reading and answers false.
    bool Read();
    void Set();
    void Reset();

private:
    Ruvadi::Engine::PlayerPrefs& m_prefs;
    std::string m_key;
};

} // namespace Corvane::Platform::StrideLink::Util
