#pragma once
// Typed secrets (the reserved-handle password): overwritten before their
// memory is given back, and converted without leaving copies behind.
#include <cstddef>
#include <string>
#include <string_view>

namespace vornic {

void WipeBytes(void* bytes, std::size_t size);

// Overwrites the string's whole buffer, not only its current length, then
// empties it: a string moved from, or shortened, may still hold characters
// past its end (a short string keeps them inside the object itself).
template <class Char>
void WipeSecret(std::basic_string<Char>& secret) {
  secret.resize(secret.capacity());  // within the buffer: no reallocation
  WipeBytes(secret.data(), secret.size() * sizeof(Char));
  secret.clear();
}

// Converts into `out` (wiped first) in place, with no temporary string.
void SecretWideToUtf8(std::wstring_view wide, std::string& out);

// Password bytes from a pipe or file, as UTF-8 in `out`: taken as they are
// when they are valid UTF-8, otherwise read as text in `codePage` and
// converted. (The tool drops a leading byte-order mark before; see
// tools/setpass/piped_password.h.) The password box hashes UTF-8,
// so both ways of setting a password must give the same bytes.
void SecretBytesToUtf8(std::string_view bytes, unsigned codePage, std::string& out);

}  // namespace vornic
