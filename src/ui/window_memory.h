#pragma once
// What the owner's resizable windows (the Lists and Report windows) do
// alike: where the owner left each is kept as one value under
// HKCU\Software\Vornic\Guard (app/window_place.h), and OwnerWindowFrame
// makes, shows, hides and sizes them, follows them onto a monitor of other
// dots per inch and gives the focus back, the same way for both.
#include <windows.h>

#include <string>

#include "state/settings_store.h"
#include "ui/popup_window.h"

namespace vornic {

class WindowMemory {
 public:
  // `store` must outlive this.
  WindowMemory(SettingsStore& store, const char* key) : store_(store), key_(key) {}

  // Puts the hidden `window` back where it was left, on a monitor that is
  // still there and no smaller than `leastOuter`; else in the middle of the
  // work area of the monitor under the pointer (where the owner just chose
  // the menu item), `wantedOuter` but no larger than that area (down to
  // `leastOuter`). True when it was left maximized.
  bool PutBack(HWND window, SIZE leastOuter, SIZE wantedOuter);
  // Keeps the place of the shown `window`, once it differs from the one
  // kept.
  void Keep(HWND window);

 private:
  SettingsStore& store_;
  const char* key_;
  std::string kept_;
};

class OwnerWindowFrame {
 public:
  // What the frame asks of the window it frames.
  class Framed {
   public:
    virtual OwnerWindowFrame& Frame() = 0;
    // The messages it answers itself: true when it did, with the answer in
    // `answer`; the frame answers the others.
    virtual bool Own(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                     LRESULT& answer) = 0;
    // The least client area, at the frame's dots per inch.
    virtual SIZE MinimumClientSize() const = 0;
    // The dots per inch changed: new fonts.
    virtual void ApplyFonts() = 0;
    virtual void Layout() = 0;
    // The owner closed it: it hides (the window is made once).
    virtual void Hide() = 0;

   protected:
    ~Framed() = default;
  };

  // The style of both: a normal window with a caption, sized by the owner.
  static constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

  // `placeStore` must outlive the frame; the place is kept under `placeKey`.
  OwnerWindowFrame(HINSTANCE instance, SettingsStore& placeStore, const char* placeKey)
      : instance_(instance), place_(placeStore, placeKey) {}

  // A window class of the program's icon, the arrow and the dialog colour,
  // whose procedure is `procedure` (the frame's own: Procedure).
  WNDCLASSEXW Class(const wchar_t* className, WNDPROC procedure = Procedure) const;
  // Makes the window, hidden, for `framed`. Made, as its controls are,
  // while a PerMonitorDpiScope lives (ui/dpi.h), it follows its monitor's
  // dots per inch. False when refused.
  bool Create(const wchar_t* className, const wchar_t* title, Framed& framed);
  // Once its controls are made: put back where the owner left it, or in
  // the middle of the monitor at `defaultClient` (at 96 dots per inch).
  // From now on its size is limited to its least.
  void PutBack(const Framed& framed, SIZE defaultClient);
  // Shows it in front: the first time as it was left (maximized or not),
  // the focus on `firstFocus`; later as it was, the focus where it was.
  void Show(HWND firstFocus);
  // Keeps its place and hides it.
  void Hide();
  // Whether `message` is for this window while it shows.
  bool IsOwnMessage(const MSG& message) const;
  // Its dialog keys (Tab, Enter, Escape, Alt and a letter); true when the
  // message was taken and must not be dispatched.
  bool TakeDialogKey(MSG& message);
  // The procedure of both: a message the framed window does not answer
  // itself (Framed::Own) is answered by the frame: sizing and moving (the
  // place kept once the owner is done), the size limit, a move onto a
  // monitor of other dots per inch, the focus coming back and closing; any
  // other as a window does by default.
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND handle() const { return window_.get(); }
  int dpi() const { return dpi_; }
  int Scale(int dips) const { return MulDiv(dips, dpi_, 96); }

 private:
  LRESULT Answer(Framed& framed, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Only the owner's doing: not the window's making while hidden, nor every
  // step of a drag.
  void KeepPlace();

  HINSTANCE instance_;
  WindowMemory place_;
  UniqueWindow window_;
  int dpi_ = 96;
  bool made_ = false;  // its controls are there: its least size can be told
  bool shownBefore_ = false;
  bool showMaximized_ = false;  // the first showing, as the window was left
  bool sizingOrMoving_ = false;
  HWND focus_ = nullptr;  // the control that had the focus when the window lost it
};

}  // namespace vornic
