#pragma once
// The end of the session: the desktop logging out or shutting down, `systemctl --user stop`, a
// closed terminal (SIGTERM, SIGHUP), Ctrl+C (SIGINT), and the session manager's request to save
// (QGuiApplication::commitDataRequest). Each is announced from the event loop, so what runs then
// runs as any other command does: the signal handler itself only writes a byte into a pipe.
#include <QObject>
#include <memory>

class QSocketNotifier;

namespace dayvane {

class SessionEnd final : public QObject {
  Q_OBJECT

 public:
  // Catches the three signals until destroyed, which gives them back their default action.
  // One such object at a time.
  explicit SessionEnd(QObject* parent = nullptr);
  ~SessionEnd() override;

 signals:
  void ending();

 private:
  void readSignals();

  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace dayvane
