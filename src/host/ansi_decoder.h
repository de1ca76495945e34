#pragma once
// Raw bytes read from the AOL client's memory are in the system's ANSI code
// page; WindowSystem converts window texts itself but hands memory over as
// bytes. The Win32 build passes a decoder for the real code page; the
// portable default reads the bytes as Windows-1252.
#include <string>
#include <string_view>

namespace vornic {

class AnsiDecoder {
 public:
  virtual ~AnsiDecoder() = default;
  // UTF-8 text of `ansi`. Does not pump; never fails.
  virtual std::string ToUtf8(std::string_view ansi) const = 0;
};

const AnsiDecoder& Windows1252Decoder();

}  // namespace vornic
