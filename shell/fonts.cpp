/*
 * Makes Qt's font matching use Arial wherever "MS Sans Serif" is asked for.
 */
#include "shell/fonts.hpp"

#include <QFont>

namespace dayvane {

void registerFontSubstitutes() { QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Arial")); }

}  // namespace dayvane
