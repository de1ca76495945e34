#pragma once
// The in-memory window system's record: one typed entry per WindowSystem
// call, with the role of the window it went to, so that tests compare walks
// by what each window is ("the room's input box") rather than by handle.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "host/window_system.h"

namespace vornic::testing {

// What a window is in the AOL client's tree, as the fake builds it.
enum class Role {
  None,  // no window: window 0, a window never added, or a call about none
  Other,  // added without a role
  Frame,
  MdiClient,
  Toolbar,
  InnerToolbar,
  KeywordCombo,
  KeywordBox,
  MdiChild,  // an "AOL Child" that is no chat room (a welcome window, say)
  ChatRoom,
  Transcript,
  Input,
  RoomList,
  RoomIcon,
  RoomLabel,
  RoomCombo,
  MemberWindow,
  MemberLabel,
  IgnoreBox,
};

// The WindowSystem calls, one each (window_system.h says which message a
// call sends), and what the reply gate did with a message that got no
// answer: TimedOut (it waited out its timeout) or HeldBack (it was not sent).
enum class Call {
  FindTopWindow,
  FindChildWindow,
  CaptionLength,
  ReadCaption,
  ReadClassName,
  SetText,
  SendChar,
  ListCount,
  ListItemData,
  ListSelect,
  DoubleClick,
  ButtonDown,
  ButtonUp,
  CheckState,
  Close,
  ReadEditText,
  ReadControlText,
  SetSelection,
  ProcessIdOf,
  OpenProcessForReading,
  ReadMemory,
  ReadMemoryText,
  CloseProcess,
  PumpEvents,
  SleepUntilEvent,
  TimeOfDay,
  MonotonicSeconds,
  ForegroundWindow,
  FocusedWindowOf,
  GiveFocus,
  ActiveMdiChild,
  ActivateMdiChild,
  HoldOwnerKeys,
  ReleaseOwnerKeys,
  OwnerClicks,
  TimedOut,
  HeldBack,
};

// The calls that are messages to the client's windows (SendMessage), the
// gate's outcomes with them.
inline bool IsMessage(Call call) {
  switch (call) {
    case Call::SetText:
    case Call::SendChar:
    case Call::ListCount:
    case Call::ListItemData:
    case Call::ListSelect:
    case Call::DoubleClick:
    case Call::ButtonDown:
    case Call::ButtonUp:
    case Call::CheckState:
    case Call::Close:
    case Call::ReadEditText:
    case Call::ReadControlText:
    case Call::SetSelection:
    case Call::GiveFocus:
    case Call::ActiveMdiChild:
    case Call::ActivateMdiChild:
    case Call::TimedOut:
    case Call::HeldBack:
      return true;
    default:
      return false;
  }
}

inline std::string_view NameOf(Call call) {
  constexpr std::string_view kNames[] = {
      "FindTopWindow", "FindChildWindow", "CaptionLength", "ReadCaption", "ReadClassName",
      "SetText", "SendChar", "ListCount", "ListItemData", "ListSelect", "DoubleClick",
      "ButtonDown", "ButtonUp", "CheckState", "Close", "ReadEditText", "ReadControlText",
      "SetSelection", "ProcessIdOf",
      "OpenProcessForReading", "ReadMemory", "ReadMemoryText", "CloseProcess", "PumpEvents",
      "SleepUntilEvent", "TimeOfDay", "MonotonicSeconds", "ForegroundWindow", "FocusedWindowOf",
      "GiveFocus", "ActiveMdiChild", "ActivateMdiChild", "HoldOwnerKeys", "ReleaseOwnerKeys",
      "OwnerClicks", "TimedOut", "HeldBack"};
  static_assert(std::size(kNames) == static_cast<std::size_t>(Call::HeldBack) + 1,
                "one name for every call");
  return kNames[static_cast<int>(call)];
}

inline std::string_view NameOf(Role role) {
  constexpr std::string_view kNames[] = {
      "None", "Other", "Frame", "MdiClient", "Toolbar", "InnerToolbar", "KeywordCombo",
      "KeywordBox", "MdiChild", "ChatRoom", "Transcript", "Input", "RoomList", "RoomIcon",
      "RoomLabel", "RoomCombo", "MemberWindow", "MemberLabel", "IgnoreBox"};
  static_assert(std::size(kNames) == static_cast<std::size_t>(Role::IgnoreBox) + 1,
                "one name for every role");
  return kNames[static_cast<int>(role)];
}

struct WindowCall {
  WindowCall() = default;
  WindowCall(Call call, WindowHandle window = 0, Role role = Role::None,
             std::int64_t number = 0)
      : call(call), window(window), role(role), number(number) {}

  Call call = Call::PumpEvents;
  // The window the call is about (FindChildWindow: the parent; TimedOut and
  // HeldBack: the message's window) and its role; 0 and None for a call
  // about no window.
  WindowHandle window = 0;
  Role role = Role::None;
  // The call's number: the index, character code, buffer size in
  // characters, process id, memory address, or the child searched after.
  std::int64_t number = 0;
  std::uint64_t bytes = 0;    // ReadMemory, ReadMemoryText: how many
  ProcessHandle process = 0;  // ReadMemory, ReadMemoryText, CloseProcess
  std::string text;           // the text set, the class searched for

  bool operator==(const WindowCall&) const = default;
};

// An entry about a process: a memory read (its address and size) or the
// process closed.
inline WindowCall ProcessCall(Call call, ProcessHandle process, std::uint32_t address = 0,
                              std::uint64_t bytes = 0) {
  WindowCall entry(call);
  entry.process = process;
  entry.number = address;
  entry.bytes = bytes;
  return entry;
}

// The entry as "Call Role(handle) number text", for failure messages.
inline std::string Describe(const WindowCall& entry) {
  std::ostringstream out;
  out << NameOf(entry.call);
  if (entry.window != 0 || entry.role != Role::None) {
    out << ' ' << NameOf(entry.role) << '(' << entry.window << ')';
  }
  if (entry.process != 0) out << " process " << entry.process;
  if (entry.number != 0) out << ' ' << entry.number;
  if (entry.bytes != 0) out << " bytes " << entry.bytes;
  if (!entry.text.empty()) out << " \"" << entry.text << '"';
  return out.str();
}

// GoogleTest prints records with this.
inline void PrintTo(const WindowCall& entry, std::ostream* out) { *out << Describe(entry); }

}  // namespace vornic::testing
