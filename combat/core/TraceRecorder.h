#pragma once
// Keeps a fight's trace: every line the runner's log callback receives, in order, and a stable 64-bit hash of
// them (FNV-1a over each line's bytes and a newline). Lives as long as the session it records; one thread.
//
//     TraceRecorder trace;
//     SessionRunner runner(constants, record, trace.Callback());

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Combat::Core
{

class TraceRecorder
{
public:
    static constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
    static constexpr std::uint64_t kPrime = 1099511628211ull;

    void Append(std::string_view line);
    // A callback that appends to this recorder, which must outlive it.
    [[nodiscard]] std::function<void(std::string_view)> Callback();

    [[nodiscard]] const std::vector<std::string>& Lines() const { return m_lines; }
    [[nodiscard]] std::uint64_t Hash() const { return m_hash; }

    [[nodiscard]] static std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = kOffsetBasis);

private:
    std::vector<std::string> m_lines;
    std::uint64_t m_hash = kOffsetBasis;
};

} // namespace Ruvadi::Combat::Core
