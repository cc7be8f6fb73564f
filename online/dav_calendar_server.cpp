#include "online/dav_calendar_server.hpp"

namespace dayvane {

namespace {
ServerFailure notAvailable() { return ServerFailure{QStringLiteral("not available")}; }
}  // namespace

DavCalendarServer::DavCalendarServer(std::filesystem::path stateFile, QObject* parent)
    : QObject(parent), stateFile_(std::move(stateFile)) {}

void DavCalendarServer::discover(const ServerLogin&, ServerAnswer<ServerDiscovery> done) { done(notAvailable()); }

void DavCalendarServer::createCalendar(const ServerLogin&, const QUrl&, const QString&,
                                       ServerAnswer<ServerCollection> done) {
  done(notAvailable());
}

void DavCalendarServer::publish(const ServerLogin&, const QUrl&, std::vector<CalendarResource>,
                                ServerAnswer<PublishOutcome> done) {
  done(notAvailable());
}

void DavCalendarServer::unpublish(const ServerLogin&, const QUrl&, ServerAnswer<PublishOutcome> done) {
  done(notAvailable());
}

void DavCalendarServer::fetchBirthdayCards(const ServerLogin&, const QUrl&, ServerAnswer<std::string> done) {
  done(notAvailable());
}

}  // namespace dayvane
