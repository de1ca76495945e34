#pragma once
// The room list's records in the simulator's own memory, where another
// program reads them: each list entry's item data is the address of an item
// record; the item record holds at +24 the 32-bit address of a member record;
// the member record holds the screen name at +6 (ANSI, zero-ended). All
// addresses lie below 4 GiB; asked to, above 2 GiB too, where a
// large-address-aware 32-bit client may have them. Records are never freed
// while the simulator runs, so an address once handed out stays readable.
#include <cstdint>
#include <string>
#include <vector>

class RecordArena {
 public:
  static constexpr uint32_t kItemRecordSize = 32;
  static constexpr uint32_t kMemberLinkOffset = 24;
  static constexpr uint32_t kNameOffset = 6;
  static constexpr uint32_t kNameFieldSize = 64;
  static constexpr uint32_t kMemberRecordSize = 72;

  // From now on every record lies between 2 and 4 GiB, at fixed addresses
  // from 0x80000000; false when no memory there can be had (a 32-bit
  // program reaches it only when linked large-address-aware). Returns the
  // first block's address through `first`.
  bool PlaceAbove2GiB(uint32_t& first);

  // A member record holding the ANSI screen name (cut to fit the field, always
  // zero-ended); 0 when no memory below 4 GiB could be had.
  uint32_t NewMemberRecord(const std::string& ansi_name);
  // An item record pointing at the given member record; 0 on failure.
  uint32_t NewItemRecord(uint32_t member_record);

 private:
  uint8_t* Allocate(uint32_t size);
  bool AddBlock();

  bool above_2gib_ = false;
  std::vector<uint8_t*> blocks_;
  uint32_t used_in_last_ = 0;
};
