#pragma once
// An address book read and planned in a thread of its own, so that a large one leaves the
// windows free. A progress dialog with Cancel shows once the work has taken longer than a
// moment; Cancel stops it, and then nothing is handed back.
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>

#include "storage/file_result.hpp"
#include "exchange/import_plan.hpp"

class QThread;
class QTimer;

namespace dayvane {

class AddressBookReading final : public QObject {
  Q_OBJECT

 public:
  // The work, run in the thread: the plan, or why the file could not be read. It tells
  // `keepGoing` now and then how far it has come, and stops when told to (its result is then
  // not used).
  using Work = std::function<FileResult<ImportPlan>(const KeepGoing& keepGoing)>;

  // Starts the work at once; the progress dialog belongs to `parent`'s window and shows once
  // the work has run for `progressAfter`, so a quick import shows none.
  AddressBookReading(Work work, QWidget* parent, std::chrono::milliseconds progressAfter);
  // Stops the work and waits for the thread to end.
  ~AddressBookReading() override;

  // After finished(): the plan or the failure; nothing when the user cancelled.
  const std::optional<FileResult<ImportPlan>>& result() const { return result_; }
  bool isFinished() const { return finished_; }
  // The progress dialog (for tests); it shows only once the work has taken `progressAfter`.
  QProgressDialog* progressDialog() const { return progress_; }

 signals:
  void finished();

 private:
  void showProgress();
  void workEnded();

  Work work_;
  std::atomic<bool> stop_{false};
  std::atomic<int> permille_{0};
  std::optional<FileResult<ImportPlan>> workResult_;  // written by the thread, read once it has ended
  std::optional<FileResult<ImportPlan>> result_;
  bool finished_ = false;
  QPointer<QProgressDialog> progress_;
  QThread* thread_ = nullptr;
  QTimer* progressTimer_ = nullptr;
};

}  // namespace dayvane
