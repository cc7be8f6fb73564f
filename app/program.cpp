#include "app/program.hpp"

#include <QTimer>
#include <cerrno>
#include <system_error>

#include "exchange/calendar_exchange.hpp"
#include "front/first_start.hpp"
#include "front/installed_examples.hpp"
#include "front/settings_folder.hpp"
#include "core/settings_file.hpp"
#include "editing/edit_flow.hpp"
#include "editing/edit_messages.hpp"
#include "exchange/import_dialog.hpp"
#include "exchange/import_plan.hpp"
#include "app/online_publisher.hpp"
#include "preferences/online_calendar_dialog.hpp"
#include "core/vcard.hpp"
#include "preferences/settings_commands.hpp"
#include "preferences/timer_dialog.hpp"
#include "document/data_file_commands.hpp"
#include "document/data_file_in_use.hpp"
#include "document/failure_report.hpp"
#include "document/file_text.hpp"
#include "windows/flash_screen.hpp"
#include "windows/main_window.hpp"
#include "printing/printing.hpp"

namespace dayvane {

namespace {
template <class Window, class Make>
Window& made(std::unique_ptr<Window>& slot, Make make) {
  if (!slot) slot = make();
  return *slot;
}

void hideIfMade(QWidget* window) {
  if (window) window->hide();
}

// The configuration home is the folder that holds the configuration folder, dayvane/.
DesktopSetupPlaces desktopSetupPlaces(const Outside& outside) {
  const std::filesystem::path& config = outside.firstRun.configDirectory;
  return {config.empty() ? config : config.parent_path(),
          outside.program.empty() ? runningProgram() : outside.program, outside.workingFolder.path()};
}

// A start that found no settings file, with none in the configuration folder either, may
// offer to create them there: the configuration folder is known, and no file stands where it
// or a folder above it would have to be made.
bool mayOfferFirstStart(const FileFailure& readFailure, const FirstRun& firstRun) {
  const std::filesystem::path& config = firstRun.configDirectory;
  if (readFailure != systemFailure(ENOENT) || config.empty() || settingsFileIn(config) != SettingsFileThere::No)
    return false;
  std::error_code error;
  for (std::filesystem::path up = config; !up.empty() && up != up.parent_path(); up = up.parent_path())
    if (std::filesystem::exists(up, error)) return std::filesystem::is_directory(up, error);
  return true;
}

Outside withMessages(const Outside& outside, MessageBoxes& messages) {
  return Outside{outside.clock,       messages,    outside.fileDialogs, outside.printDialog,
                 outside.printer,     outside.programEnd, outside.userSystemd, outside.workingFolder,
                 outside.firstRun,    outside.pause,      outside.program,     outside.progressAfter,
                 outside.moduleFolder};
}
}  // namespace

Program::Program(Outside outside, OnlineServices online)
    : messages_(outside.messages, ended_),
      outside_(withMessages(outside, messages_)),
      document_(outside.workingFolder),
      settings_([&folder = outside.workingFolder] { return folder.settingsFile(); }),
      view_([&folder = outside.workingFolder] { return folder.path() / kViewSettingsFileName; }) {
  document_.setLockWait(lockWait());
  document_.setIdentityFile(kIdentityFileName);  // in the working folder, wherever it is then
  settings_.setLockWait(lockWait());
  view_.setLockWait(lockWait());
  online_ = online;
  if (online_.server && online_.passwords) {
    publisher_ = std::make_unique<OnlinePublisher>(*online_.server, *online_.passwords, outside.workingFolder,
                                                   online_.prompt);
    connect(publisher_.get(), &OnlinePublisher::statusChanged, this, [this](const QString& status) {
      if (quietPublish_ && (status == publishing::kPublishing || status == publishing::kPublished)) return;
      if (mainWindow_ && !ended_) mainWindow_->showStatus(status);
    });
    connect(publisher_.get(), &OnlinePublisher::finished, this, [this] { quietPublish_ = false; });
    // Every successful save brings the online calendar in line with the file: once the save's
    // own work is done and its header shown.
    connect(&document_, &Document::saved, this, [this] { publishOnline(); }, Qt::QueuedConnection);
  }
}

Program::~Program() = default;

LockWait Program::lockWait() {
  return LockWait{LockWait::kBound, [this](std::chrono::milliseconds moment) {
                    if (!ended_) outside_.pause.wait(moment);
                    return !ended_;
                  }};
}

void Program::start() {
  if (const FileDone read = settings_.load(); !read) {
    if (mayOfferFirstStart(read.failure(), outside_.firstRun)) {
      offerFirstStart();
      return;
    }
    outside_.messages.reportFailure(
        QStringLiteral("Dayvane.ini not found"),
        settingsFileNotReadAtStart(settings_.file(), reasonText(read.failure()), outside_.firstRun));
    end(1);
    return;
  }
  if (!settings_.flashScreen()) {
    showMainWindow();
    return;
  }
  // The settings are read again as the main window comes: the user may have changed them
  // while the flash screen showed.
  settingsReadAgain_ = true;
  flashScreen_ = std::make_unique<FlashScreen>();
  connect(flashScreen_.get(), &FlashScreen::continued, this, [this] {
    if (!ended_) showMainWindow();
  });
  flashScreen_->show();
}

void Program::offerFirstStart() {
  const std::filesystem::path config = outside_.firstRun.configDirectory;
  if (outside_.messages.askYesNo(QStringLiteral("Dayvane.ini not found"), Answer::Yes,
                                 firstStartQuestion(outside_.workingFolder.path(), outside_.firstRun)) != Answer::Yes) {
    end(1);
    return;
  }
  if (const std::optional<FirstStartFailure> failed = createFirstStartFiles(config)) {
    outside_.messages.reportFailure(QStringLiteral("Dayvane's files not created"),
                                    fromPathText(failed->path.string()) + QStringLiteral(" could not be created.\n") +
                                        QString::fromStdString(failed->reason));
    end(1);
    return;
  }
  // From here on the program works in the configuration folder, as a later start will; the
  // process too, so that file dialogs open there. dayvane.ini and the files beside it are
  // asked of the working folder at each use.
  outside_.workingFolder.moveTo(config);
  if (const FileDone read = settings_.load(); !read) {
    outside_.messages.reportFailure(QStringLiteral("Dayvane.ini not found"),
                                    fileNotRead(FileKind::Settings, settings_.file(), reasonText(read.failure())));
    end(1);
    return;
  }
  showMainWindow();
  if (ended_) return;
  mainWindow().showEvents();
  mainWindow().focusAddButton();
}

void Program::end(int exitCode) {
  if (ended_) return;
  ended_ = true;
  if (mainWindow_) mainWindow_->stopCountdown(false);
  hideIfMade(timerDialog_.get());
  addressBookReading_.reset();  // stops a reading that is still going on
  hideIfMade(importDialog_.get());
  hideIfMade(onlineDialog_.get());
  if (editFlow_) editFlow_->hideAll();
  hideIfMade(mainWindow_.get());
  hideIfMade(flashScreen_.get());
  outside_.programEnd.endProgram(exitCode);
}

void Program::showMainWindow() {
  MainWindow& window = mainWindow();
  if (!ended_) window.show();
}

MainWindow& Program::mainWindow() {
  if (mainWindow_) return *mainWindow_;
  mainWindow_ = std::make_unique<MainWindow>(document_, list_, settings_, outside_.clock);
  MainWindow& window = *mainWindow_;
  connectMainWindow(window);
  window.showStarting();
  if (const FileDone read = settingsReadAgain_ ? settings_.load() : done(); !read) {
    outside_.messages.reportFailure(
        QStringLiteral("Dayvane.ini not found"),
        settingsFileNotReadAtStart(settings_.file(), reasonText(read.failure()), outside_.firstRun));
    end(1);
    return window;
  }
  // The reminders come in the order the user chose, from the first showing on.
  view_.load();
  const ReminderOrder order = view_.soonestFirst() ? ReminderOrder::SoonestFirst : ReminderOrder::File;
  list_.setReminderOrder(order);
  window.showReminderOrder(order);
  // The settings file was read: it is the data file it names that failed, and the message says so.
  if (const FileDone opened = document_.open(dataFileName(settings_)); !opened) {
    outside_.messages.reportFailure(kFileNotOpened, namedDataFileNotRead(document_.locationOf(dataFileName(settings_)),
                                                                         settings_.file(), reasonText(opened.failure())));
    end(1);
    return window;
  }
  window.showFlashScreenSetting();
  window.showReminders();
  // At start, in the background once the window shows, when a calendar is set up.
  QTimer::singleShot(0, this, [this] { publishOnline(/*atStart=*/true); });
  return window;
}

void Program::connectMainWindow(MainWindow& window) {
  const auto on = [this, &window](void (MainWindow::*announced)(), void (Program::*command)()) {
    connect(&window, announced, this, command);
  };
  on(&MainWindow::addEventRequested, &Program::addEvent);
  on(&MainWindow::editEventRequested, &Program::editEvent);
  on(&MainWindow::deleteEventRequested, &Program::deleteEvent);
  on(&MainWindow::saveFileRequested, &Program::saveFile);
  on(&MainWindow::saveFileAsRequested, &Program::saveFileAs);
  on(&MainWindow::openFileRequested, &Program::openFile);
  on(&MainWindow::printRequested, &Program::print);
  on(&MainWindow::importBirthdaysRequested, &Program::importBirthdays);
  on(&MainWindow::exportCalendarRequested, &Program::exportCalendar);
  on(&MainWindow::onlineCalendarRequested, &Program::showOnlineCalendar);
  on(&MainWindow::addressBookImportRequested, &Program::importFromAddressBook);
  on(&MainWindow::exitRequested, &Program::exitProgram);
  on(&MainWindow::countdownReachedZero, &Program::endByCountdown);
  on(&MainWindow::timerLengthRequested, &Program::chooseTimerLength);
  on(&MainWindow::defaultDataFileRequested, &Program::chooseDefaultDataFile);
  on(&MainWindow::flashScreenToggleRequested, &Program::toggleFlashScreen);
  connect(&window, &MainWindow::soonestFirstRequested, this, &Program::switchSoonestFirst);
  on(&MainWindow::settingsMenuOpening, &Program::showDesktopSetup);
  connect(&window, &MainWindow::startAtLoginRequested, this, &Program::switchStartAtLogin);
  connect(&window, &MainWindow::dailyReminderRequested, this, &Program::switchDailyReminder);
}

EditFlow& Program::editFlow() {
  return made(editFlow_, [this] {
    auto flow = std::make_unique<EditFlow>(outside_.clock, outside_.messages);
    connect(flow.get(), &EditFlow::addAnswered, this, &Program::storeAdded);
    connect(flow.get(), &EditFlow::changeAnswered, this, &Program::storeChanged);
    connect(flow.get(), &EditFlow::closedWithoutEvent, this, [this] { mainWindow().show(); });
    return flow;
  });
}

TimerDialog& Program::timerDialog() {
  return made(timerDialog_, [this] {
    auto dialog = std::make_unique<TimerDialog>();
    connect(dialog.get(), &TimerDialog::lengthChosen, this, [this](std::int16_t length) {
      applyTimerLength(settings_, outside_.messages, length);
      mainWindow().showReminders();
    });
    connect(dialog.get(), &TimerDialog::cancelled, this, [this] { mainWindow().showReminders(); });
    return dialog;
  });
}

// A selected line below the last event holds none: it counts as nothing selected.
void Program::editEvent() {
  MainWindow& window = mainWindow();
  const int selected = window.selectedLine();
  if (selected < 0 || selected >= document_.count()) {
    outside_.messages.inform(QStringLiteral("Please select a record to edit"));
    return;
  }
  EditFlow& flow = editFlow();
  window.hide();
  flow.change(selected, document_.event(selected));
}

void Program::addEvent() {
  MainWindow& window = mainWindow();
  if (document_.isFull()) {
    outside_.messages.inform(eventListFullMessage());
    return;
  }
  EditFlow& flow = editFlow();
  window.hide();
  flow.add();
}

void Program::storeAdded(const Event& event) {
  // The list may have filled while the dialog was open.
  if (!document_.add(event)) {
    outside_.messages.inform(eventListFullMessage());
    return;
  }
  editFlow().finishEntry();
  mainWindow().showOutcome(QStringLiteral("Event Added"));
}

void Program::storeChanged(int index, const Event& event) {
  document_.replace(index, event);
  editFlow().finishEntry();
  mainWindow().showOutcome(QStringLiteral("Event Changed"));
}

// The question names the event it deletes, its date and text as the edit view shows them (a
// type-2 date without its year), since the message box may cover the selected line.
QString Program::deleteQuestion(int selected) const {
  QString question = QStringLiteral("Do you really want to delete the selected event?");
  if (selected >= document_.count()) return question;  // a blank line below the last event
  const Event event = document_.event(selected);
  const QString date = fromFileText(event.listLine()).left(11).trimmed();
  QString text = fromFileText(event.text);
  while (text.endsWith(QLatin1Char(' '))) text.chop(1);
  return question + QStringLiteral("\n\n") + date + QStringLiteral("  ") + text;
}

void Program::deleteEvent() {
  MainWindow& window = mainWindow();
  const int selected = window.selectedLine();
  if (selected < 0) {
    outside_.messages.inform(QStringLiteral("Please select a record to delete"));
    return;
  }
  // No is the default: the selection moves on to the next event, so a second Enter must not
  // delete that one too.
  if (outside_.messages.askYesNo(deleteQuestion(selected), Answer::No) != Answer::Yes) return;
  window.showOutcome(QStringLiteral("Event Deleted"));
  document_.remove(selected);
}

void Program::saveFile() { dayvane::saveFile(document_, outside_.messages); }

void Program::saveFileAs() { dayvane::saveFileAs(document_, outside_); }

void Program::openFile() {
  MainWindow& window = mainWindow();
  if (!offerToSaveChanges(document_, outside_.messages)) return;
  window.showOpening();
  if (openChosenDataFile(document_, outside_)) window.showReminders();
}

void Program::print() {
  printListLines(list_.lines(), outside_.clock.today(), fromPathText(document_.fileName()),
                 outside_.printDialog, outside_.printer);
}

// The file is read in a thread of its own, so the windows stay free; the import dialog comes
// when it is done. Both dialogs are modal but run no loop of their own: their answers come
// back through signals.
void Program::importBirthdays() {
  if (addressBookReading_) return;  // one import at a time
  const std::optional<std::filesystem::path> file = chooseAddressBookFile(document_, outside_, view_.importFolder());
  if (!file) return;
  // Only a convenience for the next import: a view.ini that cannot be written is not worth a
  // message in the middle of this one.
  (void)view_.setImportFolder(file->parent_path());
  addressBookReading_ = std::make_unique<AddressBookReading>(addressBookWork(*file, document_.records()),
                                                             mainWindow_.get(), outside_.progressAfter);
  connect(addressBookReading_.get(), &AddressBookReading::finished, this, [this, file = *file] {
    showImportPlan(file);
  });
}

void Program::showImportPlan(const std::filesystem::path& file) {
  // The reading is over; it is deleted once its signal has returned.
  AddressBookReading* reading = addressBookReading_.release();
  reading->deleteLater();
  if (ended_ || !reading->result()) return;  // cancelled
  const FileResult<ImportPlan>& read = *reading->result();
  if (!read) {
    reportAddressBookNotRead(file, read.failure(), outside_.messages);
    return;
  }
  showImportDialog(read.value());
}

void Program::showImportDialog(const ImportPlan& plan) {
  importDialog_ = std::make_unique<ImportDialog>(plan);
  importDialog_->setWindowModality(Qt::ApplicationModal);
  connect(importDialog_.get(), &QDialog::finished, this, &Program::storeImported);
  importDialog_->show();
}

void Program::storeImported() {
  const std::optional<ImportChoice> choice = importDialog_->choice();
  if (!choice || choice->events.empty()) return;
  const int first = document_.count();
  if (!document_.add(importedEvents(*choice))) {
    outside_.messages.inform(eventListFullMessage());
    return;
  }
  MainWindow& window = mainWindow();
  const int added = static_cast<int>(choice->events.size());
  window.showOutcome(eventsImportedHeader(added));
  window.revealLines(first, added);
  if (choice->leftOut > 0) outside_.messages.inform(leftOutAtLimitMessage(choice->leftOut));
}

void Program::exportCalendar() {
  exportCalendarFile(document_, settings_, outside_);
}

void Program::publishOnline(bool atStart, std::optional<QString> password) {
  if (!publisher_ || ended_) return;
  quietPublish_ = atStart;
  // Built only when a calendar is set up: otherwise the calendar export module is not even loaded.
  publisher_->publish(
      [this] { return publishedResources(outside_.moduleFolder, document_.records(), document_.identities()); },
      std::move(password));
}

void Program::showOnlineCalendar() {
  if (!publisher_) return;
  if (!onlineDialog_) {
    onlineDialog_ = std::make_unique<OnlineCalendarDialog>();
    onlineDialog_->setWindowModality(Qt::ApplicationModal);
    connect(onlineDialog_.get(), &OnlineCalendarDialog::connectRequested, this, &Program::connectToServer);
    connect(onlineDialog_.get(), &OnlineCalendarDialog::chosen, this, [this] { applyOnlineChoice(false); });
    connect(onlineDialog_.get(), &OnlineCalendarDialog::publishNowRequested, this, [this] { applyOnlineChoice(true); });
    connect(onlineDialog_.get(), &OnlineCalendarDialog::stopPublishingRequested, this, &Program::stopPublishing);
  }
  const OnlineSettings settings = readOnlineSettings(publisher_->settingsFile());
  if (settings.user.isEmpty()) {
    onlineDialog_->open(settings, {});
    return;
  }
  // The password known for them, when the keyring has it.
  publisher_->keptPassword(settings, [this, settings](std::optional<QString> password, QString) {
    if (!ended_) onlineDialog_->open(settings, password.value_or(QString()));
  });
}

void Program::connectToServer(const ServerLogin& login) {
  online_.server->discover(login, [this](std::variant<ServerDiscovery, ServerFailure> answer) {
    if (ended_ || !onlineDialog_) return;
    if (const auto* failed = std::get_if<ServerFailure>(&answer))
      onlineDialog_->showStatus(failed->reason);
    else
      onlineDialog_->showDiscovery(std::get<ServerDiscovery>(answer));
  });
}

// OK and "Publish now": the calendar made when a new one was chosen, the settings written, the
// password kept in the keyring (without one, it is asked for at each later publish), and a
// publish with the password typed.
void Program::applyOnlineChoice(bool publishNow) {
  std::optional<OnlineChoice> choice = onlineDialog_->choice();
  if (!choice) return;
  const ServerLogin login{choice->settings.server, choice->settings.user, choice->password};
  const auto keep = [this, login, publishNow](OnlineSettings settings) {
    if (const FileDone written = writeOnlineSettings(publisher_->settingsFile(), settings); !written) {
      onlineDialog_->showStatus(QStringLiteral("online.ini not written: ") +
                                reasonText(written.failure()));
      return;
    }
    online_.passwords->store(passwordKeyOf(settings), login.password, [this, login](PasswordAnswer answer) {
      if (ended_) return;
      if (answer.status == PasswordAnswer::Status::Done) return;
      if (answer.status == PasswordAnswer::Status::NoSecretService)
        onlineDialog_->showStatus(QStringLiteral("No keyring to keep the password: it is asked for at each publish"));
      else if (answer.status == PasswordAnswer::Status::Unavailable)
        onlineDialog_->showStatus(QStringLiteral("The password was not kept: ") + answer.reason);
      else
        onlineDialog_->showStatus(QStringLiteral("The keyring did not keep the password: ") + answer.reason);
    });
    if (publishNow || onlineDialog_->isHidden()) publishOnline(false, login.password);
  };
  if (!choice->newCalendar) {
    keep(choice->settings);
    return;
  }
  online_.server->createCalendar(
      login, choice->calendarHome, OnlineCalendarDialog::kNewCalendarName,
      [this, settings = choice->settings, keep](std::variant<ServerCollection, ServerFailure> answer) mutable {
        if (ended_) return;
        if (const auto* failed = std::get_if<ServerFailure>(&answer)) {
          onlineDialog_->showStatus(QStringLiteral("The calendar was not made: ") + failed->reason);
          onlineDialog_->show();
          return;
        }
        const ServerCollection& made = std::get<ServerCollection>(answer);
        onlineDialog_->addMadeCalendar(made);
        settings.calendar = made.url;
        keep(settings);
      });
}

void Program::stopPublishing() {
  OnlineSettings settings = readOnlineSettings(publisher_->settingsFile());
  if (!settings.publishes()) return;
  if (outside_.messages.askYesNo(QStringLiteral("Remove every event Dayvane published from the online calendar?"),
                                 Answer::No) != Answer::Yes)
    return;
  const std::optional<ServerLogin> login = onlineDialog_->login();
  if (!login) return;
  online_.server->unpublish(*login, settings.calendar,
                            [this, settings](std::variant<PublishOutcome, ServerFailure> answer) mutable {
                              if (ended_) return;
                              if (const auto* failed = std::get_if<ServerFailure>(&answer)) {
                                onlineDialog_->showStatus(QStringLiteral("Not removed: ") + failed->reason);
                                return;
                              }
                              settings.calendar.clear();
                              (void)writeOnlineSettings(publisher_->settingsFile(), settings);
                              onlineDialog_->showStatus(QStringLiteral("Publishing stopped"));
                              if (mainWindow_) mainWindow_->showStatus(QStringLiteral("Publishing stopped"));
                            });
}

// File > Import Birthdays from A&ddress Book: the cards with a date, in the same preview as a
// file's.
void Program::importFromAddressBook() {
  if (!publisher_) return;
  const OnlineSettings settings = readOnlineSettings(publisher_->settingsFile());
  if (settings.addressBook.isEmpty()) {
    outside_.messages.inform(QStringLiteral("Choose an address book in Settings > Online Calendar… first"));
    return;
  }
  mainWindow().showStatus(QStringLiteral("Reading the address book…"));
  publisher_->findPassword(settings, [this, settings](std::optional<QString> password, QString failure) {
    if (ended_) return;
    if (!password) {
      mainWindow().showStatus(QStringLiteral("Address book not read: ") + failure);
      return;
    }
    online_.server->fetchBirthdayCards(
        ServerLogin{settings.server, settings.user, *password}, settings.addressBook,
        [this](std::variant<std::string, ServerFailure> answer) {
          if (ended_) return;
          if (const auto* failed = std::get_if<ServerFailure>(&answer)) {
            mainWindow().showStatus(QStringLiteral("Address book not read: ") + failed->reason);
            return;
          }
          const FileResult<AddressBook> book = readVCards(std::get<std::string>(answer));
          if (!book) {
            mainWindow().showStatus(QStringLiteral("Address book not read: ") +
                                    reasonText(book.failure()));
            return;
          }
          mainWindow().showStatus(QStringLiteral("Address book read"));
          showImportDialog(planImport(*book, document_.records()));
        });
  });
}

void Program::exitProgram() {
  if (ended_) return;
  if (mayExit(document_, outside_.messages)) end(0);
}

// It may come while a save waits for a lock (in a pause of that wait): its own save waits as
// long at most, and once the program has ended the waiting save gives up and says nothing.
void Program::endSession(const ErrorOutput& errors) {
  if (ended_ || endingSession_) return;
  endingSession_ = true;
  end(saveAtSessionEnd(document_, errors) ? 0 : 1);
}

// Unsaved changes are saved as Exit saves them, then the program ends. A save that fails (or
// is refused over another program's change) keeps the program open with the countdown
// stopped, and says why.
void Program::endByCountdown() {
  if (document_.isModified()) {
    if (const FileDone saved = saveIntoFileInUse(document_, outside_.messages); !saved) {
      mainWindow().stopCountdown();
      reportFileNotSaved(outside_.messages, document_, document_.fileName(), saved.failure());
      return;
    }
  }
  end(0);
}

void Program::chooseTimerLength() {
  timerDialog().open(settings_.timerLength());
}

void Program::chooseDefaultDataFile() {
  if (dayvane::chooseDefaultDataFile(document_, settings_, outside_)) mainWindow().showReminders();
}

void Program::toggleFlashScreen() {
  // The setting changes even when its line cannot be written, and the caption follows it.
  applyFlashScreen(settings_, outside_.messages, !settings_.flashScreen());
  mainWindow().showFlashScreenSetting();
}

void Program::switchSoonestFirst(bool on) {
  applySoonestFirst(view_, outside_.messages, on);
  mainWindow().showReminderOrder(on ? ReminderOrder::SoonestFirst : ReminderOrder::File);
}

// The check marks follow the files on disk, which the user or the desktop may change meanwhile.
void Program::showDesktopSetup() {
  const DesktopSetupPlaces places = desktopSetupPlaces(outside_);
  mainWindow().showDesktopSetup(startsAtLogin(places), remindsDaily(places));
}

void Program::switchStartAtLogin(bool on) {
  applyStartAtLogin(desktopSetupPlaces(outside_), outside_.messages, on);
  showDesktopSetup();
}

void Program::switchDailyReminder(bool on) {
  applyDailyReminder(desktopSetupPlaces(outside_), outside_.userSystemd, outside_.messages, on);
  showDesktopSetup();
}

}  // namespace dayvane
