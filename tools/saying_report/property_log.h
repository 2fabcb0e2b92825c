// The properties of the table that do not hold, one line each, saying which
// and what was measured.
#pragma once

#include <array>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The overloads for plain values end the recursion of the container templates below.
inline std::string describe(int value) { return std::to_string(value); }
inline std::string describe(std::size_t value) { return std::to_string(value); }
inline std::string describe(const std::string& value) { return value; }
// All four templates are declared before any is defined, so that they can nest in any order. For
// elements made only of standard types, argument-dependent lookup searches std and not this
// namespace, so a pair holding a map would not find the map's overload if it were declared later.
template <typename A, typename B>
std::string describe(const std::pair<A, B>& pair);
template <typename T, std::size_t N>
std::string describe(const std::array<T, N>& tuple);
template <typename T>
std::string describe(const std::vector<T>& list);
template <typename K, typename V>
std::string describe(const std::map<K, V>& counts);

template <typename A, typename B>
std::string describe(const std::pair<A, B>& pair) {
    std::string text = "(";
    text += describe(pair.first);
    text += ", ";
    text += describe(pair.second);
    text += ")";
    return text;
}

template <typename T, std::size_t N>
std::string describe(const std::array<T, N>& tuple) {
    std::string text = "(";
    for (std::size_t i = 0; i < N; ++i) {
        if (i) text += ", ";
        text += describe(tuple[i]);
    }
    return text + ")";
}

template <typename T>
std::string describe(const std::vector<T>& list) {
    std::string text = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) text += ", ";
        text += describe(list[i]);
    }
    return text + "]";
}

template <typename K, typename V>
std::string describe(const std::map<K, V>& counts) {
    std::string text = "{";
    for (const auto& [key, value] : counts) {
        // More than the opening brace means an entry has already been written. Entries come in key
        // order, so equal maps give equal text.
        if (text.size() > 1) text += ", ";
        text += describe(key);
        text += ": ";
        text += describe(value);
    }
    return text + "}";
}

// A failed check adds a line and returns, so one run gathers every failure in the order of the
// checks.
class PropertyLog {
public:
    // T is deduced from the measured value alone, so the expected one may be a braced list or a
    // literal that converts to it. Measuring 3 where 4 is expected logs "name: expected 4,
    // measured 3".
    template <typename T>
    void expect(const std::string& name, const T& measured, const std::type_identity_t<T>& expected) {
        if (measured != expected) failures_.push_back(name + ": expected " + describe(expected) + ", measured " + describe(measured));
    }

    // For conditions other than equality: the caller words the measurement itself, and it is
    // dropped when the condition holds.
    void require(const std::string& name, bool holds, const std::string& measured) {
        if (!holds) failures_.push_back(name + ": " + measured);
    }

    const std::vector<std::string>& failures() const { return failures_; }

private:
    std::vector<std::string> failures_;
};
