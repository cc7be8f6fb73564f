// vCard files: the reader is our own (Debian 12 has no address-book library for Qt 6), so
// anything in a .vcf must give dates or a reason, never a crash, a hang or a lie about counts.
#include <cstdlib>
#include <string_view>

#include "core/vcard.hpp"
#include "fuzz/check.hpp"

using namespace dayvane;
using fuzzing::check;

namespace {

// What the list and the import dialog show must be well-formed UTF-8.
bool isUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The progress a long read reports runs from 0 to 1 and never back.
  double lastShare = 0;
  const FileResult<AddressBook> book = readVCards(bytes, [&lastShare](double share) {
    check(share >= lastShare && share <= 1);
    lastShare = share;
    return true;
  });
  if (!book) {
    check(!book.reason().empty());
    return 0;
  }
  check(book->contactsWithoutDate >= 0 && book->contactsWithoutDate <= book->contacts);
  // At most a birthday and an anniversary for each contact with a date; a date with a label of
  // its own ("Wedding") comes beside them, and carries that label.
  std::size_t birthdaysAndAnniversaries = 0;
  for (const ContactDate& date : book->dates) {
    if (date.kind == ContactDateKind::Other)
      check(!date.label.empty() && isUtf8(date.label));
    else
      ++birthdaysAndAnniversaries;
  }
  check(birthdaysAndAnniversaries <= 2 * static_cast<std::size_t>(book->contacts - book->contactsWithoutDate));
  for (const ContactDate& date : book->dates) {
    check(isUtf8(date.name) && isUtf8(date.value));
    check(date.date.has_value() == date.whyNoDate.empty());
    if (date.date) check(date.date->month <= 99 && date.date->day <= 99 && date.date->year.value_or(0) <= 9999);
  }
  return 0;
}
