#include "ui/painted_window.h"

#include "ui/window_ops.h"

namespace vornic {

PaintedWindow::~PaintedWindow() {
  if (window_) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  for (HFONT font : fonts_) DeleteObject(font);
  if (backgroundBrush_) DeleteObject(backgroundBrush_);
}

bool PaintedWindow::CreatePopup(HINSTANCE instance, const wchar_t* className,
                                const wchar_t* title, int widthTwips, int heightTwips,
                                COLORREF background, HICON icon) {
  dpi_ = DisplayDpi();
  background_ = background;
  backgroundBrush_ = CreateSolidBrush(background);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = icon;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = backgroundBrush_;
  windowClass.lpszClassName = className;
  RegisterClassExW(&windowClass);
  // CW_USEDEFAULT places only overlapped windows; a pop-up given it lands
  // in the screen's corner. So the window is made overlapped, where the
  // system puts a new window, and then loses its caption and border.
  window_ = CreateWindowExW(0, className, title, WS_OVERLAPPED | WS_CLIPCHILDREN, CW_USEDEFAULT,
                            CW_USEDEFAULT, TwipsToPixels(widthTwips, dpi_),
                            TwipsToPixels(heightTwips, dpi_), nullptr, nullptr, instance, this);
  if (window_ == nullptr) return false;
  SetWindowLongPtrW(window_, GWL_STYLE, WS_POPUP | WS_CLIPCHILDREN);
  SetWindowPos(window_, nullptr, 0, 0, TwipsToPixels(widthTwips, dpi_),
               TwipsToPixels(heightTwips, dpi_),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return true;
}

void PaintedWindow::Show() {
  SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

HFONT PaintedWindow::Font(double points) {
  fonts_.push_back(CreateNarrowFont(points, dpi_));
  return fonts_.back();
}

RECT PaintedWindow::Pixels(const RECT& twips) const {
  return RECT{TwipsToPixels(twips.left, dpi_), TwipsToPixels(twips.top, dpi_),
              TwipsToPixels(twips.right, dpi_), TwipsToPixels(twips.bottom, dpi_)};
}

LRESULT CALLBACK PaintedWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<PaintedWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->window_ = window;
  }
  auto* self = reinterpret_cast<PaintedWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT PaintedWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_LBUTTONDOWN:
      OnButtonDown(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return 0;
    case WM_CAPTURECHANGED:
      pressed_ = Action::None;
      return 0;
    case WM_CLOSE:
      // These windows close only with the program.
      return 0;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

Action PaintedWindow::ActionAt(POINT point) const {
  for (auto label = labels_.rbegin(); label != labels_.rend(); ++label) {
    if (label->action != Action::None && LabelHit(*label, point, dpi_)) return label->action;
  }
  return Action::None;
}

// A label acts as a button does: on the release, over the label that was
// pressed, with the mouse captured meanwhile. Acting on the press would hide
// the window under the pointer and let the release fall on whatever lies
// beneath it, another program's window among them.
void PaintedWindow::OnButtonDown(POINT point) {
  const Action action = ActionAt(point);
  if (action == Action::Drag) {
    StartWindowDrag(window_);
  } else if (action != Action::None) {
    pressed_ = action;
    SetCapture(window_);
  }
}

void PaintedWindow::OnButtonUp(POINT point) {
  const Action pressed = pressed_;
  if (pressed == Action::None) return;
  pressed_ = Action::None;
  ReleaseCapture();
  if (ActionAt(point) == pressed) OnAction(pressed);
}

void PaintedWindow::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window_, &paint);
  for (const PaintedFrame& frame : frames_) {
    RECT box = Pixels(frame.twips);
    HGDIOBJ old = SelectObject(dc, frameFont_);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    // The border runs through the middle of the caption line.
    RECT border = box;
    if (!frame.caption.empty()) border.top += metrics.tmHeight / 2;
    DrawEdge(dc, &border, EDGE_ETCHED, BF_RECT);
    if (!frame.caption.empty()) {
      SIZE extent;
      GetTextExtentPoint32W(dc, frame.caption.c_str(), static_cast<int>(frame.caption.size()),
                            &extent);
      RECT captionBox{box.left + 6, box.top, box.left + 10 + extent.cx, box.top + metrics.tmHeight};
      SetBkMode(dc, OPAQUE);
      SetBkColor(dc, background_);
      SetTextColor(dc, frameCaptionColor_);
      ExtTextOutW(dc, captionBox.left + 2, captionBox.top, ETO_OPAQUE, &captionBox,
                  frame.caption.c_str(), static_cast<UINT>(frame.caption.size()), nullptr);
    }
    SelectObject(dc, old);
  }
  for (const PaintedLabel& label : labels_) DrawPaintedLabel(dc, label, dpi_);
  EndPaint(window_, &paint);
}

}  // namespace vornic
