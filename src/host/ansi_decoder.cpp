#include "host/ansi_decoder.h"

#include "state/text.h"

namespace vornic {
namespace {

// Windows-1252 bytes 0x80-0x9F; the five unassigned ones map to the C1
// control of the same number, as the system's own conversion does.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

class Windows1252 : public AnsiDecoder {
 public:
  std::string ToUtf8(std::string_view ansi) const override {
    std::u32string codePoints;
    codePoints.reserve(ansi.size());
    for (char byte : ansi) {
      const auto b = static_cast<unsigned char>(byte);
      codePoints += (b >= 0x80 && b <= 0x9F) ? kHighControls[b - 0x80] : char32_t{b};
    }
    return EncodeUtf8(codePoints);
  }
};

}  // namespace

const AnsiDecoder& Windows1252Decoder() {
  static const Windows1252 decoder;
  return decoder;
}

}  // namespace vornic
