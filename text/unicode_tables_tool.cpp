// Build-time tool: writes, as C++ source, the character classes the program's text needs at
// every start (display cells, right-to-left letters, combining marks), read from libunistring
// over every code point. The program then looks them up in its own tables and need not load
// libunistring just to lay out a line; the data stays libunistring's, as built against.
// Usage: dayvane-unicode-tables OUT.cpp
#include <unictype.h>
#include <unistring/version.h>
#include <uniwidth.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

// The code points for which `holds` is true, as sorted, disjoint ranges: a C++ array.
std::string rangeArray(const char* name, const std::function<bool(char32_t)>& holds) {
  std::string source = std::string("const CodePointRange ") + name + "[] = {";
  int written = 0;
  for (char32_t first = 0; first <= kLastCodePoint; ++first) {
    if (!holds(first)) continue;
    char32_t last = first;
    while (last < kLastCodePoint && holds(last + 1)) ++last;
    char range[40];
    std::snprintf(range, sizeof range, "%s{0x%04X, 0x%04X},", written++ % 4 == 0 ? "\n    " : " ",
                  static_cast<unsigned>(first), static_cast<unsigned>(last));
    source += range;
    first = last;
  }
  return source + "\n};\n";
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.cpp\n", argv[0]);
    return 2;
  }
  std::string source =
      "// Made at build time by dayvane-unicode-tables from libunistring " +
      std::to_string(_libunistring_version >> 16) + "." + std::to_string((_libunistring_version >> 8) & 0xFF) + "." +
      std::to_string(_libunistring_version & 0xFF) +
      ": do not edit.\n#include \"text/unicode_tables.hpp\"\n\nnamespace dayvane {\n\nnamespace {\n\n";
  source += rangeArray("kNoCells", [](char32_t c) { return uc_width(c, "UTF-8") == 0; });
  source += rangeArray("kTwoCells", [](char32_t c) { return uc_width(c, "UTF-8") == 2; });
  source += rangeArray("kRightToLeft", [](char32_t c) {
    const int bidi = uc_bidi_category(c);
    return bidi == UC_BIDI_R || bidi == UC_BIDI_AL;
  });
  source += rangeArray("kMarks", [](char32_t c) { return uc_is_general_category(c, UC_CATEGORY_M); });
  source +=
      "\n}  // namespace\n\n"
      "const std::span<const CodePointRange> noCellCharacters = kNoCells;\n"
      "const std::span<const CodePointRange> twoCellCharacters = kTwoCells;\n"
      "const std::span<const CodePointRange> rightToLeftCharacters = kRightToLeft;\n"
      "const std::span<const CodePointRange> markCharacters = kMarks;\n"
      "\n}  // namespace dayvane\n";
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out || std::fwrite(source.data(), 1, source.size(), out) != source.size() || std::fclose(out) != 0) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
