#pragma once
// A borderless popup window whose labels and frames it draws itself, laid
// out in twips: the common ground of the program's three windows.
#include <windows.h>

#include <vector>

#include "ui/layout.h"

namespace vornic {

// A frame: an etched border with its caption in the top edge.
struct PaintedFrame {
  std::wstring caption;  // may be empty
  RECT twips;
};

class PaintedWindow {
 public:
  PaintedWindow() = default;
  virtual ~PaintedWindow();
  PaintedWindow(const PaintedWindow&) = delete;
  PaintedWindow& operator=(const PaintedWindow&) = delete;

  HWND handle() const { return window_; }
  // Shows the window above all others: it is topmost, but a window shown
  // again after another program took the focus must not open beneath it.
  void Show();
  void Hide() { ShowWindow(window_, SW_HIDE); }

 protected:
  // Creates the window hidden, with a client area of the given twips.
  // It opens where the system places a new top-level window.
  bool CreatePopup(HINSTANCE instance, const wchar_t* className, const wchar_t* title,
                   int widthTwips, int heightTwips, COLORREF background, HICON icon);
  // A click on a label with an action other than Drag, pressed and
  // released over it.
  virtual void OnAction(Action) {}
  virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  HFONT Font(double points);  // owned by the window
  int dpi() const { return dpi_; }
  RECT Pixels(const RECT& twips) const;

  std::vector<PaintedFrame> frames_;
  std::vector<PaintedLabel> labels_;
  COLORREF background_ = RGB(0, 0, 0);
  COLORREF frameCaptionColor_ = RGB(128, 128, 128);
  HFONT frameFont_ = nullptr;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  // The action of the label under the point; later labels lie above
  // earlier ones.
  Action ActionAt(POINT point) const;
  void OnButtonDown(POINT point);
  void OnButtonUp(POINT point);

  HWND window_ = nullptr;
  HBRUSH backgroundBrush_ = nullptr;
  int dpi_ = 96;
  std::vector<HFONT> fonts_;
  Action pressed_ = Action::None;  // held with the mouse captured
};

}  // namespace vornic
