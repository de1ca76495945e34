#pragma once
// A tooltip over one rectangle of a window, shown while it has text.
#include <windows.h>

#include <string>

namespace vornic {

class AreaTooltip {
 public:
  AreaTooltip() = default;
  ~AreaTooltip();
  AreaTooltip(const AreaTooltip&) = delete;
  AreaTooltip& operator=(const AreaTooltip&) = delete;

  // Shows `text` while the pointer rests on `area` (client pixels) of
  // `owner`; an empty text shows nothing. The control is made on first use.
  void Set(HWND owner, const RECT& area, const std::wstring& text);
  HWND handle() const { return tip_; }

 private:
  HWND tip_ = nullptr;
  std::wstring text_;  // the control keeps a pointer to it
};

}  // namespace vornic
