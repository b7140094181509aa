#pragma once
// Random aliases for the player, drawn from the word lists of the content asset "AliasNames-text". Installed in the
// service locator at boot; the avatar system loads the lists each time it comes up. Main thread only.
//
//     if (auto* names = Singleton<IAliasNameGenerator>::Get()) // Get: absent in runs without alias names
//         names->Init();                                       // when the avatar system comes up
//     const std::string alias = Singleton<IAliasNameGenerator>::Require().GenerateRandomName();

#include <string>

namespace Ruvadi::Avatar
{

class IAliasNameGenerator
{
public:
    virtual ~IAliasNameGenerator() = default;

    // Starts loading the word lists; a failed load or a malformed list keeps the lists held before (logged).
    virtual void Init() = 0;
    // Whether word lists are loaded.
    [[nodiscard]] virtual bool HasNames() const = 0;
    // A random alias within the character limit of the avatar system's UI configuration; the empty text (logged)
    // while no lists are loaded.
    [[nodiscard]] virtual std::string GenerateRandomName() const = 0;
};

} // namespace Ruvadi::Avatar
