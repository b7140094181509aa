#pragma once
// Keeps a fight's trace: every line the runner's log callback receives, in order, and a stable 64-bit hash of
// them (FNV-1a over each line's bytes and a newline). Lives as long as the session it records; one thread.
//
//     TraceRecorder trace;
//     SessionRunner runner(constants, record, trace.Callback());

#include <cstddef>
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

    // Inline: the driver hashes every call line of a fight in three pieces. Four bytes a step: the hash is byte
    // by byte all the same, the loop's own steps are a quarter.
    [[nodiscard]] static std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = kOffsetBasis)
    {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        std::size_t n = bytes.size();
        for (; n >= 4; n -= 4, p += 4)
        {
            hash = (hash ^ p[0]) * kPrime;
            hash = (hash ^ p[1]) * kPrime;
            hash = (hash ^ p[2]) * kPrime;
            hash = (hash ^ p[3]) * kPrime;
        }
        for (; n > 0; --n, ++p)
            hash = (hash ^ *p) * kPrime;
        return hash;
    }

private:
    std::vector<std::string> m_lines;
    std::uint64_t m_hash = kOffsetBasis;
};

} // namespace Ruvadi::Combat::Core
