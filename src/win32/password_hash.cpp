#include "win32/password_hash.h"

#include <windows.h>
#include <bcrypt.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "win32/password_box.h"
#include "win32/profile.h"
#include "win32/registry_settings_store.h"
#include "win32/secret_text.h"

namespace vornic {
namespace {

// The profile's own: the practice profile has a password of its own.
std::wstring SecurityKey() { return SettingsKey(L"Security"); }
const char kValueName[] = "ReservedHandlePassword";
// The count for new records (today's common guidance for PBKDF2-HMAC-SHA256).
// Each record carries its own count, so one made with an older, lower count
// still verifies.
const unsigned kIterations = 600000;
// A stored count outside these bounds is a damaged record, never run: a
// changed registry value must not freeze the program for minutes.
const unsigned kMinIterations = 1;
const unsigned kMaxIterations = 10000000;
const size_t kSaltBytes = 16;
const size_t kHashBytes = 32;

std::string ToHex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  // Unsigned, so that the byte 0xF0 shifts down to 15 and not to a negative index.
  for (unsigned char byte : bytes) {
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}

// The strict reverse of ToHex: an odd length or a capital letter gives nothing. "3f" becomes 3 *
// 16 + 15 = 63. Empty text gives empty bytes, which the caller has to judge.
std::optional<std::string> FromHex(const std::string& hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    auto nibble = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      return -1;
    };
    int high = nibble(hex[i]), low = nibble(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

std::optional<std::string> Pbkdf2(const std::string& password, const std::string& salt,
                                  unsigned iterations) {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  // PBKDF2 runs on a keyed hash, so the provider must be opened with the HMAC flag.
  if (BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr,
                                  BCRYPT_ALG_HANDLE_HMAC_FLAG) != 0)
    return std::nullopt;
  std::string derived(kHashBytes, '\0');
  NTSTATUS status = BCryptDeriveKeyPBKDF2(
      algorithm, reinterpret_cast<PUCHAR>(const_cast<char*>(password.data())),
      static_cast<ULONG>(password.size()),
      reinterpret_cast<PUCHAR>(const_cast<char*>(salt.data())),
      static_cast<ULONG>(salt.size()), iterations,
      reinterpret_cast<PUCHAR>(derived.data()), static_cast<ULONG>(derived.size()), 0);
  // Closed before the status is looked at, so that a failed derivation does not leak the handle.
  BCryptCloseAlgorithmProvider(algorithm, 0);
  if (status != 0) return std::nullopt;
  return derived;
}

bool ConstantTimeEqual(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  // Gathers the differences of all bytes instead of stopping at the first, so the time taken does
  // not tell how many leading bytes agreed.
  for (size_t i = 0; i < a.size(); ++i)
    difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace

std::optional<PasswordRecord> ParsePasswordRecord(const std::string& text) {
  const std::string scheme = "pbkdf2-sha256$";
  // A backward search from position 0 can match only there, which makes this a prefix test.
  if (text.rfind(scheme, 0) != 0) return std::nullopt;
  size_t first = scheme.size();
  size_t second = text.find('$', first);
  if (second == std::string::npos) return std::nullopt;
  size_t third = text.find('$', second + 1);
  if (third == std::string::npos) return std::nullopt;
  std::string count = text.substr(first, second - first);
  // Nine digits stay below 1,000,000,000, so strtoul cannot overflow; the digit test keeps out the
  // signs and spaces it would accept.
  if (count.empty() || count.size() > 9 ||
      count.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  PasswordRecord record;
  record.iterations = static_cast<unsigned>(std::strtoul(count.c_str(), nullptr, 10));
  auto salt = FromHex(text.substr(second + 1, third - second - 1));
  // Runs to the end of the text, so a fourth "$" lands in the hash part and FromHex refuses it.
  auto hash = FromHex(text.substr(third + 1));
  if (!salt || !hash || salt->empty() || hash->size() != kHashBytes ||
      record.iterations < kMinIterations || record.iterations > kMaxIterations)
    return std::nullopt;
  record.salt = *salt;
  record.hash = *hash;
  return record;
}

std::string FormatPasswordRecord(const PasswordRecord& record) {
  return "pbkdf2-sha256$" + std::to_string(record.iterations) + "$" + ToHex(record.salt) +
         "$" + ToHex(record.hash);
}

std::optional<PasswordRecord> HashNewPassword(const std::string& password) {
  PasswordRecord record;
  record.iterations = kIterations;
  record.salt.assign(kSaltBytes, '\0');
  if (BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(record.salt.data()),
                      static_cast<ULONG>(record.salt.size()),
                      BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0)
    return std::nullopt;
  auto hash = Pbkdf2(password, record.salt, record.iterations);
  if (!hash) return std::nullopt;
  record.hash = *hash;
  return record;
}

bool PasswordMatchesRecord(const std::string& password, const PasswordRecord& record) {
  auto hash = Pbkdf2(password, record.salt, record.iterations);
  return hash && ConstantTimeEqual(*hash, record.hash);
}

bool StoreReservedHandlePassword(const std::string& password) {
  auto record = HashNewPassword(password);
  return record &&
         WriteRegistryString(SecurityKey(), kValueName, FormatPasswordRecord(*record));
}

bool ClearReservedHandlePassword() { return DeleteRegistryValue(SecurityKey(), kValueName); }

bool ReservedHandlePasswordIsSet() { return ReadStoredPassword() == StoredPassword::Set; }

StoredPassword ReadStoredPassword() {
  const std::string stored = ReadRegistryString(SecurityKey(), kValueName);
  if (stored.empty()) return StoredPassword::None;
  return ParsePasswordRecord(stored) ? StoredPassword::Set : StoredPassword::Damaged;
}

bool StoredPasswordCheck::Matches(const std::string& answer) {
  auto record = ParsePasswordRecord(ReadRegistryString(SecurityKey(), kValueName));
  return record && PasswordMatchesRecord(answer, *record);
}

}  // namespace vornic

namespace vornic {

bool BoxedReservedHandlePassword::IsSet() {
  return ReadStoredPassword() != StoredPassword::None;
}

bool BoxedReservedHandlePassword::AskAndCheck() {
  // A record that is there but damaged matches nothing; the box says so,
  // rather than leaving the owner to retype a right password.
  const bool damaged = ReadStoredPassword() == StoredPassword::Damaged;
  std::string typed = box_.Ask(damaged ? PasswordBox::Prompt::RecordDamaged
                                       : PasswordBox::Prompt::Password);
  const bool matches = !damaged && check_.Matches(typed);
  WipeSecret(typed);
  return matches;
}

// This only posts a cancel to the box: AskAndCheck still returns by its usual path and wipes what
// was typed.
void BoxedReservedHandlePassword::CancelOpenBox() { box_.Cancel(); }

}  // namespace vornic
