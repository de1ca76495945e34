#include "record_arena.h"

#include <windows.h>

#include <cstring>

namespace {

constexpr SIZE_T kBlockSize = 1 << 20;

bool EndsBelowFourGiB(const void* block) {
  return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(block)) + kBlockSize <= 0x100000000ull;
}

constexpr uintptr_t kLowStart = 0x20000000;
constexpr uintptr_t k2GiB = 0x80000000;
constexpr uintptr_t kFixedEnd = 0xF0000000;

void* ReserveFixedBlock(uintptr_t start) {
  for (uintptr_t address = start; address < kFixedEnd; address += 0x01000000) {
    void* block = VirtualAlloc(reinterpret_cast<void*>(address), kBlockSize, MEM_RESERVE | MEM_COMMIT,
                               PAGE_READWRITE);
    if (block != nullptr) return block;
  }
  return nullptr;
}

void* ReserveLowBlock() {
  // Fixed low addresses first, so that the records sit where a 32-bit reader
  // can reach them even in a 64-bit simulator.
  if (void* block = ReserveFixedBlock(kLowStart)) return block;
  void* block = VirtualAlloc(nullptr, kBlockSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (block != nullptr && !EndsBelowFourGiB(block)) {
    VirtualFree(block, 0, MEM_RELEASE);
    return nullptr;
  }
  return block;
}

void StoreU32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

bool RecordArena::PlaceAbove2GiB(uint32_t& first) {
  above_2gib_ = true;
  if (!AddBlock()) return false;
  first = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(blocks_.back()));
  return true;
}

bool RecordArena::AddBlock() {
  // Above 2 GiB only at the fixed addresses: a block the system picks may lie
  // anywhere.
  void* block = above_2gib_ ? ReserveFixedBlock(k2GiB) : ReserveLowBlock();
  if (block == nullptr) return false;
  blocks_.push_back(static_cast<uint8_t*>(block));
  used_in_last_ = 0;
  return true;
}

uint8_t* RecordArena::Allocate(uint32_t size) {
  if (blocks_.empty() || used_in_last_ + size > kBlockSize) {
    if (!AddBlock()) return nullptr;
  }
  uint8_t* record = blocks_.back() + used_in_last_;
  used_in_last_ += (size + 7) & ~7u;
  return record;
}

uint32_t RecordArena::NewMemberRecord(const std::string& ansi_name) {
  uint8_t* record = Allocate(kMemberRecordSize);
  if (record == nullptr) return 0;
  std::memset(record, 0, kMemberRecordSize);
  // A small tag before the name, as a real client keeps other fields there.
  record[0] = 'M';
  record[1] = 'B';
  const size_t length = ansi_name.size() < kNameFieldSize - 1 ? ansi_name.size() : kNameFieldSize - 1;
  std::memcpy(record + kNameOffset, ansi_name.data(), length);
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(record));
}

uint32_t RecordArena::NewItemRecord(uint32_t member_record) {
  uint8_t* record = Allocate(kItemRecordSize);
  if (record == nullptr) return 0;
  std::memset(record, 0, kItemRecordSize);
  record[0] = 'I';
  record[1] = 'T';
  StoreU32(record + kMemberLinkOffset, member_record);
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(record));
}
