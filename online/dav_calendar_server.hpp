#pragma once
// The calendar server spoken to over WebDAV: CalDAV for the calendar the program publishes
// into, CardDAV for the address book it imports birthdays from. One object keeps one
// connection manager, so every request reuses the connections already open; publishes run one
// after another, each from the state file the last one wrote.
#include <QObject>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>

#include "online/calendar_server.hpp"

namespace dayvane {

class DavTransport;

class DavCalendarServer : public QObject, public CalendarServer {
 public:
  // `stateFile`: where what was published is kept (beside online.ini), asked at each publish.
  explicit DavCalendarServer(std::function<std::filesystem::path()> stateFile, QObject* parent = nullptr);
  explicit DavCalendarServer(std::filesystem::path stateFile, QObject* parent = nullptr);
  ~DavCalendarServer() override;

  void discover(const ServerLogin& login, ServerAnswer<ServerDiscovery> done) override;
  void createCalendar(const ServerLogin& login, const QUrl& calendarHome, const QString& name,
                      ServerAnswer<ServerCollection> done) override;
  void publish(const ServerLogin& login, const QUrl& calendar, std::vector<CalendarResource> resources,
               ServerAnswer<PublishOutcome> done) override;
  void unpublish(const ServerLogin& login, const QUrl& calendar, ServerAnswer<PublishOutcome> done) override;
  void fetchBirthdayCards(const ServerLogin& login, const QUrl& addressBook, ServerAnswer<std::string> done) override;

  // No byte from the server for this long ends a request as timed out (30 seconds unless set).
  void setTimeout(std::chrono::milliseconds timeout);
  // Every HTTP request sent so far.
  int requestsSent() const;

 private:
  // Runs `job` now, or after the publish already running; it calls its argument when done.
  void queue(std::function<void(std::function<void()>)> job);
  void startNext();

  std::function<std::filesystem::path()> stateFile_;
  DavTransport* transport_;
  std::deque<std::function<void(std::function<void()>)>> waiting_;
  bool running_ = false;
};

}  // namespace dayvane
