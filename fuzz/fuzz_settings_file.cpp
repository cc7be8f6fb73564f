// The settings file: read it, and what was read writes back and reads again the same.
#include <cstdlib>

#include "core/settings_file.hpp"
#include "fuzz/input_file.hpp"

using namespace dayvane;

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::InputFile input("dayvane.ini");
  const std::optional<SettingsRead> read = readSettings(input.write(data, size));
  if (!read) return 0;
  check(read->lines[0].empty());

  check(writeCurrentSettings(input.path(), read->values));
  const std::optional<SettingsRead> again = readSettings(input.path());
  check(again.has_value());
  check(again->values.dataFilePath == read->values.dataFilePath);
  check(again->values.timerLength == read->values.timerLength);
  check(again->values.flashScreen == read->values.flashScreen);
  return 0;
}
