#pragma once
// The small MDI children: the welcome window's text and the member window's
// ignore box.
#include <string>

#include <windows.h>

// A line of text in the welcome window.
void FillWelcomeWindow(HWND welcome, const std::string& owner);

// The member window's "_AOL_Checkbox" ignore box, ticked while ignored.
HWND CreateIgnoreBox(HWND member_window, const std::string& member, bool ignored);
