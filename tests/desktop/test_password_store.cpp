// The passwords in a real GNOME Keyring on a session bus of the test's own, unlocked for the
// test; and on a bus with no Secret Service, the answer that there is none. Each test is a run
// of its own (CMakeLists.txt), since a process keeps the first session bus it connected to.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "private_session_bus.hpp"
#include "services/keychain_password_store.hpp"

using namespace dayvane;
using dayvane::testing::PrivateSessionBus;

namespace {

using Status = PasswordAnswer::Status;

// The store's answer to one call, waited for ten seconds at most.
template <class Call>
std::optional<PasswordAnswer> answerTo(Call call) {
  std::optional<PasswordAnswer> answer;
  call([&answer](PasswordAnswer given) { answer = std::move(given); });
  QElapsedTimer waited;
  waited.start();
  while (!answer && waited.elapsed() < 10'000) QTest::qWait(10);
  return answer;
}

// The private bus becomes this process's session bus, before anything connects to one.
void useAsSessionBus(const PrivateSessionBus& bus) {
  qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
}

const PasswordKey kAnn{QStringLiteral("https://dav.example.org"), QStringLiteral("ann")};
const PasswordKey kAnnElsewhere{QStringLiteral("http://localhost:5232"), QStringLiteral("ann")};

TEST(KeyringPasswordStore, storesReadsAndRemoves_inARealKeyring) {
  PrivateSessionBus bus;
  ASSERT_TRUE(bus.started());
  useAsSessionBus(bus);
  QTemporaryDir home;
  QProcess keyring;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
  environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
  environment.insert(QStringLiteral("HOME"), home.path());
  keyring.setProcessEnvironment(environment);
  keyring.start(QStringLiteral("gnome-keyring-daemon"),
                {QStringLiteral("--foreground"), QStringLiteral("--components=secrets"), QStringLiteral("--unlock")});
  ASSERT_TRUE(keyring.waitForStarted(5000));
  keyring.write("keyring password of the test\n");
  keyring.closeWriteChannel();
  QElapsedTimer waited;
  waited.start();
  QDBusConnectionInterface* names = QDBusConnection::sessionBus().interface();
  ASSERT_NE(names, nullptr);
  while (!names->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")) && waited.elapsed() < 10'000)
    QTest::qWait(20);
  ASSERT_TRUE(names->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")))
      << keyring.readAllStandardError().toStdString();

  KeychainPasswordStore store;
  auto read = [&store](const PasswordKey& key) { return answerTo([&](auto done) { store.read(key, done); }); };
  EXPECT_EQ(read(kAnn)->status, Status::NotStored);

  const auto stored = answerTo([&](auto done) { store.store(kAnn, QStringLiteral("s3cret ünïcode"), done); });
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->status, Status::Done) << stored->reason.toStdString();
  const auto again = read(kAnn);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, Status::Done) << again->reason.toStdString();
  EXPECT_EQ(again->password, QStringLiteral("s3cret ünïcode"));
  EXPECT_EQ(read(kAnnElsewhere)->status, Status::NotStored) << "keyed by server and user";

  EXPECT_EQ(answerTo([&](auto done) { store.remove(kAnn, done); })->status, Status::Done);
  EXPECT_EQ(read(kAnn)->status, Status::NotStored);

  keyring.terminate();
  keyring.waitForFinished(5000);
}

TEST(KeyringPasswordStore, aBusWithoutASecretService_saysSo_andStoresNothing) {
  PrivateSessionBus bus;
  ASSERT_TRUE(bus.started());
  useAsSessionBus(bus);
  KeychainPasswordStore store;
  for (const auto& answer : {answerTo([&](auto done) { store.store(kAnn, QStringLiteral("s3cret"), done); }),
                             answerTo([&](auto done) { store.read(kAnn, done); }),
                             answerTo([&](auto done) { store.remove(kAnn, done); })}) {
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, Status::NoSecretService);
    EXPECT_TRUE(answer->password.isEmpty());
  }
}

}  // namespace
