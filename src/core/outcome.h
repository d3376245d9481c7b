#pragma once

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

// What an operation that may fail gives back: its value, or why there is
// none, never both. The one shape of failure in the program. Its members are
// named as std::expected's are, so that code reads the same to whoever knows
// that.
//
// A value or a failure converts to it where the two types cannot be confused;
// Failure{...} says which is meant where they can. Reading the side that is
// not there throws, as a programming error.

template <typename E> struct Failure { E error; };
template <typename E> Failure(E) -> Failure<E>;

template <typename T, typename E> class [[nodiscard]] Outcome {
    static_assert(!std::is_same_v<T, E>, "a value and a failure of one type are told apart by "
                                         "nothing");

public:
    Outcome(const T& value) : m_held(std::in_place_index<0>, value) {}
    Outcome(T&& value) : m_held(std::in_place_index<0>, std::move(value)) {}
    Outcome(const E& error) : m_held(std::in_place_index<1>, error) {}
    Outcome(E&& error) : m_held(std::in_place_index<1>, std::move(error)) {}
    template <typename F, typename = std::enable_if_t<std::is_constructible_v<E, F&&>>>
    Outcome(Failure<F> failure) : m_held(std::in_place_index<1>, std::move(failure.error)) {}

    bool has_value() const noexcept { return m_held.index() == 0; }
    explicit operator bool() const noexcept { return has_value(); }

    T& value() & { return std::get<0>(m_held); }
    const T& value() const& { return std::get<0>(m_held); }
    T&& value() && { return std::get<0>(std::move(m_held)); }

    E& error() & { return std::get<1>(m_held); }
    const E& error() const& { return std::get<1>(m_held); }
    E&& error() && { return std::get<1>(std::move(m_held)); }

    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

private:
    std::variant<T, E> m_held;
};

// An operation that gives nothing back but may fail: done, or why not.
template <typename E> class [[nodiscard]] Outcome<void, E> {
public:
    Outcome() = default;
    Outcome(const E& error) : m_error(error) {}
    Outcome(E&& error) : m_error(std::move(error)) {}
    template <typename F, typename = std::enable_if_t<std::is_constructible_v<E, F&&>>>
    Outcome(Failure<F> failure) : m_error(std::in_place, std::move(failure.error)) {}

    bool has_value() const noexcept { return !m_error.has_value(); }
    explicit operator bool() const noexcept { return has_value(); }

    E& error() & { return m_error.value(); }
    const E& error() const& { return m_error.value(); }
    E&& error() && { return std::move(m_error).value(); }

private:
    std::optional<E> m_error;
};
