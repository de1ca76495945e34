/*
 * Creates members on demand and links item records back to them by name, so a list entry leads to
 * its member in two lookups.
 */
#include "member_registry.h"

#include "text_codec.h"

// The reference stays valid as others are added, since std::map does not move its elements.
Member& MemberRegistry::Get(const std::string& name) {
  auto found = members_.find(name);
  if (found != members_.end()) return found->second;
  Member& member = members_[name];
  member.name = name;
  member.member_record = arena_.NewMemberRecord(Utf8ToAnsi(name));
  return member;
}

Member* MemberRegistry::Find(const std::string& name) {
  auto found = members_.find(name);
  return found == members_.end() ? nullptr : &found->second;
}

uint32_t MemberRegistry::NewItemRecord(Member& member) {
  const uint32_t item = arena_.NewItemRecord(member.member_record);
  // Zero means no record was made, so it gets no owner.
  if (item != 0) item_owners_[item] = member.name;
  return item;
}

Member* MemberRegistry::FindByItemRecord(uint32_t item_record) {
  auto found = item_owners_.find(item_record);
  return found == item_owners_.end() ? nullptr : Find(found->second);
}
