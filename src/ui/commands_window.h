#pragma once
// frmComs: the owner's chat commands, and what the selected one does.
#include "ui/painted_window.h"

namespace vornic {

class CommandsWindow : public PaintedWindow {
 public:
  CommandsWindow() = default;
  ~CommandsWindow() override;
  // Creates and loads the window (pinned on top), hidden.
  bool Create(HINSTANCE instance);
  HWND list() const { return list_; }

 private:
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void ShowSelectedDescription();

  HWND list_ = nullptr;
  HBRUSH listBrush_ = nullptr;
};

}  // namespace vornic
