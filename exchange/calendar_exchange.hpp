#pragma once
// Dates carried in and out of the program: an address book's birthdays read into an import
// plan, and the records written out as an iCalendar file. The dialogs and messages come from the
// outside world; what the main window shows afterwards is the program's to decide.
#include <QString>
#include <optional>
#include <vector>

#include "core/event.hpp"
#include "exchange/address_book_reading.hpp"
#include "exchange/import_dialog.hpp"

namespace dayvane {

class Document;
class MessageBoxes;
class Settings;
struct Outside;

// The folder the address book's file dialog opens in: the one last imported from, else the
// downloads folder, else the home folder, each only while it is a folder. Never the folder the
// program runs in, the settings folder, where no address book is kept.
QString addressBookFolder(const std::filesystem::path& lastImportedFrom, const QString& downloads, const QString& home);

// "&Import Birthdays…" up to the reading: asks for a vCard file, the dialog open in
// addressBookFolder; nothing when the user cancelled.
std::optional<std::filesystem::path> chooseAddressBookFile(const Document& document, Outside& outside,
                                                           const std::filesystem::path& lastImportedFrom);
// The reading of that file and the plan of its dates against `records` (the document's events
// as the import starts), for a thread of its own.
AddressBookReading::Work addressBookWork(std::filesystem::path file, RecordTable records);
// "File not opened" with the path and the reason.
void reportAddressBookNotRead(const std::filesystem::path& file, const FileFailure& failure, MessageBoxes& messages);

// The events the user kept, as they will be stored.
std::vector<Event> importedEvents(const ImportChoice& choice);

// What the list says after an import: "1 Event Imported", "12 Events Imported".
QString eventsImportedHeader(int count);
// Said when the list's 1000 records left some of the checked events out.
QString leftOutAtLimitMessage(int leftOut);

// "&Export Calendar…": asks for the .ics file (the data file's name, in the documents folder),
// writes every reminded record into it and says how many went where, or why nothing did. The
// data file in use, the settings file and the data file they name are never written over. The
// writing is done by the calendar export module in `outside.moduleFolder`, loaded here the first
// time: one that cannot be loaded is "Calendar not exported", with why, before anything is asked.
void exportCalendarFile(const Document& document, const Settings& settings, Outside& outside);

}  // namespace dayvane
