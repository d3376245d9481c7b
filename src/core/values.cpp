/*
 * Reads decimal numbers from text, leniently or strictly, through one shared scanner, and writes
 * integers as UTF-16 digits without the locale. It also rounds doubles half to even, clamps them
 * into 16 bits, and splits packed colours into bytes.
 */
#include "core/values.h"

#include <cmath>
#include <iterator>
#include <limits>

namespace {

struct NumberScan {
    double value = 0.0;
    qsizetype end = 0; // index just past the number; 0 digits read means no number
    bool found = false;
};

// Reads an optional sign, whole digits, then a fraction, with no exponent. A lone "." or a bare
// sign reads as no number with value 0. "5." consumes the point, and ".5" reads as 0.5.
NumberScan scanNumber(const QString& text, qsizetype from) {
    NumberScan scan;
    qsizetype i = from;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    double value = 0.0;
    bool digits = false;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        value = value * 10.0 + (text[i].unicode() - u'0');
        digits = true;
        ++i;
    }
    if (i < n && text[i] == u'.') {
        qsizetype j = i + 1;
        double scale = 0.1;
        bool fraction = false;
        while (j < n && text[j] >= u'0' && text[j] <= u'9') {
            value += (text[j].unicode() - u'0') * scale;
            scale /= 10.0;
            fraction = true;
            ++j;
        }
        if (fraction || digits) {
            digits = digits || fraction;
            i = j;
        }
    }
    if (!digits) return scan;
    scan.value = negative ? -value : value;
    scan.end = i;
    scan.found = true;
    return scan;
}

} // namespace

double numericParse(const QString& text) {
    qsizetype i = 0;
    // Only space characters are skipped, so a tab in front makes the text read as 0.
    while (i < text.size() && text[i] == u' ')
        ++i;
    return scanNumber(text, i).value;
}

std::optional<double> strictNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    const NumberScan scan = scanNumber(text, i);
    if (!scan.found) return std::nullopt;
    qsizetype j = scan.end;
    while (j < text.size() && text[j] == u' ')
        ++j;
    // Anything but spaces after the number fails: " 12.5 " gives 12.5, and "12a" gives none.
    if (j != text.size()) return std::nullopt;
    return scan.value;
}

char16_t* decimalBefore(char16_t* end, long long value, int minDigits) {
    // Negating in unsigned arithmetic gives the magnitude even of the lowest long long, which has
    // no positive counterpart.
    unsigned long long rest = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                        : static_cast<unsigned long long>(value);
    int digits = 0;
    do {
        *--end = static_cast<char16_t>(u'0' + rest % 10);
        rest /= 10;
        ++digits;
    } while (rest != 0 || digits < minDigits);
    if (value < 0) *--end = u'-';
    return end;
}

QString decimalText(long long value) {
    // The digits by hand: the locale-aware conversion costs several times
    // as much, and start-up makes one of these per phrase.
    char16_t text[21];
    const char16_t* start = decimalBefore(std::end(text), value);
    return QString(reinterpret_cast<const QChar*>(start), std::end(text) - start);
}

double roundHalfEven(double value) {
    // nearbyint rounds in the current mode, which is to-nearest-even unless
    // someone changed it; do the tie by hand so that never matters.
    double whole = std::floor(value);
    const double diff = value - whole;
    // Ties go to the even side using floor: 2.5 stays 2 and 3.5 becomes 4. -2.5 floors to -3,
    // whose odd remainder lifts it to -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return whole;
}

std::int16_t roundToInt16(double value) {
    if (std::isnan(value)) return 0;
    const double whole = roundHalfEven(value);
    constexpr double low = std::numeric_limits<std::int16_t>::min();
    constexpr double high = std::numeric_limits<std::int16_t>::max();
    // Clamping comes after rounding, so 40000 gives 32767.
    if (whole < low) return std::numeric_limits<std::int16_t>::min();
    if (whole > high) return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(whole);
}

std::int16_t parseInt16(const QString& text) {
    return roundToInt16(numericParse(text));
}

Rgb splitColour(std::int32_t value) {
    // Reading through uint32 makes the shifts work on negative inputs too. 1 + 256 × 2 + 65536 × 3
    // splits into red 1, green 2, blue 3.
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
            static_cast<int>((bits >> 16) & 0xFFu)};
}
