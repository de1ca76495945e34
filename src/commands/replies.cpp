#include "commands/replies.h"

namespace vornic {

std::string Notice(std::string_view message) {
  std::string notice(NoticePrefix);
  notice += message;
  return notice;
}

}  // namespace vornic
