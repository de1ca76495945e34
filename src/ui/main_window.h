#pragma once
// frmMain: the thin black bar with the product name, the version, Stats and
// Exit. The running program's state lives in ProgramState, not in hidden
// controls, so nothing of it can ever show on screen.
#include <windows.h>

#include <functional>
#include <vector>

#include "ui/layout.h"

namespace vornic {

class MainWindow {
 public:
  struct Actions {
    std::function<void()> openStats;  // click on Stats
    std::function<void()> exit;       // click on Exit
  };

  explicit MainWindow(Actions actions);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Creates the window hidden; false when the system refuses.
  bool Create(HINSTANCE instance);
  // First showing: centred on the screen and topmost.
  void ShowCentred();
  void Show();
  void Hide();
  HWND handle() const { return window_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  void Click(POINT point);

  Actions actions_;
  HWND window_ = nullptr;
  int dpi_ = 96;
  HFONT labelFont_ = nullptr;
  HFONT versionFont_ = nullptr;
  std::vector<PaintedLabel> labels_;  // Label1, Label2, Label6, Label8
};

}  // namespace vornic
