// Fuzzes the list file reader: any bytes must split without a fault, and a
// list written by FormatListFile must read back as the same items.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "state/list_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view contents(reinterpret_cast<const char*>(data), size);
  const vornic::StringList items = vornic::ParseListFields(contents);

  // Items that hold no comma, quote, line end or leading blank survive a
  // save and a load unchanged.
  vornic::StringList plain;
  for (const std::string& item : items) {
    if (item.empty() || item.find_first_of(",\"\r\n") != std::string::npos ||
        item.front() == ' ' || item.front() == '\t') {
      continue;
    }
    plain.push_back(item);
  }
  if (vornic::ParseListFields(vornic::FormatListFile(plain)) != plain) std::abort();
  return 0;
}
