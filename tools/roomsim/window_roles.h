#pragma once
// The role name of each of the simulator's windows ("room:Lobby",
// "keyword", ...), used by the message log.
#include <string>

#include <windows.h>

void SetWindowRole(HWND window, const std::string& role);
// The window's role; "unknown" for a window that was never given one.
std::string WindowRole(HWND window);
void ForgetWindowRole(HWND window);
