#pragma once
// Every member the simulator has seen, by screen name (UTF-8, exact), with
// the state a chat client keeps about them and the faults a script set.
#include <cstdint>
#include <map>
#include <string>

#include "record_arena.h"

struct Member {
  std::string name;
  bool ignored = false;
  bool window_never_opens = false;  // fault: double-clicks open nothing
  bool ignore_box_stuck = false;    // fault: clicks never change the box
  uint32_t member_record = 0;       // address of the name record, below 4 GiB
};

class MemberRegistry {
 public:
  explicit MemberRegistry(RecordArena& arena) : arena_(arena) {}

  // The member of that name, created with its member record on first use.
  Member& Get(const std::string& name);
  // The member of that name, or nullptr when never seen.
  Member* Find(const std::string& name);

  // A new item record for one room list entry of the member.
  uint32_t NewItemRecord(Member& member);
  // The member whose list entry carries this item record, or nullptr.
  Member* FindByItemRecord(uint32_t item_record);

 private:
  RecordArena& arena_;
  std::map<std::string, Member> members_;
  std::map<uint32_t, std::string> item_owners_;
};
