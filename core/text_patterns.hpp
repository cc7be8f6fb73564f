#pragma once
// The number and text patterns every list line, record line and label is built from.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dayvane {

// "000": at least three digits, zero-filled on the left (5 -> "005"). A negative number keeps
// its minus sign in front and is zero-filled to three characters in all (-4 -> "-04").
std::string zeroFill3(int value);
// "000" applied to a text: the text's leading-number value through the pattern (" 7" -> "007").
std::string zeroFill3(std::string_view text);

// " 00": a blank, then at least two digits (5 -> " 05", 120 -> " 120").
std::string blankZeroFill2(int value);

// "@@@": the decimal text right-aligned in three positions; a wider number is written whole.
std::string rightAlign3(int value);

// "!" and thirty "@": exactly thirty characters (code points: the text comes composed, NFC),
// blank-filled on the right; a longer text keeps its first thirty characters.
std::string fitTo30(std::string_view text);

std::string plainDecimal(int value);   // 5 -> "5", -5 -> "-5"
std::string signedDecimal(int value);  // 1 -> " 1", -5 -> "-5"
std::string blanks(std::size_t count);

// Blanks anywhere are ignored; the longest leading decimal number (sign, digits, point,
// digits) is taken, rounded half to even; no number gives 0. Out of 16-bit range: clamped.
std::int16_t leadingNumberValue(std::string_view text);

// The whole text, blanks aside, must be a decimal number (sign, digits, optional point and
// digits; no exponent). The fraction is dropped toward minus infinity (-3.5 -> -4); a result
// outside the 16-bit range, or any other text, gives nothing.
std::optional<std::int16_t> strictNumberValue(std::string_view text);
// Whether the whole text, blanks aside, is written as such a decimal number, of any size: tells
// a number out of range from a text that is no number at all.
bool isDecimalNumber(std::string_view text);

}  // namespace dayvane
