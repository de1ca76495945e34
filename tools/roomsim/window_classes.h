#pragma once
// The chat client's window classes. The controls are superclasses of the
// system's own (rich edit, list box, button, static, combo box), so they
// answer the standard messages; each procedure logs messages from other
// programs first.
#include <windows.h>

inline constexpr char kFrameClass[] = "AOL Frame25";
inline constexpr char kToolbarClass[] = "AOL Toolbar";
inline constexpr char kInnerToolbarClass[] = "_AOL_Toolbar";
inline constexpr char kChildClass[] = "AOL Child";
inline constexpr char kRichClass[] = "RICHCNTL";
inline constexpr char kListboxClass[] = "_AOL_Listbox";
inline constexpr char kIconClass[] = "_AOL_Icon";
inline constexpr char kStaticClass[] = "_AOL_Static";
inline constexpr char kComboClass[] = "_AOL_Combobox";
inline constexpr char kCheckboxClass[] = "_AOL_Checkbox";

enum class BaseControl { RichEdit, ListBox, Button, Static, ComboBox };

// Loads the rich edit library and registers every class; false on failure.
bool RegisterSimulatorClasses(HINSTANCE instance);

// Hands a message on to the system control that a superclass is built on.
LRESULT CallBaseProc(BaseControl base, HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Window procedures, each defined beside the windows it serves.
LRESULT CALLBACK FrameProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ToolbarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ChildProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK RichProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ListboxProc(HWND, UINT, WPARAM, LPARAM);
