/*
 * Runs a Work function on a QThread of its own while the window's thread follows its progress. The
 * thread writes permille_ through the keepGoing callback and reads stop_. A timer copies permille_
 * into the progress dialog every 100 ms. Cancel or the destructor sets stop_. When the thread's
 * finished signal arrives on this object's thread, workEnded stops the timer, keeps the result
 * unless stop_ is set, and emits finished.
 */
#include "exchange/address_book_reading.hpp"

#include <QProgressDialog>
#include <QThread>
#include <QTimer>

namespace dayvane {

namespace {
// The dialog's range in thousandths: a share of 0.25 done becomes 250.
constexpr int kSteps = 1000;
// How often the dialog takes the work's progress; the work itself never waits for the windows.
constexpr std::chrono::milliseconds kProgressInterval{100};
}  // namespace

AddressBookReading::AddressBookReading(Work work, QWidget* parent, std::chrono::milliseconds progressAfter)
    : work_(std::move(work)) {
  progress_ = new QProgressDialog(QStringLiteral("Reading the address book…"), QStringLiteral("Cancel"), 0, kSteps,
                                  parent);
  progress_->setObjectName(QStringLiteral("frmImportProgress"));
  progress_->setWindowTitle(QStringLiteral("Import Birthdays"));
  progress_->setWindowModality(Qt::ApplicationModal);
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  progress_->setMinimumDuration(static_cast<int>(progressAfter.count()));
  progress_->setValue(0);  // starts the dialog's own clock: it shows once progressAfter has passed
  connect(progress_, &QProgressDialog::canceled, this, [this] { stop_ = true; });

  progressTimer_ = new QTimer(this);
  connect(progressTimer_, &QTimer::timeout, this, &AddressBookReading::showProgress);
  progressTimer_->start(kProgressInterval);

  thread_ = QThread::create([this] {
    // The callback answers false once Cancel or the destructor has set stop_, which tells the work
    // to stop.
    workResult_ = work_([this](double shareDone) {
      permille_ = static_cast<int>(shareDone * kSteps);
      return !stop_;
    });
  });
  connect(thread_, &QThread::finished, this, &AddressBookReading::workEnded);
  thread_->start();
}

AddressBookReading::~AddressBookReading() {
  stop_ = true;
  thread_->wait();
  delete thread_;
  delete progress_;
}

void AddressBookReading::showProgress() {
  // Held to 0 to 999, so the bar never reads full while the thread still runs, and a share outside
  // 0 to 1 stays in range.
  if (progress_ && !stop_) progress_->setValue(std::clamp(permille_.load(), 0, kSteps - 1));
}

void AddressBookReading::workEnded() {
  progressTimer_->stop();
  // A cancelled run's result is dropped, so result() stays empty.
  if (!stop_) result_ = std::move(workResult_);
  if (progress_) progress_->hide();
  finished_ = true;
  emit finished();
}

}  // namespace dayvane
