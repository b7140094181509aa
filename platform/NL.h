/*
 * Runs callbacks over a source and hands back a flag, a number, a copied element or a new vector,
 * never a reference into the source. Most helpers need only begin and end; those that index also
 * need size() and operator[]. Helpers with a callback pass it through Require before their loop.
 * Where no element qualifies, the name tells the outcome: First, Last and Single throw, while the
 * OrDefault forms return a value-initialised element. The exceptions thrown here all derive from
 * std::logic_error, so one handler can catch them.
 */
#pragma once
// Query helpers over collections that allocate nothing of their own (any, all, count, first, last, single, sum),
// and the few whose names end in Allocating, which create exactly one result list, sized up front where the size
// is known. Every helper walks its source once, front to back, calls a callback at most once per element and
// stops as soon as the result is known.
//
// Sources are references (a C++ source cannot be absent); a callback that can be empty (a std::function or a
// function pointer) is refused with ArgumentNullException naming it, before any element is touched.
//
//     const bool anyDue = NL::NLAny(notifications, [&](const Notification& n) { return n.Due <= now; });

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace Corvane::Platform::NotLinq
{

// Keeps the parameter name apart from the message, so a handler can read it without parsing text.
class ArgumentNullException : public std::invalid_argument
{
public:
    explicit ArgumentNullException(const std::string& paramName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"), m_paramName(paramName)
    {
    }
    [[nodiscard]] const std::string& ParamName() const { return m_paramName; }

private:
    std::string m_paramName;
};

// Thrown by NLSingle both for no match and for more than one; only the message tells them apart.
class InvalidOperationException : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

class NL
{
    // The type a const source yields, without reference or const. As a return type it makes the
    // helpers copy the element, so a result outlives its source.
    template <typename C> using Element = std::remove_cvref_t<decltype(*std::begin(std::declval<const C&>()))>;

public:
    template <typename C> [[nodiscard]] static bool NLAny(const C& entryCollection)
    {
        return std::begin(entryCollection) != std::end(entryCollection);
    }
    // An empty source gives false, and the callback is not called.
    template <typename C, typename F> [[nodiscard]] static bool NLAny(const C& entryEnumerable, const F& entryChecker)
    {
        Require(entryChecker, "entryChecker");
        for (const auto& entry : entryEnumerable)
            if (entryChecker(entry))
                return true;
        return false;
    }
    // An empty source gives true, since no element fails the check.
    template <typename C, typename F> [[nodiscard]] static bool NLAll(const C& entryList, const F& entryChecker)
    {
        Require(entryChecker, "entryChecker");
        for (const auto& entry : entryList)
            if (!entryChecker(entry))
                return false;
        return true;
    }

    template <typename C> [[nodiscard]] static std::int32_t NLCount(const C& entryCollection)
    {
        // Sources with size() answer without a walk; others, such as built-in arrays or
        // std::forward_list, are counted element by element.
        if constexpr (requires { entryCollection.size(); })
            return static_cast<std::int32_t>(entryCollection.size());
        else
        {
            std::int32_t count = 0;
            for (auto it = std::begin(entryCollection); it != std::end(entryCollection); ++it)
                ++count;
            return count;
        }
    }
    template <typename C, typename F>
    [[nodiscard]] static std::int32_t NLCount(const C& entryList, const F& entryChecker)
    {
        Require(entryChecker, "entryChecker");
        std::int32_t count = 0;
        for (const auto& entry : entryList)
            if (entryChecker(entry))
                ++count;
        return count;
    }

    template <typename C> [[nodiscard]] static auto NLFirst(const C& entryList) -> Element<C>
    {
        if (std::begin(entryList) == std::end(entryList))
            throw std::out_of_range(kIndexOutOfRange);
        return *std::begin(entryList);
    }
    // A source without a match throws the same std::out_of_range as an empty one.
    template <typename C, typename F>
    [[nodiscard]] static auto NLFirst(const C& entryList, const F& entryChecker) -> Element<C>
    {
        Require(entryChecker, "entryChecker");
        for (const auto& entry : entryList)
            if (entryChecker(entry))
                return entry;
        throw std::out_of_range(kIndexOutOfRange);
    }
    // The default is value-initialised, so an empty list of int gives 0, which a caller can't tell
    // from a real first element of 0. The element type must be default-constructible.
    template <typename C> [[nodiscard]] static auto NLFirstOrDefault(const C& entryList) -> Element<C>
    {
        return NLAny(entryList) ? *std::begin(entryList) : Element<C>{};
    }
    template <typename C, typename F>
    [[nodiscard]] static auto NLFirstOrDefault(const C& entryList, const F& entryChecker) -> Element<C>
    {
        Require(entryChecker, "entryChecker");
        for (const auto& entry : entryList)
            if (entryChecker(entry))
                return entry;
        return Element<C>{};
    }
    template <typename C> [[nodiscard]] static auto NLLast(const C& entryList) -> Element<C>
    {
        // The test is made on a const source. A std::map has size() but no const operator[], so it
        // takes the walking branch.
        if constexpr (requires {
                          entryList.size();
                          entryList[0];
                      })
        {
            if (entryList.size() == 0)
                throw std::out_of_range("Collection has no elements");
            return entryList[entryList.size() - 1];
        }
        else
        {
            auto it = std::begin(entryList);
            if (it == std::end(entryList))
                throw std::out_of_range("Collection has no elements");
            // Trails the loop by one step, so it ends on the final element and not on end(), which
            // must not be dereferenced.
            auto last = it;
            for (; it != std::end(entryList); ++it)
                last = it;
            return *last;
        }
    }
    // Any index outside the list gives the default instead of throwing: with three elements, 2
    // returns the last one, while 3 and -1 return Element<C>{}.
    template <typename C>
    [[nodiscard]] static auto NLElementAtOrDefault(const C& entryList, std::int32_t index) -> Element<C>
    {
        if (index < 0 || static_cast<std::size_t>(index) >= entryList.size())
            return Element<C>{};
        return entryList[static_cast<std::size_t>(index)];
    }
    template <typename C, typename F>
    [[nodiscard]] static auto NLSingle(const C& entryEnumerable, const F& entryChecker) -> Element<C>
    {
        Require(entryChecker, "entryChecker");
        // The optional tells "no match yet" from a match that happens to equal the default value.
        // The walk goes on after the first match because only the end of the source, or a second
        // match, settles the answer.
        std::optional<Element<C>> found;
        for (const auto& entry : entryEnumerable)
            if (entryChecker(entry))
            {
                if (found)
                    throw InvalidOperationException("More than one instance found in Collection");
                found = entry;
            }
        if (!found)
            throw InvalidOperationException("No instance found in Collection");
        return *found;
    }

    // 32-bit sum that wraps on overflow.
    template <typename C, typename F> [[nodiscard]] static std::int32_t NLSum(const C& entryList, const F& intRetriever)
    {
        Require(intRetriever, "intRetriever");
        // Added up as unsigned because signed overflow is undefined behaviour. 2147483647 + 1
        // comes back as -2147483648.
        std::uint32_t sum = 0;
        for (const auto& entry : entryList)
            sum += static_cast<std::uint32_t>(static_cast<std::int32_t>(intRetriever(entry)));
        return static_cast<std::int32_t>(sum);
    }

    // Nothing is reserved, as the source need not know its size; the vector grows while copying.
    template <typename C> [[nodiscard]] static auto NLToListAllocating(const C& entryEnumerable)
    {
        std::vector<Element<C>> result;
        for (const auto& entry : entryEnumerable)
            result.push_back(entry);
        return result;
    }
    template <typename C> [[nodiscard]] static auto NLTakeAllocating(const C& entryList, std::int32_t number)
    {
        // Checked before the cast below, which would turn a negative number into a huge capacity.
        if (number < 0)
            throw std::out_of_range("Non-negative number required. (Parameter 'capacity')");
        std::vector<Element<C>> result;
        // Reserves the full number even when the source is shorter: asking for 5 of 3 elements
        // returns 3, with room for at least 5.
        result.reserve(static_cast<std::size_t>(number));
        for (const auto& entry : entryList)
        {
            // Tested before the push, so a number of 0 returns an empty list.
            if (result.size() == static_cast<std::size_t>(number))
                break;
            result.push_back(entry);
        }
        return result;
    }
    // Here entryChecker is the mapping function.
    template <typename C, typename F>
    [[nodiscard]] static auto NLSelectAllocating(const C& entryList, const F& entryChecker)
    {
        Require(entryChecker, "entryChecker");
        // The element type is the callback's result without reference or const, so a mapping that
        // returns const std::string& still gives a list of copied strings.
        std::vector<std::remove_cvref_t<decltype(entryChecker(*std::begin(entryList)))>> result;
        if constexpr (requires { entryList.size(); })
            result.reserve(entryList.size());
        for (const auto& entry : entryList)
            result.push_back(entryChecker(entry));
        return result;
    }
    template <typename C, typename P, typename S>
    [[nodiscard]] static auto NLSelectWhereAllocating(const C& entryList, const P& predicate, const S& selector)
    {
        Require(predicate, "predicate");
        Require(selector, "selector");
        // Not reserved, because the number of matches is known only after the walk. The selector
        // sees only entries that passed the predicate, so it may rely on what the predicate
        // checked.
        std::vector<std::remove_cvref_t<decltype(selector(*std::begin(entryList)))>> result;
        for (const auto& entry : entryList)
            if (predicate(entry))
                result.push_back(selector(entry));
        return result;
    }
    template <typename C, typename S>
    [[nodiscard]] static auto NLSelectManyAllocating(const C& entryList, const S& selector)
    {
        Require(selector, "selector");
        using Inner = std::remove_cvref_t<decltype(selector(*std::begin(entryList)))>;
        std::vector<std::remove_cvref_t<decltype(*std::begin(std::declval<const Inner&>()))>> result;
        for (const auto& entry : entryList)
            for (const auto& inner : selector(entry))
                result.push_back(inner);
        return result;
    }
    // Keeps order and duplicates: {1, 1, 2} except {2} gives {1, 1}. Each entry is compared with
    // the exceptions in turn, so the cost grows with the product of both sizes, but the elements
    // need only operator== and no hash or ordering.
    template <typename C, typename E>
    [[nodiscard]] static auto NLExceptAllocating(const C& entries, const E& exceptions)
    {
        std::vector<Element<C>> result;
        result.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i)
        {
            bool excluded = false;
            for (std::size_t j = 0; j < exceptions.size() && !excluded; ++j)
                excluded = exceptions[j] == entries[i];
            if (!excluded)
                result.push_back(entries[i]);
        }
        return result;
    }

private:
    static constexpr const char* kIndexOutOfRange =
        "Index was out of range. Must be non-negative and less than the size of the collection. (Parameter 'index')";

    // Tests only callbacks that convert to bool, such as std::function and function pointers. A
    // capturing lambda has no such conversion and can't be empty, so for it the body compiles to
    // nothing.
    template <typename F> static void Require(const F& callback, const char* name)
    {
        if constexpr (std::is_pointer_v<F> || requires { static_cast<bool>(callback); })
        {
            if (!callback)
                throw ArgumentNullException(name);
        }
    }
};

} // namespace Corvane::Platform::NotLinq
