#pragma once
#include <string_view>

namespace vornic {

// A guard is off, on, or watching: it then acts on nobody and only logs
// each catch it would have made (`would-catch`), so that the owner can see
// what its numbers would do in his room before they do it.
enum class GuardMode { Off, Watch, On };

inline std::string_view GuardModeWord(GuardMode mode) {
  switch (mode) {
    case GuardMode::Off: return "off";
    case GuardMode::Watch: return "watch";
    case GuardMode::On: return "on";
  }
  return "off";
}

}  // namespace vornic
