#include "win32/secret_text.h"

#include <windows.h>

namespace vornic {

void WipeBytes(void* bytes, std::size_t size) {
  if (bytes && size) SecureZeroMemory(bytes, size);
}

void SecretWideToUtf8(std::wstring_view wide, std::string& out) {
  WipeSecret(out);
  if (wide.empty()) return;
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  if (length <= 0) return;
  out.resize(static_cast<std::size_t>(length));
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(),
                      length, nullptr, nullptr);
}

void SecretBytesToUtf8(std::string_view bytes, unsigned codePage, std::string& out) {
  WipeSecret(out);
  if (bytes.empty()) return;
  const int size = static_cast<int>(bytes.size());
  if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0) > 0) {
    out.assign(bytes);
    return;
  }
  const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
  if (length <= 0) return;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), length);
  SecretWideToUtf8(wide, out);
  WipeSecret(wide);
}

}  // namespace vornic
