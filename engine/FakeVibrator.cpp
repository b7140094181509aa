#include "engine/FakeVibrator.h"

#include "engine/AndroidBridge.h"
#include "engine/PlatformFacts.h"

#include <string_view>

namespace Ruvadi::Engine
{

struct FakeVibrator::Shared
{
    mutable std::mutex Mutex;
    std::vector<std::string> Calls;
    std::int32_t ApiLevel = 0;

    void Record(std::string line)
    {
        std::lock_guard lock(Mutex);
        Calls.push_back(std::move(line));
    }
};

namespace
{

template <typename T> std::string ArrayText(const char* type, const std::vector<T>& values)
{
    std::string text = std::string(type) + "[]{";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i > 0 ? ", " : "") + std::to_string(values[i]);
    return text + "}";
}

class FakeVibrationEffect;

// One argument as Java source would show it: 100 (int), 100L (long), "text", long[]{...}, an effect's creation.
std::string ArgText(const AndroidValue& value);

std::string CallText(std::string_view owner, std::string_view method, const AndroidArgs& args)
{
    std::string text = std::string(owner) + "." + std::string(method) + "(";
    for (std::size_t i = 0; i < args.size(); ++i)
        text += (i > 0 ? ", " : "") + ArgText(args[i]);
    return text + ")";
}

// An effect made by one of VibrationEffect's factories; it remembers how it was made.
class FakeVibrationEffect final : public IAndroidJavaObject
{
public:
    explicit FakeVibrationEffect(std::string made) : m_made(std::move(made)) {}
    bool Call(std::string_view, const AndroidArgs&) override { return false; }
    [[nodiscard]] const std::string& Made() const { return m_made; }

private:
    std::string m_made;
};

std::string ArgText(const AndroidValue& value)
{
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? "true" : "false";
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return std::to_string(*number);
    if (const auto* wide = std::get_if<std::int64_t>(&value))
        return std::to_string(*wide) + "L";
    if (const auto* text = std::get_if<std::string>(&value))
        return "\"" + *text + "\"";
    if (const auto* longs = std::get_if<std::vector<std::int64_t>>(&value))
        return ArrayText("long", *longs);
    if (const auto* ints = std::get_if<std::vector<std::int32_t>>(&value))
        return ArrayText("int", *ints);
    if (const auto* object = std::get_if<std::shared_ptr<IAndroidJavaObject>>(&value))
    {
        if (const auto* effect = dynamic_cast<const FakeVibrationEffect*>(object->get()))
            return effect->Made();
        return *object ? "object" : "null";
    }
    if (std::holds_alternative<std::shared_ptr<AndroidJavaProxy>>(value))
        return "proxy";
    return "void";
}

template <typename T> bool Is(const AndroidArgs& args, std::size_t index)
{
    return ArgAt<T>(args, index) != nullptr;
}

// The vibrator system service.
class FakeVibratorService final : public IAndroidJavaObject
{
public:
    explicit FakeVibratorService(std::shared_ptr<FakeVibrator::Shared> shared) : m_shared(std::move(shared)) {}

    bool Call(std::string_view method, const AndroidArgs& args) override
    {
        m_shared->Record(CallText("Vibrator", method, args));
        if (method == "cancel")
            return args.empty();
        if (method != "vibrate")
            return false;
        if (args.size() == 1 && Is<std::int64_t>(args, 0))
            return true;
        if (args.size() == 2 && Is<std::vector<std::int64_t>>(args, 0) && Is<std::int32_t>(args, 1))
            return true;
        // vibrate(VibrationEffect) exists from API level 26 on.
        const auto* effect = ArgAt<std::shared_ptr<IAndroidJavaObject>>(args, 0);
        return args.size() == 1 && effect != nullptr && dynamic_cast<FakeVibrationEffect*>(effect->get()) != nullptr &&
               m_shared->ApiLevel >= FakeVibrator::kVibrationEffectApiLevel;
    }

private:
    std::shared_ptr<FakeVibrator::Shared> m_shared;
};

class FakeActivity final : public IAndroidJavaObject
{
public:
    FakeActivity(std::shared_ptr<FakeVibrator::Shared> shared, std::shared_ptr<IAndroidJavaObject> vibrator)
        : m_shared(std::move(shared)), m_vibrator(std::move(vibrator))
    {
    }

    bool Call(std::string_view method, const AndroidArgs& args) override
    {
        return CallForResult(method, args).has_value();
    }
    std::optional<AndroidValue> CallForResult(std::string_view method, const AndroidArgs& args) override
    {
        m_shared->Record(CallText("Activity", method, args));
        const auto* name = ArgAt<std::string>(args, 0);
        if (method != "getSystemService" || args.size() != 1 || name == nullptr)
            return std::nullopt;
        // Android answers null for a service it does not have.
        return *name == FakeVibrator::kVibratorService ? AndroidValue(m_vibrator)
                                                       : AndroidValue(std::shared_ptr<IAndroidJavaObject>());
    }

private:
    std::shared_ptr<FakeVibrator::Shared> m_shared;
    std::shared_ptr<IAndroidJavaObject> m_vibrator;
};

// A class with only static fields (the player class, Build$VERSION).
class FakeStaticFields final : public IAndroidJavaClass
{
public:
    FakeStaticFields(std::shared_ptr<FakeVibrator::Shared> shared, std::string owner, std::string field,
                     std::optional<AndroidValue> value)
        : m_shared(std::move(shared)), m_owner(std::move(owner)), m_field(std::move(field)), m_value(std::move(value))
    {
    }

    std::optional<AndroidValue> GetStatic(std::string_view field) override
    {
        m_shared->Record(m_owner + "." + std::string(field));
        return field == m_field ? m_value : std::nullopt;
    }
    std::optional<AndroidValue> CallStatic(std::string_view method, const AndroidArgs& args) override
    {
        m_shared->Record(CallText(m_owner, method, args));
        return std::nullopt;
    }

private:
    std::shared_ptr<FakeVibrator::Shared> m_shared;
    std::string m_owner;
    std::string m_field;
    std::optional<AndroidValue> m_value;
};

class FakeVibrationEffectClass final : public IAndroidJavaClass
{
public:
    explicit FakeVibrationEffectClass(std::shared_ptr<FakeVibrator::Shared> shared) : m_shared(std::move(shared)) {}

    std::optional<AndroidValue> GetStatic(std::string_view field) override
    {
        m_shared->Record("VibrationEffect." + std::string(field));
        if (field == "DEFAULT_AMPLITUDE")
            return AndroidValue(FakeVibrator::kDefaultAmplitude);
        return std::nullopt;
    }

    std::optional<AndroidValue> CallStatic(std::string_view method, const AndroidArgs& args) override
    {
        m_shared->Record(CallText("VibrationEffect", method, args));
        std::string made;
        if (method == "createOneShot" && args.size() == 2 && Is<std::int64_t>(args, 0) && Is<std::int32_t>(args, 1))
            made = "OneShot(" + ArgText(args[0]) + ", " + ArgText(args[1]) + ")";
        else if (method == "createWaveform" && args.size() == 2 && Is<std::vector<std::int64_t>>(args, 0) &&
                 Is<std::int32_t>(args, 1))
            made = "Waveform(" + ArgText(args[0]) + ", " + ArgText(args[1]) + ")";
        else if (method == "createWaveform" && args.size() == 3 && Is<std::vector<std::int64_t>>(args, 0) &&
                 Is<std::vector<std::int32_t>>(args, 1) && Is<std::int32_t>(args, 2))
            made = "Waveform(" + ArgText(args[0]) + ", " + ArgText(args[1]) + ", " + ArgText(args[2]) + ")";
        else
            return std::nullopt;
        return AndroidValue(std::shared_ptr<IAndroidJavaObject>(std::make_shared<FakeVibrationEffect>(made)));
    }

private:
    std::shared_ptr<FakeVibrator::Shared> m_shared;
};

} // namespace

FakeVibrator::FakeVibrator(AndroidBridge& bridge, std::int32_t apiLevel)
    : m_bridge(bridge), m_shared(std::make_shared<Shared>())
{
    m_shared->ApiLevel = apiLevel;
    auto vibrator = std::make_shared<FakeVibratorService>(m_shared);
    auto activity = std::make_shared<FakeActivity>(m_shared, vibrator);
    m_bridge.RegisterStaticClass(
        AndroidBridge::kPlayerClass,
        std::make_shared<FakeStaticFields>(m_shared, "EnginePlayer", "currentActivity",
                                           AndroidValue(std::shared_ptr<IAndroidJavaObject>(activity))));
    m_bridge.RegisterStaticClass(
        PlatformFacts::kBuildVersionClass,
        std::make_shared<FakeStaticFields>(m_shared, "Build$VERSION", PlatformFacts::kSdkIntField,
                                           apiLevel >= 0 ? std::optional(AndroidValue(apiLevel)) : std::nullopt));
    // Devices below API level 26 have no VibrationEffect class.
    if (apiLevel >= kVibrationEffectApiLevel)
        m_bridge.RegisterStaticClass(kVibrationEffectClass, std::make_shared<FakeVibrationEffectClass>(m_shared));
}

FakeVibrator::~FakeVibrator()
{
    m_bridge.UnregisterStaticClass(AndroidBridge::kPlayerClass);
    m_bridge.UnregisterStaticClass(PlatformFacts::kBuildVersionClass);
    m_bridge.UnregisterStaticClass(kVibrationEffectClass);
}

std::vector<std::string> FakeVibrator::Calls() const
{
    std::lock_guard lock(m_shared->Mutex);
    return m_shared->Calls;
}

std::vector<std::string> FakeVibrator::VibratorCalls() const
{
    std::vector<std::string> calls;
    for (auto& call : Calls())
        if (call.starts_with("Vibrator."))
            calls.push_back(std::move(call));
    return calls;
}

void FakeVibrator::ClearCalls()
{
    std::lock_guard lock(m_shared->Mutex);
    m_shared->Calls.clear();
}

} // namespace Ruvadi::Engine
