#pragma once
// frmComs: the owner's chat commands, and what the selected one does. The
// chat-line handler shows and hides it through AppWindows (ui/win_main.cpp).
#include <string>

#include "ui/labels.h"
#include "ui/popup_window.h"

namespace vornic {

class CommandsWindow {
 public:
  explicit CommandsWindow(HINSTANCE instance);
  // The first showing creates and loads the window (pinned on top).
  void ShowCommandsWindow();
  void HideCommandsWindow();

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  bool Create();
  void ShowSelectedDescription();

  HINSTANCE instance_;
  UniqueWindow window_;
  int dpi_ = 96;
  HWND list_ = nullptr;
  std::wstring description_;  // the note until the first selection
  LabelClick click_;
};

}  // namespace vornic
