#pragma once
// The user's calendar and address-book server over WebDAV. For now it answers every call with
// "not available": the client itself comes in its own change.
#include <QObject>
#include <filesystem>

#include "online/calendar_server.hpp"

namespace dayvane {

class DavCalendarServer : public QObject, public CalendarServer {
  Q_OBJECT

 public:
  // `stateFile`: what was published (hrefs, UIDs, ETags), beside online.ini.
  explicit DavCalendarServer(std::filesystem::path stateFile, QObject* parent = nullptr);

  void discover(const ServerLogin& login, ServerAnswer<ServerDiscovery> done) override;
  void createCalendar(const ServerLogin& login, const QUrl& calendarHome, const QString& name,
                      ServerAnswer<ServerCollection> done) override;
  void publish(const ServerLogin& login, const QUrl& calendar, std::vector<CalendarResource> resources,
               ServerAnswer<PublishOutcome> done) override;
  void unpublish(const ServerLogin& login, const QUrl& calendar, ServerAnswer<PublishOutcome> done) override;
  void fetchBirthdayCards(const ServerLogin& login, const QUrl& addressBook, ServerAnswer<std::string> done) override;

 private:
  std::filesystem::path stateFile_;
};

}  // namespace dayvane
