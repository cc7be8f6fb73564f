#pragma once
// A calendar server, a keyring and a password prompt that answer as the test says, and record
// what they were asked.
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "online/calendar_server.hpp"
#include "services/outside.hpp"
#include "services/password_store.hpp"

namespace dayvane::testing {

// Each call is recorded with its login; its answer waits until the test gives it (answer...), so
// that a test sees what shows while the server has not answered.
class ScriptedCalendarServer : public CalendarServer {
 public:
  struct Publish {
    ServerLogin login;
    QUrl calendar;
    std::vector<CalendarResource> resources;
  };
  std::vector<ServerLogin> discovered;
  std::vector<std::pair<QUrl, QString>> created;  // calendar home, name
  std::vector<Publish> published;
  std::vector<QUrl> unpublished;
  std::vector<QUrl> fetched;
  std::vector<ServerLogin> fetchedAs;
  // Publishes answered with this as soon as the event loop turns, without the test's word.
  std::optional<std::variant<PublishOutcome, ServerFailure>> answerPublishesWith;

  void discover(const ServerLogin& login, ServerAnswer<ServerDiscovery> done) override {
    discovered.push_back(login);
    discoveries_.push_back(std::move(done));
  }
  void createCalendar(const ServerLogin&, const QUrl& home, const QString& name,
                      ServerAnswer<ServerCollection> done) override {
    created.emplace_back(home, name);
    // A new calendar is made at once, under its home.
    done(ServerCollection{home.resolved(QUrl(name.toLower() + QLatin1Char('/'))), name});
  }
  void publish(const ServerLogin& login, const QUrl& calendar, std::vector<CalendarResource> resources,
               ServerAnswer<PublishOutcome> done) override {
    published.push_back({login, calendar, std::move(resources)});
    publishes_.push_back(std::move(done));
    if (answerPublishesWith)
      QTimer::singleShot(0, [this, answer = *answerPublishesWith] { answerPublish(answer); });
  }
  void unpublish(const ServerLogin&, const QUrl& calendar, ServerAnswer<PublishOutcome> done) override {
    unpublished.push_back(calendar);
    done(PublishOutcome{3, 0});
  }
  void fetchBirthdayCards(const ServerLogin& login, const QUrl& addressBook, ServerAnswer<std::string> done) override {
    fetched.push_back(addressBook);
    fetchedAs.push_back(login);
    cards_.push_back(std::move(done));
  }

  bool answerDiscovery(std::variant<ServerDiscovery, ServerFailure> answer) { return answerFirst(discoveries_, answer); }
  bool answerPublish(std::variant<PublishOutcome, ServerFailure> answer) { return answerFirst(publishes_, answer); }
  bool answerCards(std::variant<std::string, ServerFailure> answer) { return answerFirst(cards_, answer); }
  std::size_t publishesWaiting() const { return publishes_.size(); }

 private:
  template <class Value>
  static bool answerFirst(std::deque<ServerAnswer<Value>>& waiting, std::variant<Value, ServerFailure> answer) {
    if (waiting.empty()) return false;
    ServerAnswer<Value> done = std::move(waiting.front());
    waiting.pop_front();
    done(std::move(answer));
    return true;
  }
  std::deque<ServerAnswer<ServerDiscovery>> discoveries_;
  std::deque<ServerAnswer<PublishOutcome>> publishes_;
  std::deque<ServerAnswer<std::string>> cards_;
};

// A keyring in memory, or none at all (`secretService` false).
class MemoryPasswordStore : public PasswordStore {
 public:
  bool secretService = true;
  std::map<std::pair<QString, QString>, QString> stored;

  void read(const PasswordKey& key, std::function<void(PasswordAnswer)> done) override {
    if (!secretService) return done({PasswordAnswer::Status::NoSecretService, {}, {}});
    const auto found = stored.find({key.server, key.user});
    if (found == stored.end()) return done({PasswordAnswer::Status::NotStored, {}, {}});
    done({PasswordAnswer::Status::Done, found->second, {}});
  }
  void store(const PasswordKey& key, const QString& password, std::function<void(PasswordAnswer)> done) override {
    if (!secretService) return done({PasswordAnswer::Status::NoSecretService, {}, {}});
    stored[{key.server, key.user}] = password;
    done({PasswordAnswer::Status::Done, {}, {}});
  }
  void remove(const PasswordKey& key, std::function<void(PasswordAnswer)> done) override {
    if (!secretService) return done({PasswordAnswer::Status::NoSecretService, {}, {}});
    stored.erase({key.server, key.user});
    done({PasswordAnswer::Status::Done, {}, {}});
  }
};

// The user at the password prompt: each question answered with the next of `answers` (nothing:
// Cancel).
class ScriptedPasswordPrompt : public PasswordPrompt {
 public:
  std::deque<std::optional<QString>> answers;
  std::vector<std::pair<QString, QString>> asked;  // server, user
  // What happens while the prompt shows (its own event loop runs meanwhile), once.
  std::function<void()> whileAsking;

  std::optional<QString> askPassword(const QString& server, const QString& user) override {
    asked.emplace_back(server, user);
    if (whileAsking) std::exchange(whileAsking, nullptr)();
    if (answers.empty()) return std::nullopt;
    std::optional<QString> answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace dayvane::testing
