// An address book of 1000 contacts brought in (read and planned against a list of 200 records),
// and a full list of 1000 records exported to iCalendar.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "core/record_line.hpp"
#include "core/record_table.hpp"
#include "core/text_patterns.hpp"
#include "core/vcard.hpp"
#include "editing/import_plan.hpp"
#include "shell/calendar_export.hpp"

namespace {

using namespace std::chrono;
using namespace dayvane;

// Cards as Evolution and Google write them: folded notes, accented names, birthdays with and
// without a year, every third with an anniversary, every tenth without a date.
std::string addressBook() {
  std::string vcf;
  for (int i = 0; i < 1000; ++i) {
    const Date birthday{sys_days{1940y / January / 1} + days{i * 29}};
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(birthday.year()),
                  static_cast<unsigned>(birthday.month()), static_cast<unsigned>(birthday.day()));
    vcf += "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:contact-" + std::to_string(i) + "\r\n";
    vcf += "FN:Zoë Łukasiewicz-Nummer " + std::to_string(i) + "\r\n";
    vcf += "N:Łukasiewicz-Nummer " + std::to_string(i) + ";Zoë;;;\r\n";
    vcf += "EMAIL;TYPE=INTERNET;TYPE=HOME:person" + std::to_string(i) + "@example.org\r\n";
    if (i % 10 != 9) vcf += std::string(i % 4 == 0 ? "BDAY:--" + std::string(date + 5) : "BDAY:" + std::string(date)) + "\r\n";
    if (i % 3 == 0) vcf += "item1.X-ABDATE:2001-06-0" + std::to_string(1 + i % 9) + "\r\nitem1.X-ABLabel:_$!<Anniversary>!$_\r\n";
    vcf += "NOTE:A note long enough to be folded by the writer\\, as address books do with th\r\n eir notes.\r\n";
    vcf += "END:VCARD\r\n";
  }
  return vcf;
}

RecordTable records(int count) {
  RecordTable table;
  for (int i = 0; i < count; ++i) {
    const Date date{sys_days{1950y / January / 1} + days{i * 37}};
    const int type = i % 10 == 9 ? Disabled : (i % 3 == 0 ? AnnualNoYear : AnnualWithYear);
    table.setSlot(i, buildStoreLine(formatDdMmmYyyy(date), fitTo30("Event number " + std::to_string(i)),
                                    std::to_string(i % 61), type));
  }
  return table;
}

void importAddressBook(benchmark::State& state) {
  const std::string vcf = addressBook();
  const RecordTable list = records(200);
  for (auto _ : state) {
    const FileResult<AddressBook> book = readVCards(vcf);
    ImportPlan plan = planImport(*book, list);
    benchmark::DoNotOptimize(plan);
  }
}
BENCHMARK(importAddressBook)->Unit(benchmark::kMillisecond);

void exportFullList(benchmark::State& state) {
  const RecordTable list = records(RecordTable::kSlots);
  const sys_seconds now{seconds{1'700'000'000}};
  for (auto _ : state) {
    CalendarExport exported = exportCalendar(list, now);
    benchmark::DoNotOptimize(exported);
  }
}
BENCHMARK(exportFullList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
