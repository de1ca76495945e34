#include "win32/single_instance_lock.h"

#include <sddl.h>

#include <vector>

namespace vornic {
namespace {

// The SID of the user this process runs as, "S-1-5-21-..."; empty if the
// token cannot be read.
std::wstring UserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  UniqueHandle tokenHandle(token);
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  if (size == 0) return {};
  std::vector<BYTE> buffer(size);
  if (!GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) return {};
  wchar_t* text = nullptr;
  if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text))
    return {};
  std::wstring sid = text;
  LocalFree(text);
  return sid;
}

}  // namespace

std::wstring SingleInstanceName(const wchar_t* program) {
  // Without a SID the name is still private to the session.
  std::wstring sid = UserSid();
  return L"Local\\" + std::wstring(program) + (sid.empty() ? L"" : L"-" + sid);
}

SingleInstanceLock::SingleInstanceLock(const wchar_t* program)
    : mutex_(CreateMutexW(nullptr, FALSE, SingleInstanceName(program).c_str())) {
  if (!mutex_) {
    // The name exists but this user may not open it: a copy of the same user
    // started with other rights (elevated) made it with its own default
    // security. Any other failure leaves no way to tell, and the program
    // runs rather than refuse to start.
    acquired_ = GetLastError() != ERROR_ACCESS_DENIED;
    return;
  }
  // Holding the mutex, not its mere existence, marks the running copy: a
  // second start that still has it open while the first ends never blocks
  // the next one. WAIT_ABANDONED means the holder ended without releasing
  // it (killed), so no copy runs.
  DWORD wait = WaitForSingleObject(mutex_.get(), 0);
  owned_ = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
  acquired_ = owned_;
}

bool SingleInstanceLock::HeldByAnother(const wchar_t* program) {
  UniqueHandle mutex(OpenMutexW(SYNCHRONIZE, FALSE, SingleInstanceName(program).c_str()));
  if (!mutex) return GetLastError() == ERROR_ACCESS_DENIED;  // a copy with other rights
  const DWORD wait = WaitForSingleObject(mutex.get(), 0);
  if (wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED) {
    ReleaseMutex(mutex.get());
    return false;
  }
  return true;
}

SingleInstanceLock::~SingleInstanceLock() {
  if (owned_) ReleaseMutex(mutex_.get());
}

}  // namespace vornic
