/*
 * A start-up window with a title and a Continue button that hides itself and emits continued when
 * Continue is pressed or when its 15-second timer runs out. Closing and reject go the same way
 * through goOn, and a close event is ignored, so the window is only hidden.
 */
#include "windows/flash_screen.hpp"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "windows/twips.hpp"

namespace dayvane {

FlashScreen::FlashScreen() {
  setObjectName(QStringLiteral("frmGo"));
  setWindowTitle(QStringLiteral("Dayvane 1.0"));
  setFixedToolWindow(this, 4575, 1920);

  titleLabel_ = new QLabel(QStringLiteral("Dayvane 1.0 Tessrik"), this);
  titleLabel_->setObjectName(QStringLiteral("lblStartUp"));
  placeTwips(titleLabel_, 240, 240, 4095, 975);
  titleLabel_->setFrameStyle(QFrame::Box | QFrame::Plain);
  titleLabel_->setAlignment(Qt::AlignCenter);
  titleLabel_->setWordWrap(true);
  titleLabel_->setFont(namedFont("Arial", 15.75, true));
  QPalette palette = titleLabel_->palette();
  palette.setColor(QPalette::Window, QColor(0, 0, 192));
  // The title takes the palette's highlighted-text colour, against the dark blue that
  // setAutoFillBackground fills in.
  palette.setColor(QPalette::WindowText, palette.color(QPalette::HighlightedText));
  titleLabel_->setPalette(palette);
  titleLabel_->setAutoFillBackground(true);

  continueButton_ = new QPushButton(QStringLiteral("&Continue"), this);
  continueButton_->setObjectName(QStringLiteral("cmdFlashScreen"));
  placeTwips(continueButton_, 1800, 1440, 1095, 375);
  continueButton_->setDefault(true);
  connect(continueButton_, &QPushButton::clicked, this, &FlashScreen::goOn);

  showingTimer_ = new QTimer(this);
  showingTimer_->setObjectName(QStringLiteral("Timer1"));
  showingTimer_->setSingleShot(true);
  showingTimer_->setInterval(15000);
  connect(showingTimer_, &QTimer::timeout, this, &FlashScreen::goOn);
  showingTimer_->start();  // running from the creation of the window

  centreOnScreen(this);
}

void FlashScreen::goOn() {
  // Stopped so that a Continue press is not followed by a second continued at the timeout.
  showingTimer_->stop();
  hide();
  emit continued();
}

void FlashScreen::reject() {
  // Only while shown, so a second Escape or close after hiding emits nothing more.
  if (isVisible()) goOn();
}

void FlashScreen::closeEvent(QCloseEvent* event) {
  event->ignore();
  reject();
}

}  // namespace dayvane
