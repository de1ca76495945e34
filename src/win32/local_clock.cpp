/*
 * Copies one reading of the local wall clock, without weekday and milliseconds.
 */
#include "win32/local_clock.h"

#include <windows.h>

namespace vornic {

LocalTime LocalNow() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

}  // namespace vornic
