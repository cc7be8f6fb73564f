#include "services/keychain_password_store.hpp"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace dayvane {

namespace {

// The keyring's folder for this program's passwords.
const QString kService = QStringLiteral("Dayvane");
const QString kSecretService = QStringLiteral("org.freedesktop.secrets");

// "ann@https://dav.example.org": one password per user of each server.
QString entryOf(const PasswordKey& key) { return key.user + QLatin1Char('@') + key.server; }

// Running on the session bus, or started by it when first called.
bool secretServiceOnTheBus() {
  QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  if (!bus) return false;
  if (bus->isServiceRegistered(kSecretService)) return true;
  // An invalid reply to the activatable-names query counts as no Secret Service.
  const QDBusReply<QStringList> activatable = bus->activatableServiceNames();
  return activatable.isValid() && activatable.value().contains(kSecretService);
}

PasswordAnswer answerOf(const QKeychain::Job& job) {
  PasswordAnswer answer;
  switch (job.error()) {
    case QKeychain::NoError:
      answer.status = PasswordAnswer::Status::Done;
      break;
    case QKeychain::EntryNotFound:
      answer.status = PasswordAnswer::Status::NotStored;
      break;
    case QKeychain::NoBackendAvailable:
    // NotImplemented is grouped with a missing backend, so the caller falls back to asking the
    // user at each use.
    case QKeychain::NotImplemented:
      answer.status = PasswordAnswer::Status::NoSecretService;
      break;
    // Only this case fills `reason`, with the job's own error text; the other statuses leave it
    // empty.
    default:
      answer.status = PasswordAnswer::Status::Failed;
      answer.reason = job.errorString();
  }
  return answer;
}

// Runs the job, or answers NoSecretService without one; either way later, never inside the call.
template <class Job, class Prepare>
void run(QObject* owner, const PasswordKey& key, std::function<void(PasswordAnswer)> done, Prepare prepare) {
  if (!secretServiceOnTheBus()) {
    // Queued with the store as context, so `done` never runs inside read, store or remove, and
    // does not run at all once the store is destroyed.
    QTimer::singleShot(0, owner, [done = std::move(done)] {
      done(PasswordAnswer{PasswordAnswer::Status::NoSecretService, {}, {}});
    });
    return;
  }
  auto* job = new Job(kService, owner);
  job->setAutoDelete(true);
  job->setInsecureFallback(false);  // never a file
  job->setKey(entryOf(key));
  // Runs before start, so a write job already holds its text; the store lambda captures the
  // password by reference, which is only used during this call.
  prepare(*job);
  // The store is the context here too, so the callback is dropped if the store is destroyed before
  // the job finishes.
  QObject::connect(job, &QKeychain::Job::finished, owner, [done = std::move(done)](QKeychain::Job* finished) {
    PasswordAnswer answer = answerOf(*finished);
    // Only a read that succeeded carries a password; writes, deletes and failed reads leave it
    // empty.
    if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(finished); read && answer.status == PasswordAnswer::Status::Done)
      answer.password = read->textData();
    done(answer);
  });
  job->start();
}

}  // namespace

KeychainPasswordStore::KeychainPasswordStore(QObject* parent) : QObject(parent) {}

void KeychainPasswordStore::read(const PasswordKey& key, std::function<void(PasswordAnswer)> done) {
  run<QKeychain::ReadPasswordJob>(this, key, std::move(done), [](QKeychain::ReadPasswordJob&) {});
}

void KeychainPasswordStore::store(const PasswordKey& key, const QString& password,
                                  std::function<void(PasswordAnswer)> done) {
  run<QKeychain::WritePasswordJob>(this, key, std::move(done),
                                   [&password](QKeychain::WritePasswordJob& job) { job.setTextData(password); });
}

void KeychainPasswordStore::remove(const PasswordKey& key, std::function<void(PasswordAnswer)> done) {
  run<QKeychain::DeletePasswordJob>(this, key, std::move(done), [](QKeychain::DeletePasswordJob&) {});
}

}  // namespace dayvane
