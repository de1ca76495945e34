#pragma once
// The main window: toolbar with the keyword box on top, MDI client below.
#include <windows.h>

struct FrameWindows {
  HWND frame = nullptr;
  HWND toolbar = nullptr;
  HWND inner_toolbar = nullptr;
  HWND keyword_combo = nullptr;
  HWND keyword_box = nullptr;  // the combo box's "Edit"
  HWND mdi_client = nullptr;
};

// Creates and shows the main window and its children; false on failure.
bool CreateFrameWindows(HINSTANCE instance, FrameWindows& windows);
