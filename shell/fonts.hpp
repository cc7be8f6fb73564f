#pragma once
// The windows ask for their fonts by name. "MS Sans Serif" has no twin on Linux, and the font
// system's own fallback is much wider, which cuts captions off; Arial's metrics fit them.
namespace dayvane {

void registerFontSubstitutes();

}  // namespace dayvane
