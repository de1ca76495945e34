#include "ui/labels.h"

#include <utility>

namespace vornic {
namespace {

constexpr int kFramePointsX4 = 39;
constexpr Color kFrameCaptionColor = SystemColor(COLOR_GRAYTEXT);

Action ActionAt(std::span<const Label> labels, LPARAM lParam, int dpi) {
  const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  for (auto label = labels.rbegin(); label != labels.rend(); ++label) {
    const RECT box = ToPixels(label->place, dpi);
    if (label->action != Action::None && PtInRect(&box, point)) return label->action;
  }
  return Action::None;
}

}  // namespace

void PaintLabel(HDC dc, const Label& label, std::wstring_view text, int dpi) {
  RECT box = ToPixels(label.place, dpi);
  const ScopedSelect font(dc, NarrowFont(label.pointsX4, dpi));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ToColorRef(label.color));
  DrawTextW(dc, text.data(), static_cast<int>(text.size()), &box, label.format | DT_NOPREFIX);
}

void PaintLabels(HDC dc, std::span<const Label> labels, int dpi) {
  for (const Label& label : labels) PaintLabel(dc, label, label.text, dpi);
}

void PaintFrame(HDC dc, const Frame& frame, Color background, int dpi) {
  const RECT box = ToPixels(frame.place, dpi);
  const ScopedSelect font(dc, NarrowFont(kFramePointsX4, dpi));
  TEXTMETRICW metrics;
  GetTextMetricsW(dc, &metrics);
  // The border runs through the middle of the caption line.
  RECT border = box;
  if (!frame.caption.empty()) border.top += metrics.tmHeight / 2;
  DrawEdge(dc, &border, EDGE_ETCHED, BF_RECT);
  if (frame.caption.empty()) return;
  const int length = static_cast<int>(frame.caption.size());
  SIZE extent;
  GetTextExtentPoint32W(dc, frame.caption.data(), length, &extent);
  const RECT captionBox{box.left + 6, box.top, box.left + 10 + extent.cx,
                        box.top + metrics.tmHeight};
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, ToColorRef(background));
  SetTextColor(dc, ToColorRef(kFrameCaptionColor));
  ExtTextOutW(dc, captionBox.left + 2, captionBox.top, ETO_OPAQUE, &captionBox,
              frame.caption.data(), static_cast<UINT>(length), nullptr);
}

Action LabelClick::Follow(HWND window, UINT message, LPARAM lParam,
                          std::span<const Label> labels, int dpi) {
  switch (message) {
    case WM_LBUTTONDOWN: {
      const Action action = ActionAt(labels, lParam, dpi);
      if (action == Action::Drag) return action;
      if (action != Action::None) {
        pressed_ = action;
        SetCapture(window);
      }
      return Action::None;
    }
    case WM_LBUTTONUP: {
      const Action pressed = std::exchange(pressed_, Action::None);
      if (pressed == Action::None) return Action::None;
      ReleaseCapture();
      return ActionAt(labels, lParam, dpi) == pressed ? pressed : Action::None;
    }
    case WM_CAPTURECHANGED:
      pressed_ = Action::None;
      return Action::None;
  }
  return Action::None;
}

}  // namespace vornic
