#include "windows/dialog_buttons.hpp"

#include <QDialog>
#include <QLayout>
#include <QPushButton>

#include "windows/twips.hpp"

namespace dayvane {

namespace {
QRect pixels(const QRect& twips) {
  return {twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
          twipsToPixels(twips.height())};
}
}  // namespace

DialogButtons addDialogButtons(QDialog* dialog, std::initializer_list<DialogButton> buttons) {
  DialogButtons made{new QDialogButtonBox(dialog), {}};
  QRect area;
  for (const DialogButton& button : buttons) {
    QPushButton* pushButton = made.box->addButton(button.caption, button.role);
    pushButton->setObjectName(QString::fromLatin1(button.name));
    pushButton->setAutoDefault(true);
    made.buttons << pushButton;
    area |= pixels(button.twips);
  }
  // The box's own layout would order and size the buttons by the desktop's conventions; the
  // drawing places them instead.
  made.box->layout()->setEnabled(false);
  made.box->setGeometry(area);
  auto place = buttons.begin();
  for (QPushButton* pushButton : made.buttons) pushButton->setGeometry(pixels((place++)->twips).translated(-area.topLeft()));
  // The box orders Tab by the desktop's conventions too (Cancel first on some).
  for (qsizetype i = 1; i < made.buttons.size(); ++i) QWidget::setTabOrder(made.buttons[i - 1], made.buttons[i]);
  return made;
}

}  // namespace dayvane
