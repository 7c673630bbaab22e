// Add, Delete, Up and Down: the commands that change the project's list of
// source files.
#include "app/commands.h"
#include "app/file_table.h"
#include "app/main_window.h"
#include "platform/platform.h"
#include "toolkit/toolkit.h"

namespace quillbox::app {

namespace tk = quillbox::toolkit;

void AddFileCommand(Session& session) {
  const std::u16string path =
      platform::OpenFileDialog(u"Open source file", u"", u"PureBasic files|*.pb;*.pbi", 0);
  if (!path.empty()) AppendFileRow(session, AddIncludeFile(session.Current, path));
  RefreshMainWindow(session.Current);
}

void DeleteFileCommand(Session& session) {
  const std::int32_t row = SelectedFileRow();
  if (IncludeFile* entry = FileOfRow(session, row)) {
    RemoveFileRow(session, row);
    RemoveIncludeFile(session.Current, *entry);
  }
  RefreshMainWindow(session.Current);
}

void MoveFileCommand(Session& session, int step) {
  const std::int32_t row = SelectedFileRow();
  const std::int64_t target = std::int64_t{row} + step;
  // The buttons are disabled at the ends, but a click queued before the
  // selection changed may still arrive.
  if (row < 0 || target < 0 || target >= tk::UI_CountGadgetItems(Table_Includes)) return;
  SwapIncludeFiles(session.Current, static_cast<std::size_t>(row), static_cast<std::size_t>(target));
  FillFileTable(session);
  tk::UI_SetGadgetState(Table_Includes, static_cast<double>(target));
  RefreshMainWindow(session.Current);
}

}  // namespace quillbox::app
