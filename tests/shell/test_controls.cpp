// Captions in places drawn for a narrower font: widened into the room beside them, made smaller
// only where that room runs out.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>

#include "windows/controls.hpp"
#include "windows/twips.hpp"

using namespace dayvane;

namespace {

class FitCaptions : public ::testing::Test {
 protected:
  QWidget window;
  void SetUp() override {
    window.setFont(desktopFont(8.25));
    window.setFixedSize(400, 100);
  }
  // A label `left` pixels in from the window's edge and `width` wide.
  QLabel* label(const QString& caption, int left, int width) {
    auto* label = new QLabel(caption, &window);
    label->setGeometry(left, 10, width, 20);
    return label;
  }
};

TEST_F(FitCaptions, aCaptionThatFits_keepsItsPlaceAndFont) {
  QLabel* fitting = label(QStringLiteral("Type"), 10, 200);
  fitCaptions({fitting});
  EXPECT_EQ(fitting->geometry(), QRect(10, 10, 200, 20));
  EXPECT_DOUBLE_EQ(fitting->font().pointSizeF(), 8.25);
}

TEST_F(FitCaptions, aWiderCaptionWithRoomBesideIt_takesTheRoomItNeedsAtItsSize) {
  QLabel* wide = label(QStringLiteral("Days Warning"), 10, 20);
  const int needed = wide->sizeHint().width();
  ASSERT_GT(needed, 20);
  fitCaptions({wide});
  EXPECT_EQ(wide->geometry(), QRect(10, 10, needed, 20));
  EXPECT_DOUBLE_EQ(wide->font().pointSizeF(), 8.25);
}

TEST_F(FitCaptions, aCaptionWiderThanTheRoomToTheEdge_makesItsGroupSmallerTogether) {
  QLabel* first = label(QStringLiteral("Annual With Year"), 10, 100);
  QLabel* second = label(QStringLiteral("Annual No Year"), 10, 100);
  auto* option = new QRadioButton(QStringLiteral("Disable"), &window);
  option->setGeometry(10, 60, 100, 20);
  // Room for three quarters of what the widest needs, as far as the window's edge.
  const int room = first->sizeHint().width() * 3 / 4;
  first->move(window.width() - room, 10);
  fitCaptions({first, second, option});

  const double points = first->font().pointSizeF();
  EXPECT_LT(points, 8.25);
  EXPECT_LE(first->sizeHint().width(), room) << "now fits";
  for (const QWidget* control : {static_cast<QWidget*>(second), static_cast<QWidget*>(option)})
    EXPECT_DOUBLE_EQ(control->font().pointSizeF(), points) << "one size for the group";
  QLabel* aQuarterPointLarger = label(first->text(), 10, 100);
  aQuarterPointLarger->setFont(desktopFont(points + 0.25));
  EXPECT_GT(aQuarterPointLarger->sizeHint().width(), room) << "no smaller than it must be";
  EXPECT_EQ(first->font().family(), window.font().family()) << "still the desktop's font";
}

}  // namespace
