/*
 * Loads the online module the first time a server or password call needs it, then forwards each
 * call of Server and Passwords to the CalendarServer or PasswordStore made from it. loaded()
 * records success through loadedServer_. After a failure it keeps the reason in loadFailure_ and
 * asks module_ again at the next call. A failed load is answered through the event loop, after the
 * call has returned, and not from inside it.
 */
#include "online/online_on_demand.hpp"

#include <QTimer>
#include <utility>

namespace dayvane {

OnlineOnDemand::OnlineOnDemand(ModuleSource module, PublishedStateFile stateFile, QObject* parent)
    : QObject(parent), module_(std::move(module)), stateFile_(std::move(stateFile)) {}

OnlineOnDemand::~OnlineOnDemand() = default;

bool OnlineOnDemand::loaded() {
  // The server and the password store are made together, so a non-null server also means the
  // password store exists.
  if (loadedServer_) return true;
  // Gives either the module's table or a reason why it could not be loaded.
  const std::variant<const OnlineModule*, std::string> loaded = module_();
  if (const auto* why = std::get_if<std::string>(&loaded)) {
    // loadedServer_ stays null, so the next call tries to load again.
    loadFailure_ = QStringLiteral("the online module could not be loaded: ") + QString::fromStdString(*why);
    return false;
  }
  const OnlineModule& module = *std::get<const OnlineModule*>(loaded);
  loadedPasswords_ = module.passwordStore();
  // stateFile_ is handed on as the function itself, so the state file's path is asked at each use
  // and not at load.
  loadedServer_ = module.calendarServer(stateFile_);
  return true;
}

// A single shot of zero with this object as context runs the answer once control returns to the
// event loop. It never runs if this object is destroyed first.
void OnlineOnDemand::answerLater(std::function<void()> answer) { QTimer::singleShot(0, this, std::move(answer)); }

template <class Value, class Call>
void OnlineOnDemand::Server::forward(ServerAnswer<Value> done, Call call) {
  // call runs before forward returns, which is why the callers' [&] lambdas may capture their
  // arguments by reference.
  if (owner_.loaded()) return call(*owner_.loadedServer_, std::move(done));
  // The reason is copied at the time of the failure, so a later load attempt cannot change what
  // this answer says.
  owner_.answerLater([done = std::move(done), why = owner_.loadFailure_] { done(ServerFailure{why}); });
}

void OnlineOnDemand::Server::discover(const ServerLogin& login, ServerAnswer<ServerDiscovery> done) {
  forward(std::move(done), [&](CalendarServer& server, auto answer) { server.discover(login, std::move(answer)); });
}

void OnlineOnDemand::Server::createCalendar(const ServerLogin& login, const QUrl& calendarHome, const QString& name,
                                            ServerAnswer<ServerCollection> done) {
  forward(std::move(done), [&](CalendarServer& server, auto answer) {
    server.createCalendar(login, calendarHome, name, std::move(answer));
  });
}

void OnlineOnDemand::Server::publish(const ServerLogin& login, const QUrl& calendar,
                                     std::vector<CalendarResource> resources, ServerAnswer<PublishOutcome> done) {
  forward(std::move(done), [&](CalendarServer& server, auto answer) {
    server.publish(login, calendar, std::move(resources), std::move(answer));
  });
}

void OnlineOnDemand::Server::unpublish(const ServerLogin& login, const QUrl& calendar,
                                       ServerAnswer<PublishOutcome> done) {
  forward(std::move(done), [&](CalendarServer& server, auto answer) { server.unpublish(login, calendar, std::move(answer)); });
}

void OnlineOnDemand::Server::fetchBirthdayCards(const ServerLogin& login, const QUrl& addressBook,
                                                ServerAnswer<std::string> done) {
  forward(std::move(done), [&](CalendarServer& server, auto answer) {
    server.fetchBirthdayCards(login, addressBook, std::move(answer));
  });
}

template <class Call>
void OnlineOnDemand::Passwords::forward(std::function<void(PasswordAnswer)> done, Call call) {
  if (owner_.loaded()) return call(*owner_.loadedPasswords_, std::move(done));
  owner_.answerLater([done = std::move(done), why = owner_.loadFailure_] {
    // A load failure reaches the password caller as Unavailable, with the reason as its text.
    done(PasswordAnswer{PasswordAnswer::Status::Unavailable, {}, why});
  });
}

void OnlineOnDemand::Passwords::read(const PasswordKey& key, std::function<void(PasswordAnswer)> done) {
  forward(std::move(done), [&](PasswordStore& store, auto answer) { store.read(key, std::move(answer)); });
}

void OnlineOnDemand::Passwords::store(const PasswordKey& key, const QString& password,
                                      std::function<void(PasswordAnswer)> done) {
  forward(std::move(done), [&](PasswordStore& store, auto answer) { store.store(key, password, std::move(answer)); });
}

void OnlineOnDemand::Passwords::remove(const PasswordKey& key, std::function<void(PasswordAnswer)> done) {
  forward(std::move(done), [&](PasswordStore& store, auto answer) { store.remove(key, std::move(answer)); });
}

}  // namespace dayvane
