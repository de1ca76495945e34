#pragma once
// One running copy per user and logon session. The copy that holds the lock
// is the program; a later start finds it held and steps aside, so two copies
// never answer the same line or save over each other's lists.
#include <string>

#include "win32/unique_handle.h"

namespace vornic {

// "Local\<program>-<the user's SID>": the Local\ namespace is private to the
// logon session, and the SID keeps apart users who share one (Run as).
std::wstring SingleInstanceName(const wchar_t* program);

class SingleInstanceLock {
 public:
  // Claims the lock for the calling thread; the program's main thread keeps
  // it until the process ends, which frees it even when the process is killed.
  explicit SingleInstanceLock(const wchar_t* program);
  ~SingleInstanceLock();
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  // False only when another copy holds the lock.
  bool acquired() const { return acquired_; }
  // Whether another process holds the lock of `program` now.
  static bool HeldByAnother(const wchar_t* program);

 private:
  UniqueHandle mutex_;
  bool owned_ = false;  // this thread owns mutex_ and releases it at the end
  bool acquired_ = false;
};

}  // namespace vornic
