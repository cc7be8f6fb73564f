// The first publish of N events (1000 unless given) to a local Radicale or Xandikos, and the
// same publish again with nothing changed, beside the floor: the same N resources PUT one after
// another over one kept connection by a bare Qt client with no discovery, state file or checks.
// Wall times, with the CPU time the client (this process) and the server spent in each.
// Run a Release build: dayvane_publish_bench [radicale|xandikos] [N]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "online/dav_calendar_server.hpp"
#include "tests/online/radicale_server.hpp"
#include "tests/online/server_calls.hpp"
#include "tests/online/xandikos_server.hpp"

using namespace dayvane;

namespace {

// One record as the program publishes it: a yearly all-day event with its alarm.
CalendarResource event(int number) {
  const std::string uid = "bench-" + std::to_string(number);
  char date[9];
  std::snprintf(date, sizeof date, "2001%02d%02d", number % 12 + 1, number % 28 + 1);
  return {uid, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Dayvane//Bench//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
                   "\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:" + date +
                   "\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Birthday number " + std::to_string(number) +
                   "\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Birthday\r\nTRIGGER:-P7D\r\nEND:VALARM\r\n"
                   "END:VEVENT\r\nEND:VCALENDAR\r\n"};
}

double ownCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The CPU time another process has spent, all its threads and the children it has waited for
// (Xandikos's git store forks to run its commit hooks at each change), from /proc.
double cpuSecondsOf(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return 0;
  const QByteArray line = stat.readAll();
  // The fields after the command's name in parentheses: utime, stime, cutime and cstime are the
  // 12th to the 15th.
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 15) return 0;
  long long ticks = 0;
  for (int field = 11; field < 15; ++field) ticks += fields[field].toLongLong();
  return ticks / double(sysconf(_SC_CLK_TCK));
}

// A local server of either kind, as the bench needs it.
struct Server {
  QUrl url;
  QString user;
  QString password;
  qint64 pid = 0;
  std::shared_ptr<void> keep;  // the server object, stopped when the last copy goes
};

template <class Kind>
std::optional<Server> start() {
  auto server = std::make_shared<Kind>();
  if (!server->started()) {
    std::fprintf(stderr, "%s\n", qPrintable(server->failure()));
    return std::nullopt;
  }
  return Server{server->url(), server->user(), server->password(), server->processId(), server};
}

struct Timing {
  double wall = 0;
  double client = 0;
  double server = 0;
};

// Times `work` as the wall clock, this process's CPU and the server's CPU see it.
template <class Work>
Timing timed(qint64 serverPid, Work&& work) {
  QElapsedTimer clock;
  const double client = ownCpuSeconds();
  const double server = cpuSecondsOf(serverPid);
  clock.start();
  if (!work()) return {-1, 0, 0};
  return {clock.nsecsElapsed() / 1e9, ownCpuSeconds() - client, cpuSecondsOf(serverPid) - server};
}

void print(const char* what, const Timing& timing, int requests) {
  std::printf("%-36s %8.3f s   client CPU %7.3f s   server CPU %7.3f s   %5d requests\n", what, timing.wall,
              timing.client, timing.server, requests);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString kind = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("radicale");
  const int count = argc > 2 ? std::atoi(argv[2]) : 1000;
  const auto local = kind == QLatin1String("xandikos") ? start<testing::XandikosServer>()
                     : kind == QLatin1String("radicale") ? start<testing::RadicaleServer>()
                                                         : std::nullopt;
  if (!local) {
    std::fprintf(stderr, "usage: %s [radicale|xandikos] [N]\n", argv[0]);
    return 1;
  }
  const ServerLogin login{local->url, local->user, local->password};
  QTemporaryDir settings;
  DavCalendarServer server(settings.filePath(QStringLiteral("published")).toStdString());
  std::vector<CalendarResource> resources;
  for (int i = 0; i < count; ++i) resources.push_back(event(i));

  // From the bare address, as a user sets it up.
  auto found = testing::await<ServerDiscovery>([&](auto done) { server.discover(login, done); });
  if (auto* failure = std::get_if<ServerFailure>(&found)) {
    std::fprintf(stderr, "discovery: %s\n", qPrintable(failure->reason));
    return 1;
  }
  const QUrl home = std::get<ServerDiscovery>(found).calendarHome;
  auto made = testing::await<ServerCollection>([&](auto done) { server.createCalendar(login, home, "Bench", done); });
  auto made2 = testing::await<ServerCollection>([&](auto done) { server.createCalendar(login, home, "Floor", done); });
  if (!std::holds_alternative<ServerCollection>(made) || !std::holds_alternative<ServerCollection>(made2)) return 1;
  const QUrl calendar = std::get<ServerCollection>(made).url;
  const QUrl floorCalendar = std::get<ServerCollection>(made2).url;

  // The floor first, so that any warming up of the server counts against it.
  QNetworkAccessManager network;
  const Timing floor = timed(local->pid, [&] {
    for (const auto& resource : resources) {
      QNetworkRequest request(floorCalendar.resolved(QUrl(QString::fromStdString(resource.uid) + ".ics")));
      request.setRawHeader("Authorization", "Basic " + (login.user + ':' + login.password).toUtf8().toBase64());
      request.setHeader(QNetworkRequest::ContentTypeHeader, "text/calendar; charset=utf-8");
      std::unique_ptr<QNetworkReply> reply(network.put(request, QByteArray::fromStdString(resource.icsText)));
      QEventLoop loop;
      QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
      if (!reply->isFinished()) loop.exec();
      if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() / 100 != 2) return false;
    }
    return true;
  });
  if (floor.wall < 0) return 1;

  auto publish = [&](const char* what) {
    const int before = server.requestsSent();
    const Timing timing = timed(local->pid, [&] {
      auto result = testing::await<PublishOutcome>([&](auto done) { server.publish(login, calendar, resources, done); },
                                                  std::chrono::hours(1));
      if (auto* failure = std::get_if<ServerFailure>(&result)) {
        std::fprintf(stderr, "%s: %s\n", what, qPrintable(failure->reason));
        return false;
      }
      return true;
    });
    if (timing.wall >= 0) print(what, timing, server.requestsSent() - before);
    return timing.wall;
  };
  std::printf("%d events to %s on 127.0.0.1\n", count, qPrintable(kind));
  print("floor: bare PUTs one after another", floor, count);
  const double first = publish("first publish");
  const double again = publish("publish again, nothing changed");
  if (first < 0 || again < 0) return 1;
  std::printf("first publish / floor: %.2f\n", first / floor.wall);
  return 0;
}
