// Fuzzes the reader of the files of ends (permi-ends.txt, flood-lifts.txt)
// with any bytes, as a file mended by hand may hold: what it reads writes
// back and reads again as the same ends, and every end it reads is a real
// minute that formats and parses back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "state/calendar.h"
#include "state/timed_names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vornic;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const TimedNames read = ParseTimedNames(bytes);
  for (const TimedName& entry : read) {
    if (entry.name.empty()) std::abort();
    if (ParseMinute(FormatMinute(entry.end)) != entry.end) std::abort();
  }
  if (ParseTimedNames(FormatTimedNames(read)) != read) std::abort();
  return 0;
}
