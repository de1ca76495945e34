/*
 * Keeps the role names in one map keyed by window handle.
 */
#include "window_roles.h"

#include <unordered_map>

namespace {
std::unordered_map<HWND, std::string>& Roles() {
  static std::unordered_map<HWND, std::string> roles;
  return roles;
}
}  // namespace

void SetWindowRole(HWND window, const std::string& role) { Roles()[window] = role; }

std::string WindowRole(HWND window) {
  // Looks up with find because operator[] would add an empty role for an unknown window.
  const auto found = Roles().find(window);
  return found == Roles().end() ? "unknown" : found->second;
}

void ForgetWindowRole(HWND window) { Roles().erase(window); }
