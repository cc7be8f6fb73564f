#pragma once
// frmImport: the dates of an address book, each with a check box, the date, the text that will
// be stored and its warning type, or why it cannot be imported; one number of warning days for
// all. It hands back what the user kept; the caller adds the records.
#include <QDialog>
#include <optional>
#include <vector>

#include "exchange/import_plan.hpp"

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace dayvane {

struct ImportChoice {
  std::vector<ImportCandidate> events;  // the checked ones in the list's order, as many as the list has room for
  int warningDays = 7;
  int leftOut = 0;  // checked, but past the list's room
};

class ImportDialog : public QDialog {
  Q_OBJECT

 public:
  // The plan's candidates, checked as it says.
  explicit ImportDialog(ImportPlan plan, QWidget* parent = nullptr);

  // Nothing unless the user pressed Import.
  std::optional<ImportChoice> choice() const;

 private:
  void buildControls();
  void fillList();
  int checkedCount() const;
  void showCheckedCount();

  ImportPlan plan_;
  QLabel* summaryLabel_ = nullptr;
  QTreeWidget* importList_ = nullptr;
  QSpinBox* warningDaysBox_ = nullptr;
  QLabel* limitLabel_ = nullptr;
  QPushButton* importButton_ = nullptr;
};

}  // namespace dayvane
