#pragma once
// Base of the fakes of the platform's Java classes: records every call made on the object, keeps the interface
// proxy handed to its "start" method, and answers through that proxy from its own thread, like the real Java side.
// Calls may come from any thread; the record is locked.

#include "engine/AndroidBridge.h"
#include "engine/AndroidThread.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{

struct RecordedCall
{
    std::string Method;
    AndroidArgs Args;
};

class FakeJavaObject : public IAndroidJavaObject
{
public:
    // How calls of the receiver are made: on the fake's own thread (as the real Java side does), or held until
    // DeliverHeld runs them on the thread that calls it (the headless app, before each frame, so that what a run
    // prints does not depend on how fast the fake's thread is).
    enum class Delivery
    {
        OwnThread,
        Held,
    };

    bool Call(std::string_view method, const AndroidArgs& args) override;

    [[nodiscard]] std::vector<RecordedCall> Calls() const;
    [[nodiscard]] std::shared_ptr<AndroidJavaProxy> Receiver() const;
    // Runs a call of the receiver on the fake's own thread, or holds it (Delivery::Held).
    void InvokeReceiverOnOwnThread(std::string method, AndroidArgs args);
    // Calls made from now on; held calls already waiting stay held until DeliverHeld.
    void SetDelivery(Delivery delivery);
    // Runs the held calls of the receiver in the order they were made, on this thread; calls they cause wait for the
    // next DeliverHeld.
    void DeliverHeld();
    // Blocks until everything the fake has posted to its thread so far has run.
    void WaitIdle() { m_thread.WaitIdle(); }
    [[nodiscard]] std::thread::id ThreadId() const { return m_thread.Id(); }

    // Registers a factory under the class name that hands out this one object.
    static void Install(AndroidBridge& bridge, std::string className, std::shared_ptr<FakeJavaObject> object);

protected:
    // A method the fake knows besides "start"; false for an unknown one.
    virtual bool OnCall(std::string_view method, const AndroidArgs& args) = 0;

private:
    mutable std::mutex m_mutex;
    std::vector<RecordedCall> m_calls;
    std::shared_ptr<AndroidJavaProxy> m_receiver;
    Delivery m_delivery = Delivery::OwnThread;
    std::vector<std::pair<std::string, AndroidArgs>> m_held;
    AndroidThread m_thread;
};

} // namespace Ruvadi::Engine
