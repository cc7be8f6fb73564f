#pragma once
// frmAddData and frmChangeData: the same controls, two variants. The add dialog puts a new
// event after the last record; the change dialog rewrites the record that Edit opened.
#include <QDialog>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dayvane {

class EditingProgram;

class EventDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Variant { Add, Change };

  EventDialog(EditingProgram& program, Variant variant);

  void load();

  // Filled by Edit from the record, and by the calendar with the picked date.
  void setDateText(std::string_view dateText);
  void setEventText(std::string_view fileText);
  void showWarningDays(int days);
  void selectWarningType(int type);  // 1 and 2 their own buttons, anything else "Disable"

 public slots:
  void cmdAdd1DayClick();
  void cmdSubtract1DayClick();
  void cmdAdd10DayClick();
  void cmdSubtract10DayClick();
  void cmdDateClick();
  void cmdUpdateRecordClick();
  void cmdCancelClick();

 public:
  // Escape and the close box do what Cancel does: the main window must come back.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // The dialog opens with the focus in the event box, where the user starts typing.
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls();
  QLabel* addLabel(const char* name, const QString& caption, int left, int top, int width, int height);
  QLineEdit* addTextBox(const char* name, const QString& accessibleName, int left, int top, int width);
  QRadioButton* addOption(const char* name, const QString& caption, int top, int width);

  // The sign under the event box naming what the data file cannot hold; empty hides it.
  void showNotStored(const QString& characters);
  void stepWarningDays(int by);
  int selectedWarningType() const;
  void resetAndHide();
  void returnToMainWindow();
  bool isAdd() const { return variant_ == Variant::Add; }

  EditingProgram& program_;
  Variant variant_;
  QLineEdit* txtDate_ = nullptr;
  QPushButton* cmdDate_ = nullptr;
  QLineEdit* txtEvent_ = nullptr;
  QLabel* lblNotStored_ = nullptr;
  QLineEdit* txtWarning_ = nullptr;
  QRadioButton* optAnnual_ = nullptr;
  QRadioButton* optNoYear_ = nullptr;
  QRadioButton* optDisable_ = nullptr;
};

}  // namespace dayvane
