#pragma once
// The reserved-handle password, kept only as a salted PBKDF2-HMAC-SHA256
// hash made with the system's crypto library, in
// HKEY_CURRENT_USER\Software\Vornic\Security (the practice profile's in
// ...\Vornic\Practice\Security), value "ReservedHandlePassword", as
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>", over the password's
// UTF-8 bytes. It is set with the vornic-password tool, never in the chat
// room, and never stored in the clear.
#include <optional>
#include <string>

#include "commands/chat_host.h"
#include "win32/password_box.h"

namespace vornic {

struct PasswordRecord {
  unsigned iterations = 0;
  std::string salt;  // raw bytes
  std::string hash;  // raw bytes
};

// Nothing for a damaged record: not of that form, or a count outside 1 to
// 10,000,000.
std::optional<PasswordRecord> ParsePasswordRecord(const std::string& text);
std::string FormatPasswordRecord(const PasswordRecord& record);
// A new record for the password, with a fresh random salt.
std::optional<PasswordRecord> HashNewPassword(const std::string& password);
// True when the password hashes to the record's hash (constant-time compare).
bool PasswordMatchesRecord(const std::string& password, const PasswordRecord& record);

bool StoreReservedHandlePassword(const std::string& password);
// True when no password is stored afterwards.
bool ClearReservedHandlePassword();
// True when a usable password is stored.
bool ReservedHandlePasswordIsSet();

// What is stored: nothing, a usable record, or a record that is there but
// damaged (it matches nothing, so the reserved handle cannot be taken).
// Vornic's password box and the tool's --status both say "damaged" for it.
enum class StoredPassword { None, Set, Damaged };
StoredPassword ReadStoredPassword();

// The stored hash's check: false whenever none is set.
class StoredPasswordCheck {
 public:
  bool IsSet() { return ReservedHandlePasswordIsSet(); }
  bool Matches(const std::string& answer);
};

// The reserved handle's password for the handler: the box and the stored
// hash, with what was typed wiped as soon as it is compared.
class BoxedReservedHandlePassword : public ReservedHandlePassword {
 public:
  // True when a record is stored, also a damaged one: the box then says so.
  bool IsSet() override;
  bool AskAndCheck() override;
  // Closes an open box as cancelled (the program is ending).
  void CancelOpenBox();

 private:
  StoredPasswordCheck check_;
  PasswordBox box_;
};

}  // namespace vornic
