// The shared-login settings file of the fake web side: the encoded fixture "SharedLoginSettings" as the body of a
// 200 answer; a status of the script's own without the value (WithStatus(1, true)) sends an empty body. Server
// threads.

#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/web/FakeWebServer.h"

#include <fstream>
#include <iterator>
#include <string>

namespace Ruvadi::FakeGame
{

FakeWebServer::Reply FakeWebServer::AnswerSharedLoginSettings(const httplib::Request&, const FakeWebAnswer& script)
{
    if (script.EmptyValue)
        return Reply{200, std::string()};
    std::ifstream file(FakeGameData::DefaultFolder() + "/SharedLoginSettings.bin", std::ios::binary);
    if (!file)
        return Reply{500, "the shared-login settings fixture is missing"};
    return Reply{200, std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>())};
}

} // namespace Ruvadi::FakeGame
