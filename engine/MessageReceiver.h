#pragma once
// The engine's message to a named object: a platform plug-in addresses a scene object by its name and one of its
// methods by name, with one text argument (how the Android side hands links and results back to the game). A
// component takes such messages by implementing IMessageReceiver. SendMessageToObject may be called on any thread:
// the delivery is posted to the main thread, where every receiving component of the first object with that name
// is offered the message; an object that is missing, or that no component of answers, is logged and the message
// dropped.
//
//     class Listener final : public Component, public IMessageReceiver { bool ReceiveMessage(...) override; };
//     SendMessageToObject(runtime, "DeepLinkingService", "ResolveUrl", link);

#include <string>
#include <string_view>

namespace Ruvadi::Engine
{

class Runtime;

class IMessageReceiver
{
public:
    virtual ~IMessageReceiver() = default;
    // True when the component has a method of that name and took the message.
    virtual bool ReceiveMessage(std::string_view method, const std::string& argument) = 0;
};

void SendMessageToObject(Runtime& runtime, std::string objectName, std::string method, std::string argument);

} // namespace Ruvadi::Engine
