#include "shell/controls.hpp"

#include <QPushButton>

#include "shell/twips.hpp"

namespace dayvane {

void setPlainControlsFont(QWidget* window) { window->setFont(namedFont("MS Sans Serif", 8.25)); }

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                        int height) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  placeTwips(button, left, top, width, height);
  button->setAutoDefault(true);  // outside a dialog Qt leaves it off, and Enter would do nothing
  return button;
}

}  // namespace dayvane
