#pragma once
// Where the owner left a window of his (the Lists and Report windows),
// kept as one value under HKCU\Software\Vornic\Guard (app/window_place.h).
#include <windows.h>

#include <string>

#include "state/settings_store.h"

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

}  // namespace vornic
