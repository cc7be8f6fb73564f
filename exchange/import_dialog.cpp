/*
 * Shows an import plan's candidates as rows of a tree list, where each importable row has a check
 * box in the date column, and keeps the Import button and a limit note in step with how many rows
 * are checked. The constructor builds the widgets, fills the list from the plan, then counts the
 * checks once; after that, every itemChanged signal recounts. choice() reads the check states row
 * by row and relies on row i of the list being candidate i of the plan. It caps the events at the
 * plan's free slots.
 */
#include "exchange/import_dialog.hpp"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "document/file_text.hpp"

namespace dayvane {

namespace {

// Column indexes into each row. The check box lives in DateColumn, and the sizing loop in fillList
// runs from DateColumn to TypeColumn, so this order matters.
enum Column { DateColumn, EventColumn, TypeColumn, NoteColumn };

QString warningTypeCaption(WarningType type) {
  // Any type other than AnnualNoYear gets the "with year" caption.
  return type == AnnualNoYear ? QStringLiteral("Annual No Year") : QStringLiteral("Annual With Year");
}

QString plural(int count, const char* one, const char* many) {
  // For example, 1 gives "1 date", while 0 and 2 give "0 dates" and "2 dates".
  return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
}

}  // namespace

ImportDialog::ImportDialog(ImportPlan plan, QWidget* parent) : QDialog(parent), plan_(std::move(plan)) {
  setObjectName(QStringLiteral("frmImport"));
  setWindowTitle(QStringLiteral("Import Birthdays"));
  buildControls();
  fillList();
  // Run once here because fillList connects itemChanged only after setting the initial check
  // states, so the button and the limit label would otherwise start out unset.
  showCheckedCount();
}

void ImportDialog::buildControls() {
  auto* layout = new QVBoxLayout(this);

  summaryLabel_ = new QLabel(this);
  summaryLabel_->setObjectName(QStringLiteral("lblImportSummary"));
  summaryLabel_->setWordWrap(true);
  layout->addWidget(summaryLabel_);

  importList_ = new QTreeWidget(this);
  importList_->setObjectName(QStringLiteral("lstImport"));
  importList_->setRootIsDecorated(false);
  importList_->setUniformRowHeights(true);
  importList_->setHeaderLabels(
      {QStringLiteral("Date"), QStringLiteral("Event"), QStringLiteral("Warning Type"), QStringLiteral("Note")});
  importList_->setMinimumSize(680, 300);
  layout->addWidget(importList_, 1);

  auto* daysRow = new QHBoxLayout;
  auto* warningDaysLabel = new QLabel(QStringLiteral("Days &Warning:"), this);
  warningDaysLabel->setObjectName(QStringLiteral("lblWarningDays"));
  warningDaysBox_ = new QSpinBox(this);
  warningDaysBox_->setObjectName(QStringLiteral("spnWarningDays"));
  // Allows 0 to 365 days of warning and starts at 7, the same default that ImportChoice holds.
  warningDaysBox_->setRange(0, 365);
  warningDaysBox_->setValue(7);
  // The buddy lets the label's &W mnemonic move focus to the spin box.
  warningDaysLabel->setBuddy(warningDaysBox_);
  daysRow->addWidget(warningDaysLabel);
  daysRow->addWidget(warningDaysBox_);
  daysRow->addStretch(1);
  layout->addLayout(daysRow);

  limitLabel_ = new QLabel(this);
  limitLabel_->setObjectName(QStringLiteral("lblImportLimit"));
  limitLabel_->setWordWrap(true);
  layout->addWidget(limitLabel_);

  auto* buttons = new QDialogButtonBox(this);
  importButton_ = buttons->addButton(QStringLiteral("&Import"), QDialogButtonBox::AcceptRole);
  importButton_->setObjectName(QStringLiteral("cmdImport"));
  importButton_->setDefault(true);
  QPushButton* cancelButton = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  cancelButton->setObjectName(QStringLiteral("cmdCancel"));
  // accept and reject set result(), which choice() checks before reading anything.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void ImportDialog::fillList() {
  // Made first and added in one step: a list of 100,000 dates takes the list's bookkeeping once.
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(plan_.candidates.size()));
  for (const ImportCandidate& candidate : plan_.candidates) {
    auto* item = new QTreeWidgetItem;
    items.append(item);
    item->setText(DateColumn, candidate.shownDate);
    // The tooltip keeps the card's full name even when the shown event text is shortened.
    item->setToolTip(EventColumn, candidate.name);
    item->setText(NoteColumn, candidate.note);
    if (candidate.importable) {
      item->setText(EventColumn, fromFileText(candidate.eventText));
      item->setText(TypeColumn, warningTypeCaption(candidate.warningType));
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      // Only importable rows get a check state. A row without one reads as unchecked, so
      // checkedCount and choice() skip it.
      item->setCheckState(DateColumn, candidate.checked ? Qt::Checked : Qt::Unchecked);
    } else {
      item->setText(EventColumn, candidate.name);  // what the card says: nothing would be stored
      // Without ItemIsEnabled the row is drawn disabled, and without ItemIsUserCheckable the user
      // cannot check it.
      item->setFlags(Qt::ItemIsSelectable);        // shown greyed, never checked
    }
  }
  // Items go in in plan order, so a row's index is its candidate's index, which choice() depends
  // on.
  importList_->addTopLevelItems(items);
  // Only the date, event and type columns are sized to their contents; the note column is not.
  for (int column = DateColumn; column <= TypeColumn; ++column) importList_->resizeColumnToContents(column);
  if (importList_->topLevelItemCount() > 0) importList_->setCurrentItem(importList_->topLevelItem(0));
  // Connected after the initial check states are set, so filling the list triggers no recount per
  // item.
  connect(importList_, &QTreeWidget::itemChanged, this, &ImportDialog::showCheckedCount);

  const int dates = static_cast<int>(plan_.candidates.size());
  QString summary = dates == 0 ? QStringLiteral("The file holds no birthday or anniversary.")
                               : QStringLiteral("%1 in the file.").arg(plural(dates, "date", "dates"));
  if (plan_.contactsWithoutDate > 0)
    summary += QStringLiteral("  %1 without a date, not listed.")
                   .arg(plural(plan_.contactsWithoutDate, "contact", "contacts"));
  summaryLabel_->setText(summary);
}

int ImportDialog::checkedCount() const {
  int checked = 0;
  for (int row = 0; row < importList_->topLevelItemCount(); ++row)
    checked += importList_->topLevelItem(row)->checkState(DateColumn) == Qt::Checked ? 1 : 0;
  return checked;
}

void ImportDialog::showCheckedCount() {
  const int checked = checkedCount();
  // With 5 checked and 3 free slots, leftOut is 2 and Import stays enabled. With 4 checked and 0
  // free slots, leftOut is 4 and Import is disabled, as it is whenever nothing is checked.
  const int leftOut = leftOutAtLimit(checked, plan_.freeSlots);
  importButton_->setEnabled(checked > leftOut);
  // The label is hidden whenever every checked event fits.
  limitLabel_->setVisible(leftOut > 0);
  if (leftOut > 0)
    limitLabel_->setText(QStringLiteral("The list holds at most 1000 events: %1 of the checked will be left out.")
                                 .arg(leftOut));
}

std::optional<ImportChoice> ImportDialog::choice() const {
  if (result() != QDialog::Accepted) return std::nullopt;
  ImportChoice chosen;
  chosen.warningDays = warningDaysBox_->value();
  for (int row = 0; row < importList_->topLevelItemCount(); ++row) {
    if (importList_->topLevelItem(row)->checkState(DateColumn) != Qt::Checked) continue;
    // Checked rows are taken in list order until freeSlots events are held, and the rest are
    // counted. This gives the same leftOut that leftOutAtLimit reports, including when freeSlots
    // is zero or negative.
    if (static_cast<int>(chosen.events.size()) < plan_.freeSlots)
      chosen.events.push_back(plan_.candidates[static_cast<std::size_t>(row)]);
    else
      ++chosen.leftOut;
  }
  return chosen;
}

}  // namespace dayvane
