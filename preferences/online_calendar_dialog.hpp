#pragma once
// Settings > Online Calendar…: the server's address, the user and the password; "Connect" shows
// what the server holds (or its reason), then the calendar to publish into ("New calendar
// 'Dayvane'" first and chosen), the address book to import birthdays from, "Publish now" and
// "Stop publishing". It takes the settings in and hands the user's choice back; the program does
// the talking to the server and tells the dialog what came of it.
#include <QDialog>
#include <optional>

#include "online/calendar_server.hpp"
#include "services/online_settings.hpp"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dayvane {

// What the dialog hands back.
struct OnlineChoice {
  OnlineSettings settings;  // with an empty calendar where a new one is to be made
  QString password;
  bool newCalendar = false;  // "New calendar 'Dayvane'": made in `calendarHome` first
  QUrl calendarHome;
};

// "https://", or "http://" to this computer only: the reason another address is refused, else
// nothing.
std::optional<QString> refusedAddress(const QUrl& server);

class OnlineCalendarDialog : public QDialog {
  Q_OBJECT

 public:
  static inline const QString kNewCalendarName = QStringLiteral("Dayvane");

  OnlineCalendarDialog();

  // Shows the dialog on the settings in force and the password known for them (may be empty).
  void open(const OnlineSettings& settings, const QString& password);
  // The login as typed, once its address is one the program may send a password to.
  std::optional<ServerLogin> login();
  // What Connect found: the calendars and address books to choose from.
  void showDiscovery(const ServerDiscovery& found);
  // The new calendar, once made, is the one chosen: "Publish now" again publishes into it.
  void addMadeCalendar(const ServerCollection& made);
  // A line of what is going on, or why it did not happen.
  void showStatus(const QString& text);
  QString status() const;

  // The choice as it stands; nothing before a connection found the server.
  std::optional<OnlineChoice> choice() const;

 signals:
  void connectRequested(const ServerLogin& login);
  void publishNowRequested();
  void stopPublishingRequested();
  // OK, with a connection made: choice() holds the answer.
  void chosen();

 private:
  void askToConnect();
  void setChoosing(bool enabled);

  OnlineSettings current_;
  std::optional<ServerDiscovery> found_;
  QLineEdit* server_ = nullptr;
  QLineEdit* user_ = nullptr;
  QLineEdit* password_ = nullptr;
  QPushButton* connect_ = nullptr;
  QLabel* status_ = nullptr;
  QComboBox* calendars_ = nullptr;
  QComboBox* addressBooks_ = nullptr;
  QPushButton* publishNow_ = nullptr;
  QPushButton* stopPublishing_ = nullptr;
};

}  // namespace dayvane
