/*
 * Builds a timeline of input steps, either from code or from text. Tap, Drag, Pinch and the other
 * gestures break down into plain down, move and up steps, and each step ends up in one list that
 * keeps the order of the calls and is not sorted by frame. Parse goes through the text line by
 * line, splits a line into words, checks numbers and ranges, and then makes the same builder calls
 * that code would make. The range checks sit in Parse; the builder calls store what they are
 * given. StepsAt picks the steps of one frame for playback.
 */
#include "engine/ui/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Ruvadi::Engine
{
namespace
{

constexpr float kPi = 3.14159265358979f;
// Longest drag, hold, pinch or twist that Parse accepts. A gesture adds up to two steps a frame,
// so this bounds how much one line of text can add to the list.
constexpr int kMaxStepFrames = 100000;

// At t = 0 this gives a, at t = 1 it gives b; t is not clamped.
Vector2 Lerp(Vector2 a, Vector2 b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Reads whitespace-separated words of a line.
class Words
{
public:
    // Holds a view only, so the text behind the line must outlive this object and the words it
    // returns.
    explicit Words(std::string_view line) : m_rest(line) {}

    std::optional<std::string_view> Next()
    {
        const auto start = m_rest.find_first_not_of(" \t");
        if (start == std::string_view::npos)
            return std::nullopt;
        m_rest.remove_prefix(start);
        const auto end = m_rest.find_first_of(" \t");
        const std::string_view word = m_rest.substr(0, end);
        // The blank after the word stays in the rest; Next skips it later, and Rest relies on it
        // to find where typed text begins.
        m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end);
        return word;
    }
    // What is left after the next blank, for typed text.
    std::string_view Rest()
    {
        // Only one blank is dropped, so further ones belong to the text: after "5 type" the rest "
        // hi" gives " hi".
        if (!m_rest.empty() && (m_rest.front() == ' ' || m_rest.front() == '\t'))
            m_rest.remove_prefix(1);
        return m_rest;
    }
    [[nodiscard]] bool Done() const { return m_rest.find_first_not_of(" \t") == std::string_view::npos; }

private:
    std::string_view m_rest;
};

// Takes an optional word so that the result of Next can be passed straight in: a line that ends
// too early fails here like a malformed number.
template <typename T> std::optional<T> Number(std::optional<std::string_view> word)
{
    if (!word)
        return std::nullopt;
    T value{};
    const auto [end, error] = std::from_chars(word->data(), word->data() + word->size(), value);
    // The whole word must be used up, so "12px" is refused instead of being read as 12. An
    // overflowing number comes back as an error as well.
    if (error != std::errc() || end != word->data() + word->size())
        return std::nullopt;
    // from_chars accepts "inf" and "nan" for floating types, hence the finite check; the bound
    // holds for both signs.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value) || std::fabs(value) > 1e7)
            return std::nullopt;
    return value;
}

} // namespace

// Every builder call ends here. Steps of the same frame are later applied in this order, so a down
// has to be added before a move of the same finger.
InputScript& InputScript::Add(InputStep step)
{
    m_steps.push_back(std::move(step));
    return *this;
}

InputScript& InputScript::Down(std::int64_t frame, int finger, Vector2 position)
{
    return Add({frame, InputStep::Kind::TouchDown, finger, position, {}});
}

InputScript& InputScript::Move(std::int64_t frame, int finger, Vector2 position)
{
    return Add({frame, InputStep::Kind::TouchMove, finger, position, {}});
}

InputScript& InputScript::Up(std::int64_t frame, int finger)
{
    return Add({frame, InputStep::Kind::TouchUp, finger, {}, {}});
}

InputScript& InputScript::Cancel(std::int64_t frame, int finger)
{
    return Add({frame, InputStep::Kind::TouchCancel, finger, {}, {}});
}

InputScript& InputScript::Tap(std::int64_t frame, Vector2 position, int finger)
{
    return Down(frame, finger, position).Up(frame + 1, finger);
}

InputScript& InputScript::Drag(std::int64_t frame, int finger, Vector2 from, Vector2 to, int frames)
{
    Down(frame, finger, from);
    // Counting from 1 puts the last move exactly on the target. From y 1000 to 1600 over 12 frames
    // starting at 30, the moves go 1050 at frame 31 up to 1600 at frame 42, and the finger lifts
    // at 43.
    for (int k = 1; k <= frames; ++k)
        Move(frame + k, finger, Lerp(from, to, static_cast<float>(k) / static_cast<float>(frames)));
    return Up(frame + frames + 1, finger);
}

InputScript& InputScript::Hold(std::int64_t frame, int finger, Vector2 position, int frames)
{
    return Down(frame, finger, position).Up(frame + frames, finger);
}

// Distances are between the two fingers, so each sits half of it from the centre. With the centre
// at x 500, going from 200 to 400 over 4 frames, the fingers start at 400 and 600, stand at 375
// and 625 after the first move, and end at 300 and 700.
InputScript& InputScript::Pinch(std::int64_t frame, Vector2 centre, float fromDistance, float toDistance, int frames)
{
    const auto place = [centre](float distance, float side)
    {
        return Vector2(centre.x + side * distance / 2, centre.y);
    };
    Down(frame, 0, place(fromDistance, -1)).Down(frame, 1, place(fromDistance, 1));
    for (int k = 1; k <= frames; ++k)
    {
        const float d = fromDistance + (toDistance - fromDistance) * static_cast<float>(k) / static_cast<float>(frames);
        Move(frame + k, 0, place(d, -1)).Move(frame + k, 1, place(d, 1));
    }
    return Up(frame + frames + 1, 0).Up(frame + frames + 1, 1);
}

// Finger 0 starts left of the centre and finger 1 right of it. Turning 90 degrees over 3 frames
// goes through 30, 60 and 90, which leaves finger 1 above the centre and finger 0 below.
InputScript& InputScript::Twist(std::int64_t frame, Vector2 centre, float radius, float degrees, int frames)
{
    const auto place = [centre, radius](float angle)
    {
        const float radians = angle * kPi / 180.0f;
        return Vector2(centre.x + radius * std::cos(radians), centre.y + radius * std::sin(radians));
    };
    Down(frame, 0, place(180)).Down(frame, 1, place(0));
    for (int k = 1; k <= frames; ++k)
    {
        // Each angle is worked out from the start and not from the previous one, so rounding does
        // not add up over a long turn.
        const float turned = degrees * static_cast<float>(k) / static_cast<float>(frames);
        Move(frame + k, 0, place(180 + turned)).Move(frame + k, 1, place(turned));
    }
    return Up(frame + frames + 1, 0).Up(frame + frames + 1, 1);
}

InputScript& InputScript::MouseMove(std::int64_t frame, Vector2 position)
{
    return Add({frame, InputStep::Kind::MouseMove, 0, position, {}});
}

InputScript& InputScript::MouseDown(std::int64_t frame, int button)
{
    return Add({frame, InputStep::Kind::MouseDown, button, {}, {}});
}

InputScript& InputScript::MouseUp(std::int64_t frame, int button)
{
    return Add({frame, InputStep::Kind::MouseUp, button, {}, {}});
}

InputScript& InputScript::Wheel(std::int64_t frame, Vector2 delta)
{
    // The delta travels in the step's position field.
    return Add({frame, InputStep::Kind::Wheel, 0, delta, {}});
}

InputScript& InputScript::KeyDown(std::int64_t frame, std::string key)
{
    return Add({frame, InputStep::Kind::KeyDown, 0, {}, std::move(key)});
}

InputScript& InputScript::KeyUp(std::int64_t frame, std::string key)
{
    return Add({frame, InputStep::Kind::KeyUp, 0, {}, std::move(key)});
}

InputScript& InputScript::KeyPress(std::int64_t frame, std::string key)
{
    // The key is copied here and moved in the next line; the other way round, the down step would
    // get a moved-from string.
    KeyDown(frame, key);
    return KeyUp(frame + 1, std::move(key));
}

InputScript& InputScript::Type(std::int64_t frame, std::string text)
{
    return Add({frame, InputStep::Kind::Type, 0, {}, std::move(text)});
}

// Scans the whole list, since steps need not be in frame order. The pointers lead into the
// script's own vector: adding a step, or replacing or destroying the script, can leave them
// dangling.
std::vector<const InputStep*> InputScript::StepsAt(std::int64_t frame) const
{
    std::vector<const InputStep*> steps;
    for (const auto& step : m_steps)
        if (step.Frame == frame)
            steps.push_back(&step);
    return steps;
}

// Gives 0 for an empty script, below the first frame number that Parse accepts.
std::int64_t InputScript::LastFrame() const
{
    std::int64_t last = 0;
    for (const auto& step : m_steps)
        last = std::max(last, step.Frame);
    return last;
}

// Stops at the first bad line and drops the steps read so far, so the caller gets a whole script
// or none.
ParsedInputScript InputScript::Parse(std::string_view text)
{
    InputScript script;
    int lineNumber = 0;
    // Captures the line number by reference, so each failure reports the line being read at that
    // moment.
    const auto fail = [&lineNumber](std::string reason)
    {
        return ParsedInputScript{std::nullopt, lineNumber, std::move(reason)};
    };
    while (!text.empty())
    {
        // Counted before blank and comment lines are skipped, so the number matches what a text
        // editor shows.
        ++lineNumber;
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // The last line may lack a newline; the rest is then emptied, which ends the loop.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        // Files with CRLF line ends would otherwise carry the carriage return into the last word,
        // and a number there would be refused.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The comment is cut before the step is known, so the text of a type step ends at a '#'
        // too.
        if (const auto hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        Words words(line);
        const auto first = words.Next();
        if (!first)
            continue;
        const auto frame = Number<std::int64_t>(first);
        if (!frame || *frame < 1 || *frame > kMaxFrame)
            return fail("a frame number from 1 to 1000000000 comes first");
        const auto verb = words.Next();
        if (!verb)
            return fail("a step is missing after the frame");
        // These readers take their words from the line as they are called. The branches below
        // therefore call them in separate statements, in the order of the grammar; inside one
        // call's argument list the order would not be fixed.
        const auto finger = [&words]() -> std::optional<int>
        {
            const auto id = Number<int>(words.Next());
            return id && *id >= 0 && *id < kMaxFingers ? id : std::nullopt;
        };
        const auto point = [&words]() -> std::optional<Vector2>
        {
            const auto x = Number<float>(words.Next());
            const auto y = Number<float>(words.Next());
            return x && y ? std::optional<Vector2>(Vector2(*x, *y)) : std::nullopt;
        };
        const auto count = [&words]() -> std::optional<int>
        {
            const auto n = Number<int>(words.Next());
            // The lower bound of 1 also keeps Drag, Pinch and Twist from dividing by zero for a
            // parsed script.
            return n && *n >= 1 && *n <= kMaxStepFrames ? n : std::nullopt;
        };
        const auto button = [&words]() -> std::optional<int>
        {
            const auto b = Number<int>(words.Next());
            return b && *b >= 0 && *b <= 2 ? b : std::nullopt;
        };
        const std::string_view name = *verb;
        bool ok = true;
        if (name == "down" || name == "move")
        {
            const auto id = finger();
            const auto at = point();
            ok = id && at;
            if (ok)
                name == "down" ? script.Down(*frame, *id, *at) : script.Move(*frame, *id, *at);
        }
        else if (name == "up" || name == "cancel")
        {
            const auto id = finger();
            ok = id.has_value();
            if (ok)
                name == "up" ? script.Up(*frame, *id) : script.Cancel(*frame, *id);
        }
        else if (name == "tap")
        {
            const auto at = point();
            ok = at.has_value();
            if (ok)
                script.Tap(*frame, *at);
        }
        else if (name == "drag")
        {
            const auto id = finger();
            const auto from = point();
            const auto to = point();
            const auto frames = count();
            ok = id && from && to && frames;
            if (ok)
                script.Drag(*frame, *id, *from, *to, *frames);
        }
        else if (name == "hold")
        {
            const auto id = finger();
            const auto at = point();
            const auto frames = count();
            ok = id && at && frames;
            if (ok)
                script.Hold(*frame, *id, *at, *frames);
        }
        else if (name == "pinch")
        {
            const auto at = point();
            const auto from = Number<float>(words.Next());
            const auto to = Number<float>(words.Next());
            const auto frames = count();
            ok = at && from && to && frames;
            if (ok)
                script.Pinch(*frame, *at, *from, *to, *frames);
        }
        else if (name == "twist")
        {
            const auto at = point();
            const auto radius = Number<float>(words.Next());
            const auto degrees = Number<float>(words.Next());
            const auto frames = count();
            ok = at && radius && degrees && frames;
            if (ok)
                script.Twist(*frame, *at, *radius, *degrees, *frames);
        }
        else if (name == "mouse")
        {
            const auto at = point();
            ok = at.has_value();
            if (ok)
                script.MouseMove(*frame, *at);
        }
        else if (name == "mousedown" || name == "mouseup")
        {
            const auto b = button();
            ok = b.has_value();
            if (ok)
                name == "mousedown" ? script.MouseDown(*frame, *b) : script.MouseUp(*frame, *b);
        }
        else if (name == "wheel")
        {
            const auto delta = point();
            ok = delta.has_value();
            if (ok)
                script.Wheel(*frame, *delta);
        }
        else if (name == "keydown" || name == "keyup")
        {
            const auto key = words.Next();
            ok = key.has_value();
            if (ok)
                name == "keydown" ? script.KeyDown(*frame, std::string(*key)) : script.KeyUp(*frame, std::string(*key));
        }
        else if (name == "type")
        {
            script.Type(*frame, std::string(words.Rest()));
            // Skips the check for leftover words, because blanks and further words are part of the
            // typed text. A type step without text is accepted and adds an empty string.
            continue;
        }
        else
            return fail("unknown step '" + std::string(name).substr(0, 32) + "'");
        if (!ok)
            return fail("bad arguments for '" + std::string(name) + "'");
        if (!words.Done())
            return fail("unexpected words after '" + std::string(name) + "'");
    }
    return {std::move(script), 0, {}};
}

} // namespace Ruvadi::Engine
