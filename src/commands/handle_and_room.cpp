#include "commands/handle_and_room.h"

#include "commands/replies.h"

namespace vornic::handle_and_room {
namespace {

constexpr std::string_view kReservedHandle = "Marlock";
constexpr std::string_view kDefaultPrivateMessage = "has arrived in";

void DefaultPrivateMessage(Step& step, const std::string&) {
  HandledLine& line = step.Line();
  if (line.privateMessage.empty()) {
    step.Settings().Write("private", std::string(kDefaultPrivateMessage));
  }
  line.privateMessage = step.Settings().Read("private");
}

void SetPrivateMessage(Step& step, const std::string& message) {
  step.Settings().Write("private", message);
  step.Post(Joined({"Private Room message altered to [ ", message, " ]"}));
}

void EnterPrivateRoom(Step& step, const std::string& room) {
  step.Host().EnterPrivateRoom(room);
  step.Host().WaitSeconds(1);
  // The arrival is announced where the owner has just arrived: the private
  // room the keyword brought to the front, not the room the command was
  // typed in.
  const HandledLine& line = step.Line();
  const std::string notice =
      Notice(Joined({"[ ", line.handle, " ] ", line.privateMessage, " ( ", room, " )"}));
  step.PostLine(notice, kFrontRoom);
}

void SetReservedHandle(Step& step, const std::string& requested) {
  if (requested != kReservedHandle) return;
  // With no password set the handle cannot be taken: no box to answer.
  if (step.Password().IsSet() && step.Password().AskAndCheck()) {
    step.Settings().Write("handle", requested);
    step.Log().Record(LogEvent::Handle, step.Line().said.sender, requested);
    step.Post(Joined({"New handle [ ", requested, " ] set"}));
  } else {
    step.Post("Handle was not changed, password was incorrect");
  }
}

void TellHandle(Step& step, const std::string&) {
  step.Post(Joined({"Current Handle : [ ", step.Line().handle, " ]"}));
}

constexpr StepRow kRows[] = {
    {"", DefaultPrivateMessage, ""},
    {"!prmsg *", SetPrivateMessage, "Alters your current Enter Private Room message"},
    {"!pr *", EnterPrivateRoom, "Go to a private room"},
    {"!handle *", SetReservedHandle, "Alters your current handle"},
    {"!handle?", TellHandle, "Tells chat your current handle"},
};

}  // namespace

constexpr StepGroup kSteps{kRows};

}  // namespace vornic::handle_and_room
