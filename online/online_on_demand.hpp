#pragma once
// The calendar server and the keyring's passwords of the running program, which load the online
// module at their first call and pass every call on to what it makes. A module that cannot be
// loaded answers that call, later as the server and the keyring do, with a failure that names
// the file and why; the next call tries again, as the missing library may be installed by then.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "online/online_module.hpp"

namespace dayvane {

class OnlineOnDemand : public QObject {
 public:
  using ModuleSource = std::function<std::variant<const OnlineModule*, std::string>()>;

  OnlineOnDemand(ModuleSource module, PublishedStateFile stateFile, QObject* parent = nullptr);
  ~OnlineOnDemand() override;

  CalendarServer& calendarServer() { return server_; }
  PasswordStore& passwords() { return passwords_; }

 private:
  // True once the module's server and password store are made, the module loaded first if
  // need be; otherwise loadFailure_ says why.
  bool loaded();
  // `answer` called from the event loop, as the module's objects answer.
  void answerLater(std::function<void()> answer);

  class Server : public CalendarServer {
   public:
    explicit Server(OnlineOnDemand& owner) : owner_(owner) {}
    void discover(const ServerLogin& login, ServerAnswer<ServerDiscovery> done) override;
    void createCalendar(const ServerLogin& login, const QUrl& calendarHome, const QString& name,
                        ServerAnswer<ServerCollection> done) override;
    void publish(const ServerLogin& login, const QUrl& calendar, std::vector<CalendarResource> resources,
                 ServerAnswer<PublishOutcome> done) override;
    void unpublish(const ServerLogin& login, const QUrl& calendar, ServerAnswer<PublishOutcome> done) override;
    void fetchBirthdayCards(const ServerLogin& login, const QUrl& addressBook, ServerAnswer<std::string> done) override;

   private:
    // `call` on the loaded server, or `done` answered with the module's failure.
    template <class Value, class Call>
    void forward(ServerAnswer<Value> done, Call call);
    OnlineOnDemand& owner_;
  };

  class Passwords : public PasswordStore {
   public:
    explicit Passwords(OnlineOnDemand& owner) : owner_(owner) {}
    void read(const PasswordKey& key, std::function<void(PasswordAnswer)> done) override;
    void store(const PasswordKey& key, const QString& password, std::function<void(PasswordAnswer)> done) override;
    void remove(const PasswordKey& key, std::function<void(PasswordAnswer)> done) override;

   private:
    template <class Call>
    void forward(std::function<void(PasswordAnswer)> done, Call call);
    OnlineOnDemand& owner_;
  };

  ModuleSource module_;
  PublishedStateFile stateFile_;
  QString loadFailure_;
  std::unique_ptr<CalendarServer> loadedServer_;
  std::unique_ptr<PasswordStore> loadedPasswords_;
  Server server_{*this};
  Passwords passwords_{*this};
};

}  // namespace dayvane
