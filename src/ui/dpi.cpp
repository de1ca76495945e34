#include "ui/dpi.h"

#include "ui/layout.h"

namespace vornic {
namespace {

// The Windows 10 calls, by their documented signatures; a context is a
// handle-sized value.
using SetThreadDpiAwarenessContextCall = HANDLE(WINAPI*)(HANDLE);
using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiCall = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using SystemParametersInfoForDpiCall = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);

// DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
const HANDLE kPerMonitorAwareV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));

template <class Call>
Call User32Call(const char* name) {
  static HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 ? reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
                : nullptr;
}

}  // namespace

PerMonitorDpiScope::PerMonitorDpiScope() {
  static const auto set =
      User32Call<SetThreadDpiAwarenessContextCall>("SetThreadDpiAwarenessContext");
  if (set) previous_ = set(kPerMonitorAwareV2);
}

PerMonitorDpiScope::~PerMonitorDpiScope() {
  static const auto set =
      User32Call<SetThreadDpiAwarenessContextCall>("SetThreadDpiAwarenessContext");
  if (set && previous_) set(previous_);
}

int WindowDpi(HWND window) {
  static const auto get = User32Call<GetDpiForWindowCall>("GetDpiForWindow");
  const UINT dpi = get && window ? get(window) : 0;
  return dpi > 0 ? static_cast<int>(dpi) : DisplayDpi();
}

SIZE OuterSize(int width, int height, DWORD style, DWORD exStyle, int dpi) {
  static const auto adjust = User32Call<AdjustWindowRectExForDpiCall>("AdjustWindowRectExForDpi");
  RECT rect{0, 0, width, height};
  if (!adjust || !adjust(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi))) {
    rect = RECT{0, 0, width, height};
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  }
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

LOGFONTW MessageFontAt(int dpi) {
  static const auto read = User32Call<SystemParametersInfoForDpiCall>("SystemParametersInfoForDpi");
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (read && read(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi)))
    return metrics.lfMessageFont;
  metrics = NONCLIENTMETRICSW{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    LOGFONTW font{};
    font.lfHeight = -MulDiv(9, dpi, 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(font.lfFaceName, L"MS Shell Dlg 2", LF_FACESIZE - 1);
    return font;
  }
  // The system gives it at the system's dots per inch.
  LOGFONTW font = metrics.lfMessageFont;
  font.lfHeight = MulDiv(font.lfHeight, dpi, DisplayDpi());
  return font;
}

}  // namespace vornic
