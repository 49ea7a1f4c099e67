/*
 * Parses float text through fast_float and prints floats by rearranging the digits {fmt} produces.
 * On the way in, Parse adds the range errors that fast_float's saturated results would hide. On
 * the way out, Shortest reduces a finite value to a sign, digits and a decimal point position, and
 * Plain or Scientific lays those out. No state is kept between calls. The writers add no
 * terminating null, so a caller must use the returned end pointer.
 */
#include "engine/core/FloatChars.h"

#include <cmath>
#include <cstring>
#include <string_view>

#define FMT_HEADER_ONLY
#include <fast_float/fast_float.h>
#include <fmt/format.h>

namespace engine {
namespace {

// out is written only on success; on an error the caller's value stays as it was.
template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& out)
{
    T value{};
    const auto res = fast_float::from_chars(first, last, value);
    if (res.ec != std::errc()) return {res.ptr, res.ec};
    // fast_float saturates to infinity or zero where the standard reports the
    // range; "inf" spelled out and a zero mantissa stay values.
    const std::string_view text(first, static_cast<std::size_t>(res.ptr - first));
    // The digits of an overflow such as "1e999" hold no letter i or n, so they tell it apart from
    // a spelled "inf".
    const bool spelled = text.find_first_of("iInN") != std::string_view::npos;
    if (std::isinf(value) && !spelled) return {res.ptr, std::errc::result_out_of_range};
    if (value == T(0)) {
        // Only the mantissa is searched, so "0e5" stays a plain zero while "1e-999", which has a
        // nonzero digit before the e, is a range error.
        const std::size_t e = text.find_first_of("eE");
        if (text.substr(0, e).find_first_of("123456789") != std::string_view::npos)
            return {res.ptr, std::errc::result_out_of_range};
    }
    out = value;
    return {res.ptr, std::errc()};
}

// The shortest round-trip digits (no leading or trailing zeros) and the
// power of ten of the first one: value = 0.d1d2... * 10^(point).
struct Decimal {
    bool negative = false;
    char digits[24] = {};
    int count = 0;
    int point = 0;
};

// The value must be finite, since the letters of "inf" or "nan" would be taken for digits.
// "0.00123" gives digits 123 and point -2; "1.5e+20" gives digits 15 and point 1 + 20 = 21.
template <class T>
Decimal Shortest(T value)
{
    // {fmt}'s default is the shortest round-trip text, fixed or scientific.
    char buf[40];
    char* end = fmt::format_to(buf, "{}", value);
    Decimal d;
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    int point = 0;
    bool seenPoint = false;
    for (; p < end && *p != 'e'; ++p) {
        if (*p == '.') {
            seenPoint = true;
            continue;
        }
        // Leading zeros are not stored, but each one after the decimal point moves the first digit
        // a power of ten down.
        if (d.count == 0 && *p == '0') {
            if (seenPoint) --point;
            continue;
        }
        d.digits[d.count++] = *p;
        if (!seenPoint) ++point;
    }
    int exponent = 0;
    if (p < end) {
        ++p;
        const bool minus = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        for (; p < end; ++p) exponent = exponent * 10 + (*p - '0');
        if (minus) exponent = -exponent;
    }
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
    // Zero has had all its digits skipped, so it gets one '0' here and callers can rely on count
    // being at least 1.
    if (d.count == 0) {
        d.digits[d.count++] = '0';
        point = 1;
        exponent = 0;
    }
    d.point = point + exponent;
    return d;
}

char* Scientific(char* out, const Decimal& d)
{
    if (d.negative) *out++ = '-';
    *out++ = d.digits[0];
    if (d.count > 1) {
        *out++ = '.';
        std::memcpy(out, d.digits + 1, static_cast<std::size_t>(d.count - 1));
        out += d.count - 1;
    }
    // point belongs to 0.d1d2..., while this layout has one digit before the decimal point, hence
    // one less.
    const int e = d.digits[0] == '0' ? 0 : d.point - 1;
    *out++ = 'e';
    *out++ = e < 0 ? '-' : '+';
    const int a = e < 0 ? -e : e;
    if (a >= 100) *out++ = static_cast<char>('0' + a / 100);
    *out++ = static_cast<char>('0' + a / 10 % 10);
    *out++ = static_cast<char>('0' + a % 10);
    return out;
}

template <class T>
char* Plain(char* out, T value)
{
    if (std::isnan(value)) {
        // A NaN compares false with everything, so its sign can only be read from the bit.
        if (std::signbit(value)) *out++ = '-';
        std::memcpy(out, "nan", 3);
        return out + 3;
    }
    if (std::isinf(value)) {
        if (value < 0) *out++ = '-';
        std::memcpy(out, "inf", 3);
        return out + 3;
    }
    const Decimal d = Shortest(value);
    if (d.count == 1 && d.digits[0] == '0') {
        if (d.negative) *out++ = '-';
        *out++ = '0';
        return out;
    }
    const int e = d.point - 1;
    const int a = e < 0 ? -e : e;
    // Both lengths leave out the minus sign, which adds the same to each. 100000 takes 5
    // characters as 1e+05 against 6 fixed, so it goes scientific; 10000 ties at 5 and stays fixed.
    const int sciLength = d.count + (d.count > 1 ? 1 : 0) + 2 + (a >= 100 ? 3 : 2);
    int fixedLength = 0;
    if (d.point >= d.count) fixedLength = d.point;
    else if (d.point > 0) fixedLength = d.count + 1;
    else fixedLength = 2 - d.point + d.count;
    if (sciLength < fixedLength) return Scientific(out, d);

    if (d.negative) *out++ = '-';
    if (d.point >= d.count) {
        // A whole number past the digits prints its exact value, as printf's %f would.
        char buf[400];
        // The sign is already written, so the magnitude is formatted.
        const char* end = fmt::format_to(buf, "{:.0f}", value < 0 ? -value : value);
        std::memcpy(out, buf, static_cast<std::size_t>(end - buf));
        return out + (end - buf);
    }
    if (d.point > 0) {
        std::memcpy(out, d.digits, static_cast<std::size_t>(d.point));
        out += d.point;
        *out++ = '.';
        std::memcpy(out, d.digits + d.point, static_cast<std::size_t>(d.count - d.point));
        return out + (d.count - d.point);
    }
    *out++ = '0';
    *out++ = '.';
    // With point at -2 this writes two zeros, turning digits 123 into 0.00123.
    for (int i = d.point; i < 0; ++i) *out++ = '0';
    std::memcpy(out, d.digits, static_cast<std::size_t>(d.count));
    return out + d.count;
}

} // namespace

std::from_chars_result ParseFloat(const char* first, const char* last, float& out) { return Parse(first, last, out); }
std::from_chars_result ParseFloat(const char* first, const char* last, double& out) { return Parse(first, last, out); }

char* FormatShortest(char* first, float value) { return Plain(first, value); }
char* FormatShortest(char* first, double value) { return Plain(first, value); }

char* FormatShortestScientific(char* first, float value)
{
    // Infinity and NaN have no digits to lay out, so Plain spells them.
    if (!std::isfinite(value)) return Plain(first, value);
    return Scientific(first, Shortest(value));
}

} // namespace engine
