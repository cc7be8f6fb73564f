/*
 * Builds the fixed-size flash dialog: a boxed caption on dark blue, a default Continue button and
 * a single-shot 15-second timer started with the window. The button, the timer, Escape and the
 * close box all lead to goOn, which stops the timer, hides the dialog and emits continued.
 */
#include "shell/flash_screen.hpp"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "shell/twips.hpp"

namespace dayvane {

FlashScreen::FlashScreen() {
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
  // The caption takes the palette's highlighted-text colour so that it reads on the dark blue
  // fill.
  palette.setColor(QPalette::WindowText, palette.color(QPalette::HighlightedText));
  lblStartUp_->setPalette(palette);
  lblStartUp_->setAutoFillBackground(true);

  cmdFlashScreen_ = new QPushButton(QStringLiteral("&Continue"), this);
  cmdFlashScreen_->setObjectName(QStringLiteral("cmdFlashScreen"));
  placeTwips(cmdFlashScreen_, 1800, 1440, 1095, 375);
  cmdFlashScreen_->setDefault(true);
  connect(cmdFlashScreen_, &QPushButton::clicked, this, &FlashScreen::goOn);

  Timer1_ = new QTimer(this);
  Timer1_->setObjectName(QStringLiteral("Timer1"));
  Timer1_->setSingleShot(true);
  Timer1_->setInterval(15000);
  connect(Timer1_, &QTimer::timeout, this, &FlashScreen::goOn);
  Timer1_->start();  // running from the creation of the window

  centreOnScreen(this);
}

void FlashScreen::goOn() {
  // Without this stop, a Continue click would leave the timer running, and its timeout would call
  // goOn again and emit continued a second time.
  Timer1_->stop();
  hide();
  emit continued();
}

void FlashScreen::reject() {
  // Only a visible dialog goes on, so Escape or a close after goOn has hidden it emits nothing
  // more.
  if (isVisible()) goOn();
}

void FlashScreen::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the dialog from closing by itself; reject decides what follows.
  event->ignore();
  reject();
}

}  // namespace dayvane
