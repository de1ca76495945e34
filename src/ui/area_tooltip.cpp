#include "ui/area_tooltip.h"

#include <commctrl.h>

namespace vornic {
namespace {

constexpr UINT_PTR kToolId = 1;

// The size that version 5 of the common controls accepts too: without a
// manifest asking for version 6, a larger TOOLINFO is refused.
TOOLINFOW Tool(HWND owner) {
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = owner;
  tool.uId = kToolId;
  return tool;
}

}  // namespace

AreaTooltip::~AreaTooltip() {
  if (tip_ && IsWindow(tip_)) DestroyWindow(tip_);
}

void AreaTooltip::Set(HWND owner, const RECT& area, const std::wstring& text) {
  if (!tip_ && text.empty()) return;
  if (!tip_) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // Always shown, even while the owner is not the active window; topmost
    // like the bar it explains.
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                           WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    if (!tip_) return;
    TOOLINFOW tool = Tool(owner);
    tool.uFlags = TTF_SUBCLASS;
    tool.rect = area;
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // Wide enough for a long path; the text breaks at its line ends.
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 480);
    SendMessageW(tip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, 30000);
  }
  text_ = text;
  TOOLINFOW tool = Tool(owner);
  tool.rect = area;
  SendMessageW(tip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
  tool.lpszText = text_.data();
  SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(tip_, TTM_ACTIVATE, text_.empty() ? FALSE : TRUE, 0);
}

}  // namespace vornic
