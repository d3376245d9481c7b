#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// The letters a printed right list is marked with, and the order of a
// pupil's variant.

// The letter of the right phrase at `index` (from 0): А, Б, В … Я without
// Й, Ъ and Ь, which read badly as marks, then АА, АБ … as far as needed.
QString answerLetter(int index);

// A 64-bit generator of our own (SplitMix64): the same seed gives the same
// numbers on every machine and with every standard library.
class SeededNumbers {
public:
    explicit SeededNumbers(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next();
    // Uniform in 0 … bound − 1, without the bias of a plain remainder.
    std::uint64_t below(std::uint64_t bound);

private:
    std::uint64_t m_state;
};

// 0 … count − 1 in the order of the variant `seed` (Fisher–Yates).
std::vector<int> shuffledOrder(int count, std::uint64_t seed);
