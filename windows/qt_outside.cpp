#include "windows/qt_outside.hpp"

#include <QApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>

#include "document/failure_report.hpp"

namespace dayvane {

Date SystemClock::today() const {
  const QDate date = QDate::currentDate();
  return Date{std::chrono::year{date.year()}, std::chrono::month{static_cast<unsigned>(date.month())},
              std::chrono::day{static_cast<unsigned>(date.day())}};
}

DateTime SystemClock::now() const {
  const QDateTime local = QDateTime::currentDateTime();
  const QDate date = local.date();
  const QTime time = local.time();
  const Date day{std::chrono::year{date.year()}, std::chrono::month{static_cast<unsigned>(date.month())},
                 std::chrono::day{static_cast<unsigned>(date.day())}};
  return std::chrono::local_days{day} + std::chrono::hours{time.hour()} +
         std::chrono::minutes{time.minute()} + std::chrono::seconds{time.second()};
}

namespace {
QWidget* activeWindow() { return QApplication::activeWindow(); }

// Message boxes have no title of their own; the desktop shows the program's name on them.
const QString kMessageTitle = QStringLiteral("Dayvane");

QMessageBox::StandardButton ask(const QString& text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton, const QString& detail = {}) {
  const std::unique_ptr<QMessageBox> box = makeMessageBox(text, detail, buttons, defaultButton);
  return static_cast<QMessageBox::StandardButton>(box->exec());
}

Answer toAnswer(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return Answer::Ok;
  }
}
}  // namespace

std::unique_ptr<QMessageBox> makeMessageBox(const QString& text, const QString& detail,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, kMessageTitle, text, buttons, activeWindow());
  box->setTextFormat(Qt::PlainText);  // paths are shown as they are, never read as markup
  box->setInformativeText(detail);
  // The detail may hold a path or the command that sets up the samples: the user can select
  // and copy it instead of typing it.
  box->setTextInteractionFlags(Qt::TextSelectableByMouse);
  if (auto* detailLabel = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
    detailLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  box->setDefaultButton(defaultButton);
  return box;
}

void QtMessageBoxes::inform(const QString& text) { ask(text, QMessageBox::Ok, QMessageBox::Ok); }

void QtMessageBoxes::reportFailure(const QString& headline, const QString& detail) {
  writeFailure(errors_, headline, detail);
  ask(headline, QMessageBox::Ok, QMessageBox::Ok, detail);
}

Answer QtMessageBoxes::askYesNo(const QString& text, Answer defaultButton, const QString& detail) {
  if (!detail.isEmpty()) writeFailure(errors_, text, detail);
  const auto button = ask(text, QMessageBox::Yes | QMessageBox::No,
                          defaultButton == Answer::No ? QMessageBox::No : QMessageBox::Yes, detail);
  // The frame's close box on a Yes/No question counts as No: nothing is done unasked.
  return button == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

Answer QtMessageBoxes::askYesNoCancel(const QString& text) {
  const auto button = ask(text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
  return button == QMessageBox::Yes || button == QMessageBox::No ? toAnswer(button) : Answer::Cancel;
}

QString qtFileFilter(const QString& pairs) {
  const QStringList parts = pairs.split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) filters << parts[i];
  return filters.join(QStringLiteral(";;"));
}

namespace {
std::optional<QString> runFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(activeWindow(), request.title);
  dialog.setAcceptMode(mode);
  dialog.setNameFilter(qtFileFilter(request.filter));
  // Open takes an existing file; a save may name a new one, and asks before it replaces one.
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!request.initialName.isEmpty()) dialog.selectFile(request.initialName);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.first();
}
}  // namespace

std::optional<QString> QtFileDialogs::chooseFileToOpen(const FileDialogRequest& request) {
  return runFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtFileDialogs::chooseFileToSave(const FileDialogRequest& request) {
  return runFileDialog(request, QFileDialog::AcceptSave);
}

void EventLoopPause::wait(std::chrono::milliseconds moment) {
  QEventLoop loop;
  QTimer::singleShot(moment, &loop, &QEventLoop::quit);
  // Ends at once when the program has been told to end meanwhile.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void QtProgramEnd::endProgram(int exitCode) {
  ended_ = true;
  exitCode_ = exitCode;
  QCoreApplication::exit(exitCode);  // does nothing before the event loop runs: main checks ended()
}

}  // namespace dayvane
