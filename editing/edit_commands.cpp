#include "editing/edit_commands.hpp"

#include <algorithm>

#include "core/record_line.hpp"
#include "core/text_patterns.hpp"
#include "editing/edit_messages.hpp"
#include "editing/event_dialog.hpp"
#include "shell/main_window.hpp"
#include "editing/editing_program.hpp"

namespace dayvane {

namespace {
// A selected line below the last record holds no record: it counts as nothing selected.
int selectedRecord(const EditingProgram& program) {
  const int line = program.createdMainWindow()->selectedLine();
  return line < program.state.Records.firstEmptySlot() ? line : -1;
}
}  // namespace

void makeChanges(EditingProgram& program) {
  MainWindow& mainWindow = program.mainWindow();
  const AppState& state = program.state;
  mainWindow.stopCountdown();
  mainWindow.setCommandStates(MainWindow::View::Edit);
  mainWindow.showColumnHeadings(true);
  mainWindow.blankList();
  const int records = state.Records.firstEmptySlot();
  for (int slot = 0; slot < records; ++slot) {
    const RecordFields fields = parseRecordLine(state.Records.slot(slot));
    mainWindow.writeListLine(slot, buildListLine(fields.dateText, fields.eventText,
                                                 signedDecimal(fields.warningDays), fields.warningType));
  }
  mainWindow.selectLine(-1);
}

void addEvent(EditingProgram& program) {
  AppState& state = program.state;
  MainWindow& mainWindow = program.mainWindow();
  if (state.Records.firstEmptySlot() >= RecordTable::kSlots) {
    program.outside.messages.inform(eventListFullMessage());
    return;
  }
  state.WarningDays = 0;
  state.DateText = todayAsDateText(program.outside.clock.today());
  mainWindow.hide();
  mainWindow.stopCountdown(false);  // the countdown label keeps its text
  program.addDialog().show();      // the first showing creates it and runs its load
}

void editEvent(EditingProgram& program) {
  AppState& state = program.state;
  MainWindow& mainWindow = program.mainWindow();
  mainWindow.stopCountdown();
  const int selected = selectedRecord(program);
  if (selected < 0) {
    program.outside.messages.inform(QStringLiteral("Please select a record to edit"));
    return;
  }
  state.RecordIndex = selected;
  const RecordFields fields = parseRecordLine(state.Records.slot(selected));
  state.DateText = fields.dateText;
  state.EventText = fields.eventText;
  state.WarningDays = fields.warningDays;
  state.WarningType = fields.warningType;

  EventDialog& dialog = program.changeDialog();  // the first Edit creates it and runs its load
  dialog.selectWarningType(state.WarningType);
  dialog.setDateText(state.DateText);
  dialog.setEventText(state.EventText);
  dialog.showWarningDays(state.WarningDays);
  mainWindow.enableSaveFileButton();
  mainWindow.hide();
  dialog.show();
}

// List line n shows slot n, so both close up together from the deleted line down.
void deleteEvent(EditingProgram& program) {
  AppState& state = program.state;
  MainWindow& mainWindow = program.mainWindow();
  const int selected = mainWindow.selectedLine();
  if (selected < 0) {
    program.outside.messages.inform(QStringLiteral("Please select a record to delete"));
    return;
  }
  // No is the default: the selection moves on to the next record, so a second Enter must not
  // delete that one too.
  if (program.outside.messages.askYesNo(QStringLiteral("Do you really want to delete the selected event?"),
                                        Answer::No) != Answer::Yes)
    return;
  state.ChangeMarker = "Yes";
  mainWindow.setHeader(QStringLiteral("Event Deleted"));
  mainWindow.stopCountdown();

  mainWindow.writeListLine(selected, QString());
  const int lines = mainWindow.listLineCount();
  const int last = std::max(lines, state.Records.firstEmptySlot());
  for (int i = selected; i < last; ++i) {
    const std::string next = state.Records.slot(i + 1);  // slot 1000 reads as empty
    if (i < lines) mainWindow.writeListLine(i, std::string_view(next));
    state.Records.setSlot(i, next);
  }
  mainWindow.enableSaveFileButton();
}

}  // namespace dayvane
