// What `dayvane --list` costs without Qt loaded: the same reading and the same lines, linked
// with the core and the reminder engine alone (failures get a bare reason, not the program's
// messages). A yardstick for list_bench.sh: the least `dayvane --list` can cost, which links no
// Qt either; the difference is the program's command line and its search for its folder.
#include <cstdio>
#include <string>

#include "core/record_table.hpp"
#include "core/settings_file.hpp"
#include "reminders/reminder_list.hpp"
#include "reminders/reminder_text.hpp"

int main(int argc, char* argv[]) {
  using namespace dayvane;
  if (argc != 4) {
    std::fputs("usage: list_without_qt YEAR MONTH DAY\n", stderr);
    return 2;
  }
  const Date today{std::chrono::year(std::stoi(argv[1])), std::chrono::month(std::stoul(argv[2])),
                   std::chrono::day(std::stoul(argv[3]))};
  const FileResult<SettingsRead> settings = loadSettings(kSettingsFileName);
  if (!settings) return std::fputs((settings.reason() + "\n").c_str(), stderr), 1;
  const FileResult<TextLineViews> records = RecordTable::readRecordLines(settings->values.dataFilePath);
  if (!records) return std::fputs((records.reason() + "\n").c_str(), stderr), 1;
  std::string text;
  for (const std::string& line : dueReminderLines(records->lines, today)) text += terminalLine(line) + '\n';
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}
