#pragma once
// The sound engine's 32-bit ids of events, banks, parameters, buses, devices, states and switches, each wrapped in a
// class of its own so that an action context names exactly one kind of sound-engine object. Plain values set by the
// content; compared, hashed and printed by the audio layer. Any thread (they hold no shared state).
//
//     const AudioEventID tap(Engine::SoundIdFromName("Play_UI_Tap"));
//     if (AudioID::Same(&context.AudioIDTarget(), &tap)) ...   // ids compared, whatever their kind
//     tap.ToString();                                          // "AudioEventID : 1234..."

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Ruvadi::Cinematics::Audio
{

class AudioID
{
public:
    AudioID(const AudioID&) = default;
    AudioID& operator=(const AudioID&) = default;
    virtual ~AudioID() = default;

    [[nodiscard]] std::uint32_t Id() const { return id; }
    void SetId(std::uint32_t value) { id = value; }

    // The short name of the runtime class ("AudioEventID") and, for the ids inside a group, its full name.
    [[nodiscard]] virtual std::string_view ClassName() const = 0;
    [[nodiscard]] virtual std::string_view FullClassName() const = 0;

    // "AudioEventID : 7"; the group ids print their full class name, group and value instead.
    [[nodiscard]] virtual std::string ToString() const
    {
        std::string text(ClassName());
        text += " : ";
        text += std::to_string(id);
        return text;
    }

    // The comparison of ids as values: two missing ids are the same, one missing is not, otherwise the same object
    // or equal ids, whatever their kinds (a state and a switch of equal value are the same). The group takes no part.
    [[nodiscard]] static bool Same(const AudioID* a, const AudioID* b)
    {
        if (a == nullptr || b == nullptr)
            return a == b;
        return a == b || a->id == b->id;
    }
    friend bool operator==(const AudioID& a, const AudioID& b) { return Same(&a, &b); }
    friend bool operator!=(const AudioID& a, const AudioID& b) { return !Same(&a, &b); }

    // Equality with another id: false for none, else as Same.
    [[nodiscard]] bool Equals(const AudioID* other) const { return other != nullptr && Same(this, other); }
    // Equality as objects: false for none, true for this object, false for another runtime class, else equal ids.
    [[nodiscard]] bool EqualsObject(const AudioID* other) const
    {
        if (other == nullptr)
            return false;
        if (other == this)
            return true;
        if (typeid(*other) != typeid(*this))
            return false;
        return other->id == id;
    }
    [[nodiscard]] std::size_t Hash() const { return id; }

protected:
    AudioID() = default;
    explicit AudioID(std::uint32_t value) : id(value) {}

private:
    std::uint32_t id = 0;
};

// A value inside a group (a state of a state group, a switch of a switch group).
class AudioGroupID : public AudioID
{
public:
    [[nodiscard]] std::uint32_t GroupId() const { return groupID; }
    void SetGroupId(std::uint32_t value) { groupID = value; }

    // "Ruvadi::Cinematics::Audio::AudioStateID : 5; Value: 7": the full class name, the group, the value.
    [[nodiscard]] std::string ToString() const override
    {
        std::string text(FullClassName());
        text += " : ";
        text += std::to_string(groupID);
        text += "; Value: ";
        text += std::to_string(Id());
        return text;
    }

protected:
    AudioGroupID() = default;
    AudioGroupID(std::uint32_t group, std::uint32_t value) : AudioID(value), groupID(group) {}

private:
    std::uint32_t groupID = 0;
};

class AudioEventID final : public AudioID
{
public:
    AudioEventID() = default;
    explicit AudioEventID(std::uint32_t value) : AudioID(value) {}
    [[nodiscard]] std::string_view ClassName() const override { return "AudioEventID"; }
    [[nodiscard]] std::string_view FullClassName() const override { return "Ruvadi::Cinematics::Audio::AudioEventID"; }
};

class AudioBankID final : public AudioID
{
public:
    AudioBankID() = default;
    explicit AudioBankID(std::uint32_t value) : AudioID(value) {}
    [[nodiscard]] std::string_view ClassName() const override { return "AudioBankID"; }
    [[nodiscard]] std::string_view FullClassName() const override { return "Ruvadi::Cinematics::Audio::AudioBankID"; }
};

class AudioGameParameterID final : public AudioID
{
public:
    AudioGameParameterID() = default;
    explicit AudioGameParameterID(std::uint32_t value) : AudioID(value) {}
    [[nodiscard]] std::string_view ClassName() const override { return "AudioGameParameterID"; }
    [[nodiscard]] std::string_view FullClassName() const override
    {
        return "Ruvadi::Cinematics::Audio::AudioGameParameterID";
    }
};

class AudioBusID final : public AudioID
{
public:
    AudioBusID() = default;
    explicit AudioBusID(std::uint32_t value) : AudioID(value) {}
    [[nodiscard]] std::string_view ClassName() const override { return "AudioBusID"; }
    [[nodiscard]] std::string_view FullClassName() const override { return "Ruvadi::Cinematics::Audio::AudioBusID"; }
};

class AudioDeviceID final : public AudioID
{
public:
    AudioDeviceID() = default;
    explicit AudioDeviceID(std::uint32_t value) : AudioID(value) {}
    [[nodiscard]] std::string_view ClassName() const override { return "AudioDeviceID"; }
    [[nodiscard]] std::string_view FullClassName() const override { return "Ruvadi::Cinematics::Audio::AudioDeviceID"; }
};

class AudioStateID final : public AudioGroupID
{
public:
    AudioStateID() = default;
    AudioStateID(std::uint32_t group, std::uint32_t value) : AudioGroupID(group, value) {}
    [[nodiscard]] std::string_view ClassName() const override { return "AudioStateID"; }
    [[nodiscard]] std::string_view FullClassName() const override { return "Ruvadi::Cinematics::Audio::AudioStateID"; }
};

class AudioSwitchID final : public AudioGroupID
{
public:
    AudioSwitchID() = default;
    AudioSwitchID(std::uint32_t group, std::uint32_t value) : AudioGroupID(group, value) {}
    [[nodiscard]] std::string_view ClassName() const override { return "AudioSwitchID"; }
    [[nodiscard]] std::string_view FullClassName() const override { return "Ruvadi::Cinematics::Audio::AudioSwitchID"; }
};

} // namespace Ruvadi::Cinematics::Audio
