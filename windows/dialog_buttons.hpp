#pragma once
// A dialog's command buttons in a QDialogButtonBox, so that the box's accepted() and rejected()
// and QDialog's own Escape and close box carry the user's answer, while each button keeps the
// place the window's drawing gives it, in twips.
#include <QDialogButtonBox>
#include <QList>
#include <QRect>
#include <QString>
#include <initializer_list>

class QDialog;
class QPushButton;

namespace dayvane {

struct DialogButton {
  const char* name;  // the objectName
  QString caption;
  QDialogButtonBox::ButtonRole role;
  QRect twips;  // left, top, width and height in the dialog
};

struct DialogButtons {
  QDialogButtonBox* box = nullptr;
  QList<QPushButton*> buttons;  // in the order given, which is also their tab order
};

// Made in the dialog's tab order where it is called. Enter and Space press a button that has the
// focus, as makeButton's do.
DialogButtons addDialogButtons(QDialog* dialog, std::initializer_list<DialogButton> buttons);

}  // namespace dayvane
