#pragma once
// The program's icon, desktop/icons/dayvane-64.png, as pixels compiled in (made at build time by
// app/icon_pixels_tool.cpp): one 32-bit 0xAARRGGBB value per pixel, rows top to bottom.
#include <cstdint>

namespace dayvane {

extern const int programIconWidth;
extern const int programIconHeight;
extern const std::uint32_t programIconArgb[];

}  // namespace dayvane
