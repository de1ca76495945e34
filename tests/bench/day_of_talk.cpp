// Plays a day of room talk (tests/bench/day_of_talk.txt) with its times
// through the real chat-line handler, with the flood guard and the repeat
// guard on at the numbers given, and prints whom they caught: each catch,
// then one line of totals for scripts/measure-friendly-numbers.sh.
//   vornic_day_of_talk DAY [--flood LINES SECONDS] [--repeat TIMES SECONDS LETTERS PASTE]
//   caught NAME RULE regular|raider
//   day regulars_caught N raiders_caught M of K regulars NAMES... missed NAMES...
// Each line is a read of its own, as a room's lines are when a second or
// more apart; a member caught says nothing more that day, as an ignored
// member's lines no longer reach the transcript.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/handler_rig.h"

namespace {

using vornic::testing::HandlerRig;

struct Line {
  double at;
  std::string sender;
  std::string text;
};

struct Day {
  std::set<std::string> raiders;
  std::string owner = "Owner";
  std::vector<Line> lines;
};

Day ReadDay(const char* path) {
  Day day;
  std::ifstream in(path);
  std::string row;
  double clock = 0;
  while (std::getline(in, row)) {
    if (!row.empty() && row.back() == '\r') row.pop_back();
    if (row.empty() || row[0] == '#') continue;
    std::istringstream words(row);
    std::string first;
    words >> first;
    if (first == "raiders") {
      for (std::string name; words >> name;) day.raiders.insert(name);
    } else if (first == "owner") {
      words >> day.owner;
    } else if (first == "at") {
      std::string time;
      words >> time;
      int h = 0, m = 0, s = 0;
      std::sscanf(time.c_str(), "%d:%d:%d", &h, &m, &s);
      clock = h * 3600.0 + m * 60.0 + s;
    } else if (first[0] == '+') {
      clock += std::stod(first.substr(1));
      Line line{clock, "", ""};
      words >> line.sender;
      std::getline(words >> std::ws, line.text);
      day.lines.push_back(line);
    }
  }
  return day;
}

// The rule of a log line's catch event, or "".
std::string RuleOf(const std::string& event) {
  for (const char* rule : {"flood", "repeat", "paste"}) {
    if (event == std::string(rule) + "-catch") return rule;
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: vornic_day_of_talk DAY [--flood L S] [--repeat T S LETTERS PASTE]\n";
    return 2;
  }
  const Day day = ReadDay(argv[1]);
  HandlerRig rig;
  rig.host.owner = day.owner;
  rig.guard.values = {{"flood", "on"}, {"repeat", "on"}};
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--flood" && i + 2 < argc) {
      rig.guard.values["lines"] = argv[++i];
      rig.guard.values["seconds"] = argv[++i];
    } else if (option == "--repeat" && i + 4 < argc) {
      rig.guard.values["repeatTimes"] = argv[++i];
      rig.guard.values["repeatSeconds"] = argv[++i];
      rig.guard.values["repeatLetters"] = argv[++i];
      rig.guard.values["repeatPasteLetters"] = argv[++i];
    } else {
      std::cerr << "unknown option " << option << "\n";
      return 2;
    }
  }
  rig.handler.GuardSettingsChanged();

  std::set<std::string> caught;
  std::size_t logRead = 0;
  for (const Line& line : day.lines) {
    if (caught.count(line.sender)) continue;
    // The room list holds whoever has spoken.
    if (std::find(rig.host.members.begin(), rig.host.members.end(), line.sender) ==
        rig.host.members.end()) {
      rig.host.members.push_back(line.sender);
    }
    rig.host.now = line.at;
    rig.SayUntyped(line.sender, line.text);
    const std::vector<std::string> log = rig.LogLines();
    for (; logRead < log.size(); ++logRead) {
      std::vector<std::string> fields;
      std::stringstream split(log[logRead]);
      for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
      if (fields.size() < 4) continue;
      const std::string rule = RuleOf(fields[2]);
      if (rule.empty()) continue;
      caught.insert(fields[3]);
      std::cout << "caught " << fields[3] << " " << rule << " "
                << (day.raiders.count(fields[3]) ? "raider" : "regular") << "\n";
    }
  }
  std::string regulars, missed;
  int regularsCaught = 0, raidersCaught = 0;
  for (const std::string& name : caught) {
    if (day.raiders.count(name)) {
      ++raidersCaught;
    } else {
      ++regularsCaught;
      regulars += " " + name;
    }
  }
  for (const std::string& raider : day.raiders) {
    if (!caught.count(raider)) missed += " " + raider;
  }
  std::cout << "day regulars_caught " << regularsCaught << " raiders_caught " << raidersCaught
            << " of " << day.raiders.size() << " regulars" << (regulars.empty() ? " -" : regulars)
            << " missed" << (missed.empty() ? " -" : missed) << "\n";
  return 0;
}
