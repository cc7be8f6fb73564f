#include "core/text_patterns.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "text/unicode_text.hpp"

namespace dayvane {

namespace {

constexpr long long kInt16Min = std::numeric_limits<std::int16_t>::min();
constexpr long long kInt16Max = std::numeric_limits<std::int16_t>::max();
// Whole parts beyond this are out of 16-bit range anyway; saturating keeps the arithmetic safe.
constexpr long long kWholeCap = 1'000'000;

std::string digitsOf(long long magnitude, std::size_t minWidth) {
  std::string digits = std::to_string(magnitude);
  if (digits.size() < minWidth) digits.insert(0, minWidth - digits.size(), '0');
  return digits;
}

std::string withoutBlanks(std::string_view text) {
  std::string kept;
  std::copy_if(text.begin(), text.end(), std::back_inserter(kept), [](char c) { return c != ' '; });
  return kept;
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string at -O3.
std::string joined(std::string_view front, std::string_view back) {
  std::string text(front);
  text += back;
  return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number at the start of a text: sign, digits, optional point and digits.
struct DecimalPrefix {
  bool negative = false;
  long long whole = 0;         // saturated at kWholeCap
  std::string fractionDigits;  // the digits after the point, as written
  std::size_t length = 0;      // characters used; 0 when the text does not start with a number
};

DecimalPrefix readDecimalPrefix(std::string_view text) {
  DecimalPrefix number;
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    number.negative = text[at] == '-';
    ++at;
  }
  std::size_t digitCount = 0;
  for (; at < text.size() && isDigit(text[at]); ++at, ++digitCount) {
    number.whole = std::min(kWholeCap, number.whole * 10 + (text[at] - '0'));
  }
  if (at < text.size() && text[at] == '.') {
    std::size_t afterPoint = at + 1;
    while (afterPoint < text.size() && isDigit(text[afterPoint])) ++afterPoint;
    number.fractionDigits = std::string(text.substr(at + 1, afterPoint - at - 1));
    digitCount += number.fractionDigits.size();
    at = afterPoint;
  }
  number.length = digitCount == 0 ? 0 : at;
  return number;
}

bool anyNonZero(std::string_view digits) {
  return std::any_of(digits.begin(), digits.end(), [](char c) { return c != '0'; });
}

// The magnitude rounded to the nearest whole number, a half going to the even neighbour.
long long roundedHalfToEven(const DecimalPrefix& number) {
  const std::string& fraction = number.fractionDigits;
  if (fraction.empty() || fraction[0] < '5') return number.whole;
  const bool exactHalf = fraction[0] == '5' && !anyNonZero(std::string_view(fraction).substr(1));
  if (exactHalf && number.whole % 2 == 0) return number.whole;
  return number.whole + 1;
}

}  // namespace

std::string zeroFill3(int value) {
  if (value < 0) return joined("-", digitsOf(-static_cast<long long>(value), 2));
  return digitsOf(value, 3);
}

std::string zeroFill3(std::string_view text) { return zeroFill3(leadingNumberValue(text)); }

std::string blankZeroFill2(int value) {
  if (value < 0) return joined(" -", digitsOf(-static_cast<long long>(value), 2));
  return joined(" ", digitsOf(value, 2));
}

std::string rightAlign3(int value) {
  std::string text = std::to_string(value);
  if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
  return text;
}

std::string fitTo30(std::string_view text) { return fitToCharacters(text, 30); }

std::string plainDecimal(int value) { return std::to_string(value); }

std::string signedDecimal(int value) {
  return value < 0 ? std::to_string(value) : joined(" ", std::to_string(value));
}

std::string blanks(std::size_t count) { return std::string(count, ' '); }

std::int16_t leadingNumberValue(std::string_view text) {
  const DecimalPrefix number = readDecimalPrefix(withoutBlanks(text));
  if (number.length == 0) return 0;
  const long long magnitude = roundedHalfToEven(number);
  const long long value = number.negative ? -magnitude : magnitude;
  return static_cast<std::int16_t>(std::clamp(value, kInt16Min, kInt16Max));
}

bool isDecimalNumber(std::string_view text) {
  const std::string kept = withoutBlanks(text);
  const std::size_t length = readDecimalPrefix(kept).length;
  return length != 0 && length == kept.size();
}

std::optional<std::int16_t> strictNumberValue(std::string_view text) {
  const std::string kept = withoutBlanks(text);
  const DecimalPrefix number = readDecimalPrefix(kept);
  if (number.length == 0 || number.length != kept.size()) return std::nullopt;
  // Dropping the fraction toward minus infinity takes a negative number one further down.
  const bool hasFraction = anyNonZero(number.fractionDigits);
  const long long value =
      number.negative ? -number.whole - (hasFraction ? 1 : 0) : number.whole;
  if (value < kInt16Min || value > kInt16Max) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

}  // namespace dayvane
