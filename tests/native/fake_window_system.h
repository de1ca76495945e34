#pragma once
// An in-memory stand-in for the AOL client's windows, its process memory,
// the event loop and the clocks, for native tests of the host operations.
// It answers as the Win32 adapter does, reply gate included, and records
// every call as a typed entry with the role of its window (window_calls.h),
// so that tests compare walks with the named sequences of
// message_sequences.h.
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/reply_gate.h"
#include "host/window_system.h"
#include "window_calls.h"

namespace vornic::testing {

struct FakeWindow {
  WindowHandle handle = 0;
  WindowHandle parent = 0;  // 0 = top-level
  std::string className;
  std::string caption;
  std::vector<WindowHandle> children;  // front to back
  int check = 0;
  bool stuckCheck = false;  // clicks do not change the box
  std::vector<std::intptr_t> items;  // list entries' item data
  int selected = -1;
  std::string editText;  // as WM_GETTEXT gives it
  std::uint32_t processId = 0;
  int caret = -1;  // the last EM_SETSEL's start
  std::size_t textLimit = 0;  // when not 0, WM_SETTEXT keeps this many characters
};

class FakeWindowSystem : public WindowSystem {
 public:
  // --- building the tree
  // Adds a window as the last (back-most) child of `parent` (0: top-level).
  WindowHandle Add(WindowHandle parent, const std::string& className,
                   const std::string& caption = "", Role role = Role::Other);
  // Moves a window to the front of its siblings.
  void BringToFront(WindowHandle window);
  // Removes a window and everything under it.
  void Remove(WindowHandle window);
  bool Exists(WindowHandle window) const;
  FakeWindow& Window(WindowHandle window);
  // Handles of the children of `parent` of a class, front to back.
  std::vector<WindowHandle> ChildrenOfClass(WindowHandle parent, const std::string& className) const;

  // --- process memory
  void WriteMemory(std::uint32_t address, const std::vector<std::uint8_t>& bytes);
  void WriteU32(std::uint32_t address, std::uint32_t value);
  void WriteText(std::uint32_t address, const std::string& bytes, bool zeroEnded = true);
  // The process id whose OpenProcessForReading succeeds (0: none does).
  std::uint32_t openablePid = 0;
  // Where the next room member's records go: one client's memory holds the
  // members of all its rooms.
  std::uint32_t nextRecord = 0x20000000;
  int openedProcesses = 0;
  int closedProcesses = 0;
  int badCloses = 0;  // closes of a handle not open
  std::set<ProcessHandle> openProcesses;

  // --- events and clocks
  double timeOfDay = 0;
  double monotonic = 1000;
  double pumpAdvance = 0;      // seconds each PumpEvents moves the clocks
  double sleepAdvanceCap = -1; // when >= 0, SleepUntilEvent moves at most this
  // Runs `task` on the PumpEvents call after `afterPumps` more pumps.
  void PostTask(std::function<void()> task, int afterPumps = 0);
  // Runs on every PumpEvents, after posted tasks.
  std::function<void()> onPump;
  // Runs on DoubleClick(list) with the list's selected index.
  std::function<void(WindowHandle list, int selected)> onDoubleClick;
  // Runs when a click changes a check box's state.
  std::function<void(WindowHandle box, int state)> onCheckChanged;
  // ListCount answers -1.
  bool listCountFails = false;
  // An input box (Role::Input) sends its text on a carriage return and
  // clears itself, as the client's does: this hears what it sent.
  std::function<void(WindowHandle input, const std::string& text)> onEnter;
  // The owner's keyboard: `task` runs as the client takes input before it
  // answers the message `messagesFromNow` messages from now (0: the next).
  void BeforeMessage(std::function<void()> task, int messagesFromNow = 0);
  // Until this monotonic time the client answers no message: each one sent
  // waits out its timeout (the clocks move) and fails, as in the real
  // adapter ("TimedOut", or "HeldBack" when the gate keeps it back). As on
  // Windows, a message that timed out stays in the client's queue and takes
  // effect once the client wakes (at the next pump or message after
  // hungUntil, before that message); one held back was never sent.
  double hungUntil = -1;
  // The break the client ends each transcript line with.
  std::string lineEnd = "\r";

  // --- the owner's keyboard and mouse
  WindowHandle foreground = 0;  // the program in front's window (0: none)
  WindowHandle focus = 0;       // the client's keyboard focus
  std::uint64_t clicks = 0;     // the owner's mouse button presses
  // The owner types: into the focused input box (or lost, into any other
  // window), or held while a walk holds his keys, to follow at the release.
  void TypeKeys(const std::string& keys);
  std::string heldKeys;  // typed while held
  std::string lostKeys;  // typed into a window that is no input box
  bool holdingKeys = false;

  // --- the record, oldest first
  const std::vector<WindowCall>& Log() const { return log_; }
  // The messages to the client's windows, and what the gate did with them.
  std::vector<WindowCall> Sent() const;
  // The entries of these calls.
  std::vector<WindowCall> Only(std::initializer_list<Call> calls) const;
  int Count(Call call) const;
  void ClearLog() { log_.clear(); }
  // The role of a window, also after it is gone; None for one never added.
  Role RoleOf(WindowHandle window) const;

  // --- WindowSystem
  WindowHandle FindTopWindow(const std::string& className) override;
  WindowHandle FindChildWindow(WindowHandle parent, WindowHandle after,
                               const std::string& className) override;
  int CaptionLength(WindowHandle window) override;
  std::string ReadCaption(WindowHandle window, int bufferChars) override;
  std::string ReadClassName(WindowHandle window, int bufferChars) override;
  bool SetText(WindowHandle window, const std::string& text) override;
  bool SendChar(WindowHandle window, unsigned code) override;
  int ListCount(WindowHandle list) override;
  std::intptr_t ListItemData(WindowHandle list, int index) override;
  void ListSelect(WindowHandle list, int index) override;
  void DoubleClick(WindowHandle window) override;
  void ButtonDown(WindowHandle window) override;
  void ButtonUp(WindowHandle window) override;
  int CheckState(WindowHandle box) override;
  void Close(WindowHandle window) override;
  std::optional<EditText> ReadEditText(WindowHandle edit) override;
  std::optional<std::string> ReadControlText(WindowHandle window) override;
  void SetSelection(WindowHandle edit, int start, int end) override;
  std::uint32_t ProcessIdOf(WindowHandle window) override;
  ProcessHandle OpenProcessForReading(std::uint32_t pid) override;
  bool ReadMemory(ProcessHandle process, std::uint32_t address, void* buffer,
                  std::size_t size) override;
  std::string ReadMemoryText(ProcessHandle process, std::uint32_t address,
                             std::size_t bytes) override;
  void CloseProcess(ProcessHandle process) override;
  void PumpEvents() override;
  void SleepUntilEvent(double maxSeconds) override;
  double TimeOfDay() override;
  double MonotonicSeconds() override;
  WindowHandle ForegroundWindow() override;
  WindowHandle FocusedWindowOf(WindowHandle window) override;
  bool GiveFocus(WindowHandle window) override;
  WindowHandle ActiveMdiChild(WindowHandle mdi) override;
  void ActivateMdiChild(WindowHandle mdi, WindowHandle child) override;
  void HoldOwnerKeys() override;
  void ReleaseOwnerKeys() override;
  std::uint64_t OwnerClicks() override;

 private:
  struct PostedTask {
    std::function<void()> task;
    int afterPumps;
  };
  FakeWindow* Find(WindowHandle window);
  // Notes a call about `window` (0: about none).
  void Record(Call call, WindowHandle window = 0, std::int64_t number = 0,
              const std::string& text = {});
  void AdvanceClocks(double seconds);

  std::map<WindowHandle, FakeWindow> windows_;
  std::vector<WindowHandle> topLevel_;
  WindowHandle nextHandle_ = 0x100;
  std::map<std::uint32_t, std::uint8_t> memory_;
  ProcessHandle nextProcess_ = 0x40;
  std::deque<PostedTask> tasks_;
  std::deque<PostedTask> input_;  // counted in messages, not pumps
  // Takes the tasks due now out of `tasks`; the others count down.
  static std::deque<PostedTask> TakeDue(std::deque<PostedTask>& tasks);
  // Whether the client answers a message to `window` now (the gate's say).
  // A message with an effect passes it: kept for later when the message
  // times out.
  bool Answers(WindowHandle window, const std::function<void()>& effect = {});
  // Sends a message with an effect: now when answered, later when it timed
  // out (see hungUntil). True when answered.
  bool Deliver(WindowHandle window, std::function<void()> effect);
  // Runs the effects of timed-out messages once the client is awake.
  void DeliverLate();
  std::vector<std::function<void()>> late_;
  ReplyGate gate_;
  std::vector<WindowCall> log_;
  std::map<WindowHandle, Role> roles_;  // kept after a window is removed
  // The control last read, its text and stamp. As in the real adapter, the
  // stamp stays only while the same control's text stays.
  WindowHandle lastEdit_ = 0;
  EditText lastRead_;
};

// First `chars` characters of UTF-8 text.
std::string FirstChars(const std::string& text, std::size_t chars);

// --- an AOL-like window tree

struct AolWindows {
  WindowHandle frame = 0;
  WindowHandle mdi = 0;
  WindowHandle toolbar = 0;
  WindowHandle innerToolbar = 0;
  WindowHandle keywordCombo = 0;
  WindowHandle keywordBox = 0;
};

struct ChatRoomWindows {
  WindowHandle window = 0;
  WindowHandle transcript = 0;
  WindowHandle input = 0;
  WindowHandle list = 0;
  WindowHandle icon = 0;
  WindowHandle label = 0;
  WindowHandle combo = 0;
};

inline constexpr std::uint32_t kAolProcessId = 4242;

// "AOL Frame25" > "MDIClient", and the toolbar path to the keyword "Edit".
// The windows belong to process kAolProcessId, which may be opened.
AolWindows BuildAol(FakeWindowSystem& fake);

// A chat room "AOL Child" at the back of the MDI client with its controls,
// in the order the AOL client has them.
ChatRoomWindows AddChatRoom(FakeWindowSystem& fake, const AolWindows& aol,
                            const std::string& caption = "Lobby 1");

// An "AOL Child" with only a caption (a welcome window, say), at the back.
WindowHandle AddMdiChild(FakeWindowSystem& fake, const AolWindows& aol,
                         const std::string& caption);

// Room members whose screen names live in the fake process memory, and
// member windows that open on a double-click of their room list entry.
class FakeRoomMembers {
 public:
  FakeRoomMembers(FakeWindowSystem& fake, const AolWindows& aol, const ChatRoomWindows& room);
  // Appends an entry; `nameBytes` are the ANSI bytes of the member record's
  // name field, zero-ended unless `zeroEnded` is false. Returns the item
  // record address.
  std::uint32_t Add(const std::string& nameBytes, bool zeroEnded = true);
  // An entry whose item record is at `item` (member record just after it).
  void AddWithItemAt(std::uint32_t item, const std::string& nameBytes);
  // The same, as a 32-bit client's entry reaches a 64-bit caller: its item
  // data is a 32-bit result, widened with its sign, so a record above 2 GiB
  // (a large-address-aware client's) comes as 0xFFFFFFFF'8xxxxxxx.
  void AddWithSignExtendedItemAt(std::uint32_t item, const std::string& nameBytes);
  // An entry whose item record is not in memory.
  void AddUnreadable(std::intptr_t itemData);
  bool IsIgnored(const std::string& name) const;
  void SetIgnored(const std::string& name, bool ignored);

  // How member windows behave after a double-click.
  int opensAfterPumps = 0;  // pumps before the window appears
  bool opens = true;
  bool boxStuck = false;
  bool withBox = true;
  // Caption of a member window for a screen name.
  std::string CaptionFor(const std::string& name) const { return name + captionSuffix; }
  std::string captionSuffix = "'s Profile";
  // Member windows opened so far.
  std::vector<WindowHandle> opened;

 private:
  void WriteEntry(std::uint32_t item, std::uint32_t member, const std::string& nameBytes,
                  bool zeroEnded);

  FakeWindowSystem& fake_;
  AolWindows aol_;
  ChatRoomWindows room_;
  std::vector<std::string> names_;
  std::map<std::string, bool> ignored_;
  std::map<WindowHandle, std::string> boxOwner_;
};

// The usual client for the host operations: the AOL windows, a welcome
// window (none when `welcomeCaption` is empty), a chat room behind it, and
// its members.
struct AolClient {
  explicit AolClient(const std::string& welcomeCaption = "Welcome, Owner!",
                     const std::string& roomCaption = "Lobby 1");

  FakeWindowSystem fake;
  AolWindows aol;
  ChatRoomWindows room;
  FakeRoomMembers members;
};

// Transcript helpers: each chat line ends in the client's line end,
// `fake.lineEnd` ("\r" by default, as a rich edit gives its paragraphs; the
// simulator's rich edit gives "\r\n"). A CR or LF inside a line's text
// stays there, as a client that keeps a member's line break in his line.
void SetTranscript(FakeWindowSystem& fake, WindowHandle transcript,
                   const std::vector<std::string>& chatLines);
void AppendChatLine(FakeWindowSystem& fake, WindowHandle transcript, const std::string& line);
// Removes the first `lines` lines.
void TrimTranscript(FakeWindowSystem& fake, WindowHandle transcript, int lines);
// Appends a line and, past `history` lines, drops the oldest, as a client
// that keeps a bounded history does.
void AppendBounded(FakeWindowSystem& fake, WindowHandle transcript, const std::string& line,
                   int history);

}  // namespace vornic::testing
