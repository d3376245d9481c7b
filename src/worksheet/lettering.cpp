#include "worksheet/lettering.h"

#include <algorithm>
#include <iterator>
#include <numeric>

namespace {

constexpr char16_t letters[] = u"АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЮЯ";
constexpr int letterCount = static_cast<int>(std::size(letters)) - 1;

} // namespace

QString answerLetter(int index) {
    // Bijective base 27: after Я comes АА, as spreadsheet columns go.
    QString text;
    for (int n = index + 1; n > 0; n = (n - 1) / letterCount)
        text.prepend(QChar(letters[(n - 1) % letterCount]));
    return text;
}

std::uint64_t SeededNumbers::next() {
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t SeededNumbers::below(std::uint64_t bound) {
    // Numbers past the last whole multiple of `bound` would favour the
    // small remainders; they are drawn again.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t value = next();
    while (value >= limit)
        value = next();
    return value % bound;
}

std::vector<int> shuffledOrder(int count, std::uint64_t seed) {
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    SeededNumbers numbers(seed);
    for (std::size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[numbers.below(i)]);
    return order;
}
