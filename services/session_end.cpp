#include "services/session_end.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace dayvane {

namespace {
constexpr std::array kSignals = {SIGTERM, SIGHUP, SIGINT};

// The pipe's two ends; the handler writes into the second.
int pipeEnds[2] = {-1, -1};

extern "C" void onSessionEndSignal(int signalNumber) {
  const int savedErrno = errno;  // write() may change it under the code the signal interrupted
  const char byte = static_cast<char>(signalNumber);
  [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &byte, 1);  // full pipe: already told
  errno = savedErrno;
}

void setHandler(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signalNumber : kSignals) sigaction(signalNumber, &action, nullptr);
}
}  // namespace

SessionEnd::SessionEnd(QObject* parent) : QObject(parent) {
  if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
    // Without a pipe the signals keep their default action: the program ends as it always did.
    pipeEnds[0] = pipeEnds[1] = -1;
  } else {
    notifier_ = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &SessionEnd::readSignals);
    setHandler(onSessionEndSignal);
  }
#if QT_CONFIG(sessionmanager)
  if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    connect(application, &QGuiApplication::commitDataRequest, this, &SessionEnd::ending);
#endif
}

SessionEnd::~SessionEnd() {
  if (pipeEnds[0] < 0) return;
  setHandler(SIG_DFL);
  notifier_.reset();
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  pipeEnds[0] = pipeEnds[1] = -1;
}

void SessionEnd::readSignals() {
  std::array<char, 16> bytes;
  bool caught = false;
  while (read(pipeEnds[0], bytes.data(), bytes.size()) > 0) caught = true;
  if (caught) emit ending();
}

}  // namespace dayvane
