#include "ui/main_window.h"

#include <utility>

#include "ui/window_ops.h"

namespace vornic {
namespace {

const wchar_t kClassName[] = L"VornicMain";
constexpr int kClientWidthTwips = 2160;
constexpr int kClientHeightTwips = 225;
constexpr COLORREF kRed = RGB(255, 0, 0);

enum LabelIndex { kName, kVersion, kStats, kExit };

}  // namespace

MainWindow::MainWindow(Actions actions) : actions_(std::move(actions)) {}

MainWindow::~MainWindow() {
  if (window_) DestroyWindow(window_);
  if (labelFont_) DeleteObject(labelFont_);
  if (versionFont_) DeleteObject(versionFont_);
}

bool MainWindow::Create(HINSTANCE instance) {
  dpi_ = DisplayDpi();
  labelFont_ = CreateNarrowFont(9.75, dpi_);
  versionFont_ = CreateNarrowFont(6.75, dpi_);
  labels_ = {
      {L"Vornic", {0, 0, 855, 375}, labelFont_, GetSysColor(COLOR_BTNFACE), DT_LEFT | DT_SINGLELINE},
      {L"1.0", {840, 0, 840 + 255, 255}, versionFont_, GetSysColor(COLOR_GRAYTEXT), DT_LEFT | DT_SINGLELINE},
      {L"Stats", {1080, 0, 1080 + 615, 255}, labelFont_, kRed, DT_CENTER | DT_SINGLELINE},
      {L"Exit", {1680, 0, 1680 + 495, 255}, labelFont_, kRed, DT_CENTER | DT_SINGLELINE},
  };

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);

  window_ = CreateWindowExW(0, kClassName, L"Vornic", WS_POPUP, 0, 0,
                            TwipsToPixels(kClientWidthTwips, dpi_),
                            TwipsToPixels(kClientHeightTwips, dpi_), nullptr, nullptr,
                            instance, this);
  return window_ != nullptr;
}

void MainWindow::ShowCentred() {
  RECT frame;
  GetWindowRect(window_, &frame);
  int width = frame.right - frame.left, height = frame.bottom - frame.top;
  int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  SetWindowPos(window_, HWND_TOPMOST, left, top, 0, 0, SWP_NOSIZE);
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
}

void MainWindow::Show() { ShowWindow(window_, SW_SHOW); }
void MainWindow::Hide() { ShowWindow(window_, SW_HIDE); }

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->window_ = window;
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_LBUTTONDOWN:
      Click(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return 0;
    case WM_CLOSE:
      // Only the Exit label ends the program.
      return 0;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void MainWindow::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window_, &paint);
  for (const PaintedLabel& label : labels_) DrawPaintedLabel(dc, label, dpi_);
  EndPaint(window_, &paint);
}

void MainWindow::Click(POINT point) {
  // Later labels lie above earlier ones where they overlap.
  if (LabelHit(labels_[kExit], point, dpi_)) {
    if (actions_.exit) actions_.exit();
  } else if (LabelHit(labels_[kStats], point, dpi_)) {
    if (actions_.openStats) actions_.openStats();
  } else if (LabelHit(labels_[kVersion], point, dpi_) || LabelHit(labels_[kName], point, dpi_)) {
    StartWindowDrag(window_);
  }
}

}  // namespace vornic
