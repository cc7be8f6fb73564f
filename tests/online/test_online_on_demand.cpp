// The calendar server and the keyring's passwords as the programs hold them: the online module
// loaded at the first call and every call passed on to it, or, where it cannot be loaded, each
// call answered with which file and why.
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

#include "canned_server.hpp"
#include "online/online_on_demand.hpp"
#include "server_calls.hpp"
#include "services/private_module.hpp"
#include "tests/module_faults.hpp"

// Failures name their reason in the test output.
inline std::ostream& operator<<(std::ostream& out, const QString& text) { return out << text.toStdString(); }

namespace dayvane {
namespace {

using testing::await;
using testing::reasonOf;

// The call may answer at once or later. A quit() made before exec() does not stop a later exec(),
// so the loop runs only when no answer came during the call. A wait with no answer ends after 30
// seconds and gives Failed with "(no answer)".
PasswordAnswer awaitPassword(const std::function<void(std::function<void(PasswordAnswer)>)>& call) {
  std::optional<PasswordAnswer> answer;
  QEventLoop loop;
  call([&](PasswordAnswer given) {
    answer = std::move(given);
    loop.quit();
  });
  if (!answer) {
    QTimer::singleShot(std::chrono::seconds(30), &loop, &QEventLoop::quit);
    loop.exec();
  }
  return answer.value_or(PasswordAnswer{PasswordAnswer::Status::Failed, {}, QStringLiteral("(no answer)")});
}

TEST(OnlineOnDemand, loadsTheModuleAtTheFirstCallOnly_andPassesEveryCallToTheServerItMakes) {
  QTemporaryDir settings;
  int loads = 0;
  // The loader counts how often it runs. The second lambda names the published-record file that is
  // handed on to the server the module makes.
  OnlineOnDemand online(
      [&] {
        ++loads;
        return loadModule<OnlineModule>(DAYVANE_ONLINE_MODULE_FILE);
      },
      [file = settings.filePath(QStringLiteral("online-published.txt")).toStdString()] { return file; });
  EXPECT_EQ(loads, 0) << "nothing is loaded before a call";

  // The canned server answers 401 to every request, so each discovery ends with the same words.
  testing::CannedServer canned(QByteArray("HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\n\r\n"));
  const ServerLogin login{canned.url(), QStringLiteral("ann"), QStringLiteral("wrong")};
  for (int call = 1; call <= 2; ++call) {
    const auto found = await<ServerDiscovery>([&](auto done) { online.calendarServer().discover(login, done); });
    EXPECT_EQ(reasonOf(found), QStringLiteral("wrong user name or password")) << "call " << call;
  }
  // Two calls produced a single load, so the loaded module is kept and used again.
  EXPECT_EQ(loads, 1);
  EXPECT_FALSE(canned.requests.isEmpty()) << "the module's server spoke to the server";
}

TEST(OnlineOnDemand, aModuleThatCannotBeLoaded_answersEachCallLaterWithWhichFileAndWhy) {
  QTemporaryDir dir;
  const std::filesystem::path module = dir.filePath(QStringLiteral("libdayvane_online.so")).toStdString();
  // Each row places one kind of broken file at the module path and builds a fresh OnlineOnDemand,
  // so every row does its own load.
  for (const auto& row : dayvane::testing::kModuleFaults) {
    SCOPED_TRACE(row.what);
    dayvane::testing::placeModuleFault(row, module);
    OnlineOnDemand online([&] { return loadModule<OnlineModule>(module); },
                          [file = dir.filePath(QStringLiteral("online-published.txt")).toStdString()] {
                            return std::filesystem::path(file);
                          });
    const QString failure = QStringLiteral("the online module could not be loaded: ") + QString::fromStdString(module.string());
    const ServerLogin login{QUrl(QStringLiteral("https://dav.example.org")), QStringLiteral("ann"), QStringLiteral("s3cret")};

    bool answeredAtOnce = false;
    online.calendarServer().discover(login, [&](auto) { answeredAtOnce = true; });
    // The callback is not run inside discover itself, even though the load has already failed.
    EXPECT_FALSE(answeredAtOnce) << "answered later, as a server answers";

    const QString reasons[] = {
        reasonOf(await<ServerDiscovery>([&](auto done) { online.calendarServer().discover(login, done); })),
        reasonOf(await<PublishOutcome>([&](auto done) { online.calendarServer().publish(login, login.server, {}, done); })),
        reasonOf(await<std::string>(
            [&](auto done) { online.calendarServer().fetchBirthdayCards(login, login.server, done); })),
    };
    for (const QString& reason : reasons) {
      // Each reason is the fixed sentence with the module path, then ": ", then the row's own
      // reason.
      EXPECT_TRUE(reason.startsWith(failure + QStringLiteral(": "))) << reason;
      EXPECT_TRUE(reason.endsWith(row.reason)) << reason;
    }
    const PasswordAnswer password =
        awaitPassword([&](auto done) { online.passwords().read({login.server.toString(), login.user}, done); });
    EXPECT_EQ(password.status, PasswordAnswer::Status::Unavailable);
    // The keyring also answers Unavailable, and its reason is word for word the discovery's
    // reason.
    EXPECT_EQ(password.reason, reasons[0]);
  }
}

}  // namespace
}  // namespace dayvane
