/*
 * Answers each CalendarServer call by handing it, with the one DavTransport this object owns, to a
 * free function. Discovery, calendar creation and card fetching start at once. Publish and
 * unpublish go through `queue` and `startNext`: a first-in, first-out list of jobs with `running_`
 * marking one in flight. Each job answers its caller and then starts the next, so two publishes
 * never run over the same state file at once.
 */
#include "online/dav_calendar_server.hpp"

#include "online/collections.hpp"
#include "online/dav_transport.hpp"
#include "online/discovery.hpp"
#include "online/publishing.hpp"

namespace dayvane {

DavCalendarServer::DavCalendarServer(std::function<std::filesystem::path()> stateFile, QObject* parent)
    : QObject(parent), stateFile_(std::move(stateFile)), transport_(new DavTransport(this)) {}

DavCalendarServer::DavCalendarServer(std::filesystem::path stateFile, QObject* parent)
    : DavCalendarServer([stateFile = std::move(stateFile)] { return stateFile; }, parent) {}

DavCalendarServer::~DavCalendarServer() = default;

void DavCalendarServer::setTimeout(std::chrono::milliseconds timeout) { transport_->setTimeout(timeout); }

int DavCalendarServer::requestsSent() const { return transport_->requestsSent(); }

void DavCalendarServer::discover(const ServerLogin& login, ServerAnswer<ServerDiscovery> done) {
  discoverCollections(*transport_, login, std::move(done));
}

void DavCalendarServer::createCalendar(const ServerLogin& login, const QUrl& calendarHome, const QString& name,
                                       ServerAnswer<ServerCollection> done) {
  makeCalendar(*transport_, login, calendarHome, name, std::move(done));
}

void DavCalendarServer::publish(const ServerLogin& login, const QUrl& calendar, std::vector<CalendarResource> resources,
                                ServerAnswer<PublishOutcome> done) {
  // The state file path is asked when the job runs, not when publish is called.
  queue([this, login, calendar, resources = std::move(resources), done = std::move(done)](std::function<void()> next) mutable {
    runPublish(*transport_, login, calendar, std::move(resources), stateFile_(),
               [done = std::move(done), next](std::variant<PublishOutcome, ServerFailure> result) {
                 done(std::move(result));
                 next();
               });
  });
}

void DavCalendarServer::unpublish(const ServerLogin& login, const QUrl& calendar, ServerAnswer<PublishOutcome> done) {
  queue([this, login, calendar, done = std::move(done)](std::function<void()> next) mutable {
    runPublish(*transport_, login, calendar, std::nullopt, stateFile_(),
               [done = std::move(done), next](std::variant<PublishOutcome, ServerFailure> result) {
                 done(std::move(result));
                 next();
               });
  });
}

void DavCalendarServer::fetchBirthdayCards(const ServerLogin& login, const QUrl& addressBook,
                                           ServerAnswer<std::string> done) {
  fetchCardsWithDates(*transport_, login, addressBook, std::move(done));
}

void DavCalendarServer::queue(std::function<void(std::function<void()>)> job) {
  waiting_.push_back(std::move(job));
  // A job is running; its callback reaches this one through `startNext`.
  if (running_) return;
  running_ = true;
  startNext();
}

void DavCalendarServer::startNext() {
  // Queue drained: clearing `running_` lets the next `queue` call start its job right away.
  if (waiting_.empty()) {
    running_ = false;
    return;
  }
  // The job is taken off the deque before it runs, since its callback may re-enter `startNext`
  // before the call returns.
  auto current = std::move(waiting_.front());
  waiting_.pop_front();
  // The job, when done, starts the one after it.
  current([this]() { startNext(); });
}

}  // namespace dayvane
