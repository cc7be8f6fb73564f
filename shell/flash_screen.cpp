#include "shell/flash_screen.hpp"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "core/settings_file.hpp"
#include "shell/failure_report.hpp"
#include "shell/main_window.hpp"
#include "shell/running_program.hpp"
#include "shell/twips.hpp"

namespace dayvane {

FlashScreen::FlashScreen(RunningProgram& program) : program_(program) {
  setObjectName(QStringLiteral("frmGo"));
  setWindowTitle(QStringLiteral("Dayvane 1.0"));
  setFixedToolWindow(this, 4575, 1920);

  lblStartUp_ = new QLabel(QStringLiteral("Dayvane 1.0 Tessrik"), this);
  lblStartUp_->setObjectName(QStringLiteral("lblStartUp"));
  placeTwips(lblStartUp_, 240, 240, 4095, 975);
  lblStartUp_->setFrameStyle(QFrame::Box | QFrame::Plain);
  lblStartUp_->setAlignment(Qt::AlignCenter);
  lblStartUp_->setWordWrap(true);
  lblStartUp_->setFont(namedFont("Arial", 15.75, true));
  QPalette palette = lblStartUp_->palette();
  palette.setColor(QPalette::Window, QColor(0, 0, 192));
  palette.setColor(QPalette::WindowText, palette.color(QPalette::HighlightedText));
  lblStartUp_->setPalette(palette);
  lblStartUp_->setAutoFillBackground(true);

  cmdFlashScreen_ = new QPushButton(QStringLiteral("&Continue"), this);
  cmdFlashScreen_->setObjectName(QStringLiteral("cmdFlashScreen"));
  placeTwips(cmdFlashScreen_, 1800, 1440, 1095, 375);
  cmdFlashScreen_->setDefault(true);
  connect(cmdFlashScreen_, &QPushButton::clicked, this, &FlashScreen::cmdFlashScreenClick);

  Timer1_ = new QTimer(this);
  Timer1_->setObjectName(QStringLiteral("Timer1"));
  Timer1_->setSingleShot(true);
  Timer1_->setInterval(15000);
  connect(Timer1_, &QTimer::timeout, this, &FlashScreen::Timer1Timer);
  Timer1_->start();  // running from the creation of the window

  centreOnScreen(this);
}

bool startUp(RunningProgram& program) {
  AppState& state = program.state;
  state.CalendarDate = program.outside.clock.today();
  state.SettingsPath = program.outside.workingDirectory / kSettingsFileName;
  if (const FileDone read = ReadSettings(state); !read) {
    program.outside.messages.reportFailure(
        QStringLiteral("Dayvane.ini not found"),
        settingsFileNotReadAtStart(state.SettingsPath, reasonText(read.failure()), program.outside.firstRun));
    program.end(1);
    return false;
  }
  if (state.FlashScreen == "True") return true;
  // The first touch of the main window creates it and runs its whole load before we go on.
  MainWindow& mainWindow = program.mainWindow();
  if (program.hasEnded()) return false;
  mainWindow.setFlashScreenCaption(QStringLiteral("&Flash Screen Disabled"));
  mainWindow.show();
  return false;
}

void FlashScreen::load() { show(); }

void FlashScreen::goToMainWindow() {
  Timer1_->stop();
  hide();
  MainWindow& mainWindow = program_.mainWindow();  // the first show creates and loads it
  if (!program_.hasEnded()) mainWindow.show();
}

void FlashScreen::cmdFlashScreenClick() { goToMainWindow(); }

void FlashScreen::Timer1Timer() { goToMainWindow(); }

void FlashScreen::reject() {
  if (isVisible() && !program_.hasEnded()) goToMainWindow();
}

void FlashScreen::closeEvent(QCloseEvent* event) {
  event->ignore();
  reject();
}

}  // namespace dayvane
