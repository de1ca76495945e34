/*
 * Registers plain window classes and copies of system controls whose window procedure is replaced.
 * Registration saves each control's own procedure in g_base_procs, and CallBaseProc reads it from
 * there, so it must run before a window of a copied class exists.
 */
#include "window_classes.h"

#include "incoming_messages.h"

namespace {

// Indexed by the value of BaseControl, so a sixth enumerator needs a larger array.
WNDPROC g_base_procs[5] = {};

WNDPROC& BaseProcSlot(BaseControl base) { return g_base_procs[static_cast<int>(base)]; }

// Controls that need nothing beyond logging: icon, static, combo boxes.
template <BaseControl kBase>
LRESULT CALLBACK LoggingOnlyProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Declared before the call so that the scope lasts until the base procedure has returned.
  IncomingMessageScope scope(window, message, wparam, lparam);
  return CallBaseProc(kBase, window, message, wparam, lparam);
}

bool RegisterOwnClass(HINSTANCE instance, const char* name, WNDPROC proc, HBRUSH background) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  return RegisterClassExA(&wc) != 0;
}

bool RegisterSuperclass(HINSTANCE instance, const char* base_name, BaseControl base, const char* name,
                        WNDPROC proc) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  // Fills in the control's style and extra window bytes, which its own procedure still relies on
  // in the copy.
  if (!GetClassInfoExA(nullptr, base_name, &wc)) return false;
  // Must be saved before the next line overwrites it. The two classes built on Button share a slot
  // and store the same procedure in it.
  BaseProcSlot(base) = wc.lpfnWndProc;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.lpszClassName = name;
  // Keeps the copy local to this module, even where the system's class is global.
  wc.style &= ~CS_GLOBALCLASS;
  return RegisterClassExA(&wc) != 0;
}

}  // namespace

LRESULT CallBaseProc(BaseControl base, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return CallWindowProcA(BaseProcSlot(base), window, message, wparam, lparam);
}

bool RegisterSimulatorClasses(HINSTANCE instance) {
  // Loading the library is what registers RichEdit20A, so it comes before the lookup below. It
  // stays loaded because the base procedure lives in it.
  if (LoadLibraryA("riched20.dll") == nullptr) return false;
  // A class background may be a system colour index plus one in place of a real brush.
  const HBRUSH face = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  const HBRUSH window = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  return RegisterOwnClass(instance, kFrameClass, FrameProc, reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1)) &&
         RegisterOwnClass(instance, kToolbarClass, ToolbarProc, face) &&
         RegisterOwnClass(instance, kInnerToolbarClass, ToolbarProc, face) &&
         RegisterOwnClass(instance, kChildClass, ChildProc, window) &&
         RegisterSuperclass(instance, "RichEdit20A", BaseControl::RichEdit, kRichClass, RichProc) &&
         RegisterSuperclass(instance, "ListBox", BaseControl::ListBox, kListboxClass, ListboxProc) &&
         RegisterSuperclass(instance, "Button", BaseControl::Button, kIconClass,
                            LoggingOnlyProc<BaseControl::Button>) &&
         RegisterSuperclass(instance, "Button", BaseControl::Button, kCheckboxClass,
                            LoggingOnlyProc<BaseControl::Button>) &&
         RegisterSuperclass(instance, "Static", BaseControl::Static, kStaticClass,
                            LoggingOnlyProc<BaseControl::Static>) &&
         RegisterSuperclass(instance, "ComboBox", BaseControl::ComboBox, kComboClass,
                            LoggingOnlyProc<BaseControl::ComboBox>);
}
