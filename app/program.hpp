#pragma once
// The running program: the document, the settings, the outside world and the windows, each
// window made the first time it is needed and afterwards only shown and hidden. The one place
// that decides what runs: the windows announce what the user did, the connections made here
// route it to the work, and the windows show the outcome themselves.
#include <QObject>
#include <filesystem>
#include <memory>

#include "app/messages_until_end.hpp"
#include "core/error_output.hpp"
#include "core/settings.hpp"
#include "core/view_settings.hpp"
#include "document/document.hpp"
#include "document/document_list_model.hpp"
#include "services/outside.hpp"

#include "online/calendar_server.hpp"
#include "services/password_store.hpp"

namespace dayvane {

class FlashScreen;
class MainWindow;
class EditFlow;
class TimerDialog;
class ImportDialog;
class AddressBookReading;
class OnlinePublisher;
class OnlineCalendarDialog;
struct ImportPlan;

// The user's online calendar server and the keyring that keeps its password; without them the
// program publishes nothing (tests that are not about it). Where there is no keyring, the
// password is asked for through `prompt` at each use.
struct OnlineServices {
  CalendarServer* server = nullptr;
  PasswordStore* passwords = nullptr;
  PasswordPrompt* prompt = nullptr;
};

class Program final : public QObject {
  Q_OBJECT

 public:
  explicit Program(Outside outside, OnlineServices online = {});
  ~Program() override;

  // The start: reads the settings, then shows the flash screen or else the main window, which
  // reads the data file and shows the day's reminders. A failure says why and ends the program.
  void start();
  // Hides every window and ends the program; nothing else runs after it.
  void end(int exitCode);
  bool hasEnded() const { return ended_; }
  // The end of the session (services/session_end.hpp): unsaved changes are saved as Exit saves
  // them, but nothing is asked, since no one may be there to answer, and the program ends
  // either way: 0, or 1 after the reason on `errors`.
  void endSession(const ErrorOutput& errors);

  const Document& document() const { return document_; }
  Document& document() { return document_; }
  const Settings& settings() const { return settings_; }

  // Publishing into the online calendar; nothing without a server.
  OnlinePublisher* publisher() const { return publisher_.get(); }

  // The address book being read for an import; nothing when none is.
  AddressBookReading* addressBookReading() const { return addressBookReading_.get(); }

 private:
  // The main window, made, connected and started on its first use: it reads the data file
  // the settings name. With that failed, the program has ended.
  MainWindow& mainWindow();
  EditFlow& editFlow();
  TimerDialog& timerDialog();
  void showMainWindow();
  // No settings file in either folder: offers to create Dayvane's files in the configuration
  // folder, and starts on them in the edit view. No, or a file not created, ends the program.
  void offerFirstStart();

  // How a save waits for a lock another program holds: in the outside world's pauses, and not
  // at all once the program has ended.
  LockWait lockWait();

  void connectMainWindow(MainWindow& window);

  // The main window's commands.
  void addEvent();
  void editEvent();
  void deleteEvent();
  QString deleteQuestion(int selected) const;
  void openFile();
  void print();
  void importBirthdays();
  void showImportPlan(const std::filesystem::path& file);
  void storeImported();
  void exportCalendar();
  void showImportDialog(const ImportPlan& plan);
  // The online calendar: its dialog and what it asks for, publishing, the address book.
  void showOnlineCalendar();
  void connectToServer(const ServerLogin& login);
  void applyOnlineChoice(bool publishNow);
  void stopPublishing();
  // `atStart`: the reminder view keeps its "Today is" header unless the publish fails or
  // replaced events changed elsewhere. `password`: one just typed, for this publish only.
  void publishOnline(bool atStart = false, std::optional<QString> password = std::nullopt);
  void importFromAddressBook();
  void saveFile();
  void saveFileAs();
  void exitProgram();
  void endByCountdown();
  void chooseTimerLength();
  void chooseDefaultDataFile();
  void toggleFlashScreen();
  void switchSoonestFirst(bool on);
  void showDesktopSetup();
  void switchStartAtLogin(bool on);
  void switchDailyReminder(bool on);
  // The event dialogs' answers.
  void storeAdded(const Event& event);
  void storeChanged(int index, const Event& event);

  bool ended_ = false;
  bool endingSession_ = false;
  MessagesUntilEnd messages_;  // the outside world's, silent once the program has ended
  Outside outside_;
  Document document_;
  DocumentListModel list_{document_};  // what the main window's list shows, and printing prints
  Settings settings_;
  bool settingsReadAgain_ = false;  // by the main window, after the flash screen
  ViewSettings view_;                 // in the working folder
  std::unique_ptr<FlashScreen> flashScreen_;
  std::unique_ptr<MainWindow> mainWindow_;
  std::unique_ptr<EditFlow> editFlow_;
  std::unique_ptr<TimerDialog> timerDialog_;
  std::unique_ptr<AddressBookReading> addressBookReading_;
  std::unique_ptr<ImportDialog> importDialog_;
  OnlineServices online_;
  std::unique_ptr<OnlinePublisher> publisher_;
  bool quietPublish_ = false;  // the start's: only what the user must know reaches the header
  std::unique_ptr<OnlineCalendarDialog> onlineDialog_;  // made anew for each file: it shows that file's plan
};

}  // namespace dayvane
