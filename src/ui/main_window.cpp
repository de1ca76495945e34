#include "ui/main_window.h"

#include <utility>

#include "ui/window_ops.h"

namespace vornic {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr size_t kVersionLabel = 1;  // "1.0", where a storage warning shows

}  // namespace

MainWindow::MainWindow(Actions actions) : actions_(std::move(actions)) {}

bool MainWindow::Create(HINSTANCE instance) {
  if (!CreatePopup(instance, kMainWindowClass, L"Vornic", 2160, 225, RGB(0, 0, 0),
                   LoadIconW(instance, MAKEINTRESOURCEW(1))))
    return false;
  HFONT label = Font(9.75);
  labels_ = {
      {L"Vornic", {0, 0, 855, 375}, label, GetSysColor(COLOR_BTNFACE), DT_LEFT | DT_SINGLELINE,
       Action::Drag},
      {L"1.0", {840, 0, 840 + 255, 255}, Font(6.75), GetSysColor(COLOR_GRAYTEXT),
       DT_LEFT | DT_SINGLELINE, Action::Drag},
      {L"Stats", {1080, 0, 1080 + 615, 255}, label, kRed, DT_CENTER | DT_SINGLELINE,
       Action::OpenStats},
      {L"Exit", {1680, 0, 1680 + 495, 255}, label, kRed, DT_CENTER | DT_SINGLELINE, Action::Exit},
  };
  version_ = labels_[kVersionLabel];
  warningSign_ = {L"!", version_.twips, label, kRed, DT_CENTER | DT_SINGLELINE, Action::Drag};
  return true;
}

void MainWindow::ShowCentred() {
  RECT frame;
  GetWindowRect(handle(), &frame);
  int width = frame.right - frame.left, height = frame.bottom - frame.top;
  int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  SetWindowPos(handle(), HWND_TOPMOST, left, top, 0, 0, SWP_NOSIZE);
  ShowWindow(handle(), SW_SHOW);
  UpdateWindow(handle());
}

void MainWindow::ShowWarning(const std::wstring& warning) {
  labels_[kVersionLabel] = warning.empty() ? version_ : warningSign_;
  warningTip_.Set(handle(), LabelPixels(version_, dpi()), warning);
  InvalidateRect(handle(), nullptr, TRUE);
}

void MainWindow::OnAction(Action action) {
  if (action == Action::OpenStats && actions_.openStats) actions_.openStats();
  if (action == Action::Exit && actions_.exit) actions_.exit();
}

}  // namespace vornic
