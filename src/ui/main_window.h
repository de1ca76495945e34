#pragma once
// frmMain: the thin black bar with the product name, the version, Stats and
// Exit. The running program's state lives in ProgramState, not in hidden
// controls, so nothing of it can ever show on screen.
#include <functional>

#include "ui/painted_window.h"

namespace vornic {

// The bar's window class, by which a second start finds the running copy.
inline constexpr wchar_t kMainWindowClass[] = L"VornicMain";

class MainWindow : public PaintedWindow {
 public:
  struct Actions {
    std::function<void()> openStats;  // click on Stats
    std::function<void()> exit;       // click on Exit
  };

  explicit MainWindow(Actions actions);
  // Creates the window hidden; false when the system refuses.
  bool Create(HINSTANCE instance);
  // First showing: centred on the screen and topmost.
  void ShowCentred();

 private:
  void OnAction(Action action) override;

  Actions actions_;
};

}  // namespace vornic
