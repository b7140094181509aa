/*
 * Delivers a text message to an object found by name. Sending only queues the work on the runtime;
 * the lookup, the offer to components and the warnings come when the posted call runs, so the name
 * is matched against the objects of that moment.
 */
#include "engine/MessageReceiver.h"

#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

void Deliver(Runtime& runtime, const std::string& objectName, const std::string& method, const std::string& argument)
{
    GameObject* object = runtime.Find(objectName);
    if (object == nullptr)
    {
        EngineLog::Write(LogType::Warning, "SendMessage: no object named " + objectName + " for " + method);
        return;
    }
    // A receiver may add or remove components of its object; the list is copied first.
    const std::vector<std::shared_ptr<Component>> components = object->Components();
    bool taken = false;
    for (const auto& component : components)
    {
        auto* receiver = dynamic_cast<IMessageReceiver*>(component.get());
        // A receiver earlier in the loop may have destroyed this component; the copied list still
        // holds it, so the flag has to be asked.
        if (receiver == nullptr || component->IsDestroyed())
            continue;
        try
        {
            // The call stands left of the || so that it runs even after another component took the
            // message.
            taken = receiver->ReceiveMessage(method, argument) || taken;
        }
        catch (const std::exception& exception)
        {
            EngineLog::WriteException(exception);
            // A receiver that threw counts as having taken the message, which holds back the
            // warning below; the remaining components are still offered it.
            taken = true;
        }
    }
    if (!taken)
        EngineLog::Write(LogType::Warning, "SendMessage " + method + " has no receiver on " + objectName);
}

} // namespace

void SendMessageToObject(Runtime& runtime, std::string objectName, std::string method, std::string argument)
{
    // The closure owns the strings because the parameters end with this call; the runtime is held
    // by reference and must still exist when the closure runs.
    runtime.Post([&runtime, objectName = std::move(objectName), method = std::move(method),
                  argument = std::move(argument)] { Deliver(runtime, objectName, method, argument); });
}

} // namespace Ruvadi::Engine
