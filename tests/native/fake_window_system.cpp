#include "fake_window_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "state/text.h"

namespace vornic::testing {

// Due tasks are moved out before the caller runs them, so a task may post to the same queue
// without disturbing a walk over it. A count of 2 drops to 1, then 0, and the task is taken on the
// third call.
std::deque<FakeWindowSystem::PostedTask> FakeWindowSystem::TakeDue(std::deque<PostedTask>& tasks) {
  std::deque<PostedTask> due;
  for (auto it = tasks.begin(); it != tasks.end();) {
    if (it->afterPumps <= 0) {
      due.push_back(std::move(*it));
      it = tasks.erase(it);
    } else {
      --it->afterPumps;
      ++it;
    }
  }
  return due;
}

// Counts UTF-8 lead bytes and cuts just before the one that would exceed `chars`, so no character
// is split. For "éa" and 1, the two bytes of "é" count once, and the cut falls at byte 2, before
// "a".
std::string FirstChars(const std::string& text, std::size_t chars) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (seen == chars) return text.substr(0, i);
    ++seen;
  }
  return text;
}

namespace {

// Bytes of the form 10xxxxxx continue a character and are not counted, so the result is in code
// points, the same unit FirstChars cuts by.
std::size_t CharCount(const std::string& text) {
  std::size_t count = 0;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

// A parent that is not in the tree, 0 included, makes the window top-level. The process id is
// copied from the parent at this moment, so a later change to the parent's id does not reach
// children already added.
WindowHandle FakeWindowSystem::Add(WindowHandle parent, const std::string& className,
                                   const std::string& caption, Role role) {
  const WindowHandle handle = nextHandle_;
  nextHandle_ += 4;
  FakeWindow window;
  window.handle = handle;
  window.parent = parent;
  window.className = className;
  window.caption = caption;
  roles_[handle] = role;
  if (FakeWindow* owner = Find(parent)) {
    window.processId = owner->processId;
    owner->children.push_back(handle);
  } else {
    topLevel_.push_back(handle);
  }
  // Storing the window may add a map node, but pointers to other std::map entries stay valid,
  // which is why Find can hand out plain pointers.
  windows_[handle] = window;
  return handle;
}

// Front to back is simply the order of the sibling vector, and searches walk it from the start, so
// the window moved here is the first candidate of its class.
void FakeWindowSystem::BringToFront(WindowHandle window) {
  FakeWindow* self = Find(window);
  if (!self) return;
  FakeWindow* parent = Find(self->parent);
  auto& siblings = parent ? parent->children : topLevel_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
  siblings.insert(siblings.begin(), window);
}

void FakeWindowSystem::Remove(WindowHandle window) {
  FakeWindow* self = Find(window);
  if (!self) return;
  const std::vector<WindowHandle> children = self->children;
  for (WindowHandle child : children) Remove(child);
  FakeWindow* parent = Find(self->parent);
  auto& siblings = parent ? parent->children : topLevel_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
  windows_.erase(window);
  // As an MDI client does: an MDI child that goes with the focus hands it
  // to the child now in front, that window itself, not a control of it.
  if (focus != 0 && !Exists(focus)) {
    focus = parent && parent->className == "MDIClient" && !parent->children.empty()
                ? parent->children.front()
                : 0;
  }
}

bool FakeWindowSystem::Exists(WindowHandle window) const { return windows_.count(window) != 0; }

// `at` throws std::out_of_range for a handle that is not in the tree, so a test with a stale
// handle fails here rather than getting a blank window.
FakeWindow& FakeWindowSystem::Window(WindowHandle window) { return windows_.at(window); }

std::vector<WindowHandle> FakeWindowSystem::ChildrenOfClass(WindowHandle parent,
                                                            const std::string& className) const {
  std::vector<WindowHandle> found;
  auto it = windows_.find(parent);
  if (it == windows_.end()) return found;
  for (WindowHandle child : it->second.children) {
    if (windows_.at(child).className == className) found.push_back(child);
  }
  return found;
}

void FakeWindowSystem::WriteMemory(std::uint32_t address, const std::vector<std::uint8_t>& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Memory is sparse: an address becomes readable once a byte is written to it, and a later
    // write replaces the earlier byte.
    memory_[address + static_cast<std::uint32_t>(i)] = bytes[i];
  }
}

// Lowest byte first, as x86 stores integers: 0x12345678 becomes 78 56 34 12 at rising addresses.
void FakeWindowSystem::WriteU32(std::uint32_t address, std::uint32_t value) {
  WriteMemory(address, {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                        static_cast<std::uint8_t>(value >> 16),
                        static_cast<std::uint8_t>(value >> 24)});
}

void FakeWindowSystem::WriteText(std::uint32_t address, const std::string& bytes,
                                 bool zeroEnded) {
  std::vector<std::uint8_t> raw(bytes.begin(), bytes.end());
  if (zeroEnded) raw.push_back(0);
  WriteMemory(address, raw);
}

void FakeWindowSystem::PostTask(std::function<void()> task, int afterPumps) {
  tasks_.push_back({std::move(task), afterPumps});
}

std::vector<WindowCall> FakeWindowSystem::Sent() const {
  std::vector<WindowCall> found;
  for (const WindowCall& entry : log_) {
    if (IsMessage(entry.call)) found.push_back(entry);
  }
  return found;
}

std::vector<WindowCall> FakeWindowSystem::Only(std::initializer_list<Call> calls) const {
  std::vector<WindowCall> found;
  for (const WindowCall& entry : log_) {
    if (std::find(calls.begin(), calls.end(), entry.call) != calls.end()) found.push_back(entry);
  }
  return found;
}

int FakeWindowSystem::Count(Call call) const { return static_cast<int>(Only({call}).size()); }

Role FakeWindowSystem::RoleOf(WindowHandle window) const {
  auto it = roles_.find(window);
  return it == roles_.end() ? Role::None : it->second;
}

FakeWindow* FakeWindowSystem::Find(WindowHandle window) {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : &it->second;
}

// The role is looked up and stored with the entry, so reading the log needs no access to the
// window tree.
void FakeWindowSystem::Record(Call call, WindowHandle window, std::int64_t number,
                              const std::string& text) {
  WindowCall entry(call, window, RoleOf(window), number);
  entry.text = text;
  log_.push_back(std::move(entry));
}

void FakeWindowSystem::AdvanceClocks(double seconds) {
  monotonic += seconds;
  // The time of day wraps at midnight while the monotonic clock keeps growing: 86399.5 plus 1
  // second gives 0.5.
  timeOfDay = std::fmod(timeOfDay + seconds, 86400.0);
}

WindowHandle FakeWindowSystem::FindTopWindow(const std::string& className) {
  Record(Call::FindTopWindow, 0, 0, className);
  for (WindowHandle handle : topLevel_) {
    if (windows_.at(handle).className == className) return handle;
  }
  return 0;
}

WindowHandle FakeWindowSystem::FindChildWindow(WindowHandle parent, WindowHandle after,
                                               const std::string& className) {
  Record(Call::FindChildWindow, parent, after, className);
  FakeWindow* owner = Find(parent);
  // An unknown parent or an empty class name finds nothing; the call has been logged by then all
  // the same.
  if (!owner || className.empty()) return 0;
  auto it = owner->children.begin();
  if (after != 0) {
    it = std::find(owner->children.begin(), owner->children.end(), after);
    // A window that is no longer a child of this parent ends the search instead of restarting it
    // from the front, so a caller stepping through siblings cannot loop.
    if (it == owner->children.end()) return 0;
    ++it;
  }
  for (; it != owner->children.end(); ++it) {
    if (windows_.at(*it).className == className) return *it;
  }
  return 0;
}

int FakeWindowSystem::CaptionLength(WindowHandle window) {
  Record(Call::CaptionLength, window);
  FakeWindow* self = Find(window);
  return self ? static_cast<int>(CharCount(self->caption)) : 0;
}

std::string FakeWindowSystem::ReadCaption(WindowHandle window, int bufferChars) {
  Record(Call::ReadCaption, window, bufferChars);
  FakeWindow* self = Find(window);
  if (!self || bufferChars <= 0) return "";
  // One character of the buffer is kept for the terminating zero, as in Win32: a buffer of 6 reads
  // "Lobby" from "Lobby 1", and a buffer of 1 reads nothing.
  return FirstChars(self->caption, static_cast<std::size_t>(bufferChars - 1));
}

std::string FakeWindowSystem::ReadClassName(WindowHandle window, int bufferChars) {
  Record(Call::ReadClassName, window, bufferChars);
  FakeWindow* self = Find(window);
  if (!self || bufferChars <= 0) return "";
  return FirstChars(self->className, static_cast<std::size_t>(bufferChars - 1));
}

// The effect captures the handle and a copy of the text, not a window pointer, because after a
// timeout it runs later, when the window may be gone. False therefore means no answer in time or
// no such window, not that the text will never change.
bool FakeWindowSystem::SetText(WindowHandle window, const std::string& text) {
  Record(Call::SetText, window, 0, text);
  return Find(window) && Deliver(window, [this, window, text] {
           FakeWindow* self = Find(window);
           if (!self) return;
           self->caption = self->textLimit ? FirstChars(text, self->textLimit) : text;
         });
}

bool FakeWindowSystem::SendChar(WindowHandle window, unsigned code) {
  Record(Call::SendChar, window, code);
  if (!Find(window)) return false;
  // Code 13 is the carriage return. Other characters, and a return sent to a window that is not an
  // input box, go through the gate but change nothing in the window.
  if (code != 13 || RoleOf(window) != Role::Input) return Answers(window);
  return Deliver(window, [this, window] {
    FakeWindow* self = Find(window);
    if (!self || self->caption.empty()) return;  // an empty box sends nothing
    // The box is emptied before the hook runs, so a hook that looks at the window sees it already
    // cleared.
    const std::string sent = std::exchange(self->caption, std::string());
    if (onEnter) {
      // Call a copy, so that a hook may replace or clear onEnter without destroying the function
      // that is running.
      auto hook = onEnter;
      hook(window, sent);
    }
  });
}

std::optional<std::string> FakeWindowSystem::ReadControlText(WindowHandle window) {
  Record(Call::ReadControlText, window);
  FakeWindow* self = Find(window);
  if (!self || !Answers(window)) return std::nullopt;
  return self->caption;
}

void FakeWindowSystem::SetSelection(WindowHandle edit, int start, int) {
  Record(Call::SetSelection, edit, start);
  // The result of Deliver is dropped because this call has no return value; on a timeout the caret
  // still moves once the client wakes.
  if (Find(edit)) Deliver(edit, [this, edit, start] {
    if (FakeWindow* self = Find(edit)) self->caret = start;
  });
}

void FakeWindowSystem::BeforeMessage(std::function<void()> task, int messagesFromNow) {
  input_.push_back({std::move(task), messagesFromNow});
}

int FakeWindowSystem::ListCount(WindowHandle list) {
  Record(Call::ListCount, list);
  FakeWindow* self = Find(list);
  // An injected failure is an answer of LB_ERR: the message went through.
  if (!self || !Answers(list) || listCountFails) return -1;
  return static_cast<int>(self->items.size());
}

std::intptr_t FakeWindowSystem::ListItemData(WindowHandle list, int index) {
  Record(Call::ListItemData, list, index);
  FakeWindow* self = Find(list);
  if (!self || !Answers(list)) return -1;
  // The index is checked for being negative before the cast to an unsigned type. A bad index gives
  // the same -1 as a missing window or an unanswered message.
  if (index < 0 || static_cast<std::size_t>(index) >= self->items.size()) return -1;
  return self->items[static_cast<std::size_t>(index)];
}

void FakeWindowSystem::ListSelect(WindowHandle list, int index) {
  Record(Call::ListSelect, list, index);
  if (!Find(list)) return;
  Deliver(list, [this, list, index] {
    FakeWindow* self = Find(list);
    // As LB_SETCURSEL: -1 selects none, an index past the entries is refused.
    if (!self || index < -1 || static_cast<std::size_t>(index + 1) > self->items.size()) return;
    // With three entries, -1 to 2 get here: index 2 gives 3 > 3, which is false, while index 3
    // gives 4 > 3 and leaves the selection as it was.
    self->selected = index;
  });
}

void FakeWindowSystem::DoubleClick(WindowHandle window) {
  Record(Call::DoubleClick, window);
  if (!Find(window)) return;
  Deliver(window, [this, window] {
    FakeWindow* self = Find(window);
    if (!self || !onDoubleClick) return;
    auto hook = onDoubleClick;
    // The selection is read when the effect runs, so a double-click that was delayed acts on
    // whatever is selected by then.
    hook(window, self->selected);
  });
}

void FakeWindowSystem::ButtonDown(WindowHandle window) {
  Record(Call::ButtonDown, window);
  // Pressing changes no state, yet the message still passes the gate, so it can run queued input,
  // use up a timeout or wake late effects. The toggle happens in ButtonUp.
  if (Find(window)) Answers(window);
}

void FakeWindowSystem::ButtonUp(WindowHandle window) {
  Record(Call::ButtonUp, window);
  if (!Find(window)) return;
  Deliver(window, [this, window] {
    FakeWindow* self = Find(window);
    if (!self || self->stuckCheck) return;
    // Any nonzero state turns to 0. A stuck box has returned above, so it neither changes nor
    // calls the hook.
    self->check = self->check == 0 ? 1 : 0;
    if (onCheckChanged) {
      auto hook = onCheckChanged;
      hook(window, self->check);
    }
  });
}

int FakeWindowSystem::CheckState(WindowHandle box) {
  Record(Call::CheckState, box);
  FakeWindow* self = Find(box);
  // A window that is gone answers nothing, as BM_GETCHECK's send fails.
  if (!self) return -1;
  return Answers(box) ? self->check : -1;
}

void FakeWindowSystem::Close(WindowHandle window) {
  Record(Call::Close, window);
  if (Find(window)) Deliver(window, [this, window] {
    if (Find(window)) Remove(window);
  });
}

// As the real adapter: a message to a client that does not answer waits
// out its timeout and marks it hung; then messages are held back until a
// probe, a little later, is answered.
bool FakeWindowSystem::Answers(WindowHandle window, const std::function<void()>& effect) {
  // Input the client takes before it gets to this message.
  for (auto& task : TakeDue(input_)) task.task();
  // The gate is asked after queued input has run, because such a task can change hungUntil or the
  // clocks and so decide the fate of this very message.
  switch (gate_.Before(monotonic)) {
    case ReplyGate::Go::Refuse:
      Record(Call::HeldBack, window);
      return false;
    case ReplyGate::Go::ProbeFirst:
      if (monotonic < hungUntil) {
        // The clocks move before the gate is told, so it counts from the end of the wait. A failed
        // probe means the message itself was not sent, and its effect is dropped rather than kept
        // in late_.
        AdvanceClocks(kProbeTimeoutSeconds);
        gate_.TimedOut(monotonic);
        Record(Call::HeldBack, window);
        return false;
      }
      // The probe was answered, so the gate is reopened and the message goes on to the ordinary
      // check below.
      gate_.Answered();
      break;
    case ReplyGate::Go::Send:
      break;
  }
  if (monotonic < hungUntil) {
    AdvanceClocks(kReplyTimeoutSeconds);
    gate_.TimedOut(monotonic);
    Record(Call::TimedOut, window);
    // Plain queries pass no effect and leave nothing behind; a click or a text change is kept,
    // since it sits in the client's queue.
    if (effect) late_.push_back(effect);
    return false;
  }
  // The client, awake, first works through what was queued while it hung.
  DeliverLate();
  return true;
}

// The effect is passed to Answers so that a timeout can store it. When the client answers, earlier
// late effects have already run by the time this one does, which keeps the order of sending.
bool FakeWindowSystem::Deliver(WindowHandle window, std::function<void()> effect) {
  if (!Answers(window, effect)) return false;
  effect();
  return true;
}

void FakeWindowSystem::DeliverLate() {
  if (late_.empty() || monotonic < hungUntil) return;
  std::vector<std::function<void()>> due;
  // Emptying late_ first matters because an effect can call a hook that sends further messages,
  // which come back here; otherwise the same effects would run again.
  due.swap(late_);
  for (auto& effect : due) effect();
}

std::optional<WindowSystem::EditText> FakeWindowSystem::ReadEditText(WindowHandle edit) {
  Record(Call::ReadEditText, edit);
  FakeWindow* self = Find(edit);
  if (!self || !Answers(edit)) return std::nullopt;
  // The stamp rises when the control or its text differs from the last read. Reading A, then B,
  // then A again gives three stamps even if no text changed, since just one control is remembered.
  if (lastEdit_ != edit || lastRead_.text != self->editText) {
    lastEdit_ = edit;
    lastRead_ = EditText{lastRead_.stamp + 1, self->editText};
  }
  return lastRead_;
}

std::uint32_t FakeWindowSystem::ProcessIdOf(WindowHandle window) {
  Record(Call::ProcessIdOf, window);
  FakeWindow* self = Find(window);
  return self ? self->processId : 0;
}

ProcessHandle FakeWindowSystem::OpenProcessForReading(std::uint32_t pid) {
  Record(Call::OpenProcessForReading, 0, pid);
  // Process id 0 is refused even while openablePid is still 0, so a lookup on a missing window,
  // which yields 0, cannot open anything.
  if (pid == 0 || pid != openablePid) return 0;
  const ProcessHandle handle = nextProcess_;
  nextProcess_ += 4;
  openProcesses.insert(handle);
  ++openedProcesses;
  return handle;
}

bool FakeWindowSystem::ReadMemory(ProcessHandle process, std::uint32_t address, void* buffer,
                                  std::size_t size) {
  log_.push_back(ProcessCall(Call::ReadMemory, process, address, size));
  if (openProcesses.count(process) == 0) return false;
  // Bytes are gathered here first, so one unwritten address fails the whole read and leaves the
  // caller's buffer untouched.
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    auto it = memory_.find(address + static_cast<std::uint32_t>(i));
    if (it == memory_.end()) return false;
    bytes[i] = it->second;
  }
  std::memcpy(buffer, bytes.data(), size);
  return true;
}

// The memory's bytes as the real adapter takes them, with Windows-1252 as
// the ANSI code page: bytes 0x80-0x9F as that page has them (the five
// unassigned ones as the C1 control of the same number, as the system's own
// conversion does), the others as Latin-1.
std::string FakeWindowSystem::ReadMemoryText(ProcessHandle process, std::uint32_t address,
                                             std::size_t bytes) {
  log_.push_back(ProcessCall(Call::ReadMemoryText, process, address, bytes));
  static constexpr char16_t kHighControls[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  if (openProcesses.count(process) == 0) return {};
  std::u32string text;
  for (std::size_t i = 0; i < bytes; ++i) {
    auto it = memory_.find(address + static_cast<std::uint32_t>(i));
    if (it == memory_.end()) return {};
    const std::uint8_t b = it->second;
    if (b == 0) break;
    // Each byte adds exactly one code point, so text.size() is also the offset of the first zero,
    // where the check below starts. Byte 0x80 takes entry 0, U+20AC, while 0xE9 stays U+00E9.
    text += (b >= 0x80 && b <= 0x9F) ? kHighControls[b - 0x80] : char32_t{b};
  }
  // Bytes past the first zero must still be readable, as the real read
  // takes them all.
  for (std::size_t i = text.size(); i < bytes; ++i) {
    if (memory_.find(address + static_cast<std::uint32_t>(i)) == memory_.end()) return {};
  }
  return EncodeUtf8(text);
}

void FakeWindowSystem::CloseProcess(ProcessHandle process) {
  log_.push_back(ProcessCall(Call::CloseProcess, process));
  // Closing a handle twice, or one never opened, counts as a bad close, so a test can tell a leak
  // from a double close by comparing the counters.
  if (openProcesses.erase(process) == 0) {
    ++badCloses;
    return;
  }
  ++closedProcesses;
}

void FakeWindowSystem::TypeKeys(const std::string& keys) {
  if (holdingKeys) {
    heldKeys += keys;
    return;
  }
  if (RoleOf(focus) == Role::Input) {
    Window(focus).caption += keys;
  } else {
    lostKeys += keys;
  }
}

WindowHandle FakeWindowSystem::ForegroundWindow() {
  Record(Call::ForegroundWindow, foreground);
  return Exists(foreground) ? foreground : 0;
}

WindowHandle FakeWindowSystem::FocusedWindowOf(WindowHandle window) {
  Record(Call::FocusedWindowOf, window);
  return Exists(window) ? focus : 0;
}

bool FakeWindowSystem::GiveFocus(WindowHandle window) {
  Record(Call::GiveFocus, window);
  if (!Find(window) || !Answers(window)) return false;
  focus = window;
  return true;
}

WindowHandle FakeWindowSystem::ActiveMdiChild(WindowHandle mdi) {
  Record(Call::ActiveMdiChild, mdi);
  FakeWindow* self = Find(mdi);
  if (!self || !Answers(mdi) || self->children.empty()) return 0;
  return self->children.front();
}

void FakeWindowSystem::ActivateMdiChild(WindowHandle mdi, WindowHandle child) {
  Record(Call::ActivateMdiChild, mdi, child);
  if (!Find(mdi)) return;
  Deliver(mdi, [this, child] {
    if (!Find(child)) return;
    BringToFront(child);
    focus = child;
  });
}

void FakeWindowSystem::HoldOwnerKeys() {
  Record(Call::HoldOwnerKeys);
  holdingKeys = true;
}

void FakeWindowSystem::ReleaseOwnerKeys() {
  Record(Call::ReleaseOwnerKeys);
  holdingKeys = false;
  TypeKeys(std::exchange(heldKeys, {}));
}

std::uint64_t FakeWindowSystem::OwnerClicks() {
  Record(Call::OwnerClicks);
  return clicks;
}

void FakeWindowSystem::PumpEvents() {
  Record(Call::PumpEvents);
  // Time moves first, so a client whose hungUntil passes during this pump wakes in it, and its
  // late effects come before the posted tasks and onPump.
  AdvanceClocks(pumpAdvance);
  DeliverLate();
  // Tasks due now run; the others count down. Tasks posted while these run
  // wait for a later pump.
  for (auto& task : TakeDue(tasks_)) task.task();
  if (onPump) {
    auto hook = onPump;
    hook();
  }
}

void FakeWindowSystem::SleepUntilEvent(double maxSeconds) {
  Record(Call::SleepUntilEvent);
  // A negative wait counts as 0. Asking for 0.5 with a cap of 0.02 moves 0.02; with a cap of 0 the
  // minimum below still moves the clocks, so a loop waiting for a deadline ends.
  double step = std::max(0.0, maxSeconds);
  if (sleepAdvanceCap >= 0) step = std::min(step, sleepAdvanceCap);
  // Real time always moves on, however short the sleep asked for.
  if (maxSeconds > 0) step = std::max(step, 1e-7);
  AdvanceClocks(step);
}

double FakeWindowSystem::TimeOfDay() {
  Record(Call::TimeOfDay);
  return timeOfDay;
}

double FakeWindowSystem::MonotonicSeconds() {
  Record(Call::MonotonicSeconds);
  return monotonic;
}

}  // namespace vornic::testing

namespace vornic::testing {

AolWindows BuildAol(FakeWindowSystem& fake) {
  AolWindows aol;
  aol.frame = fake.Add(0, "AOL Frame25", "America  Online", Role::Frame);
  // Set before any child is added, since Add copies the parent's process id; the whole tree then
  // reports kAolProcessId.
  fake.Window(aol.frame).processId = kAolProcessId;
  fake.openablePid = kAolProcessId;
  aol.toolbar = fake.Add(aol.frame, "AOL Toolbar", "", Role::Toolbar);
  aol.innerToolbar = fake.Add(aol.toolbar, "_AOL_Toolbar", "", Role::InnerToolbar);
  aol.keywordCombo = fake.Add(aol.innerToolbar, "_AOL_Combobox", "", Role::KeywordCombo);
  aol.keywordBox = fake.Add(aol.keywordCombo, "Edit", "", Role::KeywordBox);
  aol.mdi = fake.Add(aol.frame, "MDIClient", "", Role::MdiClient);
  return aol;
}

ChatRoomWindows AddChatRoom(FakeWindowSystem& fake, const AolWindows& aol,
                            const std::string& caption) {
  ChatRoomWindows room;
  room.window = fake.Add(aol.mdi, "AOL Child", caption, Role::ChatRoom);
  // The transcript and the input box share a class and differ by order alone: the first RICHCNTL
  // is the transcript, the next one the input. Swapping these two lines would swap them for code
  // that searches by class.
  room.transcript = fake.Add(room.window, "RICHCNTL", "", Role::Transcript);
  room.input = fake.Add(room.window, "RICHCNTL", "", Role::Input);
  room.list = fake.Add(room.window, "_AOL_Listbox", "", Role::RoomList);
  room.icon = fake.Add(room.window, "_AOL_Icon", "", Role::RoomIcon);
  room.label = fake.Add(room.window, "_AOL_Static", "", Role::RoomLabel);
  room.combo = fake.Add(room.window, "_AOL_Combobox", "", Role::RoomCombo);
  return room;
}

WindowHandle AddMdiChild(FakeWindowSystem& fake, const AolWindows& aol,
                         const std::string& caption) {
  return fake.Add(aol.mdi, "AOL Child", caption, Role::MdiChild);
}

FakeRoomMembers::FakeRoomMembers(FakeWindowSystem& fake, const AolWindows& aol,
                                 const ChatRoomWindows& room)
    : fake_(fake), aol_(aol), room_(room) {
  // Rooms of their own each: a double-click or a box of another room goes
  // to the members of that room.
  fake_.onDoubleClick = [this, other = fake_.onDoubleClick](WindowHandle list, int selected) {
    if (list != room_.list) {
      if (other) other(list, selected);
      return;
    }
    if (!opens) return;
    if (selected < 0 || static_cast<std::size_t>(selected) >= names_.size()) return;
    const std::string name = names_[static_cast<std::size_t>(selected)];
    fake_.PostTask(
        [this, name] {
          const WindowHandle window =
              fake_.Add(aol_.mdi, "AOL Child", CaptionFor(name), Role::MemberWindow);
          fake_.BringToFront(window);
          fake_.focus = window;  // an MDI child made active takes the keyboard
          fake_.Add(window, "_AOL_Static", name, Role::MemberLabel);
          if (withBox) {
            const WindowHandle box =
                fake_.Add(window, "_AOL_Checkbox", "Ignore Member", Role::IgnoreBox);
            fake_.Window(box).check = IsIgnored(name) ? 1 : 0;
            fake_.Window(box).stuckCheck = boxStuck;
            boxOwner_[box] = name;
          }
          opened.push_back(window);
        },
        opensAfterPumps);
  };
  fake_.onCheckChanged = [this, other = fake_.onCheckChanged](WindowHandle box, int state) {
    auto owner = boxOwner_.find(box);
    if (owner != boxOwner_.end()) {
      SetIgnored(owner->second, state == 1);
    } else if (other) {
      other(box, state);
    }
  };
}

std::uint32_t FakeRoomMembers::Add(const std::string& nameBytes, bool zeroEnded) {
  const std::uint32_t item = fake_.nextRecord;
  // Records are 0x100 bytes apart with the member part at 0x40: the first item sits at 0x20000000,
  // its member at 0x20000040, and the next item at 0x20000100. The counter lives in the fake so
  // that rooms sharing it do not overlap.
  fake_.nextRecord += 0x100;
  WriteEntry(item, item + 0x40, nameBytes, zeroEnded);
  return item;
}

void FakeRoomMembers::AddWithItemAt(std::uint32_t item, const std::string& nameBytes) {
  WriteEntry(item, 0x10000000, nameBytes, true);
}

void FakeRoomMembers::AddWithSignExtendedItemAt(std::uint32_t item, const std::string& nameBytes) {
  WriteEntry(item, item + 0x40, nameBytes, true);
  fake_.Window(room_.list).items.back() = static_cast<std::intptr_t>(static_cast<std::int32_t>(item));
}

void FakeRoomMembers::WriteEntry(std::uint32_t item, std::uint32_t member,
                                 const std::string& nameBytes, bool zeroEnded) {
  // A reader follows two steps: the list entry's data is the item address, the 32-bit value at
  // item + 24 is the member address, and the name begins 6 bytes into that.
  fake_.WriteU32(item + 24, member);
  // The name field is 20 bytes long whatever the name; pad with zeros.
  std::string field = nameBytes;
  // A 5-byte name is padded to 20 bytes; a 20-byte name grows to 21, so it still ends in a zero.
  // Without zeroEnded nothing is added, and the bytes after the name stay as they were.
  if (zeroEnded) field.resize(std::max<std::size_t>(field.size() + 1, 20), '\0');
  fake_.WriteText(member + 6, field, false);
  fake_.Window(room_.list).items.push_back(static_cast<std::intptr_t>(item));
  // The list's items and names_ must grow together, because a double-click uses the selected index
  // to look up the name.
  names_.push_back(nameBytes);
}

void FakeRoomMembers::AddUnreadable(std::intptr_t itemData) {
  fake_.Window(room_.list).items.push_back(itemData);
  // The empty name holds the place, so the entries after it keep matching indexes.
  names_.push_back("");
}

bool FakeRoomMembers::IsIgnored(const std::string& name) const {
  // Names never set count as not ignored, and looking them up adds no entry.
  auto it = ignored_.find(name);
  return it != ignored_.end() && it->second;
}

void FakeRoomMembers::SetIgnored(const std::string& name, bool ignored) { ignored_[name] = ignored; }

namespace {

ChatRoomWindows AddWelcomeAndRoom(FakeWindowSystem& fake, const AolWindows& aol,
                                  const std::string& welcomeCaption,
                                  const std::string& roomCaption) {
  // Added first, the welcome window lies in front of the chat room, so a search by class meets it
  // before the room.
  if (!welcomeCaption.empty()) AddMdiChild(fake, aol, welcomeCaption);
  return AddChatRoom(fake, aol, roomCaption);
}

}  // namespace

// Members are built in the order they are declared, and each step uses the ones before it. The
// hooks in `fake` point at `members` inside this object, so a copy would still call into the
// original.
AolClient::AolClient(const std::string& welcomeCaption, const std::string& roomCaption)
    : aol(BuildAol(fake)),
      room(AddWelcomeAndRoom(fake, aol, welcomeCaption, roomCaption)),
      members(fake, aol, room) {}

void SetTranscript(FakeWindowSystem& fake, WindowHandle transcript,
                   const std::vector<std::string>& chatLines) {
  std::string& text = fake.Window(transcript).editText;
  text.clear();
  for (const std::string& line : chatLines) text += line + fake.lineEnd;
}

void AppendChatLine(FakeWindowSystem& fake, WindowHandle transcript, const std::string& line) {
  fake.Window(transcript).editText += line + fake.lineEnd;
}

void TrimTranscript(FakeWindowSystem& fake, WindowHandle transcript, int lines) {
  std::string& text = fake.Window(transcript).editText;
  std::size_t cut = 0;
  for (int i = 0; i < lines && cut < text.size(); ++i) {
    const std::size_t end = text.find(fake.lineEnd, cut);
    cut = end == std::string::npos ? text.size() : end + fake.lineEnd.size();
  }
  text.erase(0, cut);
}

void AppendBounded(FakeWindowSystem& fake, WindowHandle transcript, const std::string& line,
                   int history) {
  AppendChatLine(fake, transcript, line);
  const std::string& text = fake.Window(transcript).editText;
  int lines = 0;
  for (std::size_t at = text.find(fake.lineEnd); at != std::string::npos;
       at = text.find(fake.lineEnd, at + fake.lineEnd.size())) {
    ++lines;
  }
  if (lines > history) TrimTranscript(fake, transcript, lines - history);
}

}  // namespace vornic::testing
